#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/Resources.h"
#include "sim/HelperPatterns.h"
#include "sim/ParsedLayouts.h"
#include "sim/PlayerPool.h"
#include "sim/Progress.h"
#include "sim/Report.h"
#include "sim/Seeds.h"
#include "sim/SimOptions.h"

namespace {

std::filesystem::path ScratchDir(const sim::SimOptions& o) {
    if (!o.scratch.empty()) return o.scratch;
    // Save files are flushed to disk at every save; in memory that costs nothing.
    const std::filesystem::path shm = "/dev/shm";
    const std::string name = "twofold-sim-" + std::to_string(getpid());
    return std::filesystem::is_directory(shm) ? shm / name : o.out / "work";
}

int Merge(const sim::SimOptions& o) {
    std::string error;
    const auto merged = sim::MergeShards(o.merge, error);
    if (!merged) {
        std::fprintf(stderr, "twofold-sim: %s\n", error.c_str());
        return 2;
    }
    sim::WriteReport(o.out, merged->first, merged->second);
    std::fputs(sim::TerminalSummary(merged->first, merged->second).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = sim::ParseSimOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "twofold-sim: %s\n%s", error.c_str(), sim::SimUsage());
        return 2;
    }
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

    sim::RunInfo info;
    info.days = options->days;
    info.seed = options->seed;
    info.model = model.toJson();
    info.shard = options->shard;
    info.shards = options->shards;
    sim::PoolTask task;
    task.model = model;
    task.resources = options->resources.empty() ? engine::Resources::locateDefault(argv[0]) : options->resources;
    task.scratch = ScratchDir(*options);
    task.days = options->days;
    task.keepData = options->keepData;
    task.startFrom = options->startFrom;
    task.trace = options->trace;
    // A day's process waits for its SDK thread about as long as it computes: two a core keep them busy.
    task.jobs = options->jobs > 0 ? options->jobs : 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (options->replay) {
        info.players = 1;
        info.replay = options->replay;
        task.players.push_back({0, *options->replay});
    } else {
        info.players = options->players;
        for (int i = options->shard - 1; i < options->players; i += options->shards)
            task.players.push_back({i, sim::PlayerSeed(options->seed, i)});
    }

    std::filesystem::create_directories(options->out);
    std::filesystem::create_directories(task.scratch);
    sim::CompileHelperPatterns();
    sim::ParsedLayouts layouts(task.resources, task.scratch / "layouts");
    task.layouts = &layouts.resources();
    sim::Progress progress(static_cast<int>(task.players.size()), !options->quiet && isatty(STDERR_FILENO));
    const auto started = std::chrono::steady_clock::now();
    auto records = sim::RunPlayers(task, [&](int done) { progress.Update(done); });
    progress.Finish();
    info.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!options->keepData && options->scratch.empty()) std::filesystem::remove_all(task.scratch);

    sim::WriteReport(options->out, info, records);
    if (!options->quiet) std::fputs(sim::TerminalSummary(info, records).c_str(), stdout);
    return 0;
}
