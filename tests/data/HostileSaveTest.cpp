/*
 * Puts unreadable, blocking, oversized or implausible content at the save paths and checks what
 * the loads of SaveData make of it. A file that cannot be used is renamed to a name containing
 * ".damaged", the load returns start values or an empty list, and a log line gives the reason. The
 * tests check these through the fixture's file listing and log counts. Out-of-range numbers and a
 * long withdrawal list are different: those files load and stay in place.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <regex>

#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "nrbf/Writer.h"

// Save files that outside hands replaced, locked or crafted: none may crash or hang the load,
// and none may end up overwritten by defaults.

namespace {

// chown, setgid and setuid take plain numbers, so this id needs no account on the machine.
constexpr uid_t kNobody = 65534;

// Runs `body` as a user without rights to files made by root, since root reads any file; as any
// other user, in this process. Returns false when the switch is not possible here.
bool asOrdinaryUser(const std::string& dir, const std::function<void()>& body) {
    // For a user other than root, mode 0 already blocks reading, so no switch is needed.
    if (geteuid() != 0) {
        body();
        return true;
    }
    // Moving a file aside and creating a new one need rights to the directory, not to the file.
    // mkdtemp gives the directory to its creator alone, so without this the child could do
    // neither.
    if (chown(dir.c_str(), kNobody, kNobody) != 0) return false;
    // Giving up root cannot be undone, so it happens in a child. Whatever the body changes in
    // DataManager stays in the child too; the parent sees only what reached the disk.
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, since after setuid the process no longer has the right to change
        // it. Exit code 3 is kept for a failed switch, which the return value below tests for.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 3;
}

// Ids run from 0 to n - 1 and the other values repeat, since only the length of the list matters
// to the caller.
std::vector<TaskInfo> tasks(std::size_t n) {
    std::vector<TaskInfo> list(n);
    for (std::size_t i = 0; i < n; ++i) list[i] = {static_cast<int>(i), 50, "t", 0, 0, 1, 0};
    return list;
}

}  // namespace

TEST_F(SaveDataTest, APlayerFileTheGameMayNotReadIsKeptAsideNotOverwritten) {
    // Any coin other than the start value 0 would do: it makes the saved bytes differ from a file
    // of defaults.
    DataManager::Instance().playerData.coin = 4242;
    ASSERT_TRUE(SaveData::SavePlayerData());
    // Read before the chmod, because afterwards an ordinary user cannot open the file.
    const auto saved = fileBytes(DataPath::PlayerDataFilePath());
    ASSERT_EQ(chmod(DataPath::PlayerDataFilePath().c_str(), 0), 0);

    // The order matters: the load has to move the unreadable file away first, because the save
    // that follows writes to the same path and would otherwise replace the 4242 coins with
    // defaults.
    const bool ran = asOrdinaryUser(dir, [] {
        DataManager::Instance().playerData = SaveData::LoadPlayerData();
        EXPECT_EQ(DataManager::Instance().playerData.coin, 0);
        EXPECT_TRUE(SaveData::SavePlayerData());  // the launch's save on quitting
    });
    if (!ran) GTEST_SKIP() << "cannot run as an ordinary user here";

    auto aside = filesStartingWith("PlayerData.txt.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // A rename keeps the mode, so the file set aside still has mode 0 and must be opened up before
    // its bytes can be compared.
    chmod((dir + "/" + aside[0]).c_str(), 0600);
    EXPECT_EQ(fileBytes(dir + "/" + aside[0]), saved);
    EXPECT_NE(fileBytes(DataPath::PlayerDataFilePath()), saved);  // the new file holds the defaults
}

TEST_F(SaveDataTest, WhatStandsInPlaceOfASaveFileIsKeptAsideWithoutBlocking) {
    const std::string player = DataPath::PlayerDataFilePath();
    const std::string tasksFile = DataPath::TaskDataFilePath();
    const std::string rewards = DataPath::OnlineRewardDataFilePath();
    std::filesystem::create_directory(player);
    // An entry inside makes the directory non-empty, so the check below can show that it was moved
    // with its contents.
    std::filesystem::create_directory(player + "/inside");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the load.
    ASSERT_EQ(mkfifo(tasksFile.c_str(), 0600), 0);
    // Following this link leads to a device that never reaches an end, so reading until the end of
    // the file would not finish.
    std::filesystem::create_symlink("/dev/zero", rewards);
    std::ofstream(DataPath::WithdrawalRecordDataFilePath()).close();
    // 4 << 20 is 4194304, the limit named in the log line below, so this file is one byte too
    // long. It is a regular file, which leaves its size as the only ground for refusal.
    std::filesystem::resize_file(DataPath::WithdrawalRecordDataFilePath(), (4u << 20) + 1);

    // CutNum starts at 3 in a new record, so 3 here means that defaults were returned.
    EXPECT_EQ(SaveData::LoadPlayerData().CutNum, 3);
    EXPECT_TRUE(SaveData::LoadTaskData().empty());
    EXPECT_TRUE(SaveData::LoadOnlineRewardData().empty());
    EXPECT_TRUE(SaveData::LoadWithdrawalRecordData().empty());
    EXPECT_EQ(logCount(player + " cannot be read (" + player + " is not a regular file); kept as"), 1);
    EXPECT_EQ(logCount(tasksFile + " cannot be read (" + tasksFile + " is not a regular file); kept as"), 1);
    EXPECT_EQ(logCount(rewards + " cannot be read (" + rewards + " is not a regular file); kept as"), 1);
    EXPECT_EQ(logCount("is larger than 4194304 bytes, the most a file of its kind may hold); kept as"), 1);

    auto aside = filesStartingWith("PlayerData.txt.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/" + aside[0] + "/inside"));
    EXPECT_EQ(filesStartingWith("TaskData.txt.damaged-").size(), 1u);
    EXPECT_EQ(filesStartingWith("OnlineRewardData.txt.damaged-").size(), 1u);
    EXPECT_EQ(filesStartingWith("WithdrawalRecordData.txt.damaged-").size(), 1u);
    // The save can only put a file at this path because the directory that stood there has been
    // moved away.
    EXPECT_TRUE(SaveData::SavePlayerData());
}

TEST_F(SaveDataTest, ListsLongerThanTheGameKeepsAreRefused) {
    // `keeps` is the longest list accepted, `bytes` encodes a list of the given length and `load`
    // returns how many entries came back.
    struct Case {
        const char* file;
        std::size_t keeps;
        std::function<std::vector<std::uint8_t>(std::size_t)> bytes;
        std::function<std::size_t()> load;
    };
    // The lists are encoded directly with the nrbf writer, so they reach the disk without passing
    // through the save functions or DataManager.
    const Case cases[] = {
        {"TaskData.txt", 100,
         [](std::size_t n) {
             // The span only refers to the entries, so the list needs a name and must live until
             // writeList returns.
             auto list = tasks(n);
             return nrbf::writeList(SaveFormat::TaskInfoLayout(), std::span<const TaskInfo>(list), SaveFormat::Names);
         },
         [] { return SaveData::LoadTaskData().size(); }},
        {"OnlineRewardData.txt", 100,
         [](std::size_t n) {
             std::vector<OnlineRewardInfo> list(n, OnlineRewardInfo{0, 20, "x20", 600, 0});
             return nrbf::writeList(SaveFormat::OnlineRewardInfoLayout(), std::span<const OnlineRewardInfo>(list),
                                    SaveFormat::Names);
         },
         [] { return SaveData::LoadOnlineRewardData().size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Both cases have the same limit and so log the same text; without clearing, the second
        // would count two lines.
        engine::Log::clear();
        // Both sides of the limit are tried: 100 entries load as 100, while 101 load as 0. A list
        // that is too long is refused whole, not cut down to the first 100.
        writeBytes(dir + "/" + c.file, c.bytes(c.keeps));
        EXPECT_EQ(c.load(), c.keeps);
        writeBytes(dir + "/" + c.file, c.bytes(c.keeps + 1));
        EXPECT_EQ(c.load(), 0u);
        EXPECT_EQ(logCount("the list holds " + std::to_string(c.keeps + 1) + " entries, more than the " +
                           std::to_string(c.keeps) + " the game keeps"),
                  1);
        // Exactly one file aside also shows that the list of permitted length was left in place.
        EXPECT_EQ(filesStartingWith(std::string(c.file) + ".damaged-").size(), 1u);
    }
}

// The withdrawal records are the player's history of cash-outs: however long it grows, it loads
// whole, and the next request goes on from its ids.
TEST_F(SaveDataTest, AWithdrawalRecordListOfAnyLengthLoadsWhole) {
    auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    // 5000 entries are far beyond the 100 at which the task and online reward lists stop. Only the
    // last, id 4999, gets state 1, so a list cut short at the end would show.
    for (std::int32_t id = 0; id < 5000; ++id) records.push_back({id, "2026-01-02-03:04:05", "a@b.cc", 1, id == 4999});
    ASSERT_TRUE(SaveData::SaveWithdrawalRecordData());
    const auto loaded = SaveData::LoadWithdrawalRecordData();
    ASSERT_EQ(loaded.size(), 5000u);
    EXPECT_EQ(loaded.back().id, 4999);
    EXPECT_EQ(loaded.back().state, 1) << "the record in review is there";
    EXPECT_TRUE(filesStartingWith("WithdrawalRecordData.txt.damaged-").empty());
}

// Values the game's arithmetic cannot take saturate when the file is read.
TEST_F(SaveDataTest, NumbersBeyondABillionSaturateAtLoad) {
    auto& p = DataManager::Instance().playerData;
    // The two ends of the 32-bit range are brought to the nearer bound: 2147483647 becomes
    // 1000000000 and -2147483648 becomes -1000000000.
    p.Level = std::numeric_limits<std::int32_t>::max();
    p.CutNum = std::numeric_limits<std::int32_t>::min();
    p.CurScore = 123456;
    p.coin = 1e30f;
    // NaN compares false with both bounds, so a plain clamp would let it through; it is expected
    // back as 0.
    p.paypal = std::numeric_limits<float>::quiet_NaN();
    p.lastCoinCdTime = "9999-12-31-23:59:59";
    ASSERT_TRUE(SaveData::SavePlayerData());

    const PlayerData loaded = SaveData::LoadPlayerData();
    EXPECT_EQ(loaded.Level, 1000000000);
    EXPECT_EQ(loaded.CutNum, -1000000000);
    EXPECT_EQ(loaded.CurScore, 123456);
    EXPECT_EQ(loaded.coin, 1e9f);
    EXPECT_EQ(loaded.paypal, 0);
    EXPECT_EQ(loaded.lastCoinCdTime, "9999-12-31-23:59:59") << "a text stays; reading it as a date refuses it";
    EXPECT_EQ(logCount("PlayerData: Level was out of range; read as 1000000000"), 1);
    // The four are Level, CutNum, coin and paypal. CurScore is in range and the date is text, so
    // neither is reported.
    EXPECT_EQ(logCount("out of range"), 4);
}

// A FIFO at the temporary name would block the save's open; it is cleared first.
TEST_F(SaveDataTest, ASaveDoesNotBlockOnAFifoAtItsTemporaryName) {
    ASSERT_EQ(mkfifo((DataPath::PlayerDataFilePath() + ".tmp").c_str(), 0600), 0);
    DataManager::Instance().playerData.coin = 7;
    ASSERT_TRUE(SaveData::SavePlayerData());
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 7);
    // Neither the FIFO nor the save's own temporary file may remain under this name.
    EXPECT_FALSE(std::filesystem::exists(DataPath::PlayerDataFilePath() + ".tmp"));
}

// The file of what cash-out requests sent, damaged or holding a figure no request could have: kept
// aside, and the game goes on with none (a new key part is drawn at the next request).
TEST_F(SaveDataTest, AnUnusableSentRequestsFileIsKeptAsideAndReadAsNone) {
    // A file that loads, from which the bad ones below are made by single edits. The first load
    // proves it good, so each later refusal comes from the edit alone.
    const std::string good =
        R"({"install":"3f9c0a1b2c3d4e5f","counter":2,"requests":[{"id":0,"time":"t","key":"k","cash":false,"take":24000,)"
        R"("gear":{"country":"A","abbr":"A","amount":1,"gold":24000,"days":1,"watch":1},"amount":1,"coin":1,"days":1,"adViews":1}]})";
    const auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    writeBytes(DataPath::SentCashOutsFilePath(), bytes(good));
    const SentCashOuts sent = SaveData::LoadSentCashOuts();
    EXPECT_EQ(sent.counter, 2);
    ASSERT_EQ(sent.requests.size(), 1u);
    EXPECT_EQ(sent.requests[0].take, 24000);
    // The first text is not JSON at all. The other two still parse and are refused for one value
    // each: take goes from 24000 to -5, counter from 2 to -1.
    for (const std::string& bad : {std::string("{not json"), std::regex_replace(good, std::regex("\"take\":24000"), "\"take\":-5"),
                                   std::regex_replace(good, std::regex("\"counter\":2"), "\"counter\":-1")}) {
        SCOPED_TRACE(bad);
        // Removes what the previous round set aside, so that the count of 1 below belongs to this
        // round.
        for (const auto& name : filesStartingWith("SentCashOuts.json.damaged")) std::filesystem::remove(dir + "/" + name);
        writeBytes(DataPath::SentCashOutsFilePath(), bytes(bad));
        const SentCashOuts none = SaveData::LoadSentCashOuts();
        // The good text has a non-zero install, so 0 shows that nothing of a refused file is kept,
        // not even its readable parts.
        EXPECT_EQ(none.install, 0u);
        EXPECT_TRUE(none.requests.empty());
        EXPECT_EQ(filesStartingWith("SentCashOuts.json.damaged").size(), 1u);
    }
}
