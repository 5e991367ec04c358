/*
 * Saves the player and the withdrawal records as one group, disturbs that save, and checks that
 * the next load finds a pair of files that agree. State goes into the shared DataManager, SaveData
 * writes it to the test's directory, and the Load calls return what the files hold. A group leaves
 * two kinds of trace on the way, .staged files and the SaveGroup.commit marker, and the fixture's
 * helpers look for them in the directory itself. Where a value must come from disk, the test first
 * replaces DataManager's contents with a new object.
 */
#include <unistd.h>

#include <filesystem>

#include "FullDisk.h"
#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "nrbf/Serialize.h"

namespace {

// Builds the bytes of a whole player file that differs from a default one in its coins. Planted
// with 6 coins beside a good file of 100, it shows by the loaded number which file was taken.
std::vector<std::uint8_t> playerWithCoins(float coin) {
    PlayerData p;
    p.coin = coin;
    return nrbf::writeObject(SaveFormat::PlayerDataLayout(), p, SaveFormat::Names);
}

}  // namespace

class SaveGroupTest : public SaveDataTest {
protected:
    // 100 coins and one record in review, saved as one.
    void SaveGood() {
        auto& dm = DataManager::Instance();
        dm.playerData.coin = 100;
        dm.allWithdrawalRecordInfo = {{0, "2026-01-02-03:04:05", "a@b.cc", 1, 1}};
        // ASSERT_TRUE needs a function returning void, and a failure here leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(SaveData::SavePlayerAndWithdrawalRecordData());
    }
    // Returns bare names, not paths. extension() is the part from the last dot, so
    // PlayerData.txt.staged counts and SaveGroup.commit does not.
    std::vector<std::string> Staged() const {
        std::vector<std::string> staged;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".staged") staged.push_back(e.path().filename().string());
        return staged;
    }
    // symlink_status looks at the name itself, so a link counts as present even when its target is
    // gone. With the error code, a missing name gives not_found instead of an exception.
    bool Exists(const std::string& name) const {
        std::error_code ec;
        return std::filesystem::symlink_status(dir + "/" + name, ec).type() != std::filesystem::file_type::not_found;
    }
};

// What an interrupted or failed save, a kill during the marker's write or other hands leave beside
// good files: the next load keeps the good files and clears the leftovers away.
TEST_F(SaveGroupTest, ALeftoverNeverReplacesAGoodFileAndIsClearedAtTheNextLoad) {
    // Lies beside the test's directory, not in it, so the link case points out of the save
    // directory and the loop has to remove this file itself.
    const std::string outside = dir + "-outside";
    const struct {
        const char* what;
        std::function<void(const std::string&)> plant;
    } cases[] = {
        {"a stale staged file under an empty marker",
         [](const std::string& d) {
             writeBytes(d + "/PlayerData.txt.staged", playerWithCoins(6));
             writeBytes(d + "/SaveGroup.commit", {});
         }},
        {"a marker that is a directory",
         [](const std::string& d) {
             writeBytes(d + "/PlayerData.txt.staged", playerWithCoins(6));
             // The inner directory makes the marker non-empty, which a plain remove refuses.
             std::filesystem::create_directories(d + "/SaveGroup.commit/inside");
         }},
        {"a truncated staged file",
         [](const std::string& d) {
             auto bytes = playerWithCoins(6);
             // Ten bytes keep just the head of the file, so the marker is there but the staged
             // part is not whole.
             bytes.resize(10);
             writeBytes(d + "/PlayerData.txt.staged", bytes);
             writeBytes(d + "/SaveGroup.commit", {});
         }},
        {"a staged file that is a link",
         [&](const std::string& d) {
             // The target holds a complete player file: the link itself is the one thing wrong
             // with this staged part.
             writeBytes(outside, playerWithCoins(6));
             std::filesystem::create_symlink(outside, d + "/PlayerData.txt.staged");
             writeBytes(d + "/SaveGroup.commit", {});
         }},
        {"a marker whose write a kill cut short", [](const std::string& d) { writeBytes(d + "/SaveGroup.commit.tmp", {'x'}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The good pair is saved before planting, so every case starts from 100 coins and one
        // record.
        SaveGood();
        c.plant(dir);
        EXPECT_EQ(SaveData::LoadPlayerData().coin, 100);
        const auto records = SaveData::LoadWithdrawalRecordData();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].state, 1);
        EXPECT_TRUE(Staged().empty());
        EXPECT_FALSE(Exists("SaveGroup.commit"));
        EXPECT_FALSE(Exists("SaveGroup.commit.tmp"));
        EXPECT_TRUE(filesStartingWith("PlayerData.txt.damaged").empty());
        // Most cases never create this file; remove then returns false and raises no error.
        std::filesystem::remove(outside);
    }
}

// Both staged names are taken by directories with something inside, which a file cannot simply
// replace. The save must still succeed, and the 100 coins read back show that it reached the
// player file.
TEST_F(SaveGroupTest, AStagedNameTakenByADirectoryBlocksNoSave) {
    std::filesystem::create_directories(dir + "/PlayerData.txt.staged/inside");
    std::filesystem::create_directories(dir + "/WithdrawalRecordData.txt.staged/inside");
    SaveGood();
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 100);
}

// The records' rename fails after the marker (a directory stands at its name): the group is
// committed, and the next load completes it, unless one of its parts is no longer whole.
TEST_F(SaveGroupTest, ACommittedGroupIsCompletedAtTheNextLoadOnlyWhenEveryPartIsWhole) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a staged part truncated" : "whole");
        // Both removals accept a missing name, as in the first pass; in the second they take away
        // what the first pass left.
        std::filesystem::remove_all(dir + "/WithdrawalRecordData.txt");
        std::filesystem::remove(dir + "/PlayerData.txt");
        // A file cannot be renamed over a directory, so the records' last step fails after the
        // player's has succeeded.
        std::filesystem::create_directories(dir + "/WithdrawalRecordData.txt/inside");
        auto& dm = DataManager::Instance();
        dm.playerData.coin = 100;
        dm.allWithdrawalRecordInfo = {{0, "2026-01-02-03:04:05", "a@b.cc", 1, 1}};
        EXPECT_FALSE(SaveData::SavePlayerAndWithdrawalRecordData());
        // Empties the memory, so that what follows rests on the files alone.
        DataManager::Instance() = DataManager();
        // Frees the records' name; otherwise the load could not complete the group either.
        std::filesystem::remove_all(dir + "/WithdrawalRecordData.txt");
        std::string staged;
        // rfind with position 0 tests how the name starts. The staged name is looked up, not
        // spelled out, so the test holds whatever stands before .staged.
        for (const auto& name : Staged())
            if (name.rfind("WithdrawalRecordData.txt.", 0) == 0) staged = dir + "/" + name;
        ASSERT_FALSE(staged.empty());
        if (damaged) std::filesystem::resize_file(staged, 20);

        EXPECT_EQ(SaveData::LoadPlayerData().coin, 100) << "the player file was renamed before the failure";
        // The whole part is renamed in and gives its one record. The truncated part is dropped,
        // and the records load as empty.
        EXPECT_EQ(SaveData::LoadWithdrawalRecordData().size(), damaged ? 0u : 1u);
        EXPECT_TRUE(Staged().empty());
        EXPECT_FALSE(Exists("SaveGroup.commit"));
        EXPECT_TRUE(filesStartingWith("WithdrawalRecordData.txt.damaged").empty()) << "nothing broken was renamed in";
    }
}

TEST_F(SaveGroupTest, AGroupThatFailsRemovesWhatItStaged) {
    SaveGood();
    auto& dm = DataManager::Instance();
    dm.playerData.coin = 5;
    // Adds 199 records to the one already there, so that the records need more room than the
    // player file does.
    for (std::int32_t id = 1; id < 200; ++id) dm.allWithdrawalRecordInfo.push_back({id, "2026-01-02-03:04:05", "a@b.cc", 1, 1});
    {
        FullDisk disk(playerWithCoins(5).size());  // the player file fits, the records do not
        EXPECT_FALSE(SaveData::SavePlayerAndWithdrawalRecordData());
    }
    EXPECT_TRUE(Staged().empty());
    EXPECT_FALSE(Exists("SaveGroup.commit"));
    // Drops the 5 coins and 200 records from memory; the 100 coins and one record below are those
    // of the first save.
    DataManager::Instance() = DataManager();
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 100);
    EXPECT_EQ(SaveData::LoadWithdrawalRecordData().size(), 1u);
}

// A refusal's grouped save fails on a full disk: memory keeps the refund, and no lone save (the
// quit's, the back key's) writes the player file until the refund's group is written whole.
TEST_F(SaveGroupTest, AfterAFailedGroupNoOtherSaveWritesUntilTheGroupIsWritten) {
    SaveGood();
    auto& dm = DataManager::Instance();
    // 100 + 24000 makes the 24100 expected below, while the files still say 100.
    dm.playerData.coin += 24000;
    dm.allWithdrawalRecordInfo.clear();
    {
        FullDisk disk;
        EXPECT_FALSE(SaveData::SavePlayerAndWithdrawalRecordData());
        EXPECT_FALSE(SaveData::SavePlayerData());
        EXPECT_FALSE(SaveData::SaveTaskData());
        EXPECT_FALSE(SaveData::SaveOnlineRewardData());
    }
    // Loading returns the file's contents without putting them into DataManager, as the unchanged
    // 24100 two lines on shows.
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 100) << "the files still agree: the request in review";
    EXPECT_EQ(SaveData::LoadWithdrawalRecordData().size(), 1u);
    EXPECT_EQ(dm.playerData.coin, 24100) << "memory keeps the change";

    // A save of the player alone must write the records too while a group is owed; otherwise the
    // refund would stand beside the old request.
    ASSERT_TRUE(SaveData::SavePlayerData()) << "the disk is back: the owed group goes first";
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 24100);
    EXPECT_TRUE(SaveData::LoadWithdrawalRecordData().empty()) << "with its records";
    EXPECT_EQ(DataManager::Instance().unsavedGroup, 0u) << "nothing is owed any more";
}
