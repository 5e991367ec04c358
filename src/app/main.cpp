#include <cstdio>
#include <iostream>

#include "app/ConsoleLoop.h"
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
    if (options->seed) engine::Random::seed(*options->seed);
    const auto resources =
        options->resources.empty() ? engine::Resources::locateDefault(argv[0]) : options->resources;
    engine::Log::info("resources: " + resources.string());
    if (options->javaSdk && !app::startJavaSdkVm(argv[0], error)) {
        std::fprintf(stderr, "twofold: --sdk java: %s\n", error.c_str());
        return 2;
    }

#ifdef TWOFOLD_WITH_SDL
    if (!options->screenshot.empty()) return app::runScreenshot(*options, resources);
    if (!options->headless) return app::runWindow(*options, resources);
#else
    if (!options->headless) {
        std::fprintf(stderr,
                     "twofold: this build has no window front end.\n"
                     "Run it headless: twofold --headless --console [--data-dir DIR] [--seed N]\n");
        return 2;
    }
#endif
    if (!options->console) {
        std::fprintf(stderr, "twofold: --headless needs --console\n%s", app::usage().c_str());
        return 2;
    }
    backend::RecordingAudio audio;
    engine::App game(resources, options->dataDir, audio);
    app::GameSession session(game, options->demo, options->javaSdk);
    app::runConsole(game, session, std::cin, std::cout);
    return 0;
}
