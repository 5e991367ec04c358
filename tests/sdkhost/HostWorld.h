#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/RecordingAudio.h"
#include "data/DataManager.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "frame/EventManager.h"
#include "frame/FrameRegistration.h"
#include "frame/UIManager.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/SdkHostInstall.h"
#include "sdkhost/VelkraHost.h"

// A headless game with the frame, the panel manager and the SDK stand-in installed as the console
// session has them, on the shipped resources and a temporary data directory.
class HostWorld : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("host-world-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        EventManager::RemoveAllEvents();
        while (EventManager::QueuedEventCount() > 0) EventManager::RunMainThreadEvents();
        DataManager::Instance().playerData = PlayerData{};
        DataManager::Instance().organicResult.reset();
        engine::Log::clear();

        app = std::make_unique<engine::App>(TWOFOLD_TEST_RESOURCES, dataDir, audio);
        engine::registerEngineCommands(app->console(), *app);
        registerFrameComponents(app->registry());
        registerFrameCommands(app->console(), *app);
        host = installVelkraHost(*app);
        registerSdkHostCommands(app->console(), host);
        app->scene().instantiate("Prefabs/UIManager");
    }
    void TearDown() override {
        app.reset();
        VelkraSDK::VelkraApp::SetBridge(nullptr);
        host.reset();
        std::filesystem::remove_all(dataDir);
    }
    // Frames of game time, letting the stand-in's callbacks run between frames as the console does.
    void tick(double seconds, double frame = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            app->tick(static_cast<float>(frame));
            ASSERT_TRUE(host->settle());
        }
    }
    nlohmann::json run(const std::string& line) {
        auto answer = app->console().execute(line);
        EXPECT_TRUE(host->settle());
        return answer;
    }

    std::filesystem::path dataDir;
    backend::RecordingAudio audio;
    std::unique_ptr<engine::App> app;
    std::shared_ptr<VelkraHost> host;
};
