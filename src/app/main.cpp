/*
 * Parses the command line, then runs the game as a screenshot, in a window or as a console on
 * standard input. Bad options, a data folder that cannot be locked and a Java VM that does not
 * start all end the program before a game is built. In a build without SDL only the console run is
 * left.
 */
#include <cstdio>
#include <iostream>

#include "app/ConsoleLoop.h"
#include "app/DataFolderLock.h"
#include "app/GameSession.h"
#include "app/JavaSdkVm.h"
#include "app/Options.h"
#ifdef TWOFOLD_WITH_SDL
#include "app/WindowMain.h"
#endif
#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "twofold: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::helpText().c_str(), stdout);
        return 0;
    }
    // Seeded before any App exists, so that the game's draws follow from the seed.
    if (options->seed) engine::Random::seed(*options->seed);
    const auto resources =
        options->resources.empty() ? engine::Resources::locateDefault(argv[0]) : options->resources;
    engine::Log::info("resources: " + resources.string());

#ifdef TWOFOLD_WITH_SDL
    // --screenshot wins over --headless.
    const bool screenshot = !options->screenshot.empty(), window = !screenshot && !options->headless;
    // The same function gives runWindow and runScreenshot their folder, so the lock below covers
    // the one they use.
    const auto dataDir = screenshot || window ? app::dataDirFor(*options) : options->dataDir;
#else
    if (!options->headless) {
        std::fprintf(stderr,
                     "twofold: this build has no window front end.\n"
                     "Run it headless: twofold --headless --console [--data-dir DIR] [--seed N]\n");
        return 2;
    }
    const bool screenshot = false, window = false;
    const auto dataDir = options->dataDir;
#endif
    if (!screenshot && !window && !options->console) {
        std::fprintf(stderr, "twofold: --headless needs --console\n%s", app::usage().c_str());
        return 2;
    }
    // Held until main returns, after the game's last save.
    const app::DataFolderLock lock(dataDir);
    if (lock.status() != app::DataFolderLock::Status::Held) {
        std::fprintf(stderr, "twofold: %s\n", lock.error().c_str());
        // Exit code 3 tells a folder in use from another failure to lock it, which is 1.
        return lock.status() == app::DataFolderLock::Status::Busy ? 3 : 1;
    }
    // Has to succeed before a GameSession installs the Java host, which needs the running VM.
    if (options->javaSdk && !app::startJavaSdkVm(argv[0], error)) {
        std::fprintf(stderr, "twofold: --sdk java: %s\n", error.c_str());
        return 2;
    }

#ifdef TWOFOLD_WITH_SDL
    if (screenshot) return app::runScreenshot(*options, resources);
    if (window) return app::runWindow(*options, resources);
#endif
    backend::RecordingAudio audio;
    engine::App game(resources, dataDir, audio);
    app::GameSession session(game, options->demo, options->javaSdk);
    app::runConsole(game, session, std::cin, std::cout);
    return 0;
}
