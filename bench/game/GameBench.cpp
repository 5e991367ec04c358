#include <benchmark/benchmark.h>

#include "BoardFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ItemCard.h"

namespace {

// A board whose only pair lies in the last cells the end-of-turn scan reaches.
std::vector<int> lastPair(int value) {
    std::vector<int> v = GameHarness::noMoves();
    v[23] = v[24] = value;
    return v;
}

// Plays one move: the pair at (4,3)-(4,4) merges and the board refills.
void playMove(GameHarness& game) {
    game.setBoard(lastPair(32));
    game.tap(4, 4);
    while (!game.board->IsBoardWhole()) game.app.tick(1.f / 60.f);
    // The refill's slide ends 0.2 s after the board is whole again.
    for (int i = 0; i < 12; ++i) game.app.tick(1.f / 60.f);
}

}  // namespace

// The CPU cost of one whole move, from the tap to the end-of-turn checks: every frame of its 0.7 s
// of virtual time, its flights, falls and refill.
static void BM_WholeMove(benchmark::State& state) {
    GameHarness game("bench-move");
    engine::Log::setEcho(false);
    for (auto _ : state) {
        playMove(game);
        engine::Log::clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeMove)->Unit(benchmark::kMicrosecond);

// The end-of-turn checks alone, on a board whose only move is found last.
static void BM_CheckGameState(benchmark::State& state) {
    GameHarness game("bench-checks");
    game.setBoard(lastPair(32));
    game.board->selectItemCard = game.board->arrayItemCard[0][0];
    for (auto _ : state) {
        game.board->CheckGameState();
        benchmark::ClobberMemory();
    }
    engine::Log::clear();
}
BENCHMARK(BM_CheckGameState);

// A warm pool recycles its views: 1,000 moves make no new scene objects.
static void BM_ThousandMovesWarmPool(benchmark::State& state) {
    GameHarness game("bench-pool");
    // Warm: the panels a move can open (the game-over panel here) are made once, on first use.
    game.setBoard(GameHarness::noMoves());
    game.board->selectItemCard = game.board->arrayItemCard[0][0];
    game.board->CheckGameState();
    playMove(game);
    for (auto _ : state) {
        const std::size_t before = game.app.scene().nodeCount();
        for (int i = 0; i < 1000; ++i) {
            playMove(game);
            engine::Log::clear();
        }
        const std::size_t after = game.app.scene().nodeCount();
        state.counters["newSceneObjects"] = static_cast<double>(after) - static_cast<double>(before);
        if (after != before) state.SkipWithError("the warm pool made scene objects");
    }
}
BENCHMARK(BM_ThousandMovesWarmPool)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
