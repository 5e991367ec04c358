#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"

namespace {

namespace fs = std::filesystem;

// twofold-sim as an operator runs it: its exit status, its last lines, the folders it leaves.
class SimCommand : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("twofold-sim-cmd-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(root / "model.json") << R"({"sessions_per_day": [1, 1], "session_minutes": [1, 1]})";
    }
    void TearDown() override {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // Starts the binary with its standard output and error in files of root.
    pid_t Start(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open((root / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open((root / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv{const_cast<char*>(TWOFOLD_SIM_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(TWOFOLD_SIM_BINARY, argv.data());
            _exit(127);
        }
        return pid;
    }
    // Runs the binary to its end; its exit status (128 + the signal that ended it).
    int Run(const std::vector<std::string>& args) {
        int status = 0;
        waitpid(Start(args), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::vector<std::string> Lines(const char* file) const {
        std::ifstream in(root / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static nlohmann::json ReadJson(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
    // A save folder whose player starts with a balance below zero: the first check fails.
    fs::path DebtStart() {
        const fs::path start = root / "start";
        fs::create_directories(start);
        DataPath::SetDataDirectory(start.string());
        DataManager::Instance().playerData.coin = -5;
        EXPECT_TRUE(SaveData::SavePlayerData());
        DataManager::Instance() = DataManager();
        return start;
    }
    // The command of a printed replay, split into words (the paths in it hold no blanks).
    static std::vector<std::string> Words(const std::string& command) {
        std::istringstream in(command);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        words.erase(words.begin());  // the program's name
        return words;
    }

    fs::path root;
};

// Every fault of a path or an argument is one line and exit status 2, before any work.
TEST_F(SimCommand, BadPathsAndArgumentsAreOneLineErrors) {
    fs::create_directories(root / "folder");
    std::ofstream(root / "file") << "x";
    fs::create_directories(root / "shard");
    const std::string r = root.string();
    const std::vector<std::vector<std::string>> cases{
        {"--model", r + "/folder"},
        {"--model", r + "/missing.json"},
        {"--out", r + "/file"},
        {"--out", "/proc/x"},
        {"--scratch", "/proc/x"},
        {"--start-from", "/nonexistent"},
        {"--resources", "/nonexistent"},
        {"--players", "0"},
        {"--shard", "3/2"},
        {"--frobnicate"},
        {"merge", "--out", r + "/merged", r + "/shard"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(Run(args), 2) << shown;
        const auto err = Lines("stderr");
        EXPECT_EQ(err.size(), 1u) << shown;
        EXPECT_TRUE(Lines("stdout").empty()) << shown;
        EXPECT_FALSE(fs::exists(r + "/merged/summary.json")) << shown;
    }
    // A folder the run cannot write in is found before the run, not after it.
    if (getuid() != 0) {
        fs::create_directories(root / "locked");
        fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(Run({"--players", "1", "--days", "1", "--out", r + "/locked/out", "--model", r + "/model.json"}), 2);
        EXPECT_EQ(Lines("stderr").size(), 1u);
    }
}

// A violation fails the run (exit 1, the count in the last line), and the printed replay, which
// carries the model and the start folder, shows the same violation; without them it would not.
TEST_F(SimCommand, FailedRunExitsNonZeroAndItsReplayReproducesTheViolation) {
    const fs::path start = DebtStart();
    ASSERT_EQ(Run({"--players", "2", "--days", "1", "--quiet", "--out", (root / "run").string(), "--model",
                   (root / "model.json").string(), "--start-from", start.string(), "--scratch", (root / "s").string()}),
              1);
    const auto err = Lines("stderr");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "twofold-sim: FAILED: 2 invariant violations, 0 players could not play");
    EXPECT_TRUE(fs::is_empty(root / "s")) << "the scratch folder stayed";

    const auto violations = ReadJson(root / "run" / "summary.json")["violations"];
    ASSERT_EQ(violations.size(), 2u);
    const std::string replay = violations[0]["replay"];
    EXPECT_NE(replay.find("--model " + (root / "model.json").string()), std::string::npos) << replay;
    EXPECT_NE(replay.find("--start-from " + start.string()), std::string::npos) << replay;

    auto words = Words(replay);
    for (auto& w : words)
        if (w.rfind("replay-", 0) == 0) w = (root / w).string();
    EXPECT_EQ(Run(words), 1);
    const fs::path out = root / ("replay-" + violations[0]["player"].dump());
    const auto again = ReadJson(out / "summary.json")["violations"];
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["message"], violations[0]["message"]);
    EXPECT_EQ(again[0]["step"], violations[0]["step"]);
    EXPECT_TRUE(fs::is_directory(out / "data" / "p0")) << "--keep-data keeps the player's files under --out";
    EXPECT_EQ(Lines("stdout").back(), "twofold-sim: the players' data directories are kept in " + (out / "data").string());
}

// A run stopped by SIGTERM ends its day processes, removes its scratch folder and dies of the signal.
TEST_F(SimCommand, StoppedRunRemovesItsScratchFolder) {
    const fs::path scratch = root / "s";
    const pid_t pid = Start({"--players", "40", "--days", "30", "--jobs", "2", "--quiet", "--out",
                             (root / "run").string(), "--scratch", scratch.string()});
    const fs::path own = scratch / ("twofold-sim-" + std::to_string(pid));
    for (int i = 0; i < 600 && !fs::exists(own / "p0"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(own / "p0")) << "the run never started its players";
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(fs::exists(own));
    EXPECT_FALSE(fs::exists(root / "run" / "summary.json"));
}

}  // namespace
