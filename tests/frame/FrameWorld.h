/*
 * Sets up a headless game for tests: SetUp builds a temporary resource folder, empties the shared
 * singletons, installs a recording SDK bridge and then creates the app with the frame's
 * components. Tests advance it with tick and read what the audio and the bridge recorded. TearDown
 * takes the app down before the bridge and the files.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/RecordingAudio.h"
#include "data/DataManager.h"
#include "engine/App.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "frame/EventManager.h"
#include "frame/FrameRegistration.h"
#include "sdk/VelkraApp.h"

// A headless game with the frame's components, resources copied from the shipped ones into a
// temporary folder (plus the test's own layouts), and a bridge that records the SDK calls and
// keeps their listeners so a test can answer as the SDK.
class ScriptedBridge : public VelkraSDK::JavaBridge {
public:
    struct Call {
        std::string method;
        std::vector<VelkraSDK::JavaValue> args;
    };
    std::vector<Call> calls;

    // Keeps the method and its arguments but not the class name, and answers with an empty value,
    // so results have to come through a listener.
    VelkraSDK::JavaValue callStatic(std::string_view, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override {
        calls.push_back({std::string(method), std::move(args)});
        return {};
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }
    // The listener passed last to the method, for answering it.
    std::shared_ptr<VelkraSDK::JavaProxy> listenerOf(const std::string& method) const {
        // Searches from the newest call, so a repeated method gives its latest listener, and null
        // if it was not called. std::get throws if the last argument is not a listener.
        for (auto c = calls.rbegin(); c != calls.rend(); ++c)
            if (c->method == method) return std::get<std::shared_ptr<VelkraSDK::JavaProxy>>(c->args.back());
        return nullptr;
    }
};

// A panel controller that counts how often it was shown.
class UITestPanel : public engine::Component {
public:
    int shown = 0;

protected:
    // Counts every enabling, so hiding and showing a panel again adds one.
    void onEnable() override { ++shown; }
};

class FrameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("frame-world-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run that did not reach TearDown may have left.
        std::filesystem::remove_all(root);
        const auto resources = root / "resources";
        std::filesystem::create_directories(resources);
        for (const char* dir : {"Config", "Prefabs", "Sound"})
            std::filesystem::copy(std::filesystem::path(TWOFOLD_TEST_RESOURCES) / dir, resources / dir,
                                  std::filesystem::copy_options::recursive);
        write(resources / "Prefabs/UI/UITestPanel.json",
              R"({"name": "UITestPanel", "components": ["UITestPanel"]})");
        write(resources / "Prefabs/UI/UIOtherPanel.json",
              R"({"name": "UIOtherPanel", "components": ["UIOtherPanel"]})");

        // Handlers go before the queue is drained, so names left by an earlier test run nothing.
        EventManager::RemoveAllEvents();
        while (EventManager::QueuedEventCount() > 0) EventManager::RunMainThreadEvents();
        DataManager::Instance().playerData = PlayerData{};
        DataManager::Instance().listCashOutData.clear();
        // Installed before the app exists, so SDK calls made during its start are recorded too.
        VelkraSDK::VelkraApp::SetBridge(bridge);
        engine::Log::clear();

        app = std::make_unique<engine::App>(resources, root / "data", audio);
        registerFrameComponents(app->registry());
        registerFrameCommands(app->console(), *app);
        // Both names create the same class, which gives two distinct panels without a second type.
        app->registry().add<UITestPanel>("UITestPanel");
        app->registry().add<UITestPanel>("UIOtherPanel");
    }
    void TearDown() override {
        app.reset();
        VelkraSDK::VelkraApp::SetBridge(nullptr);
        std::filesystem::remove_all(root);
    }
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void tick(float seconds, float frame = 1.f / 60) {
        // The small margin absorbs float rounding in the sum: 0.05 s runs three frames, not a
        // fourth.
        for (float t = 0; t < seconds - 1e-6f; t += frame) app->tick(frame);
    }

    std::filesystem::path root;
    backend::RecordingAudio audio;
    std::shared_ptr<ScriptedBridge> bridge = std::make_shared<ScriptedBridge>();
    // Declared last, so it is destroyed before the audio and bridge it works with.
    std::unique_ptr<engine::App> app;
};
