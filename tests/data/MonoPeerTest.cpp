/*
 * Exchanges save files with a C# program that is compiled by mcs once for the suite and run under
 * mono. Each test passes it the data directory and a list length: in one direction it writes and
 * SaveData loads, in the other SaveData saves and it checks. PeerFill and PeerFillList supply the
 * expected values on this side. Without mcs the tests are skipped.
 */
#include <cstdio>

#include "PeerValues.h"
#include "SaveDataFixture.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"

// Both directions against Mono's BinaryFormatter: files the peer writes load here with every
// value equal, and files saved here read there with every value equal.
namespace {

// `status` is what pclose returns, a wait status and not a bare exit code; 0 means a normal exit
// with code 0. It stays -1 when the pipe could not be opened.
struct Command {
    int status;
    std::string output;
};

Command run(const std::string& command) {
    Command r{-1, ""};
    // popen passes on standard output only, so error output is joined to it; otherwise the
    // messages printed on a failure would be missing from `output`.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    // Reading goes on until fread returns 0, before pclose waits for the command. A command with
    // much to print would otherwise block on a full pipe.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    r.status = pclose(pipe);
    return r;
}

// Encoded lists can be compared with one check that covers every field in the layout, without an
// equality operator on the record types.
template <class T>
std::vector<std::uint8_t> listBytes(const nrbf::ClassLayout<T>& layout, const std::vector<T>& list) {
    return nrbf::writeList(layout, std::span<const T>(list), SaveFormat::Names);
}

class MonoPeerTest : public SaveDataTest {
protected:
    static void SetUpTestSuite() {
        // Returning here leaves peerDir empty, which SetUp takes as the sign to skip and
        // TearDownTestSuite as nothing to remove.
        if (run("command -v mcs").status != 0) return;
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        peerDir = (std::filesystem::temp_directory_path() / ("twofold-peer-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(peerDir);
        // The assembly's name comes from the output file: Twofold, as our library record says.
        compiled = run("mcs -nologo -out:" + peerDir + "/Twofold.exe " TWOFOLD_PEER_SOURCE);
    }

    static void TearDownTestSuite() {
        if (!peerDir.empty()) std::filesystem::remove_all(peerDir);
    }

    void SetUp() override {
        SaveDataTest::SetUp();
        if (peerDir.empty()) GTEST_SKIP() << "mcs is not installed";
        // A failed compilation is kept by the suite's setup and reported here, so each test fails
        // with what mcs printed.
        ASSERT_EQ(compiled.status, 0) << compiled.output;
    }

    static Command peer(const std::string& args) { return run("mono " + peerDir + "/Twofold.exe " + args); }

    static inline std::string peerDir;
    static inline Command compiled;
};

}  // namespace

TEST_F(MonoPeerTest, FilesThePeerWritesLoadWithEveryValue) {
    for (int n : {0, 1, 9}) {
        SCOPED_TRACE("lists of " + std::to_string(n));
        auto wrote = peer("write " + dir + " " + std::to_string(n));
        ASSERT_EQ(wrote.status, 0) << wrote.output;

        EXPECT_EQ(nrbf::writeObject(SaveFormat::PlayerDataLayout(), SaveData::LoadPlayerData(), SaveFormat::Names),
                  nrbf::writeObject(SaveFormat::PlayerDataLayout(), PeerFill(SaveFormat::PlayerDataLayout(), -1),
                                    SaveFormat::Names));
        EXPECT_EQ(listBytes(SaveFormat::TaskInfoLayout(), SaveData::LoadTaskData()),
                  listBytes(SaveFormat::TaskInfoLayout(), PeerFillList(SaveFormat::TaskInfoLayout(), n)));
        EXPECT_EQ(listBytes(SaveFormat::OnlineRewardInfoLayout(), SaveData::LoadOnlineRewardData()),
                  listBytes(SaveFormat::OnlineRewardInfoLayout(), PeerFillList(SaveFormat::OnlineRewardInfoLayout(), n)));
        EXPECT_EQ(listBytes(SaveFormat::WithdrawalRecordInfoLayout(), SaveData::LoadWithdrawalRecordData()),
                  listBytes(SaveFormat::WithdrawalRecordInfoLayout(),
                            PeerFillList(SaveFormat::WithdrawalRecordInfoLayout(), n)));
        EXPECT_TRUE(filesStartingWith("").size() == 4u) << "a file was moved aside";
        // For n = 0 a refused list and a properly read one are both empty; only the log tells them
        // apart.
        EXPECT_EQ(logCount("cannot be read"), 0);
    }
}

TEST_F(MonoPeerTest, FilesSavedHereReadInThePeerWithEveryValue) {
    for (int n : {0, 1, 9}) {
        SCOPED_TRACE("lists of " + std::to_string(n));
        auto& dm = DataManager::Instance();
        dm.playerData = PeerFill(SaveFormat::PlayerDataLayout(), -1);
        dm.allTaskInfo = PeerFillList(SaveFormat::TaskInfoLayout(), n);
        dm.allOnlineRewardInfo = PeerFillList(SaveFormat::OnlineRewardInfoLayout(), n);
        dm.allWithdrawalRecordInfo = PeerFillList(SaveFormat::WithdrawalRecordInfoLayout(), n);
        ASSERT_TRUE(SaveData::SavePlayerData() && SaveData::SaveTaskData() && SaveData::SaveOnlineRewardData() &&
                    SaveData::SaveWithdrawalRecordData());
        // The comparison happens in the peer: its exit status gives the verdict and its output
        // becomes the failure message.
        auto checked = peer("check " + dir + " " + std::to_string(n));
        EXPECT_EQ(checked.status, 0) << checked.output;
    }
}
