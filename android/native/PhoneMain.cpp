#include <SDL.h>

#include <memory>
#include <string>

#include "AssetCopy.h"
#include "app/Layers.h"
#include "backend/headless/RecordingAudio.h"
#include "backend/render/SceneRenderer.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlSystem.h"
#include "backend/sdl/Window.h"
#include "backend/sdl/WindowRunner.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/WorldLock.h"
#include "sdk/SdkRegistration.h"
#include "sdk/VelkraApp.h"
#include "sdkjni/JniBridge.h"

// The game on a phone. SDL's activity (TwofoldActivity) loads libtwofold.so, whose JNI_OnLoad takes
// the app's VM, and calls this on SDL's main thread. The publisher's SDK answers over JNI: no
// stand-in, no console, no command line. What the desktop's GameSession and runWindow do, minus those.
extern "C" int SDL_main(int, char**) {
    // The back key reaches the game (saves and quits, as Escape does) instead of finishing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    std::string error;
    auto sdl = backend::SdlSystem::start(false, error);
    auto window = sdl ? backend::Window::open({}, error) : nullptr;
    if (!window) {
        engine::Log::error("no window: " + error);
        return 1;
    }
    // The app's private files/ folder: saves, the device id and the SDK's files; survives updates.
    const std::filesystem::path storage = SDL_AndroidGetInternalStoragePath();
    const auto resources = phone::unpackedResources(storage, error);
    if (resources.empty()) {
        engine::Log::error("the resources could not be unpacked: " + error);
        return 1;
    }
    std::unique_ptr<engine::AudioDevice> audio = backend::SdlAudio::open(error);
    if (!audio) audio = std::make_unique<backend::RecordingAudio>();

    engine::App game(resources, storage, *audio);
    app::registerLayers(game);
    registerSdkComponents(game.registry());
    auto bridge = std::make_shared<sdkjni::JniBridge>();
    if (bridge->ok()) VelkraSDK::VelkraApp::SetBridge(bridge);  // else every SDK call is logged and dropped
    {
        engine::WorldLock lock(engine::worldMutex());
        app::buildStartScene(game, false);
    }
    backend::SceneRenderer renderer(window->renderer(), game.resources());
    backend::WindowRunner(game, *window, renderer).run();
    game.shutdown();  // the destroy hooks: the last save
    VelkraSDK::VelkraApp::SetBridge(nullptr);
    return 0;
}
