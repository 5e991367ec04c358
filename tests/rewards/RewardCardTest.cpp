#include "BonusWorld.h"
#include "engine/Graphic.h"
#include "frame/UIName.h"
#include "rewards/UICashCard.h"

class RewardCardTest : public BonusWorld {
protected:
    void RaiseTurnFlags() {
        Board().isLevelUp = Board().isPassGame = Board().isSpecialItemCard = true;
    }
    bool TurnFlagsClear() { return !Board().isLevelUp && !Board().isPassGame && !Board().isSpecialItemCard; }
    std::string FlyingSprite() const {
        return Find("UIRewardAnimation/imgRewardIcon")->getComponent<engine::Image>()->sprite;
    }
};

TEST_F(RewardCardTest, AReachedTargetOpensTheCoinCardWhoseVideoPays300) {
    ToBoard(false);
    SetPairAtTopLeft(32);
    Merge();
    ASSERT_TRUE(Shown("UICoinCard/BG"));
    EXPECT_EQ(TextAt("UICoinCard/BG/txtTitle"), "REACH THE 64");
    EXPECT_EQ(TextAt("UICoinCard/BG/BgCoin/txtCoin"), "300");
    EXPECT_TRUE(Shown("UICoinCard/BG/txtTip")) << "the tip line is for players who are not organic";
    EXPECT_TRUE(Sent("CUSTOM OpenCoinBonus 1"));
    EXPECT_FALSE(Shown("UICashCard")) << "no special card took part";

    RaiseTurnFlags();
    Click("UICoinCard/BG/BtnGet");
    EXPECT_TRUE(TurnFlagsClear()) << "cleared at the press, before any video";
    EXPECT_EQ(Player().coin, 0) << "the amount is a promise until the video pays";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 300);
    EXPECT_EQ(Player().coinCardAdViews, 1);
    EXPECT_EQ(Player().AdViewsCoin, 1);
    EXPECT_TRUE(Sent("CUSTOM ClickCoinBonus 1"));
    EXPECT_TRUE(Shown("UICoinCard")) << "the card reacts on the main thread";

    Tick(0.1);
    EXPECT_TRUE(Shown("UIRewardAnimation/imgRewardIcon"));
    EXPECT_EQ(FlyingSprite(), "Image/RewardIcon/Coin");
    EXPECT_EQ(Played("GetCoinSound"), 1);
    Tick(0.8);
    EXPECT_FALSE(Shown("UICoinCard"));
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "300");
}

TEST_F(RewardCardTest, TheNoRewardButtonsPayNothingAndShowAnInterstitialOnlyWhenOneIsReady) {
    ToBoard(false);
    const struct {
        const char* panel;
        const char* button;
        const char* closedEvent;
    } cards[] = {{"UICoinCard", "BG/BtnCollect", "CUSTOM ClickCoinInterstitial 1"},
                 {"UICashCard", "BG/BtnClose", "CUSTOM ClickCashInterstitial 1"}};
    for (const auto& card : cards) {
        for (const bool ready : {true, false}) {
            SCOPED_TRACE(std::string(card.panel) + (ready ? " with" : " without") + " an interstitial");
            sdk->interstitialReady = ready;
            const auto interstitials = sdk->count("ShowInterstitialAd");
            Manager().OpenUI(card.panel);
            Tick(0.9);
            RaiseTurnFlags();
            Click(std::string(card.panel) + "/" + card.button);
            EXPECT_TRUE(TurnFlagsClear());
            EXPECT_EQ(sdk->count("ShowInterstitialAd"), interstitials + (ready ? 1 : 0));
            if (ready) {
                ASSERT_TRUE(sdk->answer("ShowInterstitialAd", "onClosed"));
                EXPECT_TRUE(Sent(card.closedEvent));
            } else {
                Tick(0.1);
                EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
            }
            Tick(0.9);
            EXPECT_FALSE(Shown(card.panel));
            EXPECT_EQ(Player().coin, 0);
            EXPECT_EQ(Player().paypal, 0);
            EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 0u);
        }
    }
}

TEST_F(RewardCardTest, TheCashCardPaysTheAmountItShowsDrawnForTheBalance) {
    ToBoard(false);
    Player().paypal = 60;  // the Cash table's band 50 to 100 pays around 1.5
    sdk->rewardedReady = false;
    Manager().OpenUI(UIName::UICashCard);
    Tick(0.9);
    auto* card = Manager().GetUIComponent<UICashCard>(UIName::UICashCard);
    const float offered = card->cashDraw.cashAmount;
    EXPECT_GE(offered, 0.75f);
    EXPECT_LE(offered, 2.25f);
    EXPECT_EQ(TextAt("UICashCard/BG/BgCash/txtCash"), UICashCard::AmountText(offered));
    EXPECT_TRUE(Sent("CUSTOM OpenCashBonus 1"));

    Click("UICashCard/BG/BtnGet");
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u) << "asked for all the same";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_FLOAT_EQ(Player().paypal, 60 + offered);
    EXPECT_EQ(Player().paypalCardAdViews, 1);
    EXPECT_EQ(Player().AdViewsPaypal, 1);
    EXPECT_TRUE(Sent("CUSTOM ClickCashBonus 1"));
    Tick(0.1);
    EXPECT_EQ(FlyingSprite(), "Image/RewardIcon/Paypal");
    EXPECT_EQ(Played("GetPaypalSound"), 1);
    Tick(0.8);
    EXPECT_FALSE(Shown("UICashCard"));
}

TEST_F(RewardCardTest, TheCashAmountShowsThreeDecimalsOnlyAbove180) {
    const struct {
        float amount;
        const char* text;
    } cases[] = {{180.5f, "$180.500"}, {180.0f, "$180.00"}, {0.37f, "$0.37"}, {1234.5f, "$1,234.500"}, {0, "$0.00"}};
    for (const auto& c : cases) EXPECT_EQ(UICashCard::AmountText(c.amount), c.text) << c.amount;
}

TEST_F(RewardCardTest, AMergeWithASpecialCardOffersCashOnlyToAPlayerWhoIsNotOrganic) {
    for (const bool organic : {true, false}) {
        SCOPED_TRACE(organic ? "organic" : "not organic");
        if (app) Relaunch();
        ToBoard(organic);
        SetPairAtTopLeft(2);
        Board().isSpecialItemCard = true;
        Merge();
        EXPECT_EQ(Shown("UICashCard"), !organic);
        EXPECT_EQ(Manager().GetUIIsOpened(UIName::UICashCard), !organic);
        if (!organic) {
            EXPECT_EQ(TextAt("UICashCard/BG/txtTitle"), "CONGRATULATION");
        }
    }
}

TEST_F(RewardCardTest, TheCoinCardsTipLineIsForPlayersWhoAreNotOrganic) {
    ToBoard(true);
    Manager().OpenUI(UIName::UICoinCard);
    Tick(0.1);
    EXPECT_TRUE(Shown("UICoinCard/BG"));
    EXPECT_FALSE(Shown("UICoinCard/BG/txtTip"));
}
