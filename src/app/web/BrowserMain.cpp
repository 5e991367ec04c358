// The browser's main(): the page's query as options (seed, renderer), the game in the page's
// canvas, one pass of the window loop per animation frame through emscripten_set_main_loop. The
// page (pre.js) has loaded the data directory from IndexedDB before this runs.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/web/BrowserKeyboard.h"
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
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

constexpr const char* kDataDir = "/data";          // IDBFS, mounted by pre.js
constexpr const char* kResources = "/resources";  // the preloaded .data package

// Everything the game needs, kept on the heap: main() returns to the browser while it plays.
struct BrowserGame {
    std::unique_ptr<backend::SdlSystem> sdl;
    std::unique_ptr<backend::Window> window;
    std::unique_ptr<engine::AudioDevice> audio;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<backend::SceneRenderer> renderer;
    app::FrameStats stats;
    std::unique_ptr<backend::WindowRunner> runner;
    app::BrowserKeyboard keyboard;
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

// The game asked to quit (Escape): its session ends in order, so its saves are written and copied.
void endGame() {
    emscripten_cancel_main_loop();
    game->keyboard.hide();
    game->runner.reset();
    game->session.reset();
    persistData();
    EM_ASM(Module.twofoldEnded(););
}

void frame() {
    // An exception would end the browser's loop for good: the pass is logged and the next one runs.
    try {
        game->app->settle();  // the SDK stand-in's callbacks that are due
        if (!game->runner->step()) return endGame();
        game->keyboard.sync(*game->app, *game->window);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("a frame failed: ") + e.what());
    }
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
    game->window = backend::Window::open(config, error);
    if (!game->window) return fail(error);
    engine::Log::info("window: " + game->window->rendererName() + " renderer (" + game->window->rendererReason() + ")");

    // The page resumes the browser's sound at the first tap or key: browsers start it suspended.
    game->audio = backend::SdlAudio::open(error);
    if (!game->audio) {
        engine::Log::warning("no sound device (" + error + "); playing silently");
        game->audio = std::make_unique<backend::RecordingAudio>();
    }
    SaveFile::SetDurableHook(persistData);
    game->app = std::make_unique<engine::App>(kResources, kDataDir, *game->audio);
    game->session = std::make_unique<app::GameSession>(*game->app, options->demo);
    game->renderer = std::make_unique<backend::SceneRenderer>(game->window->renderer(), game->app->resources());
    consoleOpen = EM_ASM_INT(return Module.twofoldConsole ? 1 : 0;);
    if (consoleOpen) addRectCommand(*game->app);
    game->runner = std::make_unique<backend::WindowRunner>(*game->app, *game->window, *game->renderer, &game->stats);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

extern "C" {

// The page's text input changed while it stood in for the game's focused one.
EMSCRIPTEN_KEEPALIVE void twofold_keyboard_typed(const char* text) {
    if (game && game->app) game->keyboard.typed(*game->app, text);
}

// One console command's JSON answer, when the page was opened with ?console.
EMSCRIPTEN_KEEPALIVE const char* twofold_console(const char* line) {
    static std::string answer;
    answer = consoleOpen && game && game->app ? game->app->console().execute(line).dump()
                                              : R"({"ok":false,"error":"the console is closed; open the page with ?console"})";
    return answer.c_str();
}

// Frame figures so far, as JSON (see FrameStats).
EMSCRIPTEN_KEEPALIVE const char* twofold_frame_stats() {
    static std::string text;
    text = game ? game->stats.json() : "{}";
    return text.c_str();
}

}  // extern "C"
