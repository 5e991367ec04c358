/*
 * Runs the game with SDL, either live in a window or offscreen for one picture. Both runs start
 * SDL, open a window, build an App and a GameSession on it, and then a renderer. The live run
 * hands these to a WindowRunner, while the screenshot run drives the game itself, first through
 * the script and then for the requested seconds. The objects are locals that build on earlier
 * ones, so their order of declaration also decides the order in which they are destroyed.
 */
#include "app/WindowMain.h"

#include <cstdio>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Backdrop.h"
#include "app/GameSession.h"
#include "app/review/ReviewScreenshot.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/render/SceneRenderer.h"
#include "backend/sdl/DataDirectory.h"
#include "backend/sdl/Screenshot.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlSystem.h"
#include "backend/sdl/Window.h"
#include "backend/sdl/WindowRunner.h"
#include "data/DataPath.h"
#include "engine/App.h"
#include "engine/BoundedFile.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/WorldLock.h"
#include "rewards/UISignIn.h"

namespace app {
namespace {

constexpr int kScreenshotWidth = 1080, kScreenshotHeight = 1920;

// The start screen, the board and what opens over it on a first Play, with the sprites the game
// shows in their images by code: a card's icon follows its value, the sign-in marks today's day.
std::vector<std::pair<std::string, backend::SceneRenderer::SpriteChoices>> prefetched() {
    std::vector<std::string> icons;
    // Powers of two from 2 to 2048, eleven icons in all.
    for (int value = 2; value <= 2048; value *= 2) icons.push_back(DataPath::CardIconPath + std::to_string(value));
    backend::SceneRenderer::SpriteChoices days;
    // The loop stops one short of the size because the last day has a sprite of its own: with
    // seven rewards, Day1 to Day6 would share one and Day7 would get the other.
    for (int day = 1; day < int(UISignIn::kDayRewards.size()); ++day) days["Day" + std::to_string(day)] = {UISignIn::kTodaySprite};
    days["Day" + std::to_string(UISignIn::kDayRewards.size())] = {UISignIn::kLastTodaySprite};
    return {{"Prefabs/UI/UILogin", {}},
            {"Prefabs/UI/UIMain", {}},
            {DataPath::CardPrefab, {{"ItemIcon", icons}}},
            {"Prefabs/UI/UISignIn", days}};
}

// Logs when the start screen's PLAY is first on screen, what a player waits for before a first
// move, on the wall clock, so that whatever launched the game can time it from its own start.
class PlayDrawnLog : public backend::FrameObserver {
public:
    explicit PlayDrawnLog(backend::FrameObserver* next) : next_(next) {}

    bool frameDone(engine::App& app, const backend::FrameReport& report) override {
        // logged_ is tested first, so the scene is searched, under the world lock, only until the
        // line is written.
        if (!logged_ && report.drawn && playShown(app)) {
            logged_ = true;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            char at[32];
            std::snprintf(at, sizeof at, "%.6f", std::chrono::duration<double>(now).count());
            engine::Log::info(std::string("start screen: PLAY first drawn at ") + at + " s (wall clock)");
        }
        // The wrapped observer's answer is passed on; without one the answer is true.
        return !next_ || next_->frameDone(app, report);
    }

private:
    static bool playShown(engine::App& app) {
        engine::WorldLock lock(engine::worldMutex());
        const engine::Node* play = app.scene().find("UIManager/UILogin/Bottom/BtnPlay");
        return play && play->activeInHierarchy();
    }

    backend::FrameObserver* next_;
    bool logged_ = false;
};

int noDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "twofold: no display to open a window on (%s).\n"
                 "Run it headless:    twofold --headless --console [--data-dir DIR] [--seed N]\n"
                 "or take a picture:  twofold --screenshot FILE.png [--after SECONDS] [--script FILE]\n",
                 why.c_str());
    return 2;
}

bool readScript(const std::filesystem::path& file, std::vector<std::string>& lines) {
    const engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kScript);
    if (!read.ok()) return false;
    for (std::size_t start = 0; start < read.bytes.size();) {
        // find gives npos, the largest size_t, when no newline is left, so min turns it into the
        // end of the text.
        const std::size_t end = std::min(read.bytes.find('\n', start), read.bytes.size());
        lines.push_back(read.bytes.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool writeReview(const std::filesystem::path& file, const nlohmann::json& review) {
    std::ofstream out(file);
    // Bytes that are not valid UTF-8 are replaced, where dump would throw by default.
    out << review.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing here brings out a failed write while it can still be reported.
    return bool(out.flush());
}

}  // namespace

std::filesystem::path dataDirFor(const Options& options) {
    if (options.dataDirGiven) return options.dataDir;
    // An empty answer falls back to the default that parseOptions filled in.
    auto dir = backend::preferenceDataDir();
    return dir.empty() ? options.dataDir : dir;
}

int runWindow(const Options& options, const std::filesystem::path& resources, backend::FrameObserver* observer) {
    std::string error;
    auto sdl = backend::SdlSystem::start(false, error);
    if (!sdl) return noDisplay(error);
    engine::Log::setEcho(true);
    backend::WindowConfig config;
    config.width = options.windowWidth, config.height = options.windowHeight;
    // The dereference relies on parseOptions letting only auto, software and gpu through.
    config.renderer = options.renderer.empty() ? backend::rendererChoiceFromEnvironment()
                                               : *backend::parseRendererChoice(options.renderer);
    auto window = backend::Window::open(config, error);
    if (!window) return noDisplay(error);
    const auto box = window->letterbox();
    engine::Log::info("window: " + window->rendererName() + " renderer (" + window->rendererReason() + ")" +
                      (window->vsync() ? " with vsync" : "") + ", " + std::to_string(box.pixelWidth) + " x " +
                      std::to_string(box.pixelHeight) + " pixels");

    std::unique_ptr<engine::AudioDevice> audio = backend::SdlAudio::open(error);
    // A missing sound device is no reason to stop: the recording device takes its place, so the
    // App still gets an audio device.
    if (!audio) {
        engine::Log::warning("no sound device (" + error + "); playing silently");
        audio = std::make_unique<backend::RecordingAudio>();
    }
    // The App is given audio by reference, so audio is declared first and outlives it; likewise
    // the session, declared after the game, is destroyed while the game still exists.
    engine::App game(resources, dataDirFor(options), *audio);
    GameSession session(game, options.demo, options.javaSdk);
    backend::SceneRenderer renderer(window->renderer(), game.resources());
    renderer.setBarGradient(kBackdropTop, kBackdropBottom);
    // The screens after the loading bar are rasterised while it runs.
    for (const auto& [layout, choices] : prefetched()) {
        std::string why;
        // A layout that fails to load costs only its prefetch, with the reason in the log.
        if (const engine::Prefab* prefab = game.resources().prefab(layout, &game.registry(), why))
            renderer.prefetch(prefab->root, window->letterbox(), choices);
        else
            engine::Log::warning("cannot prefetch " + layout + ": " + why);
    }
    PlayDrawnLog playLog(observer);
    backend::WindowRunner(game, *window, renderer, &playLog).run();
    return 0;
}

int runScreenshot(const Options& options, const std::filesystem::path& resources) {
    std::vector<std::string> script;
    if (!options.script.empty() && !readScript(options.script, script)) {
        std::fprintf(stderr, "twofold: cannot read script %s\n", options.script.string().c_str());
        return 2;
    }
    std::string error;
    auto sdl = backend::SdlSystem::start(true, error);
    // When SDL did not start, error already holds the reason, so one test of window covers both
    // failures.
    auto window = sdl ? backend::Window::open({kScreenshotWidth, kScreenshotHeight, true, false, backend::RendererChoice::Software}, error)
                      : nullptr;
    if (!window) {
        std::fprintf(stderr, "twofold: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    engine::Log::setEcho(true);

    backend::RecordingAudio audio;
    engine::App game(resources, dataDirFor(options), audio);
    GameSession session(game, options.demo, options.javaSdk);
    game.tick(0);  // components start before the script's first command

    int failed = 0;
    for (std::size_t i = 0; i < script.size() && !game.platform().quitRequested(); ++i) {
        const std::string& line = script[i];
        const auto first = line.find_first_not_of(" \t\r");
        // Blank lines and comments are skipped but still counted, so i + 1 below is the line
        // number in the script file.
        if (first == std::string::npos || line[first] == '#') continue;
        const auto answer = game.console().execute(line);
        // Lets due SDK callbacks run before the next command, so that it sees their effects.
        session.settle();
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // An answer without ok counts as failed; the script still goes on to its next line.
        if (!answer.value("ok", false)) {
            ++failed;
            std::fprintf(stderr, "twofold: %s:%zu: %s\n", options.script.string().c_str(), i + 1,
                         answer.value("error", std::string("failed")).c_str());
        }
    }
    const double step = 1.0 / 60;
    // Whole steps of 1/60 s, then the remainder: 0.04 s gives two full ticks and one of about
    // 0.0067 s. The 1e-9 limit keeps a rounding remnant from adding a tick.
    for (double left = options.after; left > 1e-9; left -= step) {
        game.tick(float(std::min(step, left)));
        session.settle();
    }

    backend::SceneRenderer renderer(window->renderer(), game.resources());
    std::vector<backend::DrawnText> texts;
    // Set before the drawing, so that the review gets the texts of the frame in the picture.
    renderer.reportTexts(&texts);
    const bool saved = backend::saveScreenshot(game.scene(), *window, renderer, options.screenshot, error);
    if (!saved) {
        std::fprintf(stderr, "twofold: %s\n", error.c_str());
        return 1;
    }
    if (!options.review.empty()) {
        const auto review = review::reviewScreenshot(game.scene(), *window, renderer, game.resources(), texts, error);
        // Both failures share this message; error is added only when the review itself could not
        // be made.
        if (!review || !writeReview(options.review, *review)) {
            std::fprintf(stderr, "twofold: cannot write %s%s\n", options.review.string().c_str(), review ? "" : (": " + error).c_str());
            return 1;
        }
    }
    // Tested last, so the picture and the review are written even when commands failed, though the
    // exit code is 1.
    if (failed > 0) {
        std::fprintf(stderr, "twofold: %d script command(s) failed; the picture shows the state they left\n", failed);
        return 1;
    }
    return 0;
}

}  // namespace app
