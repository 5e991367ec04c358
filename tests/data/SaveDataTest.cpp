/*
 * Covers how SaveData loads and saves single files. A missing file gives defaults and leaves the
 * disk alone, a damaged one is renamed aside before defaults are returned, and one with other
 * members loads by name. A failed save leaves the old file as it was. Tests prepare files either
 * through DataManager and the save functions or as raw bytes, then check the returned values, the
 * directory and the log.
 */
#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFile.h"
#include "data/SaveFormat.h"
#include "nrbf/Writer.h"

namespace {

// Gives the bytes of a sound player file, which the damage cases below cut short or alter.
std::vector<std::uint8_t> playerBytes(const PlayerData& p) {
    return nrbf::writeObject(SaveFormat::PlayerDataLayout(), p, SaveFormat::Names);
}

// A well-formed list, but of the wrong class for the task file and not a single record as the
// player file needs. It is refused for its type, not for broken bytes.
std::vector<std::uint8_t> onlineRewardBytes() {
    std::vector<OnlineRewardInfo> rewards{{0, 20, "x20", 600, 1}};
    return nrbf::writeList(SaveFormat::OnlineRewardInfoLayout(), std::span<const OnlineRewardInfo>(rewards), SaveFormat::Names);
}

}  // namespace

TEST_F(SaveDataTest, MissingFilesGiveDefaultsAndCreateNothing) {
    PlayerData p = SaveData::LoadPlayerData();
    EXPECT_EQ(p.CutNum, 3);
    EXPECT_TRUE(SaveData::LoadTaskData().empty());
    EXPECT_TRUE(SaveData::LoadOnlineRewardData().empty());
    EXPECT_TRUE(SaveData::LoadWithdrawalRecordData().empty());
    EXPECT_EQ(logCount("没有LoadOnlineRewardData文件"), 1);
    // Looking for files must not create any, not even an empty one.
    EXPECT_TRUE(filesStartingWith("").empty());
}

TEST_F(SaveDataTest, ListsSurviveASaveAndALoad) {
    auto& dm = DataManager::Instance();
    // Fills in the eight default tasks; entries 2 and 5 are then changed, and 7 is left alone to
    // show that untouched ones survive too.
    dm.GetAllTask();
    dm.allTaskInfo[2].state = 2;
    dm.allTaskInfo[2].progress = 3;
    // An empty text has to come back as empty.
    dm.allTaskInfo[5].missionDetails = "";
    dm.GetAllOnlineReward();
    dm.allOnlineRewardInfo[1].state = 1;
    // 0.1 has no exact binary form, so the exact comparison below would fail if the amount passed
    // through a float.
    dm.allWithdrawalRecordInfo = {{0, "2026-01-02-03:04:05", "a@b.cc", 0.1, 0}, {1, "2026-01-03-00:00:00", "", 12.5, 1}};
    ASSERT_TRUE(SaveData::SaveTaskData());
    ASSERT_TRUE(SaveData::SaveOnlineRewardData());
    ASSERT_TRUE(SaveData::SaveWithdrawalRecordData());

    auto tasks = SaveData::LoadTaskData();
    ASSERT_EQ(tasks.size(), 8u);
    EXPECT_EQ(tasks[2].state, 2);
    EXPECT_EQ(tasks[2].progress, 3);
    EXPECT_EQ(tasks[5].missionDetails, "");
    EXPECT_EQ(tasks[7].missionDetails, "Get online rewards +4");
    auto rewards = SaveData::LoadOnlineRewardData();
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[1].state, 1);
    EXPECT_EQ(rewards[3].targetTime, 5400);
    auto records = SaveData::LoadWithdrawalRecordData();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].account, "a@b.cc");
    EXPECT_EQ(records[0].amount, 0.1);
    EXPECT_EQ(records[1].account, "");
    EXPECT_EQ(records[1].state, 1);
    // The log names the type as .NET prints it, where `1 is the number of type parameters.
    EXPECT_EQ(logCount("data: System.Collections.Generic.List`1[TaskInfo]"), 1);
}

TEST_F(SaveDataTest, DamagedFilesAreKeptAsideAndReplacedByDefaults) {
    auto valid = playerBytes(PlayerData{});
    std::vector<std::uint8_t> random(300);
    // A fixed formula in place of a random source, so that each run sees the same bytes: 13, then
    // 7932 cut to its low byte, 252.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i * 7919 + 13);
    auto absurd = valid;
    absurd[valid.size() / 2] = 0xFF;  // inside a member value or name: a bad record or length
    auto hugeCount = valid;
    // The member count right after "PlayerData".
    auto at = std::search(hugeCount.begin(), hugeCount.end(), "PlayerData", "PlayerData" + 10) - hugeCount.begin() + 10;
    // The count is a 32-bit number with its lowest byte first, so offset 3 is the highest byte: 47
    // becomes 0x7F00002F, or 2130706479. The reader has to refuse this count, not try to read or
    // reserve that many members.
    hugeCount[at + 3] = 0x7F;

    // Besides the start value of CutNum, this looks at coin and lastSignDate, so a partly read
    // record would not pass.
    auto playerDefaults = [] {
        PlayerData p = SaveData::LoadPlayerData();
        return p.CutNum == 3 && p.coin == 0 && p.lastSignDate.empty();
    };
    auto noTasks = [] { return SaveData::LoadTaskData().empty(); };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::function<bool()> loadsDefaults;
        std::string file;
    };
    // A file of zero bytes counts as damaged, unlike a missing one: it is moved aside and logged
    // as the others are.
    const Case cases[] = {
        {"empty file", {}, playerDefaults, "PlayerData.txt"},
        {"truncated", {valid.begin(), valid.begin() + 200}, playerDefaults, "PlayerData.txt"},
        {"random bytes", random, noTasks, "TaskData.txt"},
        {"absurd byte", absurd, playerDefaults, "PlayerData.txt"},
        {"huge member count", hugeCount, playerDefaults, "PlayerData.txt"},
        {"player record in the task file", valid, noTasks, "TaskData.txt"},
        {"list of the wrong class", onlineRewardBytes(), noTasks, "TaskData.txt"},
        {"list in the player file", onlineRewardBytes(), playerDefaults, "PlayerData.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/" + c.file;
        writeBytes(path, c.bytes);
        // Cleared for each case, so that the counts of 1 below belong to this load.
        engine::Log::clear();
        EXPECT_TRUE(c.loadsDefaults());
        // The damaged file is moved, not copied, which leaves the path free for the next save.
        EXPECT_FALSE(std::filesystem::exists(path));
        auto aside = filesStartingWith(c.file + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fileBytes(dir + "/" + aside[0]), c.bytes);
        EXPECT_EQ(logCount(path + " cannot be read ("), 1);
        EXPECT_EQ(logCount("kept as " + dir + "/" + aside[0] + ", starting from defaults"), 1);
        // Several cases use the same file name, so a leftover would make the next count 2.
        std::filesystem::remove(dir + "/" + aside[0]);
    }
}

TEST_F(SaveDataTest, RepeatedDamageKeepsEveryDamagedFile) {
    writeBytes(DataPath::PlayerDataFilePath(), {1, 2, 3});
    SaveData::LoadPlayerData();
    // The first load moved the file away, so this writes a new one with different bytes at the
    // same path.
    writeBytes(DataPath::PlayerDataFilePath(), {4, 5, 6});
    SaveData::LoadPlayerData();
    // Two damaged files within one second keep two names.
    EXPECT_EQ(filesStartingWith("PlayerData.txt.damaged-").size(), 2u);
}

TEST_F(SaveDataTest, AFileOfAnotherVersionKeepsEveryValueItCan) {
    // A writer that knows a member we do not ("newField") and lacks two of ours.
    const auto& layout = SaveFormat::PlayerDataLayout();
    std::vector<nrbf::MemberSpec> members;
    for (const auto& s : layout.specs()) {
        if (s.name != "CutNum" && s.name != "isonToggleMusic") members.push_back(s);
    }
    // Placed at index 3, the extra member shifts all that follow, so a reader going by position
    // would put values into the wrong fields.
    members.insert(members.begin() + 3, nrbf::MemberSpec{"newField", nrbf::BinaryType::String, {}, {}, 0});
    nrbf::Writer w;
    w.header(1);
    // The library gets id 2, which the class record refers to in its last argument; the record
    // itself is object 1.
    w.library(2, SaveFormat::LibraryName);
    w.classWithMembersAndTypes(1, "PlayerData", members, 2);
    // Ids 1 and 2 are taken by the record and the library, and each string needs one of its own,
    // so counting starts at 3. The values must follow in the order of `members`.
    std::int32_t id = 3;
    for (const auto& m : members) {
        if (m.type == nrbf::BinaryType::String) w.string(id++, m.name == "newField" ? "later" : "t");
        else if (m.primitive == nrbf::PrimitiveType::Boolean) w.boolean(false);
        else if (m.primitive == nrbf::PrimitiveType::Single) w.single(7.5f);
        else w.int32(9);
    }
    w.messageEnd();
    writeBytes(DataPath::PlayerDataFilePath(), w.take());

    PlayerData p = SaveData::LoadPlayerData();
    EXPECT_EQ(p.coin, 7.5f);
    // ResetNum starts at 3 and coin at 0, so 9 and 7.5 must have been read from the file.
    EXPECT_EQ(p.ResetNum, 9);
    EXPECT_EQ(p.CutNum, 3);           // missing: start value
    EXPECT_TRUE(p.isonToggleMusic);  // missing: start value
    EXPECT_FALSE(p.isonToggleSound);
    EXPECT_EQ(p.lastSignDate, "t");
    // Unknown or missing members do not count as damage, so the file stays in place.
    EXPECT_TRUE(std::filesystem::exists(DataPath::PlayerDataFilePath()));
    EXPECT_EQ(logCount("skipped members this version does not know: newField"), 1);
    EXPECT_EQ(logCount("members missing from the file keep their start values: CutNum, isonToggleMusic"), 1);
}

TEST_F(SaveDataTest, AFailedSaveKeepsThePreviousFile) {
    DataManager::Instance().playerData.coin = 1;
    ASSERT_TRUE(SaveData::SavePlayerData());
    auto before = fileBytes(DataPath::PlayerDataFilePath());
    // A directory where the temporary file goes makes its creation fail, even for root.
    std::filesystem::create_directory(DataPath::PlayerDataFilePath() + ".tmp");
    // A changed value makes the new bytes differ from the old, so the comparison below would
    // notice a replaced file.
    DataManager::Instance().playerData.coin = 2;
    EXPECT_FALSE(SaveData::SavePlayerData());
    EXPECT_EQ(fileBytes(DataPath::PlayerDataFilePath()), before);
    EXPECT_EQ(logCount("save failed, the previous file is kept"), 1);
}

TEST_F(SaveDataTest, NothingIsWrittenWithoutADataDirectory) {
    DataPath::SetDataDirectory("");
    EXPECT_FALSE(SaveData::SavePlayerData());
    EXPECT_EQ(SaveData::LoadPlayerData().CutNum, 3);
    // One line comes from the refused save and one from the load, which still returns start
    // values.
    EXPECT_EQ(logCount("no data directory is set"), 2);
}

TEST_F(SaveDataTest, TheDurableHookHearsOfEachSaveAndOfADamagedFileMovedAsideButNotOfAFailure) {
    int told = 0;
    SaveFile::SetDurableHook([&] { ++told; });
    ASSERT_TRUE(SaveData::SaveTaskData());
    // Only a lower bound is checked, so a save may call the hook more than once.
    EXPECT_GE(told, 1);

    writeBytes(DataPath::PlayerDataFilePath(), {1, 2, 3});
    int before = told;
    SaveData::LoadPlayerData();
    ASSERT_EQ(filesStartingWith("PlayerData.txt.damaged-").size(), 1u);
    EXPECT_GT(told, before);

    // A directory that does not exist makes the save fail, and the hook must stay silent because
    // nothing was written.
    DataPath::SetDataDirectory(dir + "/missing");
    before = told;
    EXPECT_FALSE(SaveData::SaveTaskData());
    EXPECT_EQ(told, before);
    // The hook is shared by the whole process and refers to the local `told`, so it has to be
    // removed before this test returns.
    SaveFile::SetDurableHook(nullptr);
}
