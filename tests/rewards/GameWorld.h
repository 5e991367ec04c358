#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "backend/headless/RecordingAudio.h"
#include "data/DataManager.h"
#include "engine/App.h"
#include "engine/WallClock.h"
#include "sdk/JavaBridge.h"

// The publisher SDK as a test plays it: it answers the readiness questions, records every call, keeps
// the listeners it was given, and answers them from a thread of its own, as the real SDK does.
class ScriptedSdk : public VelkraSDK::JavaBridge {
public:
    std::atomic<bool> rewardedReady{true};
    std::atomic<bool> interstitialReady{true};

    VelkraSDK::JavaValue callStatic(std::string_view javaClass, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override;
    // Names of the methods called so far, in order.
    std::vector<std::string> methods() const;
    // The texts of every "Event" call, joined: "CUSTOM OpenPropTips 1".
    std::vector<std::string> events() const;
    std::size_t count(std::string_view method) const;
    // Calls the listener handed to the method's latest call, on another thread under the world lock;
    // false when the method was never called with a listener.
    bool answer(std::string_view method, std::string_view callback, std::vector<VelkraSDK::JavaValue> args = {});

private:
    struct Call {
        std::string method;
        std::vector<VelkraSDK::JavaValue> args;
    };
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

// The whole game, headless and in-process, started the way the binary starts it, on a data directory
// of its own that survives a relaunch. The wall clock stands still at a fixed local time unless a test
// moves it.
class GameWorld : public ::testing::Test {
protected:
    // 2026-03-15 10:00:00 local time.
    static engine::WallTime Morning();

    void SetUp() override;
    void TearDown() override;

    // Starts the game as the play command does. Clears the process-wide state first, as a new
    // process would have it.
    void Launch();
    // Ends the running game as an orderly quit does (its destroy hooks save), then launches again.
    void Relaunch();
    // Launches and waits out the loading screen: the start screen and the bar are up.
    void LaunchToStartScreen();

    void Tick(double seconds, double frame = 1.0 / 60);
    nlohmann::json Run(const std::string& line);
    // A click through the hit test on the node at the path (below the panel manager); fails the test
    // when it does not reach the node's button.
    void Click(const std::string& path);
    engine::Node* Find(const std::string& path) const;
    std::string TextAt(const std::string& path) const;
    bool Shown(const std::string& path) const;
    static PlayerData& Player() { return DataManager::Instance().playerData; }
    // Moves the wall clock by seconds.
    static void Clock(double seconds) { engine::WallClock::advance(seconds); }

    std::filesystem::path root;
    std::shared_ptr<ScriptedSdk> sdk;
    std::unique_ptr<backend::RecordingAudio> audio;
    std::unique_ptr<engine::App> app;
};
