#include "GameWorld.h"
#include "engine/Graphic.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/UIRewardAnimation.h"

class PropOfferTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        LaunchToStartScreen();
    }
    void Offer(int id) {
        UIManager::Instance()->ShowPropTips(id);
        Tick(0.9);
    }
    std::string IconSprite() const { return Find("UIRewardAnimation/imgRewardIcon")->getComponent<engine::Image>()->sprite; }
    engine::Vec2 IconAt() const { return Find("UIRewardAnimation/imgRewardIcon")->worldPosition(); }
    engine::Vec2 MarkerAt(const char* marker) const {
        return Find(std::string("UIRewardAnimation/") + marker)->worldPosition();
    }
};

TEST_F(PropOfferTest, TheOfferDescribesEachProp) {
    Offer(2);
    EXPECT_EQ(TextAt("UIPropTips/BG/txtTips"), "Tap a number brick to destroy.");
    EXPECT_EQ(TextAt("UIPropTips/BG/btnBuy/txtNum"), "200");
    EXPECT_EQ(Find("UIPropTips/BG/Icon")->getComponent<engine::Image>()->sprite, "Image/RewardIcon/Cut");
    Offer(3);
    EXPECT_EQ(TextAt("UIPropTips/BG/txtTips"), "Rearrange the current number.");
    EXPECT_EQ(Find("UIPropTips/BG/Icon")->getComponent<engine::Image>()->sprite, "Image/RewardIcon/Reset");
    const auto events = sdk->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "CUSTOM OpenPropTips 1"), 1) << "shown once, then filled again";
}

TEST_F(PropOfferTest, BuyingACutWith250CoinsLeaves50AndFliesACut) {
    Player().coin = 250;
    Offer(2);
    EXPECT_FALSE(Find("UIPropTips/BG/btnBuy")->getComponent<engine::Image>()->greyed);
    Click("UIPropTips/BG/btnBuy");
    EXPECT_EQ(Player().coin, 50);
    EXPECT_EQ(Player().CutNum, 4);
    EXPECT_EQ(Player().ResetNum, 3);
    EXPECT_EQ(IconSprite(), "Image/RewardIcon/Cut");
    EXPECT_TRUE(Shown("UIRewardAnimation/imgRewardIcon"));
    Tick(0.4);
    EXPECT_LT(Find("UIRewardAnimation/imgRewardIcon")->scale().x, 1.f);
    Tick(0.5);
    EXPECT_FALSE(Shown("UIRewardAnimation")) << "the overlay hides when the icon arrives";
    EXPECT_EQ(IconAt(), MarkerAt("trsCutPoint"));
    EXPECT_FALSE(Shown("UIPropTips"));
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "50");
}

TEST_F(PropOfferTest, With199AndAHalfCoinsTheOfferSaysInsufficient) {
    Player().coin = 199.5f;
    Offer(2);
    EXPECT_TRUE(Find("UIPropTips/BG/btnBuy")->getComponent<engine::Image>()->greyed) << "the price looks out of reach";
    Click("UIPropTips/BG/btnBuy");
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "insufficient coins");
    EXPECT_EQ(Player().coin, 199.5f);
    EXPECT_EQ(Player().CutNum, 3);
    Tick(1);
    EXPECT_TRUE(Shown("UIPropTips")) << "the offer stays open";
}

TEST_F(PropOfferTest, AVideoForResetGivesOneResetAndNoFlyIn) {
    Offer(3);
    Click("UIPropTips/BG/btnPlay");
    EXPECT_FALSE(Shown("UIPropTips")) << "hidden at once when a video is ready";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().ResetNum, 4);
    EXPECT_EQ(Player().AdViewsReset, 1);
    EXPECT_EQ(Player().CutNum, 3);
    EXPECT_EQ(Player().AdViewsCut, 0);
    Tick(0.1);
    EXPECT_FALSE(UIManager::Instance()->GetUIActive(UIName::UIRewardAnimation));
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM ClickPropTips 1"), events.end());
}

TEST_F(PropOfferTest, WithoutAReadyVideoTheOfferStaysAndStillAsks) {
    sdk->rewardedReady = false;
    Offer(2);
    Click("UIPropTips/BG/btnPlay");
    Tick(0.1);
    EXPECT_TRUE(Shown("UIPropTips"));
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().CutNum, 4);
    EXPECT_EQ(Player().AdViewsCut, 1);
}

TEST_F(PropOfferTest, AnUnknownKindFliesACoinToTheCoinMarker) {
    auto* fly = UIManager::Instance()->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation);
    ASSERT_NE(fly, nullptr);
    const engine::Vec2 start = IconAt();
    fly->SetIconId(7);
    EXPECT_EQ(IconSprite(), "Image/RewardIcon/Coin");
    Tick(0.9);
    EXPECT_EQ(IconAt(), MarkerAt("trsCoinPoint"));
    EXPECT_FALSE(Shown("UIRewardAnimation"));

    UIManager::Instance()->OpenUI(UIName::UIRewardAnimation);
    EXPECT_EQ(IconAt(), start) << "each showing puts the icon back";
    EXPECT_FALSE(Shown("UIRewardAnimation/imgRewardIcon"));
    EXPECT_EQ(Find("UIRewardAnimation/imgRewardIcon")->scale().x, 1.f);
}
