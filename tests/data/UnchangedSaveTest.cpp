/*
 * Tells a skipped write from a real one by looking at the files from outside. A real save puts a
 * new file in the old one's place, so a different inode means written and the same inode means
 * left alone. The tests change the shared DataManager, save through SaveData, and compare inodes,
 * bytes, log lines and calls of the durable hook.
 */
#include <sys/stat.h>

#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFile.h"

// A save whose bytes the file already holds from this process's own last write writes nothing;
// anything that touched the file since, or a write that failed, makes it write again.

namespace {

// Gives 0 when stat fails, so a missing file differs from an existing one; two missing files would
// compare equal.
ino_t inodeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

PlayerData& player() { return DataManager::Instance().playerData; }

}  // namespace

TEST_F(SaveDataTest, AnUnchangedSaveWritesNothingButIsStillLogged) {
    int durable = 0;
    SaveFile::SetDurableHook([&] { ++durable; });
    const std::string path = DataPath::PlayerDataFilePath();
    player().coin = 5;
    ASSERT_TRUE(SaveData::SavePlayerData());
    const ino_t written = inodeOf(path);
    // The number of hook calls a write makes does not matter here, just that the second save adds
    // none.
    const int afterFirst = durable;
    ASSERT_TRUE(SaveData::SavePlayerData());
    EXPECT_EQ(inodeOf(path), written) << "not replaced";
    EXPECT_EQ(durable, afterFirst);
    EXPECT_EQ(logCount("write data：path：" + path + " , data: PlayerData"), 2);
    player().coin = 6;
    ASSERT_TRUE(SaveData::SavePlayerData());
    EXPECT_NE(inodeOf(path), written);
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 6);
    // The hook refers to the local counter, so it has to be taken out before the counter goes.
    SaveFile::SetDurableHook(nullptr);
}

TEST_F(SaveDataTest, AFileTouchedByOthersIsWrittenAgain) {
    const std::string path = DataPath::PlayerDataFilePath();
    player().coin = 5;
    ASSERT_TRUE(SaveData::SavePlayerData());
    const auto bytes = fileBytes(path);
    // Has the length of the real file, so a check of the size alone would miss the change.
    std::vector<std::uint8_t> sameLengthOther(bytes.size(), 0x41);
    const std::vector<std::function<void()>> touches = {
        [&] { std::filesystem::remove(path); },
        [&] { writeBytes(path, sameLengthOther); },  // written into, same length
        [&] {                                           // replaced by another file
            writeBytes(path + ".other", sameLengthOther);
            std::filesystem::rename(path + ".other", path);
        },
        [&] { writeBytes(path, {1, 2, 3}); },
    };
    // Each pass ends with a good save, so the next touch again meets a file this process has just
    // written.
    for (std::size_t i = 0; i < touches.size(); ++i) {
        touches[i]();
        ASSERT_TRUE(SaveData::SavePlayerData());
        EXPECT_EQ(fileBytes(path), bytes) << "touch " << i;
    }
}

TEST_F(SaveDataTest, AFailedSaveIsNotTakenForWritten) {
    const std::string path = DataPath::PlayerDataFilePath();
    player().coin = 1;
    ASSERT_TRUE(SaveData::SavePlayerData());
    const auto one = fileBytes(path);
    // A directory at the temporary name makes the write fail before the real file is touched.
    std::filesystem::create_directory(path + ".tmp");
    player().coin = 2;
    EXPECT_FALSE(SaveData::SavePlayerData());
    std::filesystem::remove(path + ".tmp");
    // The data is still 2 coins. Had the failed attempt been remembered as written, this save
    // would be skipped and the file would keep 1.
    ASSERT_TRUE(SaveData::SavePlayerData());
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 2);
    // Going back to 1 must write as well: the bytes to compare with are those of the last good
    // save, not of an earlier one.
    player().coin = 1;
    ASSERT_TRUE(SaveData::SavePlayerData());
    EXPECT_EQ(fileBytes(path), one);
}

TEST_F(SaveDataTest, AGroupedSaveReplacesOnlyTheFilesThatChanged) {
    auto& dm = DataManager::Instance();
    // Comes before the first save, since the test later changes the first entry of allTaskInfo.
    dm.GetAllTask();
    ASSERT_TRUE(SaveData::SavePlayerAndTaskData());
    const ino_t player0 = inodeOf(DataPath::PlayerDataFilePath()), tasks0 = inodeOf(DataPath::TaskDataFilePath());

    player().coin = 50;
    ASSERT_TRUE(SaveData::SavePlayerAndTaskData());
    EXPECT_NE(inodeOf(DataPath::PlayerDataFilePath()), player0);
    EXPECT_EQ(inodeOf(DataPath::TaskDataFilePath()), tasks0);

    const ino_t player1 = inodeOf(DataPath::PlayerDataFilePath());
    ASSERT_TRUE(SaveData::SavePlayerAndTaskData());
    EXPECT_EQ(inodeOf(DataPath::PlayerDataFilePath()), player1);
    // Three grouped saves, three log lines, though the third replaced neither file.
    EXPECT_EQ(logCount("write data：PlayerData and TaskData together"), 3);

    // Now both files differ from what is on disk, so the full group is written and must leave no
    // marker behind.
    dm.allTaskInfo[0].state = 2;
    player().coin = 100;
    ASSERT_TRUE(SaveData::SavePlayerAndTaskData());
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 100);
    EXPECT_EQ(SaveData::LoadTaskData()[0].state, 2);
    EXPECT_TRUE(filesStartingWith("SaveGroup").empty());
}
