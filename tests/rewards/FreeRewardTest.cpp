/*
 * Drives the free coin and free cash panels on the headless game: a test opens a panel from the
 * bar, presses its watch button, has the scripted SDK deliver the reward, then collects from the
 * UIFreeReward pop-up and reads balances, sprites and countdowns back. Open, Watch and Collect run
 * in that order, because Watch needs the panel on screen and Collect needs the pop-up the reward
 * raises. Late states are reached by writing the counters in Player() before opening, with watches
 * left and watches done adding up to five. Tick runs frames while Clock moves the frozen wall
 * time, so a cooldown test often advances both.
 */
#include <algorithm>

#include "GameWorld.h"
#include "data/DateText.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Slider.h"
#include "frame/AudioController.h"
#include "frame/UIManager.h"
#include "rewards/NumberForm.h"
#include "rewards/UIMainAllButton.h"
#include "rewards/UIFreeReward.h"

// The free coin and free cash panels with the free reward pop-up, driven through the bar's buttons
// and a scripted SDK that answers the rewarded video on its own thread.
class FreeRewardTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        LaunchToStartScreen();
    }
    // The flag is set first and the bar then applies it; the free cash button that Open clicks
    // stays hidden for an organic player.
    static void NotOrganic() {
        Player().isOrganic = false;
        UIManager::Instance()->uiMainAllButton->IsOrganic();
    }
    // A name other than UIFreeCoin opens the free cash panel.
    void Open(const std::string& panel) {
        Click("UIMainAllButton/Bottom/Btn" + std::string(panel == "UIFreeCoin" ? "FreeCoin" : "FreeCash"));
        Tick(0.1);
    }
    // One watch: the button, the SDK's reward on its thread, then the frames that raise the posts.
    void Watch(const std::string& panel) {
        Click(panel + "/BtnWatch");
        // answer joins its thread, so the listener has finished when it returns, but what it
        // posted to the main thread still needs the frames below. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
        Tick(0.9);
    }
    // Both btnGet and btnClose pay. The 0.9 seconds cover the flight of the icons, since the
    // balance changes only when they arrive.
    void Collect(const char* button = "btnGet") {
        Click(std::string("UIFreeReward/BG/") + button);
        Tick(0.9);
    }
    // Counts the grid items, 0 to 5, whose mask is shown. The name is a parameter because the coin
    // panel spells it ImgMask and the cash panel imgMask; a wrong spelling gives 0, as Shown is
    // false for a missing node.
    int Masks(const std::string& panel, const char* mask) const {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Shown(panel + "/Grid/Item" + std::to_string(i) + "/" + mask);
        return n;
    }
    int Stars(const std::string& panel) const {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Shown(panel + "/Progress/GradeStars/Star" + std::to_string(i) + "/imgStar");
        return n;
    }
    // The bar fills by a fifth for each watch: two watches read 0.4, a full cycle 1.
    float Bar(const std::string& panel) const { return Find(panel + "/Progress")->getComponent<engine::Slider>()->value(); }
    std::string Sprite(const std::string& path) const { return Find(path)->getComponent<engine::Image>()->sprite; }
    // Compares the whole joined line, so the same event with another argument text is not counted.
    // The copy is kept in a local so that begin and end belong to one vector.
    long Count(const std::string& event) const {
        const auto events = sdk->events();
        return std::count(events.begin(), events.end(), event);
    }
    bool MusicPlaying() const { return UIManager::Instance()->audioController->BGAudioSource->isPlaying(); }
};

TEST_F(FreeRewardTest, FiveCoinWatchesPayTheLadderAndACutThenTheCooldownStarts) {
    Open("UIFreeCoin");
    // Items are named from 1 and the ladder is indexed from 0, so Item1 shows kCoinLadder[0].
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(TextAt("UIFreeCoin/Grid/Item" + std::to_string(i) + "/btnCoin/txtCoin"),
                                           "+" + std::to_string(UIFreeReward::kCoinLadder[i - 1]));
    float paid = 0;
    for (int watch = 1; watch <= 5; ++watch) {
        // Read anew in each round, so the difference after Collect is this watch's reward alone.
        const float before = Player().coin;
        Watch("UIFreeCoin");
        ASSERT_TRUE(Shown("UIFreeReward")) << "watch " << watch;
        const int amount = UIFreeReward::kCoinLadder[watch - 1];
        EXPECT_EQ(TextAt("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/txtNum"), std::to_string(amount));
        EXPECT_TRUE(Shown("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/imgCoin"));
        EXPECT_FALSE(Shown("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/imgPaypal"));
        EXPECT_EQ(Shown("UIFreeReward/BG/IconGrid/imgIconProp"), watch == 5) << "watch " << watch;
        EXPECT_EQ(Masks("UIFreeCoin", "ImgMask"), watch);
        EXPECT_EQ(Stars("UIFreeCoin"), watch);
        EXPECT_FLOAT_EQ(Bar("UIFreeCoin"), watch * 0.2f);
        EXPECT_EQ(Player().coin, before) << "paid only when collected";
        Collect();
        EXPECT_EQ(Player().coin - before, amount) << "watch " << watch;
        EXPECT_FALSE(Shown("UIFreeReward"));
        paid += Player().coin - before;
    }
    EXPECT_EQ(paid, 1500);
    EXPECT_EQ(Player().CutNum, 4) << "three to start with, one for the fifth watch";
    // Resets stay at three: the coin cycle's extra is a cut, the cash cycle's a reset.
    EXPECT_EQ(Player().ResetNum, 3);
    EXPECT_EQ(Player().AdViewsCoin, 5);
    EXPECT_EQ(Count("CUSTOM ClickFreeCoin 1"), 5);
    // The panel is opened once and stays open beneath the pop-up, hence one open event against
    // five clicks.
    EXPECT_EQ(Count("CUSTOM OpenFreeCoin 1"), 1);

    // The cooldown started at the fifth watch, in the panel and on the bar alike.
    EXPECT_EQ(Player().giftCoinCanReceiveTimes, 0);
    EXPECT_TRUE(Shown("UIFreeCoin/BgCD"));
    EXPECT_FALSE(Shown("UIFreeCoin/BtnWatch"));
    EXPECT_FALSE(Shown("UIMainAllButton/Bottom/BtnFreeCoin/ImgFreeCoinTips"));
    const std::string countdown = TextAt("UIFreeCoin/BgCD/txtCd");
    // About 1.8 seconds of frames have run since the fifth watch, 0.9 in Watch and 0.9 in Collect,
    // so either text is accepted.
    EXPECT_TRUE(countdown == "4:59" || countdown == "4:58") << countdown;
    EXPECT_EQ(TextAt("UIMainAllButton/Bottom/BtnFreeCoin/txtFreeCoinCd"), countdown);

    // Paid and saved: a relaunch finds the coins and the cooldown's start.
    const std::string cdStart = Player().lastCoinCdTime;
    // Without this check the comparison after the relaunch would also hold for two empty strings.
    EXPECT_FALSE(cdStart.empty());
    // Launch puts a new DataManager in place, so the values below have to come from the saved
    // files.
    Relaunch();
    EXPECT_EQ(Player().coin, 1500);
    EXPECT_EQ(Player().CutNum, 4);
    EXPECT_EQ(Player().lastCoinCdTime, cdStart);
}

TEST_F(FreeRewardTest, TheCooldownIsReadFromItsStoredStartAndEndsInAFreshCycle) {
    // Four of the five watches count as done, so the single watch below ends the cycle and starts
    // the cooldown.
    Player().giftCoinCanReceiveTimes = 1;
    Player().giftCoinReceiveTimes = 4;
    Open("UIFreeCoin");
    Watch("UIFreeCoin");
    Collect();
    Click("UIFreeCoin/btnClose");

    // Two minutes away from the panel (the wall clock moves; no frame runs).
    Clock(120);
    Open("UIFreeCoin");
    // 300 seconds less the 120 the wall clock moved leave 180. The frames run by Watch and Collect
    // move no wall time, so they do not show here.
    EXPECT_EQ(TextAt("UIFreeCoin/BgCD/txtCd"), "3:00") << "where it stands, not from 5:00";
    // Away from the game with the panel open: back in focus, it reads the stored start again.
    Clock(100);
    app->setFocus(false);
    app->setFocus(true);
    Tick(0.1);
    // The clock has moved 120 + 100 = 220 seconds since the start, which leaves 80 of the 300.
    EXPECT_EQ(TextAt("UIFreeCoin/BgCD/txtCd"), "1:20");
    Clock(79);
    // Frames drive the running countdown, so they have to cover the same 79 seconds as the wall
    // clock.
    Tick(79, 1);
    EXPECT_TRUE(Shown("UIFreeCoin/BgCD")) << "one second is left";
    Clock(1);
    Tick(1.5, 0.5);
    EXPECT_FALSE(Shown("UIFreeCoin/BgCD"));
    EXPECT_TRUE(Shown("UIFreeCoin/BtnWatch"));
    EXPECT_EQ(Player().giftCoinCanReceiveTimes, 5);
    EXPECT_EQ(Player().giftCoinReceiveTimes, 0);
    // The clock was last moved before these frames, so Now() still gives the moment the cycle
    // ended.
    EXPECT_EQ(Player().lastCoinCdTime, DateText::Now()) << "a fresh cycle starts now";
    EXPECT_EQ(Masks("UIFreeCoin", "ImgMask"), 0);
    EXPECT_EQ(Stars("UIFreeCoin"), 0);
    EXPECT_FLOAT_EQ(Bar("UIFreeCoin"), 0);
}

TEST_F(FreeRewardTest, ARewardWithNoWatchLeftGrantsNothingButCountsTheView) {
    Player().giftCoinCanReceiveTimes = 1;
    Player().giftCoinReceiveTimes = 4;
    Open("UIFreeCoin");
    Watch("UIFreeCoin");
    Collect();
    const float coins = Player().coin;
    // With four watches done, the reward is the ladder's fifth step, 400.
    EXPECT_EQ(coins, 400);

    // The SDK reports the same video once more.
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    Tick(0.9);
    // The counters stop at 0 and 5 instead of going on to -1 and 6, while the ad view is counted
    // for both reports.
    EXPECT_EQ(Player().giftCoinCanReceiveTimes, 0);
    EXPECT_EQ(Player().giftCoinReceiveTimes, 5);
    EXPECT_EQ(Player().AdViewsCoin, 2);
    EXPECT_FALSE(Shown("UIFreeReward")) << "no reward to show";
    EXPECT_EQ(Player().coin, coins);
    EXPECT_EQ(Player().CutNum, 4);
    EXPECT_TRUE(Shown("UIFreeCoin/BgCD")) << "still refreshed";
}

TEST_F(FreeRewardTest, WithoutAReadyVideoTheWatchSaysSoAndKeepsTheMusic) {
    Open("UIFreeCoin");
    // The music has to be playing beforehand, or the check that it is kept would prove nothing.
    ASSERT_TRUE(MusicPlaying());
    sdk->rewardedReady = false;
    Click("UIFreeCoin/BtnWatch");
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u) << "the video is still asked for";

    sdk->rewardedReady = true;
    Click("UIFreeCoin/BtnWatch");
    EXPECT_FALSE(MusicPlaying()) << "paused for the video";
    // answer picks the latest ShowRewardVideoAd call, so this rewards the second press; the first
    // request stays unanswered.
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    Tick(0.1);
    EXPECT_TRUE(MusicPlaying()) << "resumed when the reward arrives";
}

TEST_F(FreeRewardTest, ACashWatchBesideTheCoinPanelPaysCashOnlyAndLeavesTheCoinCycle) {
    NotOrganic();
    // The coin cycle cools down; both panels exist, the coin panel made after the cash panel.
    Player().giftCoinCanReceiveTimes = 0;
    Player().giftCoinReceiveTimes = 5;
    // The clock moves 120 seconds on from here, so a start rewritten by the cash watch would
    // differ from this text.
    const std::string coinCdStart = DateText::Now();
    Player().lastCoinCdTime = coinCdStart;
    Clock(120);
    for (const char* panel : {"UIFreeCash", "UIFreeCoin"}) {
        Open(panel);
        Click(std::string(panel) + "/btnClose");
    }
    Open("UIFreeCash");
    Watch("UIFreeCash");
    ASSERT_TRUE(Shown("UIFreeReward"));
    EXPECT_TRUE(Shown("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/imgPaypal"));
    EXPECT_FALSE(Shown("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/imgCoin"));
    EXPECT_EQ(Sprite("UIFreeReward/BG/IconGrid/imgIcon"), "Image/FreeReward/Paypal");
    EXPECT_FALSE(Shown("UIFreeReward/BG/IconGrid/imgIconProp"));
    EXPECT_EQ(Masks("UIFreeCash", "imgMask"), 1);
    const std::string shown = TextAt("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/txtNum");
    Collect();
    // The amount varies from 1.5 to 4.5, so the test compares the text with the balance, which
    // works because the balance began at 0.
    EXPECT_EQ(shown, "$" + NumberForm::Grouped(Player().paypal, 2)) << "the amount shown is the amount paid";
    EXPECT_GE(Player().paypal, 1.5f);
    EXPECT_LE(Player().paypal, 4.5f);
    EXPECT_EQ(Player().coin, 0);
    EXPECT_EQ(Player().AdViewsPaypal, 1);
    EXPECT_EQ(Player().AdViewsCoin, 0);
    EXPECT_EQ(Player().CutNum, 3);
    EXPECT_EQ(Player().giftCoinCanReceiveTimes, 0);
    EXPECT_EQ(Player().giftCoinReceiveTimes, 5);
    EXPECT_EQ(Player().lastCoinCdTime, coinCdStart) << "the coin cooldown keeps its start";
    EXPECT_EQ(Player().giftPaypalCanReceiveTimes, 4);
    EXPECT_EQ(TextAt("UIMainAllButton/Bottom/BtnFreeCash/ImgFreeCashTips/txtFreeCashTimes"), "4");
}

TEST_F(FreeRewardTest, TheFifthCashWatchClosedWithTheCrossPaysTheDrawAndAReset) {
    NotOrganic();
    Player().giftPaypalCanReceiveTimes = 1;
    Player().giftPaypalReceiveTimes = 4;
    Open("UIFreeCash");
    Watch("UIFreeCash");
    EXPECT_TRUE(Shown("UIFreeReward/BG/IconGrid/imgIconProp"));
    EXPECT_EQ(Sprite("UIFreeReward/BG/IconGrid/imgIconProp"), "Image/FreeReward/Reset");
    // The icon in the pop-up and the one that flies out of it have to carry the same picture.
    EXPECT_EQ(Sprite("UIFreeReward/imgDynamicProp"), "Image/FreeReward/Reset");
    const std::string shown = TextAt("UIFreeReward/BG/IconGrid/imgIcon/imgBgNum/txtNum");
    Collect("btnClose");
    EXPECT_EQ(shown, "$" + NumberForm::Grouped(Player().paypal, 2));
    EXPECT_EQ(Player().ResetNum, 4);
    EXPECT_EQ(Player().CutNum, 3);
    EXPECT_FALSE(Shown("UIFreeReward"));
    EXPECT_FALSE(Shown("UIFreeReward/imgDynamicProp"));
    EXPECT_TRUE(Shown("UIFreeCash/BgCD"));
    EXPECT_EQ(Player().lastPaypalCdTime, DateText::Now());
    EXPECT_EQ(Count("CUSTOM ClickFreeCash 1"), 1);
}

TEST_F(FreeRewardTest, TheIconsFlyToTheirPointsAndTheButtonsWaitMeanwhile) {
    Player().giftCoinCanReceiveTimes = 1;
    Player().giftCoinReceiveTimes = 4;
    Open("UIFreeCoin");
    Watch("UIFreeCoin");
    // Clicked directly, since Collect would run past the flight that is checked at 0.4 seconds.
    Click("UIFreeReward/BG/btnGet");
    Tick(0.4);
    EXPECT_TRUE(Shown("UIFreeReward/imgDynamic"));
    EXPECT_TRUE(Shown("UIFreeReward/imgDynamicProp"));
    // btnClose collects too; while it is not interactable, a press cannot start a second
    // collection during the flight.
    EXPECT_FALSE(Find("UIFreeReward/BG/btnClose")->getComponent<engine::Button>()->interactable);
    EXPECT_EQ(Player().coin, 0) << "paid when the icon arrives";
    Tick(0.5);
    EXPECT_EQ(Player().coin, 400);
    EXPECT_EQ(Find("UIFreeReward/imgDynamic")->position().x, Find("UIFreeReward/trsCoinPoint")->position().x);
    EXPECT_EQ(Find("UIFreeReward/imgDynamicProp")->position().y, Find("UIFreeReward/trsCutPoint")->position().y);
    EXPECT_TRUE(Find("UIFreeReward/BG/btnClose")->getComponent<engine::Button>()->interactable);
    // The bar's text runs up to a new balance over several frames, so it gets another half second.
    Tick(0.5);
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "400");
}

TEST_F(FreeRewardTest, OnlyNonOrganicPlayersSeeTheCashHint) {
    for (const bool organic : {true, false}) {
        // The flag alone is enough here, because the bar shows the free coin button to both kinds
        // of player.
        Player().isOrganic = organic;
        Open("UIFreeCoin");
        Watch("UIFreeCoin");
        EXPECT_EQ(Shown("UIFreeReward/BG/txtTip"), !organic) << "organic " << organic;
        Collect();
        Click("UIFreeCoin/btnClose");
    }
}

TEST_F(FreeRewardTest, APopUpLeftOpenPastTheCooldownStillPaysWhatItShows) {
    Player().giftCoinCanReceiveTimes = 1;
    Player().giftCoinReceiveTimes = 4;
    Open("UIFreeCoin");
    Watch("UIFreeCoin");
    // The cooldown ends and a fresh cycle begins while the pop-up waits.
    Clock(301);
    Tick(301, 1);
    // The count is back at 0, so a pop-up that looked its amount up only now would no longer find
    // the fifth step's 400.
    ASSERT_EQ(Player().giftCoinReceiveTimes, 0);
    ASSERT_TRUE(Shown("UIFreeReward"));
    Collect();
    EXPECT_EQ(Player().coin, 400);
    EXPECT_EQ(Player().CutNum, 4);
}
