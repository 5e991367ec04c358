/*
 * Compares the bridge tables with the code on both sides of them. For outgoing calls, a recording
 * bridge collects what the facade sends, and the names and arguments are matched with
 * kBridgeMethods in both directions. For incoming calls, arguments are generated from each
 * signature in kBridgeCallbacks and fed to the game's own listeners. Both tests clear the shared
 * log first, because a dropped or unexpected call shows up there and not as a return value.
 */
#include "sdk/BridgeMethods.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "BridgeSamples.h"
#include "engine/Log.h"
#include "sdk/VelkraApp.h"

namespace {

using namespace VelkraSDK;

// Keeps the method name and arguments of each call and ignores the class. The empty answer is
// enough, since the results of the readiness queries are not looked at here.
struct Recorded : JavaBridge {
    std::vector<std::pair<std::string, std::vector<JavaValue>>> calls;
    JavaValue callStatic(std::string_view, std::string_view method, std::vector<JavaValue> args) override {
        calls.emplace_back(std::string(method), std::move(args));
        return {};
    }
};

// Every operation of the facade calls a method of the table with the arguments its signature
// takes, and every method of the table is called by one.
TEST(BridgeTable, TheFacadeCallsEveryMethodOfTheTableAndNoOther) {
    auto bridge = std::make_shared<Recorded>();
    VelkraApp::SetBridge(bridge);
    engine::Log::clear();
    VelkraApp::Init(VelkraConfig{}, std::make_shared<SDKCallbackListener>(nullptr));
    VelkraApp::InitByMAX(VelkraConfigMAX{}, std::make_shared<SDKCallbackListener>(nullptr));
    VelkraApp::LevelEvent("1", EventValue::ENTER);
    VelkraApp::CustomEvent("Name", "1");
    VelkraApp::Cashout(CashOutData{}, 1, 1, 1, 0.3, std::make_shared<CashoutCallbackListener>(nullptr));
    VelkraApp::GetGoldCashOut(std::make_shared<GetGoldCashOutListener>(nullptr));
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>(std::function<void()>{}));
    VelkraApp::ShowInterstitialAd(std::make_shared<OnIntersListener>(nullptr));
    VelkraApp::InterstitialIsReady();
    VelkraApp::RewardAdIsReady();
    VelkraApp::showMediationDebugger();
    VelkraApp::ShowOfferwall(OfferWallType::Tapjoy, std::make_shared<OnOfferwallListener>(nullptr));
    VelkraApp::GetOfferwall(OfferWallType::Ironsource, std::make_shared<OnGetOfferwallListener>(nullptr));
    VelkraApp::Vibrator({0, 100});
    // The bridge is removed before the checks, so an ASSERT that leaves the test early cannot
    // leave it installed for later tests. The local pointer still holds the records.
    VelkraApp::SetBridge(nullptr);

    std::set<std::string> called;
    for (const auto& [method, args] : bridge->calls) {
        const auto known = findBridgeMethod(method);
        // Stops the test here because the next line dereferences the result.
        ASSERT_TRUE(known) << method << " is not in the table";
        EXPECT_TRUE(takes(entryOf(*known).signature, args)) << method << parameterDescriptor(args);
        called.insert(method);
    }
    // The other direction: a table entry that no operation reached fails by name.
    for (const auto& entry : kBridgeMethods) EXPECT_TRUE(called.count(std::string(entry.name))) << entry.name << " is never called";
    EXPECT_FALSE(engine::Log::contains("VelkraApp:")) << "no call was dropped";
}

// The game's listeners answer every callback of the table for their interface, and nothing the
// table lacks is a listener of theirs.
TEST(BridgeTable, TheGamesListenersTakeEveryCallbackOfTheirInterface) {
    // Factories instead of instances, so each callback meets a fresh listener. The handlers are
    // empty because only the method name and the argument types are under test.
    const std::map<std::string_view, std::function<std::shared_ptr<JavaProxy>()>> listeners{
        {listener::VelkraBridgeListener, [] { return std::make_shared<SDKCallbackListener>(nullptr); }},
        {listener::OnGetGoldCashOutListener, [] { return std::make_shared<GetGoldCashOutListener>(nullptr); }},
        {listener::VelkraCashoutListener, [] { return std::make_shared<CashoutCallbackListener>(nullptr); }},
        {listener::OnRewardListener, [] { return std::make_shared<OnRewardListener>(std::function<void()>{}); }},
        {listener::OnInterstitialListener, [] { return std::make_shared<OnIntersListener>(nullptr); }},
        {listener::OnOfferwallListener, [] { return std::make_shared<OnOfferwallListener>(nullptr); }},
        {listener::OnGetOfferwallListener, [] { return std::make_shared<OnGetOfferwallListener>(nullptr); }},
    };
    std::set<std::string_view> inTable;
    for (const auto& entry : kBridgeCallbacks) {
        inTable.insert(entry.listener);
        ASSERT_TRUE(listeners.count(entry.listener)) << entry.listener << " has no listener in the game";
        const auto proxy = listeners.at(entry.listener)();
        EXPECT_EQ(proxy->javaInterface(), listenerInterface(entry.listener));
        engine::Log::clear();
        // Object parameters other than strings get a null proxy.
        proxy->invoke(entry.method, bridge_samples::sampleArgs(entry.signature, [](std::string_view) { return nullptr; }));
        EXPECT_FALSE(engine::Log::contains("unexpected call")) << entry.listener << "." << entry.method << entry.signature;
    }
    // Catches a listener whose interface has no callback in the table.
    for (const auto& [name, make] : listeners) EXPECT_TRUE(inTable.count(name)) << name << " is not in the table";
}

}  // namespace
