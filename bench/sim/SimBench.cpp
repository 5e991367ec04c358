#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/GameSession.h"
#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "sim/DayPlayer.h"
#include "sim/GameDriver.h"

// The simulator's unit of work: one virtual player's turn on the real board, with everything a
// turn brings (the move's frames, the panels it opens answered, the videos played out, a pause to
// think). The whole process's CPU time counts, the SDK stand-in's thread included.
static void BM_SimulatedMoves(benchmark::State& state) {
    // Where the simulator keeps its players' files: in memory when the machine has /dev/shm.
    const auto dir = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                 : std::filesystem::temp_directory_path()) /
                     ("twofold-sim-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Log::setEcho(false);
    engine::Random::seed(7);
    engine::WallClock::freeze(engine::WallClock::fromLocal({2027, 1, 4, 9, 0, 0}));
    {
        backend::RecordingAudio audio;
        engine::App app(TWOFOLD_TEST_RESOURCES, dir, audio);
        app::GameSession session(app, false);
        sim::GameDriver driver(app, *session.host());
        sim::DayFigures figures;
        const sim::PlayerModel model;
        sim::DayPlayer player(model, 7, driver, figures, {}, dir);
        if (!player.Launch()) {
            state.SkipWithError("the game did not reach its start screen");
            return;
        }
        player.EnterBoard();
        if (!driver.shown("UIMain") || !driver.board() || !player.PlayTurn() || figures.moves == 0) {
            state.SkipWithError("the player is not making moves on the board");
            return;
        }
        const int before = figures.moves;
        const long framesBefore = driver.frames(), tapsBefore = driver.taps(), missedBefore = driver.missedTaps();
        for (auto _ : state) {
            // A round the player leaves (the game-over panel's return) is taken up again.
            if (!player.PlayTurn()) player.EnterBoard();
            engine::Log::clear();
        }
        const int moves = figures.moves - before;
        if (player.violation()) state.SkipWithError(player.violation()->message.c_str());
        else if (moves < static_cast<int>(state.iterations()) / 2)
            state.SkipWithError("fewer than half the turns made a move");
        state.counters["moves"] = moves;
        state.counters["frames_per_move"] = static_cast<double>(driver.frames() - framesBefore) / std::max(moves, 1);
        state.counters["taps_per_move"] = static_cast<double>(driver.taps() - tapsBefore) / std::max(moves, 1);
        state.counters["missed_per_move"] = static_cast<double>(driver.missedTaps() - missedBefore) / std::max(moves, 1);
        state.counters["moves_per_second"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    }
    engine::WallClock::unfreeze();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SimulatedMoves)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

BENCHMARK_MAIN();
