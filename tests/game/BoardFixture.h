#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/RecordingAudio.h"
#include "engine/App.h"
#include "frame/PanelContracts.h"
#include "game/BoardContracts.h"
#include "game/UIMain.h"
#include "sdk/JavaBridge.h"

class UIManager;
class UIGameOver;

// Stands in for the coin and cash cards of the reward layer: counts its showings and keeps titles.
class FakeRewardCard : public engine::Component, public RewardCardPanel {
public:
    int shown = 0;
    std::vector<std::string> titles;
    void SetTxtTitle(const std::string& text) override { titles.push_back(text); }

protected:
    void onEnable() override { ++shown; }
};

// Stands in for the reward layer's spaceship on "BtnSpaceShip": counts the stops.
class FakeSpaceShip : public engine::Component, public SpaceShipFlight {
public:
    int stops = 0;
    void StopSpaceShipMove() override { ++stops; }
};

// Stands in for the prop offer: keeps the ids it was asked for.
class FakePropOffer : public engine::Component, public PropOfferPanel {
public:
    std::vector<int> ids;
    void SetData(int id) override { ids.push_back(id); }
};

// Records the SDK calls; answers whether an interstitial is ready, and closes it at once.
class RecordingBridge : public VelkraSDK::JavaBridge {
public:
    bool interstitialReady = false;
    std::vector<std::string> events;  // "CUSTOM name value" and "LEVEL level stage"
    std::vector<std::string> methods;
    VelkraSDK::JavaValue callStatic(std::string_view javaClass, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override;
    bool sent(const std::string& event) const;
};

// The whole game, headless on a virtual clock: a panel manager, the board opened through it and
// dealt, and stand-ins for the panels of the layers above. Tests and benchmarks drive it.
class GameHarness {
public:
    explicit GameHarness(const std::string& name);
    virtual ~GameHarness();

    // Ticks the given seconds in frames of 1/60 s.
    void run(double seconds, double step = 1.0 / 60.0);
    // Runs until the board is whole and every animation has come to rest.
    void settle() { run(1.5); }
    nlohmann::json console(const std::string& line) { return app.console().execute(line); }
    // A tap on the card lying in the cell, through the hit test, and one frame; false when refused.
    bool tap(int row, int col);
    // A press and release at the centre of a node found by path below the board, and one frame.
    bool click(const std::string& pathBelowBoard);
    // The same at a node's full path from below the scene root.
    bool clickPath(const std::string& path);

    bool setBoard(const std::vector<int>& values) { return board->SetBoardValues(values); }
    std::vector<int> values() const;
    ItemCard* at(int row, int col) const { return board->arrayItemCard[row][col]; }
    int cardNodesUnder(const engine::Node* parent) const;

    // A board with no two equal neighbours, from 2, 4, 8, 16; cells may be overridden.
    static std::vector<int> noMoves();

    std::shared_ptr<RecordingBridge> sdk = std::make_shared<RecordingBridge>();
    std::filesystem::path dataDir;
    backend::RecordingAudio audio;
    engine::App app;
    UIManager* manager = nullptr;
    UIMain* board = nullptr;
    FakeRewardCard* coinCard = nullptr;
    FakeRewardCard* cashCard = nullptr;
    FakePropOffer* propOffer = nullptr;
};

class BoardTest : public ::testing::Test, public GameHarness {
protected:
    BoardTest() : GameHarness(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    // Every cell holds a resting view of its own record, and every view is on the board or spare.
    void expectWhole() const;
};
