#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "nrbf/Reader.h"

// A child process saves the player file in a loop, changing it each time, and is killed at a
// random moment; the file must then always be one whole save, old or new.
TEST_F(SaveDataTest, AKilledSaveLeavesAWholeFile) {
    DataManager::Instance().playerData.lastSignDate = std::string(5000, 's');  // a longer write
    ASSERT_TRUE(SaveData::SavePlayerData());
    engine::Log::setEcho(false);
    std::mt19937 random(12345);
    float lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto& p = DataManager::Instance().playerData;
            for (;;) {
                p.coin += 1;
                p.CurScore = static_cast<std::int32_t>(p.coin);
                SaveData::SavePlayerData();
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        auto bytes = fileBytes(DataPath::PlayerDataFilePath());
        nrbf::BindReport report;
        PlayerData p;
        ASSERT_NO_THROW(p = nrbf::readObject(nrbf::read(bytes), SaveFormat::PlayerDataLayout(), SaveFormat::Names, report))
            << "round " << round;
        EXPECT_EQ(static_cast<float>(p.CurScore), p.coin);
        EXPECT_EQ(p.lastSignDate.size(), 5000u);
        // The next child goes on from the last whole save.
        DataManager::Instance().playerData = p;
        lastSeen = p.coin;
    }
    EXPECT_GT(lastSeen, 0);
    EXPECT_TRUE(filesStartingWith("PlayerData.txt.damaged").empty());
}

// The same for the player file, the withdrawal record file and the sent requests' file saved
// together: each round moves a dollar from the balance into a new record and its entry, and after
// a kill and the next load the three files always agree (nothing taken without its record, no
// record without its take or its entry).
TEST_F(SaveDataTest, AKilledGroupedSaveLeavesBothFilesOldOrBothNew) {
    auto& dm = DataManager::Instance();
    dm.playerData.paypal = 1000000;
    dm.playerData.lastSignDate = std::string(5000, 's');
    ASSERT_TRUE(SaveData::SavePlayerAndWithdrawalRecordData());
    engine::Log::setEcho(false);
    std::mt19937 random(54321);
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                dm.playerData.paypal -= 1;
                const auto id = static_cast<std::int32_t>(dm.allWithdrawalRecordInfo.size());
                dm.allWithdrawalRecordInfo.push_back({id, "", "", 1, 1});
                SentCashOut sent;
                sent.id = id;
                sent.key = dm.sentCashOuts.NewKey();
                sent.cash = true;
                sent.take = 1;
                dm.sentCashOuts.requests.push_back(sent);
                SaveData::SavePlayerAndWithdrawalRecordData();
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        dm.playerData = SaveData::LoadPlayerData();
        dm.allWithdrawalRecordInfo = SaveData::LoadWithdrawalRecordData();
        dm.sentCashOuts = SaveData::LoadSentCashOuts();
        EXPECT_EQ(dm.playerData.paypal + static_cast<float>(dm.allWithdrawalRecordInfo.size()), 1000000.f) << "round " << round;
        EXPECT_EQ(dm.sentCashOuts.requests.size(), dm.allWithdrawalRecordInfo.size()) << "round " << round;
        EXPECT_EQ(dm.sentCashOuts.counter, static_cast<std::int64_t>(dm.allWithdrawalRecordInfo.size())) << "round " << round;
        EXPECT_EQ(dm.playerData.lastSignDate.size(), 5000u);
    }
    EXPECT_GT(dm.allWithdrawalRecordInfo.size(), 0u);
    EXPECT_TRUE(filesStartingWith("PlayerData.txt.damaged").empty());
    EXPECT_TRUE(filesStartingWith("WithdrawalRecordData.txt.damaged").empty());
    EXPECT_TRUE(filesStartingWith("SentCashOuts.json.damaged").empty());
}
