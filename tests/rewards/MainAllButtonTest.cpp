/*
 * Tests the bar of buttons and balances over the start screen and the board: what an organic or
 * attributed player sees, how the coin and cash texts are written, and how the free reward and
 * turntable cooldowns run, survive a relaunch and restart. A test sets the player's fields and
 * lets the bar catch up, by launching, by raising an event or by calling the bar's IsOrganic.
 * Fields written between Launch and the first Tick are in place when the bar starts, since it
 * comes up only after the loading screen.
 */
#include <chrono>

#include "GameWorld.h"
#include "data/DateText.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/UIManager.h"
#include "rewards/UIMainAllButton.h"

namespace {

constexpr const char* kBar = "UIMainAllButton/";

// Gives a time before the frozen clock in the text form the player's data stores. The cast is
// needed because seconds held as a double do not convert implicitly to the clock's own duration.
std::string SecondsAgo(double seconds) {
    return DateText::Format(engine::WallClock::now() -
                            std::chrono::duration_cast<engine::WallTime::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

class MainAllButtonTest : public GameWorld {
protected:
    std::string Bar(const std::string& path) const { return std::string(kBar) + path; }
    // The half second lets the balance texts finish running up; at 0.2 seconds they are still on
    // the way.
    void RaiseDataChange() {
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        Tick(0.5);
    }
};

TEST_F(MainAllButtonTest, BalanceTextsAtTheirThresholds) {
    Launch();
    Player().isOrganic = false;
    Player().coin = 12.9f;
    Player().paypal = 180;
    // Beyond the 5.1 seconds that pass the loading screen, the extra half second is for the texts
    // to reach their values.
    Tick(5.6);
    // The fraction is dropped, not rounded: 12.9 shows as 12.
    EXPECT_EQ(TextAt(Bar("Top/CoinBg/txtCoin")), "12");
    // Exactly 180 still has two decimals; the third comes only above it.
    EXPECT_EQ(TextAt(Bar("Top/PaypalBg/txtPaypal")), "$180.00");

    Player().paypal = 180.5f;
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    Tick(0.2);
    const std::string midway = TextAt(Bar("Top/PaypalBg/txtPaypal"));
    // The value on the way depends on the frames, so only the length is compared: 8 characters,
    // against 7 with two decimals.
    EXPECT_EQ(midway.size(), std::string("$180.xxx").size()) << "three decimals while the balance is above 180: " << midway;
    Tick(0.3);
    EXPECT_EQ(TextAt(Bar("Top/PaypalBg/txtPaypal")), "$180.500");

    Player().coin = 1234567;
    RaiseDataChange();
    EXPECT_EQ(TextAt(Bar("Top/CoinBg/txtCoin")), "1234567") << "coins are plain digits";
}

TEST_F(MainAllButtonTest, OrganicPlayersSeeNoCashAndTheCashTextIsNotWritten) {
    Launch();
    Player().paypal = 42;
    Tick(5.6);
    EXPECT_FALSE(Shown(Bar("Top/PaypalBg")));
    EXPECT_FALSE(Shown(Bar("Top/CoinBg/BtnCoin")));
    EXPECT_FALSE(Shown(Bar("Bottom/BtnFreeCash")));
    EXPECT_FALSE(Shown(Bar("Bottom/BtnTurntable")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnFreeCoin")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnOffers")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnSignIn")));
    EXPECT_TRUE(Shown(Bar("Top/BtnDailyTask")));
    EXPECT_TRUE(Shown(Bar("Top/CoinBg/BtnCoinMore"))) << "the coin pill keeps a plus";
    Click(Bar("Top/CoinBg/BtnCoinMore"));
    EXPECT_TRUE(Shown("UIFreeCoin")) << "which leads to free coins";
    Click("UIFreeCoin/btnClose");
    // The three buttons left stand evenly about the middle, with no hole where the others were.
    EXPECT_EQ(Find(Bar("Bottom/BtnFreeCoin"))->position().x, -180);
    EXPECT_EQ(Find(Bar("Bottom/BtnOffers"))->position().x, 0);
    EXPECT_EQ(Find(Bar("Bottom/BtnSignIn"))->position().x, 180);
    // The balance is 42, so $0.00 shows that the hidden label was left alone.
    EXPECT_EQ(TextAt(Bar("Top/PaypalBg/txtPaypal")), "$0.00");
    EXPECT_FALSE(Shown(Bar("BtnIsOrganic"))) << "the test switch is never shown to players";
}

TEST_F(MainAllButtonTest, AnAttributionArrivingOnTheStartScreenShowsTheCashFeaturesAtOnce) {
    LaunchToStartScreen();
    ASSERT_FALSE(Shown(Bar("Top/PaypalBg")));
    // The boolean is the organic flag: false brings the cash features, and true in the next test
    // takes them away.
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
    Tick(0.2);  // the queued IsOrganic opens the notice, whose start applies the switch
    EXPECT_TRUE(Shown(Bar("Top/PaypalBg")));
    EXPECT_TRUE(Shown(Bar("Top/CoinBg/BtnCoin")) && !Shown(Bar("Top/CoinBg/BtnCoinMore"))) << "one plus, to cash out";
    EXPECT_TRUE(Shown(Bar("Top/CoinBg/BtnCoin")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnFreeCash")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnTurntable")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnFreeCoin")));
}

TEST_F(MainAllButtonTest, ALateOrganicResultTakesTheCashFeaturesOffTheBar) {
    LaunchToStartScreen();
    Player().isOrganic = false;  // saved as attributed
    UIManager::Instance()->uiMainAllButton->IsOrganic();
    // The cash features have to be up first, or the checks that they are gone would pass without
    // the result doing anything.
    ASSERT_TRUE(Shown(Bar("Top/PaypalBg")));
    ASSERT_TRUE(Shown(Bar("Bottom/BtnTurntable")));
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), true, std::string("Organic"), std::string()}));
    Tick(0.2);
    EXPECT_FALSE(Shown(Bar("Top/PaypalBg")));
    EXPECT_FALSE(Shown(Bar("Top/CoinBg/BtnCoin")));
    EXPECT_FALSE(Shown(Bar("Bottom/BtnFreeCash")));
    EXPECT_FALSE(Shown(Bar("Bottom/BtnTurntable")));
    EXPECT_TRUE(Shown(Bar("Bottom/BtnFreeCoin")));
}

TEST_F(MainAllButtonTest, ASavedTurntableCountIsCutBackToOne) {
    Launch();
    // Written before the loading screen ends, so the bar meets the 3 at its start as it would a
    // saved count.
    Player().truntableTimes = 3;
    Player().isOrganic = false;
    Player().isFirstLogin = false;
    Tick(5.1);
    EXPECT_EQ(Player().truntableTimes, 1);
    EXPECT_TRUE(Shown(Bar("Bottom/BtnTurntable/ImgTurntableTips")));
}

TEST_F(MainAllButtonTest, TheTurntableCooldownLastsItsFullLengthFromItsStart) {
    Launch();
    Player().truntableTimes = 0;
    Player().isOrganic = false;
    Tick(5.1);
    EXPECT_FALSE(Shown(Bar("Bottom/BtnTurntable/ImgTurntableTips")));
    // The wall clock stays frozen, so this cooldown runs on frames alone. 14339 one-second frames
    // stop short of the 14400, and the 62 that follow make 14401, just past the end.
    Tick(14400 - 61, 1);
    EXPECT_EQ(Player().truntableTimes, 0) << "four hours less under a minute";
    Tick(62, 1);
    EXPECT_EQ(Player().truntableTimes, 1);
    EXPECT_TRUE(Shown(Bar("Bottom/BtnTurntable/ImgTurntableTips")));
}

TEST_F(MainAllButtonTest, TheFreeCountdownRunsToAFreshCycleOfFive) {
    LaunchToStartScreen();
    Player().giftCoinCanReceiveTimes = 0;
    Player().giftCoinReceiveTimes = 5;
    Player().lastCoinCdTime = DateText::Now();
    // The bar does not notice the fields being written; the event makes it read them, and the
    // texts below change without a frame.
    EventManager::DispatchEvent(EventName::OnFreeCoinTipsChange);
    EXPECT_FALSE(Shown(Bar("Bottom/BtnFreeCoin/ImgFreeCoinTips")));
    EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/txtFreeCoinCd")), "5:00");
    // Looks the image up at each call, so the same lambda serves during the cooldown and after it.
    const auto greyed = [&] { return Find(Bar("Bottom/BtnFreeCoin"))->getComponent<engine::Image>()->greyed; };
    EXPECT_TRUE(greyed()) << "the button looks unavailable while it cools down";
    // The extra hundredth keeps the checks clear of the exact second: the three ticks end a little
    // after 1, 299 and 300 seconds.
    Tick(1.01);
    EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/txtFreeCoinCd")), "4:59");
    Tick(298);
    EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/txtFreeCoinCd")), "0:01");
    Tick(1);
    EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/txtFreeCoinCd")), "FREE COINS");
    EXPECT_FALSE(greyed());
    EXPECT_TRUE(Shown(Bar("Bottom/BtnFreeCoin/ImgFreeCoinTips")));
    EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/ImgFreeCoinTips/txtFreeCoinTimes")), "5");
    EXPECT_EQ(Player().giftCoinCanReceiveTimes, 5);
    EXPECT_EQ(Player().giftCoinReceiveTimes, 0);
    EXPECT_EQ(Player().lastCoinCdTime, DateText::Now());
}

TEST_F(MainAllButtonTest, ARelaunchResumesOrRestartsTheFreeCycles) {
    const struct {
        double secondsAgo;
        int leftBefore;
        int leftAfter;
        const char* countdown;
    } cases[] = {
        {120, 0, 0, "3:00"},          // resumes where it was
        {301, 0, 5, "FREE COINS"},    // past the cooldown: a fresh cycle
        {301, 2, 5, "FREE COINS"},    // whatever was left
        {299, 2, 2, "FREE COINS"},    // watches left: no countdown
    };
    for (const auto& c : cases) {
        Launch();
        Player().lastCoinCdTime = SecondsAgo(c.secondsAgo);
        Player().giftCoinCanReceiveTimes = c.leftBefore;
        // Keeps watches left and watches done adding up to five, so 2 left means 3 done.
        Player().giftCoinReceiveTimes = 5 - c.leftBefore;
        Player().lastPaypalCdTime = SecondsAgo(c.secondsAgo);
        Player().giftPaypalCanReceiveTimes = c.leftBefore;
        // The shutdown saves the fields before a frame has run, so the bar first meets them as
        // loaded data.
        Relaunch();
        Tick(5.1);
        EXPECT_EQ(Player().giftCoinCanReceiveTimes, c.leftAfter) << c.secondsAgo;
        EXPECT_EQ(Player().giftPaypalCanReceiveTimes, c.leftAfter) << c.secondsAgo;
        // With 2 watches left, 299 seconds keep them, while 301 seconds refill them to 5; with
        // none left, 120 seconds leave 300 - 120 = 180, shown as 3:00.
        EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/txtFreeCoinCd")), c.countdown) << c.secondsAgo;
        if (c.leftAfter == 5) {
            EXPECT_EQ(Player().giftCoinReceiveTimes, 0);
        }
        // The app ends before its data is removed, because shutting down saves; files left behind
        // would carry this case's fields into the next.
        app->shutdown();
        app.reset();
        std::filesystem::remove_all(root / "data");
    }
}

TEST_F(MainAllButtonTest, AStoredTimeThatIsNoDateCountsAsNever) {
    Launch();
    Player().lastCoinCdTime = "yesterday";
    Player().giftCoinCanReceiveTimes = 0;
    Tick(5.1);
    // The bar comes up near the end of the 5.1 seconds, so less than a second has been counted
    // off.
    EXPECT_EQ(TextAt(Bar("Bottom/BtnFreeCoin/txtFreeCoinCd")), "5:00") << "a full cooldown from now";
    EXPECT_TRUE(engine::Log::contains("is not a date"));
    // One second more than the cooldown, so the fresh cycle has begun and replaced the unreadable
    // text.
    Tick(301, 1);
    EXPECT_EQ(Player().giftCoinCanReceiveTimes, 5);
    EXPECT_TRUE(DateText::Parse(Player().lastCoinCdTime).has_value()) << "the next cycle stores a real date";
}

TEST_F(MainAllButtonTest, TheFirstCoinsShowThePointerOnce) {
    Launch();
    Player().isOrganic = false;
    Player().isFirstLogin = false;
    Tick(5.1);
    EXPECT_FALSE(Shown(Bar("Top/CoinBg/BtnCoin/imgCoinArrow")));
    Player().coin = 50;
    RaiseDataChange();
    EXPECT_TRUE(Shown(Bar("Top/CoinBg/BtnCoin/imgCoinArrow")));
    // The flag is already false once the pointer shows, before the button is pressed.
    EXPECT_FALSE(Player().isFirstReceiveCoin);
    Click(Bar("Top/CoinBg/BtnCoin"));
    EXPECT_FALSE(Shown(Bar("Top/CoinBg/BtnCoin/imgCoinArrow")));
    // A further gain raises the same event but must not bring the pointer back.
    Player().coin = 80;
    RaiseDataChange();
    EXPECT_FALSE(Shown(Bar("Top/CoinBg/BtnCoin/imgCoinArrow")));
    Relaunch();
    Tick(5.6);
    EXPECT_FALSE(Shown(Bar("Top/CoinBg/BtnCoin/imgCoinArrow")));
    EXPECT_EQ(TextAt(Bar("Top/CoinBg/txtCoin")), "80") << "the balance is saved after each refresh";
}

TEST_F(MainAllButtonTest, OnTheBoardOnlyTheSignInAndTaskButtonsStay) {
    for (const bool organic : {false, true}) {
        Launch();
        Player().isOrganic = organic;
        Player().isFirstLogin = false;
        Player().lastReciveSignDate = DateText::Now();
        Tick(5.1);
        Click("UILogin/Bottom/BtnPlay");
        Tick(1);
        // Applying the organic switch on the board must not bring back the buttons that the board
        // hides.
        UIManager::Instance()->uiMainAllButton->IsOrganic();
        for (const char* gone : {"Bottom/BtnFreeCoin", "Bottom/BtnFreeCash", "Bottom/BtnTurntable", "Bottom/BtnOffers"})
            EXPECT_FALSE(Shown(Bar(gone))) << gone << (organic ? " (organic)" : "");
        EXPECT_TRUE(Shown(Bar("Bottom/BtnSignIn")));
        EXPECT_TRUE(Shown(Bar("Top/BtnDailyTask")));
        EXPECT_EQ(Shown(Bar("Top/PaypalBg")), !organic);
        // Right of the board's own sign-in button, clear of it (a button is 150 wide), and not in
        // the middle over the cut and reset buttons.
        EXPECT_GE(Find(Bar("Bottom/BtnSignIn"))->worldPosition().x - Find("UIMain/Center/BtnSingIn")->worldPosition().x, 150);

        Click("UIMain/BG/BtnReturn");
        Tick(0.5);
        EXPECT_TRUE(Shown(Bar("Bottom/BtnFreeCoin")));
        EXPECT_TRUE(Shown(Bar("Bottom/BtnOffers")));
        EXPECT_EQ(Shown(Bar("Bottom/BtnFreeCash")), !organic);
        EXPECT_EQ(Shown(Bar("Bottom/BtnTurntable")), !organic);
        // Five buttons 180 apart run from -360 to 360, which puts BtnOffers, the fourth, at 180.
        // With the two cash buttons gone it is the middle one of three, at 0.
        EXPECT_EQ(Find(Bar("Bottom/BtnOffers"))->position().x, organic ? 0 : 180) << "evenly about the middle again";
        // The second round launches on an empty directory, so nothing saved by the first player
        // reaches it.
        app->shutdown();
        app.reset();
        std::filesystem::remove_all(root / "data");
    }
}
