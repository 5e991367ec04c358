// The cost of drawing one frame with the software renderer into a surface, without a window:
// the demo layout, the game's start screen, and the prize wheel while it spins (a large turning
// picture every frame: the software renderer's worst case), at the default window size and at full
// canvas size.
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

enum class Screen { Demo, Start, Spin };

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        backend::SceneRenderer renderer(sdl, game.resources());
        const auto box = backend::Letterbox::fit(w, h);
        renderer.draw(game.scene(), box);  // rasters and text textures made once, as in the first frame
        for (auto _ : state) {
            if (screen == Screen::Spin) game.tick(1.f / 60);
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
void BM_DrawSpinningWheel(benchmark::State& state) { drawFrames(state, Screen::Spin); }

BENCHMARK(BM_DrawDemo)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStartScreen)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);
// The spin lasts 3 s: 150 frames stay inside it.
BENCHMARK(BM_DrawSpinningWheel)->Arg(540)->Arg(1080)->Iterations(150)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
