// The cost of one pass of the window loop on the board at rest (tick and frame hash), and of drawing
// one frame with the software renderer into a surface, without a window:
// the demo layout, the game's start screen, the board while moves play (flights, shrink and
// growth, falls and refills), and the prize wheel while it spins (a large turning picture every
// frame: the software renderer's worst case), at the default window size and at full canvas size;
// and single large draws alone and shared among threads. CPU times are the whole process's, so
// the threads a draw is shared with count as well.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GameScript.h"
#include "MovePlayer.h"
#include "app/GameSession.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/render/SceneRenderer.h"
#include "backend/software/BitmapTexture.h"
#include "backend/software/BandPool.h"
#include "backend/software/SoftwareCanvas.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

enum class Screen { Demo, Start, Moves, Spin, BoardAtRest };

// A move a second at 60 frames a second.
constexpr int kFramesAMove = 60;

// Runs steps in game time, letting the SDK stand-in's answers land between frames as a window would.
bool runSteps(engine::App& game, const std::vector<benchscript::Step>& steps, std::string& why) {
    for (const auto& step : steps) {
        if (step.wait > 0) game.console().execute("tick " + std::to_string(step.wait));
        if (!benchscript::run(game, step, why)) return false;
    }
    return true;
}

// Takes the game to the screen and fails the benchmark when it does not get there.
bool reach(benchmark::State& state, engine::App& game, Screen screen) {
    std::string why;
    bool ok = runSteps(game, screen == Screen::Demo ? std::vector<benchscript::Step>{{1, ""}} : benchscript::toStartScreen(), why);
    if (ok && screen != Screen::Demo && !benchscript::shown(game, "UIManager/UILogin")) ok = false, why = "the start screen did not show";
    const bool board = screen == Screen::Moves || screen == Screen::Spin || screen == Screen::BoardAtRest;
    // An organic player's board has no bonus ship, which flies for 25 s of every 45 to 55: the only
    // way the board can be at rest for the length of a benchmark.
    if (ok && screen == Screen::BoardAtRest) ok = runSteps(game, {{0, "set isOrganic true"}}, why);
    if (ok && board) ok = runSteps(game, benchscript::toBoard(), why);
    if (ok && board && benchscript::boardValues(game).size() != 25) ok = false, why = "the board did not show";
    if (ok && screen == Screen::Spin) ok = runSteps(game, benchscript::toWheel(), why);
    if (ok && screen == Screen::Spin && std::isnan(benchscript::wheelTurn(game))) ok = false, why = "the wheel did not open";
    if (!ok) state.SkipWithError(why.c_str());
    return ok;
}

// Checks after the timed frames that what was timed happened: nine in ten taps changed the
// board, the wheel turned.
void checkActivity(benchmark::State& state, engine::App& game, Screen screen, benchscript::MovePlayer& mover, int frames,
                   float turnBefore) {
    std::string why;
    if (screen == Screen::Moves) {
        game.console().execute("tick 1");  // the last move comes to rest
        mover.finish(game);
        if (!mover.verdict(frames / kFramesAMove, why)) state.SkipWithError(why.c_str());
        state.counters["taps"] = mover.taps();
        state.counters["changed"] = mover.changed();
        state.counters["closed"] = mover.panelsClosed();
    }
    if (screen == Screen::Spin && benchscript::wheelTurn(game) == turnBefore) state.SkipWithError("the wheel did not turn");
}

void drawFrames(benchmark::State& state, Screen screen) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    engine::Log::setEcho(false);
    const int w = int(state.range(0)), h = w * 16 / 9;
    const auto data = std::filesystem::temp_directory_path() / "twofold-draw-bench";
    std::filesystem::remove_all(data);
    backend::RecordingAudio audio;
    engine::App game(engine::Resources::locateDefault("/proc/self/exe"), data, audio);
    {
        app::GameSession session(game, screen == Screen::Demo);
        if (reach(state, game, screen)) {
            std::string why;
            if (screen == Screen::Spin && !benchscript::run(game, {0, std::string("click ") + benchscript::kWheelStart}, why))
                state.SkipWithError(why.c_str());
            benchscript::MovePlayer mover;
            int frame = 0, tapped = -kFramesAMove;
            const float turnBefore = benchscript::wheelTurn(game);
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
            {
                backend::SceneRenderer renderer(sdl, game.resources(), surface);
                const auto box = backend::Letterbox::fit(w, h);
                renderer.draw(game.scene(), box);  // rasters and text textures made once, as in the first frame
                for (auto _ : state) {
                    if (screen == Screen::Moves && mover.step(game, frame - tapped >= kFramesAMove)) tapped = frame;
                    ++frame;
                    if (screen == Screen::Spin || screen == Screen::Moves) {
                        game.tick(1.f / 60);
                        game.settle();
                    }
                    // A still screen is drawn whole, as a first frame or an expose is; moving ones
                    // as the window draws them, their changed region.
                    renderer.prepare(game.scene(), box);
                    renderer.render(screen == Screen::Demo || screen == Screen::Start || screen == Screen::BoardAtRest);
                    SDL_RenderFlush(sdl);
                }
            }
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
            checkActivity(state, game, screen, mover, frame, turnBefore);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

// One pass of the window loop on the board at rest: the game's tick and the frame's hash, which
// mostly finds the picture unchanged, so nothing is drawn ("changed": the share of passes that drew,
// the countdown texts).
void BM_IdlePassBoard(benchmark::State& state) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    engine::Log::setEcho(false);
    const auto data = std::filesystem::temp_directory_path() / "twofold-idle-bench";
    std::filesystem::remove_all(data);
    backend::RecordingAudio audio;
    engine::App game(engine::Resources::locateDefault("/proc/self/exe"), data, audio);
    {
        app::GameSession session(game, false);
        if (reach(state, game, Screen::BoardAtRest)) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
            {
                backend::SceneRenderer renderer(sdl, game.resources(), surface);
                const auto box = backend::Letterbox::fit(540, 960);
                renderer.draw(game.scene(), box);
                game.tick(1.f / 60);
                std::uint64_t shown = renderer.prepare(game.scene(), box);
                int changed = 0;
                for (auto _ : state) {
                    game.tick(1.f / 60);
                    game.settle();
                    // As the window does: a pass whose picture changed draws it.
                    if (const std::uint64_t hash = renderer.prepare(game.scene(), box); hash != shown) {
                        renderer.render();
                        shown = hash;
                        ++changed;
                    }
                }
                state.counters["changed"] = benchmark::Counter(double(changed) / double(std::max<benchmark::IterationCount>(1, state.iterations())));
                if (changed * 2 > int(state.iterations())) state.SkipWithError("the board was not at rest");
            }
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(surface);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_IdlePassBoard)->Unit(benchmark::kMicrosecond);

void BM_DrawDemo(benchmark::State& state) { drawFrames(state, Screen::Demo); }
void BM_DrawStartScreen(benchmark::State& state) { drawFrames(state, Screen::Start); }
void BM_DrawBoardMoves(benchmark::State& state) { drawFrames(state, Screen::Moves); }
void BM_DrawSpinningWheel(benchmark::State& state) { drawFrames(state, Screen::Spin); }
void BM_DrawBoard(benchmark::State& state) { drawFrames(state, Screen::BoardAtRest); }

BENCHMARK(BM_DrawDemo)->Arg(540)->Arg(1080)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStartScreen)->Arg(540)->Arg(1080)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// The board drawn whole, as the first frame after Play or an expose draws it.
BENCHMARK(BM_DrawBoard)->Arg(540)->Arg(1080)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// A move a second on a board at rest and clear (a panel in front closed first): 600 frames hold
// ten moves, nine of which must change the board.
BENCHMARK(BM_DrawBoardMoves)->Arg(540)->Arg(1080)->Iterations(600)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
// The spin lasts 3 s: 150 frames stay inside it.
BENCHMARK(BM_DrawSpinningWheel)->Arg(540)->Arg(1080)->Iterations(150)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One draw of a square picture (side: the first argument) into a 1080 x 1920 output, on the
// caller's thread alone or shared among bands (the second), as a plain copy, a blend of
// translucent texels, or a turn sampled nearest or bilinear (the third): what each kind of pixel
// costs and where sharing starts to pay (BandPool::kMinWork).
void BM_SharedDraw(benchmark::State& state) {
    const int side = int(state.range(0)), kind = int(state.range(2));
    backend::BandPool bands(int(state.range(1)), 0);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(1);
    for (int i = 0; i < side * side; ++i) static_cast<Uint32*>(picture->pixels)[i] = random();
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(output);
    SDL_Texture* texture = backend::bitmapTexture(sdl, picture);
    SDL_SetTextureBlendMode(texture, kind == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, kind == 3 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    {
        backend::SoftwareCanvas canvas(sdl, output, bands);
        const engine::Affine turned = engine::Affine::trs({540, 960}, 30, {1, -1});
        const backend::LocalRect rect{-side / 2.f, -side / 2.f, float(side), float(side)};
        const auto draw = [&] {
            return kind >= 2 ? canvas.drawTransformed(turned, rect, texture, {}, {})
                             : canvas.copy(texture, {0, 0, side, side}, {100, 100, side, side}, SDL_FLIP_NONE, {});
        };
        if (!draw()) state.SkipWithError("the draw did not go into the output's pixels");
        for (auto _ : state) draw();
        if (bands.bands() > 1 && bands.workerCpuSeconds() == 0) state.SkipWithError("no worker drew");
        state.counters["pixels"] = double(side) * side;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(output);
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_SharedDraw)
    ->ArgsProduct({{64, 128, 181, 256, 512, 1024}, {1, 4}, {0, 1, 2, 3}})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
