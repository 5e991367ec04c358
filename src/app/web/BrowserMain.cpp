// The browser's main(): the page's query as options (seed, renderer), the game in the page's
// canvas, its passes run by BrowserLoop (per animation frame while something moves, none at rest).
// The page (pre.js) has loaded the data directory from IndexedDB before this runs, and tells the
// game of its input, of being hidden or shown, of the back button and of the browser's install offer.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/Backdrop.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/web/BrowserKeyboard.h"
#include "app/web/BrowserLoop.h"
#include "app/web/CanvasRect.h"
#include "app/web/FrameStats.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/render/SceneRenderer.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlSystem.h"
#include "backend/sdl/Window.h"
#include "backend/sdl/WindowRunner.h"
#include "data/SaveFile.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/WorldLock.h"

namespace {

constexpr const char* kDataDir = "/data";          // IDBFS, mounted by pre.js
constexpr const char* kResources = "/resources";  // the preloaded .data package
// The page's sound is pulled on its main thread, a wake for each buffer: 2048 samples at the
// browser's 44.1 or 48 kHz are 43-46 ms, about 22 wakes a second (512 would be 86).
constexpr int kSoundBufferSamples = 2048;

// Everything the game needs, kept on the heap: main() returns to the browser while it plays.
struct BrowserGame {
    std::unique_ptr<backend::SdlSystem> sdl;
    std::unique_ptr<backend::Window> window;
    std::unique_ptr<engine::AudioDevice> audio;
    backend::SdlAudio* sound = nullptr;  // the audio when the page has sound
    bool audible = false;                // what the page was last told
    std::unique_ptr<engine::App> app;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<backend::SceneRenderer> renderer;
    app::FrameStats stats;
    std::unique_ptr<backend::WindowRunner> runner;
    std::unique_ptr<app::BrowserLoop> loop;
    app::BrowserKeyboard keyboard;
    bool backHeld = false;  // the back button's key is down until the pass that takes it
};

BrowserGame* game = nullptr;
bool consoleOpen = false;  // the page's ?console query: the browser test reads the game through it

// Where a node lies on the canvas, so a test can tap it with real input.
void addRectCommand(engine::App& app) {
    app.console().add("rect", "rect PATH", [&app](const engine::ConsoleArgs& a) {
        const engine::Node* n = app.scene().find(a.rest(1));
        if (!n) throw engine::ConsoleError("no node at " + a.rest(1));
        const app::CanvasRect r = app::canvasRectOf(app.scene(), *n);
        return nlohmann::json{{"rect", {{"left", r.left}, {"top", r.top}, {"width", r.width}, {"height", r.height}}},
                              {"shown", n->activeInHierarchy()}};
    });
}

// Copies the data directory out to IndexedDB (coalesced by the page while one copy runs).
void persistData() {
    EM_ASM(Module.twofoldPersist(););
}

bool playing() { return game && game->loop && game->loop->running(); }

void wake() {
    if (playing()) game->loop->wake();
}

// The game asked to quit (Escape, the back button): its session ends in order, so its saves are
// written and copied.
void endGame() {
    game->keyboard.hide();
    game->runner.reset();
    game->session.reset();
    persistData();
    EM_ASM({
        Module.twofoldSound(0);
        Module.twofoldEnded();
    });
}

void releaseBack() {
    game->backHeld = false;
    engine::WorldLock lock(engine::worldMutex());
    game->app->scene().input().keyUp(engine::Key::Back);
}

// While nothing is heard (the music switched off, no sound playing) the page's sound output rests:
// the browser's audio runs at a cost whether it plays sound or silence.
void syncSound() {
    const bool audible = game->sound && game->sound->audible();
    if (audible == game->audible) return;
    game->audible = audible;
    EM_ASM({ Module.twofoldSound($0); }, audible);
}

// One pass; false once the game has ended.
bool frame() {
    // An exception would end the browser's loop for good: the pass is logged and the next one runs.
    try {
        game->app->settle();  // the SDK stand-in's callbacks that are due
        if (!game->runner->step()) {
            endGame();
            return false;
        }
        if (game->backHeld) {
            releaseBack();
            EM_ASM(Module.twofoldBackTaken(););  // the game goes on: the next back button comes here too
        }
        game->keyboard.sync(*game->app, *game->window);
        syncSound();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("a frame failed: ") + e.what());
    }
    return true;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "twofold: %s\n", why.c_str());
    EM_ASM({ Module.twofoldFailed(UTF8ToString($0)); }, why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(argc, argv, error);
    if (!options) return fail(error);
    if (options->seed) engine::Random::seed(*options->seed);
    engine::Log::setEcho(true);

    game = new BrowserGame();
    game->sdl = backend::SdlSystem::start(false, error);
    if (!game->sdl) return fail(error);
    backend::WindowConfig config;
    config.width = EM_ASM_INT(return Module.canvas.clientWidth;);
    config.height = EM_ASM_INT(return Module.canvas.clientHeight;);
    if (!options->renderer.empty()) config.renderer = *backend::parseRendererChoice(options->renderer);
    // SDL's browser backend sizes a high-DPI canvas in device pixels but draws the software
    // renderer's frames in CSS pixels, into its top left corner. That renderer's canvas keeps CSS
    // pixels, which the browser scales to the screen (on the CPU, 1/DPR² of the work).
    if (config.renderer == backend::RendererChoice::Software) SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    game->window = backend::Window::open(config, error);
    if (!game->window) return fail(error);
    engine::Log::info("window: " + game->window->rendererName() + " renderer (" + game->window->rendererReason() + ")");

    // The page resumes the browser's sound at the first tap or key: browsers start it suspended.
    auto sound = backend::SdlAudio::open(error, kSoundBufferSamples);
    game->sound = sound.get();
    game->audio = std::move(sound);
    if (!game->audio) {
        engine::Log::warning("no sound device (" + error + "); playing silently");
        game->audio = std::make_unique<backend::RecordingAudio>();
    }
    SaveFile::SetDurableHook(persistData);
    game->app = std::make_unique<engine::App>(kResources, kDataDir, *game->audio);
    game->session = std::make_unique<app::GameSession>(*game->app, options->demo);
    game->renderer = std::make_unique<backend::SceneRenderer>(game->window->renderer(), game->app->resources());
    game->renderer->setBarGradient(app::kBackdropTop, app::kBackdropBottom);
    consoleOpen = EM_ASM_INT(return Module.twofoldConsole ? 1 : 0;);
    if (consoleOpen) addRectCommand(*game->app);
    game->runner = std::make_unique<backend::WindowRunner>(*game->app, *game->window, *game->renderer, &game->stats);
    game->loop = std::make_unique<app::BrowserLoop>(*game->runner, frame);
    // The runner's waker posts an SDL event, which a loop at rest would not see until its idle beat.
    engine::setLoopWaker(&wake);
    game->loop->start();
    EM_ASM(Module.twofoldStarted(););
    return 0;
}

extern "C" {

// An input event reached the page (SDL queues it for the next pass).
EMSCRIPTEN_KEEPALIVE void twofold_wake() { wake(); }

// The page's text input changed while it stood in for the game's focused one.
EMSCRIPTEN_KEEPALIVE void twofold_keyboard_typed(const char* text) {
    if (!playing()) return;
    game->keyboard.typed(*game->app, text);
    wake();
}

// The page was hidden (another tab or app, the phone locked) or shown again. Hidden is a loss of
// focus, as the game knows it from a phone (it saves); the passes stop (the page stops the sound),
// and the time away is no game time. Dates follow the wall clock, which went on.
EMSCRIPTEN_KEEPALIVE void twofold_page_shown(int shown) {
    if (!playing()) return;
    if (!shown) {
        game->loop->setHidden(true);
        game->app->setFocus(false);
        return;
    }
    game->app->setFocus(true);
    game->runner->skipPause();
    game->loop->setHidden(false);
}

// The browser's back button (a phone's back key): the game's back key, held for one pass.
EMSCRIPTEN_KEEPALIVE void twofold_back() {
    if (!playing()) return;
    {
        engine::WorldLock lock(engine::worldMutex());
        game->app->scene().input().keyDown(engine::Key::Back);
    }
    game->backHeld = true;
    wake();
}

// The browser offers to install the page as an app (1), or no longer does (0).
EMSCRIPTEN_KEEPALIVE void twofold_install_offered(int offered) {
    if (!playing()) return;
    engine::WorldLock lock(engine::worldMutex());
    game->app->platform().setInstallOffer(offered ? std::function<void()>([] { EM_ASM(Module.twofoldInstall();); })
                                                  : std::function<void()>());
}

// One console command's JSON answer, when the page was opened with ?console.
EMSCRIPTEN_KEEPALIVE const char* twofold_console(const char* line) {
    static std::string answer;
    answer = consoleOpen && playing() ? game->app->console().execute(line).dump()
                                      : R"({"ok":false,"error":"the console is closed; open the page with ?console"})";
    wake();  // what the command changed shows at once
    return answer.c_str();
}

// Frame figures so far, as JSON (see FrameStats).
EMSCRIPTEN_KEEPALIVE const char* twofold_frame_stats() {
    static std::string text;
    text = game ? game->stats.json() : "{}";
    return text.c_str();
}

}  // extern "C"
