// The cost of drawing one frame with the software renderer into a surface, without a window:
// the demo layout, the game's start screen, the board while moves play (flights, shrink and
// growth, falls and refills), and the prize wheel while it spins (a large turning picture every
// frame: the software renderer's worst case), at the default window size and at full canvas size.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/sdl/SceneRenderer.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

enum class Screen { Demo, Start, Moves, Spin };

// Taps the first card that has an equal neighbour; deals a mergeable board when none has.
void playAMove(engine::App& game) {
    const auto answer = game.console().execute("board");
    if (!answer.value("ok", false)) return;
    const auto& b = answer["board"];
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const int v = b[r][c]["size"];
            if ((c < 4 && b[r][c + 1]["size"] == v) || (r < 4 && b[r + 1][c]["size"] == v)) {
                game.console().execute("tapcell " + std::to_string(r) + " " + std::to_string(c));
                return;
            }
        }
    game.console().execute("board.set 2 2 4 4 8 2 2 4 4 8 16 16 32 32 8 2 4 8 16 32 2 4 8 16 32");
}

void drawFrames(benchmark::State& state, Screen screen) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    const int w = int(state.range(0)), h = w * 16 / 9;
    const auto data = std::filesystem::temp_directory_path() / "twofold-draw-bench";
    backend::RecordingAudio audio;
    engine::App game(engine::Resources::locateDefault("/proc/self/exe"), data, audio);
    app::GameSession session(game, screen == Screen::Demo);
    for (int i = 0; i < 6 * 60; ++i) game.tick(1.f / 60);  // past the loading screen
    if (screen == Screen::Spin)
        for (const char* line : {"open UITurntable", "tick 0.5", "click UIManager/UITurntable/BtnStart"})
            game.console().execute(line);
    if (screen == Screen::Moves)
        for (const char* line : {"click UIManager/UINotice/BG/btnOk", "tick 1", "click UIManager/UILogin/Bottom/BtnPlay",
                                 "tick 2", "click UIManager/UISignIn/BtnGet", "tick 1",
                                 "click UIManager/UISignIn/btnClose", "tick 1"})
            game.console().execute(line);
    int frame = 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        backend::SceneRenderer renderer(sdl, game.resources());
        const auto box = backend::Letterbox::fit(w, h);
        renderer.draw(game.scene(), box);  // rasters and text textures made once, as in the first frame
        for (auto _ : state) {
            if (screen == Screen::Moves && frame++ % 60 == 0) playAMove(game);
            if (screen == Screen::Spin || screen == Screen::Moves) game.tick(1.f / 60);
            renderer.draw(game.scene(), box);
            SDL_RenderFlush(sdl);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void BM_DrawDemo(benchmark::State& state) { drawFrames(state, Screen::Demo); }
void BM_DrawStartScreen(benchmark::State& state) { drawFrames(state, Screen::Start); }
void BM_DrawBoardMoves(benchmark::State& state) { drawFrames(state, Screen::Moves); }
void BM_DrawSpinningWheel(benchmark::State& state) { drawFrames(state, Screen::Spin); }

BENCHMARK(BM_DrawDemo)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStartScreen)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
// A move every second: 600 frames hold ten moves.
BENCHMARK(BM_DrawBoardMoves)->Arg(540)->Arg(1080)->Iterations(600)->Unit(benchmark::kMillisecond);
// The spin lasts 3 s: 150 frames stay inside it.
BENCHMARK(BM_DrawSpinningWheel)->Arg(540)->Arg(1080)->Iterations(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
