/*
 * Runs the panel manager in a small app with a recording bridge in place of the SDK. The tests
 * open panels by name, answer recorded SDK calls through their listeners and tick frames. Results
 * change the player data at once, while the events they cause wait in a queue that is raised
 * during a frame; many checks therefore come in pairs, before and after a tick. The toast tests
 * follow one panel through its rise, fade and restart.
 */
#include "frame/UIManager.h"

#include <nlohmann/json.hpp>

#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "frame/EventName.h"
#include "frame/TurntableData.h"
#include "frame/UIName.h"
#include "frame/UITips.h"
#include "FrameWorld.h"

namespace {

using VelkraSDK::JavaValue;

class UIManagerTest : public FrameWorld {
protected:
    void SetUp() override {
        FrameWorld::SetUp();
        managerNode = app->scene().instantiate("Prefabs/UIManager");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_NE(managerNode, nullptr);
        manager = UIManager::Instance();
        ASSERT_NE(manager, nullptr);
        tick(1.f / 60);
    }
    void answerInit(bool organic) {
        bridge->listenerOf("init")->invoke("onResult", {std::string("success"), organic, std::string("net"),
                                                        std::string("group")});
    }
    // Searches from the newest call backwards, because the same wall may have been asked for more
    // than once and the latest listener is the one wanted. A wall without a call fails the test.
    void credit(int wall, int coins) {
        for (auto c = bridge->calls.rbegin(); c != bridge->calls.rend(); ++c)
            if (c->method == "GetOfferwall" && std::get<std::int32_t>(c->args[0]) == wall) {
                std::get<std::shared_ptr<VelkraSDK::JavaProxy>>(c->args[1])->invoke("onCredited", {std::int32_t(coins)});
                return;
            }
        FAIL() << "no GetOfferwall call for wall " << wall;
    }
    engine::Node* managerNode = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, APanelIsCreatedOnceAndOpeningOnlyShowsItAndPutsItInFront) {
    auto* panel = manager->GetUIComponent<UITestPanel>("UITestPanel");
    ASSERT_NE(panel, nullptr);
    // Asking for the component also opens the panel, so the shown step has already run once.
    EXPECT_EQ(panel->shown, 1);
    EXPECT_TRUE(manager->GetUIIsOpened("UITestPanel"));
    EXPECT_TRUE(manager->GetUIActive("UITestPanel"));
    EXPECT_EQ(panel->node()->parent(), managerNode);

    manager->OpenUI("UIOtherPanel");
    // The last child is the one in front.
    EXPECT_EQ(managerNode->child(managerNode->childCount() - 1)->name(), "UIOtherPanel");

    // Already showing: only brought to the front, its shown step does not run again.
    manager->OpenUI("UITestPanel");
    EXPECT_EQ(panel->shown, 1);
    EXPECT_EQ(managerNode->child(managerNode->childCount() - 1), panel->node());

    // Hidden: shown again, not created again.
    panel->node()->setActive(false);
    EXPECT_FALSE(manager->GetUIActive("UITestPanel"));
    EXPECT_TRUE(manager->GetUIIsOpened("UITestPanel"));
    EXPECT_EQ(manager->GetUIComponent("UITestPanel"), panel);
    // Asking again counts as opening: the hidden panel shows a second time, with the same
    // component and no new child.
    EXPECT_EQ(panel->shown, 2);
    EXPECT_EQ(managerNode->childCount(), 2u);
    EXPECT_EQ(manager->uis.size(), 2u);
}

TEST_F(UIManagerTest, ANameWithoutLayoutOrControllerIsLoggedAndGivesNull) {
    EXPECT_EQ(manager->GetUIComponent(UIName::UITurntableGift), nullptr);
    EXPECT_TRUE(engine::Log::contains("there is no panel UITurntableGift"));

    // A layout with a node but no components: the name is found, yet there is no controller to
    // return. The failed panel must leave no entry and no node behind.
    write(app->resources().root() / "Prefabs/UI/UIBare.json", R"({"name": "UIBare"})");
    EXPECT_EQ(manager->GetUIComponent("UIBare"), nullptr);
    EXPECT_TRUE(engine::Log::contains("the panel UIBare has no controller of that name"));
    EXPECT_FALSE(manager->GetUIIsOpened("UIBare"));
    EXPECT_FALSE(manager->GetUIActive("UIBare"));
    EXPECT_FALSE(manager->GetUIActive("UINeverOpened"));
    // The children are counted after a frame, which leaves time for a removal that waits for the
    // frame's end.
    tick(1.f / 60);
    EXPECT_EQ(managerNode->childCount(), 0u);

    const auto answer = app->console().execute("open UITestPanel");
    EXPECT_EQ(answer["opened"], true);
    // Through the console a missing panel is a plain false in the answer.
    EXPECT_EQ(app->console().execute("open UILevelUpTip")["opened"], false);
}

TEST_F(UIManagerTest, StartUpInitialisesTheSdkWithTheBuildKeys) {
    ASSERT_FALSE(bridge->calls.empty());
    EXPECT_EQ(bridge->calls[0].method, "init");
    const auto config = nlohmann::ordered_json::parse(std::get<std::string>(bridge->calls[0].args[0]));
    EXPECT_EQ(config.size(), 9u);
    // Lengths are compared instead of texts, so a failed check prints numbers and no key.
    EXPECT_EQ(config["adjust_token"].get<std::string>().size(), 12u);
    EXPECT_EQ(config["appkey"].get<std::string>().size(), 86u);
    EXPECT_EQ(config["tapjoy_offerwall"], "");
    EXPECT_FALSE(engine::Log::contains(config["appkey"].get<std::string>()));
}

TEST_F(UIManagerTest, TheInitResultSetsTheFlagQueuesIsOrganicAndAsksForGearsAndCredits) {
    int isOrganicRaised = 0;
    EventManager::AddEvent(EventName::IsOrganic, &isOrganicRaised, [&] { ++isOrganicRaised; });
    // Fetched before the calls are cleared, since the listener is looked up in that list. Clearing
    // then leaves just the calls that the result itself causes.
    const auto init = bridge->listenerOf("init");
    bridge->calls.clear();
    init->invoke("onResult", {std::string("success"), false, std::string("net"), std::string("group")});
    EXPECT_FALSE(DataManager::Instance().playerData.isOrganic);
    EXPECT_EQ(bridge->methods(), (std::vector<std::string>{"GetGoldCashOut", "GetOfferwall", "GetOfferwall"}));
    // Wall 0 is asked for before wall 1.
    EXPECT_EQ(std::get<std::int32_t>(bridge->calls[1].args[0]), 0);
    EXPECT_EQ(std::get<std::int32_t>(bridge->calls[2].args[0]), 1);
    EXPECT_EQ(isOrganicRaised, 0);  // queued, not raised on the SDK's thread
    tick(1.f / 60);
    EXPECT_EQ(isOrganicRaised, 1);

    bridge->listenerOf("GetGoldCashOut")
        ->invoke("onResult", {std::string(R"([{"country":"Brazil","abbr":"BR","amount":2,"gold":48000}])")});
    ASSERT_EQ(DataManager::Instance().listCashOutData.size(), 1u);
    EXPECT_EQ(DataManager::Instance().listCashOutData[0].gold, 48000);
    // A second answer replaces the list: an empty array leaves nothing of the first.
    bridge->listenerOf("GetGoldCashOut")->invoke("onResult", {std::string("[]")});
    EXPECT_TRUE(DataManager::Instance().listCashOutData.empty());
}

TEST_F(UIManagerTest, OfferwallCreditsAddUpAndTheRewardShowsTheRunningTotal) {
    answerInit(false);
    int changes = 0;
    EventManager::AddEvent(EventName::OnPlayerDataChange, &changes, [&] { ++changes; });
    auto& player = DataManager::Instance().playerData;
    // Half a unit below 150, so the first credit still pays its bonus and lifts the value over the
    // limit before the second one.
    player.paypal = 149.5f;

    credit(0, 100);
    credit(1, 50);
    EXPECT_FLOAT_EQ(player.coin, 150);
    EXPECT_EQ(manager->offersCoinTotal, 150);
    EXPECT_FLOAT_EQ(player.paypal, 159.5f);  // +10 at 149.5, none from 159.5
    EXPECT_TRUE(player.isFinishOffers);
    // 1 + 2 * 2 = 5, which is also the most a frame raises, so the single tick below delivers the
    // lot.
    EXPECT_EQ(EventManager::QueuedEventCount(), 5u);  // IsOrganic, then two names per credit

    tick(1.f / 60);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(TurntableData::GetPropType, "Coin");
    // Both credits were in before the first event was raised, so the reward shows 150 and not the
    // last credit of 50.
    EXPECT_FLOAT_EQ(TurntableData::GetPropCount, 150);
    // The prize panel belongs to a later layer; without it the handler copes.
    EXPECT_TRUE(engine::Log::contains("there is no panel UITurntableGift"));

    // Exactly 150 already earns no bonus.
    player.paypal = 150;
    credit(0, 10);
    EXPECT_FLOAT_EQ(player.paypal, 150);
    // An organic player gets none either, even from 0.
    player.isOrganic = true;
    player.paypal = 0;
    credit(0, 10);
    EXPECT_FLOAT_EQ(player.paypal, 0);
}

TEST_F(UIManagerTest, EachFrameRaisesAtMostFiveQueuedNames) {
    std::vector<std::string> raised;
    for (const char* n : {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7"}) {
        EventManager::AddEvent(n, &raised, [&raised, n] { raised.push_back(n); });
        EventManager::MainThreadDispatchEvent(n);
    }
    // Seven names are waiting: the first frame raises five and leaves two for the next.
    app->tick(1.f / 60);
    EXPECT_EQ(raised.size(), 5u);
    app->tick(1.f / 60);
    EXPECT_EQ(raised.size(), 7u);
}

TEST_F(UIManagerTest, ASecondManagerIsDestroyedAndTheFirstStays) {
    // The second manager must give way without taking over the instance; after the frame one child
    // is left under the root.
    app->scene().instantiate("Prefabs/UIManager");
    tick(1.f / 60);
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_EQ(app->scene().root()->childCount(), 1u);
}

// The helpers go through manager->uiTips, which is null until the first ShowTips, so call them
// after a message.
class UITipsTest : public UIManagerTest {
protected:
    engine::Node* tipBg() { return manager->uiTips->node()->find("tipBg"); }
    engine::Text* text() { return tipBg()->find("txtTips")->getComponent<engine::Text>(); }
    bool showing() { return manager->uiTips->node()->activeInHierarchy(); }
};

TEST_F(UITipsTest, TheFirstToastIsCreatedRisesFadesAndHides) {
    EXPECT_EQ(manager->uiTips, nullptr);
    manager->ShowTips("No Ads");
    ASSERT_NE(manager->uiTips, nullptr);
    EXPECT_TRUE(showing());
    EXPECT_EQ(text()->text, "No Ads");
    EXPECT_EQ(text()->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(tipBg()->getComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 1}));

    // The text is still opaque at 1 s and half faded at 1.5 s. At 1.95 s the toast is still up,
    // and at 2.05 s it is hidden, which puts its life at two seconds.
    tick(1.f);
    EXPECT_GT(tipBg()->position().y, 25.f);
    EXPECT_NEAR(text()->color.a, 1.f, 0.02f);
    tick(0.5f);
    EXPECT_NEAR(text()->color.a, 0.5f, 0.05f);
    tick(0.45f);
    EXPECT_TRUE(showing());
    tick(0.1f);
    EXPECT_FALSE(showing());
    // Hidden at rest: position and colours reset for the next toast.
    EXPECT_EQ(tipBg()->position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(text()->color, (engine::Color{1, 1, 1, 1}));
    // The toast is kept in the same table as the other panels.
    EXPECT_EQ(manager->uis.size(), 1u);
}

TEST_F(UITipsTest, ANewMessageRestartsTheToastAtOnce) {
    manager->ShowTips("first");
    tick(0.5f);
    const float risen = tipBg()->position().y;
    EXPECT_GT(risen, 0.f);
    manager->ShowTips("second");
    EXPECT_EQ(text()->text, "second");
    EXPECT_EQ(tipBg()->position(), (engine::Vec3{0, 0, 0}));
    // The second message is 1.9 s old here. Had the first one's timer kept running, the toast
    // would have gone at 2 s; it now goes after 2.05 s of its own.
    tick(1.9f);  // 2.4 s after the first message
    EXPECT_TRUE(showing());
    EXPECT_EQ(text()->text, "second");
    tick(0.15f);
    EXPECT_FALSE(showing());
}

}  // namespace
