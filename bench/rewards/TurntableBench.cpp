// The cost of one frame of the prize wheel with the software renderer at full canvas size: while it
// turns (a new angle every frame, as during a spin) and at rest.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/render/SceneRenderer.h"
#include "data/DataManager.h"
#include "engine/App.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace {

// Builds the app, opens the wheel through the console and times only the drawing. The library may
// call this several times to settle its iteration count, and the setup is repeated in full each
// time.
void drawWheel(benchmark::State& state, bool turning) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    const int w = 1080, h = 1920;
    const auto data = std::filesystem::temp_directory_path() / "twofold-turntable-bench";
    // Starts from an empty data directory, so files left by an earlier run can't change what is
    // drawn.
    std::filesystem::remove_all(data);
    backend::RecordingAudio audio;
    engine::App game(engine::Resources::locateDefault("/proc/self/exe"), data, audio);
    {
        app::GameSession session(game, false);
        PlayerData& player = DataManager::Instance().playerData;
        // Set before the first tick, so the loading frames already run with these values.
        player.isOrganic = false;
        player.isFirstLogin = false;
        for (int i = 0; i < 6 * 60; ++i) game.tick(1.f / 60);  // past the loading screen
        game.console().execute("click UIManager/UIMainAllButton/Bottom/BtnTurntable");
        game.tick(1.f / 60);
        engine::Node* wheel = game.scene().find("UIManager/UIMainAllButton/UITurntable/ImgInTheTurntable");
        if (!wheel) {
            state.SkipWithError("the wheel did not open");
            return;
        }
        // The software renderer draws into this surface, so the surface must outlive it.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            // The inner scope destroys this object before the SDL renderer it was given.
            backend::SceneRenderer renderer(sdl, game.resources(), surface);
            const auto box = backend::Letterbox::fit(w, h);
            renderer.draw(game.scene(), box);
            renderer.draw(game.scene(), box);  // at rest the second frame makes the exact rasters
            float angle = 0;
            for (auto _ : state) {
                // The angles run -7.3, -14.6 and so on. Fifty steps make -365, so a full turn
                // doesn't land on the starting angle again.
                if (turning) wheel->setRotation(angle -= 7.3f);
                renderer.draw(game.scene(), box);
                // SDL may batch draw commands; the flush makes the rasterizing happen inside the
                // timed iteration.
                SDL_RenderFlush(sdl);
            }
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::error_code ec;
    // With an error code a failed removal doesn't throw. The session has already been destroyed
    // here.
    std::filesystem::remove_all(data, ec);
}

void BM_WheelTurning(benchmark::State& state) { drawWheel(state, true); }
void BM_WheelAtRest(benchmark::State& state) { drawWheel(state, false); }

BENCHMARK(BM_WheelTurning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
