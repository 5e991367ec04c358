/*
 * Runs the simulator or merges the output of earlier shards, and turns the outcome into an exit
 * status. main parses and checks the options, then hands over to Merge, or loads the model and
 * calls Run, which plays the players through the pool and feeds each record to the report. Both
 * paths end in Verdict: 0 when nothing failed, 1 when something did. Bad options, paths, models or
 * merges give 2, an exception during a run 3. The scratch folder belongs to main, which removes it
 * after Run however that ended.
 */
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/Resources.h"
#include "sim/CashGears.h"
#include "sim/HelperPatterns.h"
#include "sim/ParsedLayouts.h"
#include "sim/PlayerPool.h"
#include "sim/Progress.h"
#include "sim/Report.h"
#include "sim/ResourcesDigest.h"
#include "sim/RunPaths.h"
#include "sim/Seeds.h"
#include "sim/SimOptions.h"
#include "sim/StopSignal.h"

namespace {

namespace fs = std::filesystem;

// The run's own folder for the players' save files while they play, removed when it ends. Save
// files are flushed to disk at every save; in memory that costs nothing.
fs::path ScratchDir(const sim::SimOptions& o) {
    const fs::path shm = "/dev/shm";
    const fs::path base = !o.scratch.empty() ? o.scratch : fs::is_directory(shm) ? shm : o.out;
    // The process id keeps runs that share a base folder apart. main deletes this whole folder at
    // the end, so it must stay a subfolder of the base and not become the base itself.
    return base / ("twofold-sim-" + std::to_string(getpid()));
}

// A path as one shell word.
std::string ShellWord(const std::string& text) {
    // Empty text goes on to be quoted, since bare it would vanish from the command line.
    if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+=:,") ==
                             std::string::npos)
        return text;
    std::string quoted = "'";
    // A single quote can't be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The options that shaped the players' play, for the command that replays one of them.
std::string ReplayOptions(const sim::SimOptions& o) {
    std::string s;
    const auto add = [&](const char* name, const fs::path& path) {
        // Absolute paths let the command work from another directory. An empty path means the
        // default and adds nothing.
        if (!path.empty()) s += std::string(" ") + name + " " + ShellWord(fs::absolute(path).lexically_normal().string());
    };
    add("--model", o.model);
    add("--resources", o.resources);
    add("--start-from", o.startFrom);
    return s;
}

// The verdict as the last line: the count of failures, and the exit status that tells them.
int Verdict(const nlohmann::json& summary, bool quiet) {
    int violations = 0, unplayed = 0;
    for (const auto& v : summary["violations"]) {
        const std::string step = v["step"];
        ++(step == "start_screen" || step == "process" ? unplayed : violations);
    }
    if (violations == 0 && unplayed == 0) {
        if (!quiet) std::puts("twofold-sim: every invariant held");
        return 0;
    }
    // Flushing first puts the summary ahead of this line when both streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "twofold-sim: FAILED: %d invariant violations, %d players could not play\n", violations,
                 unplayed);
    return 1;
}

// Ends like a run, with the same summary and verdict, but plays nobody.
int Merge(const sim::SimOptions& o) {
    std::string error;
    const auto summary = sim::MergeShards(o.merge, o.out, error);
    if (!summary) {
        std::fprintf(stderr, "twofold-sim: %s\n", error.c_str());
        return 2;
    }
    if (!o.quiet) std::fputs(sim::TerminalSummary(*summary).c_str(), stdout);
    return Verdict(*summary, o.quiet);
}

// Fills `info` for the report and `task` for the pool from the same options, so the two must be
// kept in step. The result is Verdict's status, or -1 after a stop signal.
int Run(const sim::SimOptions& options, const sim::PlayerModel& model, const fs::path& resources,
        const fs::path& scratch) {
    sim::RunInfo info;
    info.days = options.days;
    info.seed = options.seed;
    info.model = model.toJson();
    info.shard = options.shard;
    info.shards = options.shards;
    info.replayOptions = ReplayOptions(options);
    info.resourcesDigest = sim::ResourcesDigest(resources);
    info.firstGear = sim::FirstCashGear(resources);
    sim::PoolTask task;
    task.model = model;
    task.resources = resources;
    task.scratch = scratch;
    task.days = options.days;
    if (options.keepData) task.keptData = options.out / "data";
    task.startFrom = options.startFrom;
    task.trace = options.trace;
    // A day's process waits for its SDK thread about as long as it computes: two a core keep them busy.
    task.jobs = options.jobs > 0 ? options.jobs : 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A replayed player's seed is used as given, without going through PlayerSeed again.
    if (options.replay) {
        info.players = 1;
        info.replay = options.replay;
        task.players.push_back({0, *options.replay});
    } else {
        info.players = options.players;
        // Shard 2 of 4 with 10 players takes the indices 1, 5 and 9. Seeds come from the index
        // over the whole run, so a player plays the same however the run is split.
        for (int i = options.shard - 1; i < options.players; i += options.shards)
            task.players.push_back({i, sim::PlayerSeed(options.seed, i)});
    }

    fs::create_directories(task.scratch);
    sim::CompileHelperPatterns();
    sim::ParsedLayouts layouts(task.resources, task.scratch / "layouts");
    // The task keeps only a pointer, so `layouts` has to outlive RunPlayers.
    task.layouts = &layouts.resources();
    sim::Progress progress(static_cast<int>(task.players.size()), !options.quiet && isatty(STDERR_FILENO));
    const auto started = std::chrono::steady_clock::now();
    sim::ReportWriter report(options.out, info);
    sim::RunPlayers(task, [&](sim::PlayerRecord&& player) { report.add(player); }, [&](int done) { progress.Update(done); });
    // No summary is written for a stopped run. The -1 never becomes an exit status, because main
    // sees the same signal and ends by it.
    if (sim::StopSignal()) return -1;
    progress.Finish();
    info.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    info.peakRssMegabytes = sim::PeakRssMegabytes();
    const auto summary = report.finish(info);
    if (!options.quiet) std::fputs(sim::TerminalSummary(summary).c_str(), stdout);
    if (options.keepData)
        std::printf("twofold-sim: the players' data directories are kept in %s\n", task.keptData.c_str());
    return Verdict(summary, options.quiet);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = sim::ParseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "twofold-sim: %s (twofold-sim --help shows the usage)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(sim::SimUsage(), stdout);
        return 0;
    }
    const fs::path resources =
        options->resources.empty() ? engine::Resources::locateDefault(argv[0]) : options->resources;
    if (const auto fault = sim::CheckRunPaths(*options, resources)) {
        std::fprintf(stderr, "twofold-sim: %s\n", fault->c_str());
        return 2;
    }
    // Merging comes before the model and the scratch folder, as it needs neither.
    if (!options->merge.empty()) return Merge(*options);

    sim::PlayerModel model;
    if (!options->model.empty()) {
        const auto loaded = sim::PlayerModel::load(options->model, error);
        if (!loaded) {
            std::fprintf(stderr, "twofold-sim: %s\n", error.c_str());
            return 2;
        }
        model = *loaded;
    }

    const fs::path scratch = ScratchDir(*options);
    // The handlers go in before Run creates the scratch folder, so that a signal from then on
    // still lets the removal below happen.
    sim::CatchStopSignals();
    int code = 3;
    try {
        code = Run(*options, model, resources, scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "twofold-sim: the run failed: %s\n", e.what());
    }
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing and hiding the run's own result.
    fs::remove_all(scratch, ec);
    // This call doesn't return, so it has to follow the cleanup.
    if (sim::StopSignal()) sim::EndByStopSignal();
    return code;
}
