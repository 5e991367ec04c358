/*
 * Builds a whole game inside the test process, drives it frame by frame and tears it down, with a
 * scripted SDK behind the bridge. SetUp prepares only the data directory, the frozen clock and the
 * SDK; the game starts with Launch, which Relaunch repeats on the same directory. Clicks go
 * through the console, and Find resolves the paths for the text and visibility checks. The SDK
 * records calls under its mutex, and answer replays a recorded listener on another thread.
 */
#include "GameWorld.h"

#include <unistd.h>

#include <thread>

#include "app/Layers.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "engine/WorldLock.h"
#include "frame/EventManager.h"
#include "sdk/VelkraApp.h"

using VelkraSDK::JavaValue;

// Storing the arguments also keeps a listener among them alive until answer looks for it. The
// class name is ignored, and other methods get a default value.
JavaValue ScriptedSdk::callStatic(std::string_view, std::string_view method, std::vector<JavaValue> args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::string(method), std::move(args)});
    if (method == "RewardAdIsReady") return rewardedReady.load();
    if (method == "InterstitialIsReady") return interstitialReady.load();
    return {};
}

std::vector<std::string> ScriptedSdk::methods() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.method);
    return out;
}

std::vector<std::string> ScriptedSdk::events() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& c : calls_) {
        if (c.method != "Event") continue;
        std::string line;
        for (const auto& a : c.args) {
            // Arguments that are not strings are left out of the line.
            if (const auto* s = std::get_if<std::string>(&a)) line += (line.empty() ? "" : " ") + *s;
        }
        out.push_back(line);
    }
    return out;
}

std::size_t ScriptedSdk::count(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& c : calls_) n += c.method == method;
    return n;
}

bool ScriptedSdk::answer(std::string_view method, std::string_view callback, std::vector<JavaValue> args) {
    std::shared_ptr<VelkraSDK::JavaProxy> listener;
    {
        std::lock_guard lock(mutex_);
        // Searches from the latest call backwards, passing over calls whose last argument is no
        // listener.
        for (auto c = calls_.rbegin(); c != calls_.rend() && !listener; ++c) {
            if (c->method != method || c->args.empty()) continue;
            if (const auto* p = std::get_if<std::shared_ptr<VelkraSDK::JavaProxy>>(&c->args.back())) listener = *p;
        }
    }
    // The mutex is released by now, because the handler may call the SDK again and callStatic
    // locks the same mutex.
    if (!listener) return false;
    std::thread sdkThread([&] {
        engine::WorldLock lock(engine::worldMutex());
        listener->invoke(callback, args);
    });
    // After the join the handler's direct effects are there for the test to read. A caller that
    // held the world lock would wait here forever.
    sdkThread.join();
    return true;
}

engine::WallTime GameWorld::Morning() { return engine::WallClock::fromLocal({2026, 3, 15, 10, 0, 0}); }

void GameWorld::SetUp() {
    // The process id keeps runs of the same test in other build trees of this machine apart.
    root = std::filesystem::temp_directory_path() /
           ("twofold-world-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    engine::WallClock::freeze(Morning());
    sdk = std::make_shared<ScriptedSdk>();
}

void GameWorld::TearDown() {
    // Shutting down comes first, while the bridge, the frozen clock and the directory still stand,
    // because the destroy hooks save. The app is null when a test has already ended it.
    if (app) app->shutdown();
    app.reset();
    VelkraSDK::VelkraApp::SetBridge(nullptr);
    EventManager::RemoveAllEvents();
    engine::WallClock::unfreeze();
    std::filesystem::remove_all(root);
}

void GameWorld::Launch() {
    // Handlers go before the queue is drained, so events left by the last game do not reach them.
    EventManager::RemoveAllEvents();
    while (EventManager::QueuedEventCount() > 0) EventManager::RunMainThreadEvents();
    DataManager::Instance() = DataManager();
    engine::Log::clear();
    audio = std::make_unique<backend::RecordingAudio>();
    app = std::make_unique<engine::App>(TWOFOLD_TEST_RESOURCES, root / "data", *audio);
    app::registerLayers(*app);
    // Set before the scene is built, so that calls made during the start are recorded.
    VelkraSDK::VelkraApp::SetBridge(sdk);
    app::buildStartScene(*app, false);
}

void GameWorld::Relaunch() {
    app->shutdown();
    app.reset();
    Launch();
}

void GameWorld::LaunchToStartScreen() {
    Launch();
    Tick(5.1);
}

void GameWorld::Tick(double seconds, double frame) {
    // The small margin keeps rounding in the sum from adding a frame: Tick(1.5, 0.5) runs three. A
    // length that is no multiple of the frame is rounded up.
    for (double t = 0; t < seconds - 1e-9; t += frame) app->tick(static_cast<float>(frame));
}

nlohmann::json GameWorld::Run(const std::string& line) { return app->console().execute(line); }

void GameWorld::Click(const std::string& path) {
    const auto answer = Run("click UIManager/" + path);
    EXPECT_TRUE(answer.value("ok", false) && answer.value("clicked", false) && answer.value("onTarget", false))
        << "click " << path << ": " << answer.dump();
}

engine::Node* GameWorld::Find(const std::string& path) const { return app->scene().find("UIManager/" + path); }

std::string GameWorld::TextAt(const std::string& path) const {
    const engine::Node* n = Find(path);
    const auto* text = n ? n->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

bool GameWorld::Shown(const std::string& path) const {
    const engine::Node* n = Find(path);
    // A missing node and a hidden one both give false.
    return n && n->activeInHierarchy();
}
