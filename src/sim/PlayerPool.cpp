/*
 * Runs the players' days as forked processes and gathers the results in the parent. The child
 * plays one day and leaves its result as a file in the player's data directory; the parent waits
 * for any child to end, adds that day to the player's record and starts the player's next day in
 * the same directory. A player's days therefore run one after another while different players run
 * side by side. Finished players are put back in order before they are handed on.
 */
#include "sim/PlayerPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <random>

#include "data/DataPath.h"
#include "data/SaveData.h"
#include "sim/DayRun.h"
#include "sim/Seeds.h"
#include "sim/StopSignal.h"

namespace sim {
namespace {

constexpr const char* kDayFile = "sim-day.json";
// Wall time a day's process may take; a day takes well under a second on an idle machine.
constexpr unsigned kDayWallSeconds = 600;

// What a running process is playing. `player` is a position in task.players, not the player's own
// index, which may start elsewhere.
struct Slot {
    std::size_t player = 0;  // into task.players
    int day = 1;
};

// Named by the player's own index, so index 7 plays in "p7" whatever its position in the task.
std::filesystem::path DataDir(const PoolTask& task, int index) { return task.scratch / ("p" + std::to_string(index)); }

// The child's side: one day, its result in the data directory, then out without running the
// parent's exit handlers.
[[noreturn]] void RunChild(const DayTask& day) {
    RestoreStopSignals();
    // A day that hangs is ended by the alarm's signal and reported as its player's violation.
    alarm(kDayWallSeconds);
    // Any code other than 0 makes ReadResult() record a violation, which ends the player.
    int code = 0;
    try {
        const DayResult result = RunDay(day);
        std::ofstream(day.dataDir / kDayFile) << result.toJson().dump() << '\n';
    } catch (const std::exception& e) {
        std::fprintf(stderr, "twofold-sim: day %d of a player failed: %s\n", day.day, e.what());
        code = 3;
    }
    // _exit() does not flush the C streams, so buffered output would be lost without this.
    std::fflush(nullptr);
    _exit(code);
}

// Takes the day's figures only when the process exited with 0 and its file parses. Otherwise it
// makes up a day that carries just its number and a "process" violation; a missing or cut-off file
// counts as such a failure too.
DayResult ReadResult(const std::filesystem::path& dir, int day, int status) {
    std::ifstream in(dir / kDayFile);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !j.is_discarded()) {
        std::filesystem::remove(dir / kDayFile);
        return DayResult::fromJson(j);
    }
    DayResult r;
    r.figures.day = day;
    r.violation = Violation{day, "process",
                            WIFSIGNALED(status) ? std::string("the game died of signal ") + strsignal(WTERMSIG(status))
                                                : "the game ended with code " + std::to_string(WEXITSTATUS(status))};
    return r;
}

void AddDay(PlayerRecord& record, DayResult&& result) {
    // Counted before the new day is added: with 30 ads on earlier days and the threshold met at
    // the day's 5th, adsTo200 is 35. Only the first day to reach it is recorded.
    int adsBefore = 0;
    for (const auto& d : record.days) adsBefore += d.ads();
    if (!record.dayTo200 && result.adsAtThreshold) {
        record.dayTo200 = result.figures.day;
        record.adsTo200 = adsBefore + *result.adsAtThreshold;
    }
    // A day without play does not open the game: the requirements stand as the day before left them.
    if (result.figures.sessions == 0 && !record.days.empty()) {
        const DayFigures& last = record.days.back();
        result.figures.meetsActiveDays = last.meetsActiveDays;
        result.figures.meets2048 = last.meets2048;
        result.figures.meetsVideos = last.meetsVideos;
        result.figures.meetsAll = last.meetsAll;
    }
    record.days.push_back(std::move(result.figures));
    if (result.violation) record.violation = result.violation;
}

// Scratch is usually in memory and the kept folder on a disk: a rename cannot cross them.
void Keep(const std::filesystem::path& from, const std::filesystem::path& to) {
    // An earlier folder of that name would stop the rename or mix its files with the new ones.
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to.parent_path());
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

// Kills the whole set before waiting, so the processes end together; the waits then collect them
// so that none is left as a zombie.
void EndAll(const std::map<pid_t, Slot>& running) {
    for (const auto& [pid, slot] : running) kill(pid, SIGKILL);
    for (const auto& [pid, slot] : running) waitpid(pid, nullptr, 0);
}

}  // namespace

// Depends on nothing but the model and the seed, so a player gets the same answer whatever the
// order or number of jobs. A share of 0 makes nobody organic.
bool IsOrganic(const PlayerModel& model, std::uint64_t playerSeed) {
    std::mt19937_64 random(MixSeed(playerSeed, 0x0a));
    return std::uniform_real_distribution<double>(0, 1)(random) < model.organicShare;
}

void RunPlayers(const PoolTask& task, const std::function<void(PlayerRecord&&)>& each,
                const std::function<void(int done)>& progress) {
    // Only the players playing and those finished before their turn to be handed on are held.
    std::map<std::size_t, PlayerRecord> records;
    std::map<std::size_t, PlayerRecord> finished;
    std::size_t handedOn = 0;
    std::map<pid_t, Slot> running;
    std::size_t next = 0;
    int done = 0;

    // Forks one day of a player whose record must already be in `records`. The opening balances
    // are those held at the end of the player's last day, or zero for a new player.
    const auto start = [&](Slot slot) {
        const PlayerRecord& record = records.at(slot.player);
        DayTask day{task.model, task.resources, DataDir(task, record.index), slot.day, record.seed, record.organic, {},
                    task.trace, task.layouts};
        if (!record.days.empty()) {
            day.opening = {record.days.back().coinsHeld, record.days.back().cashHeld};
        } else if (!task.startFrom.empty()) {
            // On day 1 the balances come from the copied save files, so the copy must be in place
            // before start() is called.
            DataPath::SetDataDirectory(day.dataDir.string());
            const PlayerData start = SaveData::LoadPlayerData();
            day.opening = {start.coin, start.paypal};
        }
        // Text still buffered here would be copied into the child and printed a second time when
        // it flushes.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) RunChild(day);
        if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
        running[pid] = slot;
    };
    const auto finish = [&](std::size_t player) {
        auto node = records.extract(player);
        const auto dir = DataDir(task, node.mapped().index);
        if (!task.keptData.empty()) Keep(dir, task.keptData / dir.filename());
        std::filesystem::remove_all(dir);
        finished.insert(std::move(node));
        // If players 2 and 3 end before 1, they wait here; once 1 ends, 1, 2 and 3 are handed on
        // in turn and handedOn becomes 4.
        for (auto it = finished.begin(); it != finished.end() && it->first == handedOn; it = finished.erase(it), ++handedOn)
            if (each) each(std::move(it->second));
        ++done;
        if (progress) progress(done);
    };

    while (next < task.players.size() || !running.empty()) {
        if (StopSignal()) {
            EndAll(running);
            return;
        }
        while (static_cast<int>(running.size()) < task.jobs && next < task.players.size()) {
            PlayerRecord& record = records[next];
            record.index = task.players[next].first;
            record.seed = task.players[next].second;
            record.organic = IsOrganic(task.model, record.seed);
            const auto dir = DataDir(task, record.index);
            // Clears what an earlier run may have left, so that the first day does not open on old
            // saves.
            std::filesystem::remove_all(dir);
            if (!task.startFrom.empty()) {
                std::filesystem::create_directories(dir);
                std::filesystem::copy(task.startFrom, dir, std::filesystem::copy_options::recursive);
            }
            start({next++, 1});
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;  // a stop signal is seen at the loop's head
            throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
        }
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        Slot slot = it->second;
        // Frees the place before the next start, which may bring the same process id back.
        running.erase(it);
        PlayerRecord& record = records.at(slot.player);
        AddDay(record, ReadResult(DataDir(task, record.index), slot.day, status));
        if (record.violation || slot.day >= task.days) {
            finish(slot.player);
        } else {
            // The directory stays as it is between days, so the next day opens on the saves of
            // this one.
            ++slot.day;
            start(slot);
        }
    }
}

}  // namespace sim
