#include "GameWorld.h"
#include "data/DateText.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "rewards/UISignIn.h"

namespace {

constexpr int kDay = 24 * 3600;

}  // namespace

class SignInTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        LaunchToStartScreen();
    }
    void Open() {
        if (Shown("UISignIn")) Click("UISignIn/btnClose");
        Click("UIMainAllButton/Bottom/BtnSignIn");
        Tick(0.1);
    }
    std::string Day(int i, const char* child) const { return "UISignIn/ItemGrid/Day" + std::to_string(i) + "/" + child; }
    bool Marked(int day) const { return Shown(Day(day, "imgReceived")); }
    std::vector<int> Marks() const {
        std::vector<int> days;
        for (int d = 1; d <= 7; ++d)
            if (Marked(d)) days.push_back(d);
        return days;
    }
    bool Pressable(const char* button) const {
        const auto* b = Find(std::string("UISignIn/") + button)->getComponent<engine::Button>();
        return b->interactable;
    }
    // Collects with the get button; returns the coins it gave.
    float Get() {
        const float before = Player().coin;
        Click("UISignIn/BtnGet");
        Tick(0.1);
        return Player().coin - before;
    }
};

TEST_F(SignInTest, TheFirstOpenShowsTheLadderAndDayOneCollects) {
    Open();
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(TextAt(Day(d, "txtDays")), "Day " + std::to_string(d));
        EXPECT_EQ(TextAt(Day(d, "txtCoin")), "x" + std::to_string(UISignIn::kDayRewards[d - 1]));
    }
    EXPECT_TRUE(Marks().empty());
    EXPECT_TRUE(Pressable("BtnGet") && Pressable("BtnDouble"));
    EXPECT_TRUE(Shown("UIMainAllButton/Bottom/BtnSignIn/ImgSignInTips"));
    const auto look = [&](int d) { return Find("UISignIn/ItemGrid/Day" + std::to_string(d))->getComponent<engine::Image>()->sprite; };
    EXPECT_EQ(look(1), "Image/Panel/day_today") << "today's day stands out";
    EXPECT_EQ(look(2), "Image/Panel/day");

    EXPECT_EQ(Get(), 200);
    Open();
    EXPECT_EQ(look(1), "Image/Panel/day") << "collected: no day is open today";
    EXPECT_EQ(Marks(), std::vector<int>{1});
    EXPECT_FALSE(Pressable("BtnGet") || Pressable("BtnDouble"));
    EXPECT_EQ(Player().reciveSignDays, 1);
    EXPECT_EQ(Player().lastReciveSignDate, DateText::Now());
    EXPECT_FALSE(Shown("UIMainAllButton/Bottom/BtnSignIn/ImgSignInTips")) << "nothing left to collect";
    EXPECT_TRUE(Shown("UIRewardAnimation/imgRewardIcon")) << "the coin flies to the balance";
    Tick(0.5);
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "200");
}

TEST_F(SignInTest, AWeekWithSkippedDaysAndAMidnightKeepsTheCycle) {
    const struct {
        int daysLater;
        int expectedDay;  // 1..7, the item that becomes current
    } week[] = {{0, 1}, {1, 2}, {3, 3}, {1, 4}, {7, 5}, {1, 6}, {2, 7}, {1, 1}};
    float total = 0;
    for (const auto& step : week) {
        Clock(step.daysLater * kDay);
        Open();
        ASSERT_TRUE(Pressable("BtnGet")) << "day " << step.expectedDay;
        std::vector<int> before;
        for (int d = 1; d < step.expectedDay; ++d) before.push_back(d);
        if (step.expectedDay == 1 && total > 0) before = {7};  // the last day's mark stays while the panel lives
        EXPECT_EQ(Marks(), before) << "day " << step.expectedDay;
        // Today's look, drawn at the width of the day it marks (the last day is a wide one).
        EXPECT_EQ(Find("UISignIn/ItemGrid/Day" + std::to_string(step.expectedDay))->getComponent<engine::Image>()->sprite,
                  step.expectedDay == 7 ? UISignIn::kLastTodaySprite : UISignIn::kTodaySprite);
        EXPECT_EQ(TextAt("UISignIn/txtProgress"), std::to_string(step.expectedDay - 1) + " of 7 days");
        const float got = Get();
        EXPECT_EQ(got, UISignIn::kDayRewards[step.expectedDay - 1]) << "day " << step.expectedDay;
        EXPECT_EQ(TextAt("UISignIn/txtProgress"), std::to_string(step.expectedDay) + " of 7 days") << "at once";
        EXPECT_TRUE(Marked(step.expectedDay));
        total += got;
        Open();
        EXPECT_FALSE(Pressable("BtnGet")) << "collected for the rest of the day";
        EXPECT_EQ(TextAt("UISignIn/txtProgress"), std::to_string(step.expectedDay) + " of 7 days");
    }
    EXPECT_EQ(total, 200 + 250 + 300 + 350 + 400 + 450 + 700 + 200);
    EXPECT_EQ(Player().reciveSignDays, 8);
}

TEST_F(SignInTest, ACollectionAt2359IsOpenAgainAt0001) {
    engine::WallClock::freeze(engine::WallClock::fromLocal({2026, 3, 15, 23, 59, 0}));
    Open();
    EXPECT_EQ(Get(), 200);
    Open();
    EXPECT_FALSE(Pressable("BtnGet"));
    Clock(120);
    Open();
    EXPECT_TRUE(Pressable("BtnGet") && Pressable("BtnDouble"));
    EXPECT_EQ(Get(), 250);
}

TEST_F(SignInTest, TheDoubledCollectionArrivesOnTheSdkThread) {
    Open();
    Click("UISignIn/BtnDouble");
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u);
    EXPECT_EQ(Player().coin, 0) << "nothing before the reward";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 400);
    EXPECT_EQ(Player().AdViewsSignInCoin, 1);
    EXPECT_EQ(Player().reciveSignDays, 1);
    EXPECT_FALSE(Marked(1)) << "the panel changes only on the main thread";
    Tick(0.1);
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Pressable("BtnGet") || Pressable("BtnDouble"));
    EXPECT_FALSE(Shown("UIMainAllButton/Bottom/BtnSignIn/ImgSignInTips"));
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM ClickUISignInbtnMultiplesReward 1"), events.end());

    // A second reward the same day gives nothing more.
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 400);
    EXPECT_EQ(Player().reciveSignDays, 1);
}

TEST_F(SignInTest, WithoutAReadyVideoTheDoubleButtonSaysSoAndStillAsks) {
    sdk->rewardedReady = false;
    Open();
    Click("UISignIn/BtnDouble");
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u);
    EXPECT_EQ(Player().coin, 0);
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 400) << "a reward the SDK still reports is granted";
}

TEST_F(SignInTest, OnlyNonOrganicPlayersMeetAnInterstitialOnClose) {
    for (const bool organic : {true, false}) {
        Player().isOrganic = organic;
        const auto before = sdk->count("ShowInterstitialAd");
        for (int i = 0; i < 40; ++i) {
            Open();
            Click("UISignIn/btnClose");
            EXPECT_FALSE(Shown("UISignIn"));
        }
        const auto shown = sdk->count("ShowInterstitialAd") - before;
        if (organic)
            EXPECT_EQ(shown, 0u);
        else
            EXPECT_TRUE(shown > 5 && shown < 35) << shown << " of 40 closes, at even odds";
    }
}
