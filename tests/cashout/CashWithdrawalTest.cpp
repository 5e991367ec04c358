/*
 * Drives the withdrawal panel by setting balances and counters, opening it, choosing a tab and
 * pressing cash out, then reads what is on screen, in memory, in the save files and in the SDK's
 * recorded calls. A press takes the amount and files a record at once; the SDK's verdict then
 * settles both, and the panel itself follows on a later tick. Checks placed between Verdict and
 * Tick keep those stages apart.
 */
#include <nlohmann/json.hpp>

#include "CashOutWorld.h"
#include "cashout/UIWithdarwPaypal.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Toggle.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/GameConfigData.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/UIMainAllButton.h"

namespace {

const char* kPanel = "UIWithdarwPaypal";
const char* kTask = "UIWithdarwPaypal/goTask/bgTask/";
const char* kTabs = "UIWithdarwPaypal/BG/goTab/TabScrollRect/trsTabItemGrid";

// The shipped first gear: $200 after 240 active days, no card of 2048 and 10,000 advertisements.
void MeetFirstGear() {
    PlayerData& p = DataManager::Instance().playerData;
    p.gameDays = 240;
    p.Composite2048Times = 0;
    p.AdViewsCoin = 10000;
}

}  // namespace

class CashWithdrawalTest : public CashOutWorld {
protected:
    // Hides a panel already open before opening it again, because the choice between default view
    // and tabs is made when the panel shows. A test that changes the balance calls this to see the
    // new view.
    void Open() {
        if (Shown(kPanel)) Find(kPanel)->setActive(false);
        UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
        Tick(0.1);
    }
    UIWithdarwPaypal& Panel() { return *Find(kPanel)->getComponent<UIWithdarwPaypal>(); }
    // Tab 1 is the first gear; the template is child 0 of the container.
    void ChooseTab(int tab) { Panel().tabButtons.at(static_cast<std::size_t>(tab - 1))->onClick.invoke(); }
    bool On(const char* toggle) { return Find(std::string(kTask) + toggle)->getComponent<engine::Toggle>()->isOn(); }
    void CashOut() {
        // An old toast would otherwise be read as this press's answer; after the clearing, an
        // empty Tip() means the press said nothing.
        ClearTip();
        Click(std::string(kTask) + "btnTaskCashOut");
        Tick(0.1);
    }
};

TEST_F(CashWithdrawalTest, TwoHundredDollarsIsWhereTheTabsReplaceTheDefaultView) {
    Player().paypal = 199.99f;
    OpenFromBar("Top/PaypalBg/BtnPaypal");
    EXPECT_TRUE(Shown("UIWithdarwPaypal/BG/goDefault"));
    EXPECT_FALSE(Shown("UIWithdarwPaypal/BG/goTab"));
    EXPECT_EQ(TextAt("UIWithdarwPaypal/BG/goDefault/BgCash/txtCash"), "$199.99");
    ClearTip();
    Click("UIWithdarwPaypal/BG/goDefault/btnCashOut");
    Tick(0.1);
    EXPECT_EQ(Tip(), "You can't withdraw money yet");

    Player().paypal = 200;
    // Announces the new balance to the open panel. Even so the default view stays, and only the
    // reopening below brings the tabs.
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    EXPECT_TRUE(Shown("UIWithdarwPaypal/BG/goDefault")) << "the view is chosen when the panel shows";
    Open();
    EXPECT_FALSE(Shown("UIWithdarwPaypal/BG/goDefault"));
    EXPECT_TRUE(Shown("UIWithdarwPaypal/BG/goTab"));

    std::vector<std::string> tabs;
    for (engine::Text* t : Panel().tabTexts) tabs.push_back(t->text);
    EXPECT_EQ(tabs, (std::vector<std::string>{"$200", "$300", "$500"}));
    EXPECT_FALSE(Find(kTabs)->child(0)->activeSelf()) << "the template stays hidden";
}

TEST_F(CashWithdrawalTest, EachRequirementIsMetFromItsTargetOn) {
    Player().paypal = 250;
    Open();
    // The rows go from one short, to exactly on target, to past it: 239, 240 and 250 days against
    // 240. The card target is 0, so that toggle is on even with no cards, and the texts show the
    // real counts beyond the target, as 4/0 and 10030/10000.
    const struct {
        int days, composite, ads;
        bool daysOn, compositeOn, adsOn;
        const char *daysText, *compositeText, *adsText;
    } cases[] = {
        {239, 0, 9999, false, true, false, "active 239/240 days", "Composite 2048 0/0 times", "9999/10000 times watch ads"},
        {240, 0, 10000, true, true, true, "active 240/240 days", "Composite 2048 0/0 times", "10000/10000 times watch ads"},
        {250, 4, 10030, true, true, true, "active 250/240 days", "Composite 2048 4/0 times", "10030/10000 times watch ads"},
    };
    for (const auto& c : cases) {
        Player().gameDays = c.days;
        Player().Composite2048Times = c.composite;
        Player().AdViewsSignInCoin = c.ads;
        ChooseTab(1);
        EXPECT_TRUE(Shown("UIWithdarwPaypal/goTask"));
        EXPECT_EQ(TextAt(std::string(kTask) + "ImgPaypal/txtTaskPaypal"), "$200");
        EXPECT_EQ(TextAt(std::string(kTask) + "toggleActiveDays/txtActiveDays"), c.daysText);
        EXPECT_EQ(TextAt(std::string(kTask) + "toggleReachLvs/txtReachLvs"), c.compositeText);
        EXPECT_EQ(TextAt(std::string(kTask) + "toggleWatchAds/txtWatchAds"), c.adsText);
        EXPECT_EQ(On("toggleActiveDays"), c.daysOn) << c.days;
        EXPECT_EQ(On("toggleReachLvs"), c.compositeOn) << c.composite;
        EXPECT_EQ(On("toggleWatchAds"), c.adsOn) << c.ads;
        EXPECT_EQ(UIWithdarwPaypal::IsRequirementsMet(*GameConfigData::Instance().GetWithdrawalRequirementsById("1")),
                  c.daysOn && c.compositeOn && c.adsOn);
    }
}

TEST_F(CashWithdrawalTest, OnlyFiveKindsOfWatchedVideosCountTowardTheAds) {
    PlayerData& p = Player();
    p.AdViewsRestartGame = p.AdViewsOnlineCoin = p.coinCardAdViews = p.turntableAdViews = 1000;
    EXPECT_EQ(UIWithdarwPaypal::GetTotalAdViews(), 0);
    // Powers of two give each set of counters its own sum, so a wrong total tells which one is at
    // fault: 27 would mean that AdViewsCut was left out.
    p.AdViewsCoin = 1, p.AdViewsPaypal = 2, p.AdViewsCut = 4, p.AdViewsReset = 8, p.AdViewsSignInCoin = 16;
    EXPECT_EQ(UIWithdarwPaypal::GetTotalAdViews(), 31);
}

TEST_F(CashWithdrawalTest, ARequirementCellThatIsNotANumberIsNeverMet) {
    MeetFirstGear();
    const ConfigRow row{{"ID", "1"}, {"Gear", "200"}, {"ActiveDays", "7 "}, {"Composite", "3"}, {"AdViews", "100"}};
    EXPECT_FALSE(UIWithdarwPaypal::IsRequirementsMet(row));
    const ConfigRow missing{{"ID", "1"}, {"Gear", "200"}, {"Composite", "3"}, {"AdViews", "100"}};
    EXPECT_FALSE(UIWithdarwPaypal::IsRequirementsMet(missing));
}

TEST_F(CashWithdrawalTest, AnUnmetRequirementSendsNothing) {
    Player().paypal = 250;
    MeetFirstGear();
    // One advertisement short of 10000, while the balance, the days and the cards all suffice, so
    // this alone must stop the request.
    Player().AdViewsCoin = 9999;
    Open();
    ChooseTab(1);
    CashOut();
    EXPECT_EQ(Tip(), "You can't withdraw money yet!");
    EXPECT_TRUE(Sdk().requests().empty());
}

TEST_F(CashWithdrawalTest, ThePressTakesTheAmountWithARecordInReviewAndTheAcceptanceClosesThePanel) {
    Player().paypal = 200;
    MeetFirstGear();
    // Makes the two readings of advertisements differ: the requirement is met by the sum, 10005,
    // while the request is expected to carry only these 5.
    Player().AdViewsPaypal = 5;
    Open();
    Tick(0.5);
    EXPECT_EQ(TextAt("UIWithdarwPaypal/BG/PaypalBg/txtPaypal"), "$200.00");
    ChooseTab(1);
    CashOut();
    EXPECT_EQ(Tip(), "");
    const auto requests = Sdk().requests();
    ASSERT_EQ(requests.size(), 1u);
    // Compared as parsed JSON, so the order of keys and the spacing do not matter. The request
    // field must hold the key under which the sent cash-out is kept in memory, and the other
    // fields stay empty or zero.
    EXPECT_EQ(nlohmann::json::parse(requests[0].gearJson),
              nlohmann::json::parse(R"({"country":"","abbr":"","amount":0,"gold":0,"days":0,"watch":0,"request":")" +
                                    DataManager::Instance().sentCashOuts.requests.at(0).key + "\"}"));
    EXPECT_EQ(requests[0].coin, 0);
    EXPECT_EQ(requests[0].days, 240);
    EXPECT_EQ(requests[0].adViews, 5);
    EXPECT_EQ(requests[0].amount, 200.0);
    EXPECT_EQ(Player().paypal, 0);
    EXPECT_EQ(SaveData::LoadPlayerData().paypal, 0) << "taken and saved before the request left";
    auto saved = SaveData::LoadWithdrawalRecordData();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].account, "");
    EXPECT_EQ(saved[0].amount, 200.0);
    // State 1 is a record waiting for its verdict; acceptance turns the same record to 0 below,
    // without adding another.
    EXPECT_EQ(saved[0].state, 1);

    // Verdict returns once the listener has run, so the checks up to the next Tick see what the
    // listener did by itself: the files are settled, the screen is not.
    Sdk().Verdict(0, true);
    EXPECT_EQ(Player().paypal, 0);
    saved = SaveData::LoadWithdrawalRecordData();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].state, 0);
    EXPECT_EQ(SaveData::LoadPlayerData().paypal, 0) << "the player file holds the take with the approval";
    EXPECT_TRUE(Shown(kPanel)) << "the panel changes only on the main thread";

    Tick(0.1);
    EXPECT_FALSE(Shown("UIWithdarwPaypal/goTask"));
    EXPECT_FALSE(Shown(kPanel));
    Tick(0.5);
    EXPECT_EQ(TextAt("UIWithdarwPaypal/BG/PaypalBg/txtPaypal"), "$0.00") << "the balance follows while hidden";
}

TEST_F(CashWithdrawalTest, ARefusalGivesTheAmountBackAndRemovesTheRecordAndSaysNothing) {
    Player().paypal = 200;
    MeetFirstGear();
    Open();
    ChooseTab(1);
    CashOut();
    Sdk().Verdict(0, false);
    // Read before any tick: the refund must already be in the file when the listener returns, not
    // only in memory.
    EXPECT_EQ(SaveData::LoadPlayerData().paypal, 200);
    EXPECT_TRUE(SaveData::LoadWithdrawalRecordData().empty());
    Tick(0.5);
    EXPECT_EQ(Player().paypal, 200);
    EXPECT_TRUE(DataManager::Instance().allWithdrawalRecordInfo.empty());
    EXPECT_EQ(Tip(), "");
    EXPECT_TRUE(Shown("UIWithdarwPaypal/goTask"));
}

TEST_F(CashWithdrawalTest, TheVerdictSettlesTheAmountAskedForAndNeverMoreThanTheBalance) {
    Player().paypal = 450;
    MeetFirstGear();
    Player().gameDays = 600, Player().Composite2048Times = 0, Player().AdViewsCoin = 25000;
    Open();
    ChooseTab(1);
    CashOut();
    ChooseTab(2);  // $300 more than the $250 left beside the waiting $200
    CashOut();
    // The first press took 200 of the 450 at once, leaving 250, so the 300 of tab 2 is refused
    // with the same words as an unmet requirement and no second request leaves.
    EXPECT_EQ(Tip(), "You can't withdraw money yet!");
    ASSERT_EQ(Sdk().requests().size(), 1u);

    Sdk().Verdict(0, true);
    EXPECT_EQ(Player().paypal, 250) << "the $200 asked for, not the tab chosen since";
    EXPECT_EQ(DataManager::Instance().allWithdrawalRecordInfo.at(0).amount, 200.0);
}

TEST_F(CashWithdrawalTest, OnlyAPlayerWhoIsNotOrganicMeetsAnInterstitialOnClose) {
    for (const bool organic : {true, false}) {
        Player().isOrganic = organic;
        const auto before = sdk->count("ShowInterstitialAd");
        UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
        Tick(0.1);
        EXPECT_EQ(Shown(kPanel), !organic) << "the panel never opens for an organic player";
        // Should the flag turn organic while the panel is open, its close still shows no advertisement.
        if (organic) {
            // An organic player cannot open the panel, so the flag is lowered just for the opening
            // and raised again before the close.
            Player().isOrganic = false;
            Open();
            Player().isOrganic = true;
        }
        Click("UIWithdarwPaypal/BG/btnClose");
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(sdk->count("ShowInterstitialAd") - before, organic ? 0u : 1u) << organic;
    }
    // The loop ended with a player who is not organic, so readiness alone decides here.
    sdk->interstitialReady = false;
    const auto before = sdk->count("ShowInterstitialAd");
    Open();
    Click("UIWithdarwPaypal/BG/btnClose");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(sdk->count("ShowInterstitialAd"), before) << "no interstitial ready: it closes without one";

    Player().isOrganic = false;
    sdk->interstitialReady = true;
    Open();
    Click("UIWithdarwPaypal/BG/btnClose");
    ASSERT_TRUE(sdk->answer("ShowInterstitialAd", "onClosed"));
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM InterstitialWithdrawPaypal 1"), events.end());
}

TEST_F(CashWithdrawalTest, TheCashGroupAndTheOffersButtonFollowTheOrganicFlagAndTheBalance) {
    // Both values of the flag meet both sides of $150: the cash group follows the organic flag
    // alone, and the offers button the balance alone, shown at 149.99 and gone at 150.
    const struct {
        bool organic;
        float paypal;
        bool cash, offers;
    } cases[] = {{false, 149.99f, true, true}, {false, 150, true, false}, {true, 149.99f, false, true}, {true, 150, false, false}};
    // Opened while the player is still not organic; the rows then change the flag under the open
    // panel and rely on the IsOrganic event to refresh it.
    Open();
    for (const auto& c : cases) {
        Player().isOrganic = c.organic;
        Player().paypal = c.paypal;
        EventManager::DispatchEvent(EventName::IsOrganic);
        EXPECT_EQ(Shown("UIWithdarwPaypal/BG/PaypalBg"), c.cash) << c.organic << " " << c.paypal;
        EXPECT_EQ(Shown("UIWithdarwPaypal/BG/goDefault/btnOffers"), c.offers) << c.organic << " " << c.paypal;
    }
}

TEST_F(CashWithdrawalTest, TheOrganicPlayerIsNeverOfferedCash) {
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), true, std::string("Organic"), std::string("")}));
    Tick(0.1);
    UIManager::Instance()->uiMainAllButton->IsOrganic();
    EXPECT_FALSE(Shown("UIMainAllButton/Top/PaypalBg")) << "no way into the withdrawal from the bar";
    EXPECT_FALSE(Shown("UIMainAllButton/Top/CoinBg/BtnCoin"));
    // Asks for both panels by name, so the refusal is tested apart from the hidden bar buttons.
    UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal);
    UIManager::Instance()->OpenUI(UIName::UIWithdarwCoin);
    Tick(0.1);
    EXPECT_FALSE(Shown("UIWithdarwPaypal/BG/PaypalBg"));
    EXPECT_FALSE(Shown("UIWithdarwCoin/BG/PaypalBg"));
}

TEST_F(CashWithdrawalTest, TheRecordsButtonStaysClearOfTheCardsBottomFrame) {
    Open();
    engine::Node* card = Find(std::string(kPanel) + "/BG");
    engine::Node* records = Find(std::string(kPanel) + "/BG/btnWithdrawRecord");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(records, nullptr);
    float left, bottom, width, height, l, b, w, h;
    card->localRect(left, bottom, width, height);
    records->localRect(l, b, w, h);
    // The card art's shadow and frame take about this much of its rect at the bottom.
    constexpr float frame = 60.f;
    // The button is a child of the card, so its position plus its own rect's lower edge is a
    // height in the card's space. With a card bottom of -400, for example, that edge must lie at
    // -340 or higher.
    EXPECT_GE(records->position().y + b, bottom + frame);
}
