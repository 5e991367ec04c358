#include <atomic>
#include <fstream>
#include <thread>

#include "engine/Scene.h"
#include "frame/EventName.h"
#include "HostWorld.h"

namespace {

using namespace VelkraSDK;

class HostSessionTest : public HostWorld {};

TEST_F(HostSessionTest, StartUpReachesTheRecordsThroughTheCallbackThread) {
    // The player counts as organic until the SDK's init answer says otherwise.
    EXPECT_TRUE(DataManager::Instance().playerData.isOrganic);
    int isOrganic = 0;
    EventManager::AddEvent(EventName::IsOrganic, &isOrganic, [&] { ++isOrganic; });
    tick(0.6);
    EXPECT_FALSE(DataManager::Instance().playerData.isOrganic);
    EXPECT_EQ(isOrganic, 1);
    EXPECT_FALSE(DataManager::Instance().listCashOutData.empty());
    EXPECT_EQ(DataManager::Instance().listCashOutData[0].gold, 24000);

    const auto calls = run("sdk calls")["calls"];
    EXPECT_EQ(calls[0]["method"], "init");
    // The recorded call shows the key masked.
    EXPECT_NE(calls[0]["args"][0].get<std::string>().find(R"("appkey":"***")"), std::string::npos);
    EXPECT_EQ(calls[1]["method"], "GetGoldCashOut");
    // After the gear list come two calls whose first arguments are 0 and 1, the numbers sent for
    // Ironsource and Tapjoy.
    EXPECT_EQ(calls[2]["args"][0], "0");
    EXPECT_EQ(calls[3]["args"][0], "1");

    EXPECT_EQ(run("sdk organic true")["organic"], true);
    // The change of attribution reaches the listeners in a frame, which brings the count to 2.
    tick(1.0 / 60);
    EXPECT_TRUE(DataManager::Instance().playerData.isOrganic);
    EXPECT_EQ(isOrganic, 2);
}

TEST_F(HostSessionTest, ARewardedVideoPlaysOnTheOverlayAndItsEventsRunInTheNextFrame) {
    tick(2.1);  // initialised, first video loaded
    ASSERT_TRUE(VelkraApp::RewardAdIsReady());
    std::atomic<bool> rewardedOnMain{false};
    // A default id equals that of no running thread, so the eventThread check below fails if the
    // event never arrives.
    std::thread::id rewardThread, eventThread;
    EventManager::AddEvent("TestRewardSeen", &eventThread, [&] { eventThread = std::this_thread::get_id(); });
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([&] {
        rewardThread = std::this_thread::get_id();
        DataManager::Instance().playerData.AdViewsCoin += 1;
        VelkraApp::CustomEvent("ClickFreeCoin", "1");
        EventManager::MainThreadDispatchEvent("TestRewardSeen");
    }));

    tick(1.0 / 60);
    engine::Node* overlay = app->scene().find("VelkraHost/Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->activeInHierarchy());
    const auto* root = app->scene().root();
    EXPECT_EQ(root->child(root->childCount() - 1)->name(), "VelkraHost");
    EXPECT_EQ(run("sdk state")["showing"], "rewarded");

    // About 14.92 seconds have passed since the video was shown and no reward is due yet. The next
    // 0.2 seconds bring it to about 15.12, past the end.
    tick(14.9);
    EXPECT_EQ(DataManager::Instance().playerData.AdViewsCoin, 0);
    tick(0.2);
    EXPECT_EQ(DataManager::Instance().playerData.AdViewsCoin, 1);
    // The reward handler ran on another thread, while the event it queued was dispatched on this
    // one.
    EXPECT_NE(rewardThread, std::this_thread::get_id());
    EXPECT_EQ(eventThread, std::this_thread::get_id());
    EXPECT_FALSE(overlay->activeInHierarchy());

    const auto events = run("events")["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "ClickFreeCoin");
    std::ifstream file(dataDir / VelkraHost::kAnalyticsFile);
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
    EXPECT_NE(line.find("ClickFreeCoin"), std::string::npos);
}

TEST_F(HostSessionTest, ConsoleCommandsSteerTheStandIn) {
    tick(2.1);
    int rewards = 0;
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([&] { ++rewards; }));
    // Closing early ends the video without a reward. The second close is refused because nothing
    // is showing any more.
    EXPECT_EQ(run("sdk video close")["showing"], "nothing");
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(run("sdk video close")["ok"], false);

    // With a fill of 0 no new video loads, even after three seconds. A fill of 2 and an unknown ad
    // kind are refused.
    EXPECT_EQ(run("sdk fill rewarded 0")["ok"], true);
    tick(3);
    EXPECT_FALSE(VelkraApp::RewardAdIsReady());
    EXPECT_EQ(run("sdk fill rewarded 2")["ok"], false);
    EXPECT_EQ(run("sdk fill banner 1")["ok"], false);

    // Credits reach the panel manager's handler through GetOfferwall.
    EXPECT_EQ(run("sdk credit tapjoy 100")["pending"]["tapjoy"], 100);
    EXPECT_EQ(run("sdk credit paypal 1")["ok"], false);
    const float before = DataManager::Instance().playerData.coin;
    VelkraApp::GetOfferwall(OfferWallType::Tapjoy, std::make_shared<OnGetOfferwallListener>([](int coins) {
        UIManager::Instance()->OnOffersCredited(coins);
    }));
    // The credit is delivered asynchronously, so the coins may be read only after the host has
    // settled.
    ASSERT_TRUE(host->settle());
    EXPECT_FLOAT_EQ(DataManager::Instance().playerData.coin, before + 100);

    // Offers completed on the overlay by a click become pending.
    VelkraApp::ShowOfferwall(OfferWallType::Ironsource, std::make_shared<OnOfferwallListener>(nullptr));
    tick(1.0 / 60);
    EXPECT_EQ(run("click VelkraHost/Overlay/btnOffer1")["ok"], true);
    // The completed offer's 450 coins wait as pending until GetOfferwall collects them.
    EXPECT_EQ(run("sdk state")["pending"]["ironsource"], 450);
    EXPECT_EQ(run("click VelkraHost/Overlay/btnClose")["ok"], true);
    EXPECT_EQ(run("sdk state")["showing"], "nothing");

    EXPECT_EQ(run("sdk cashout refuse")["cashout"], "refuse");
    EXPECT_EQ(run("sdk nonsense")["ok"], false);
    EXPECT_EQ(run("open UITips")["opened"], true);
}

}  // namespace
