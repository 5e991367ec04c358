/*
 * Checks how the two wheel prize panels show a prize, fly its icon and credit it, and how the gift
 * panel doubles as the notice for offerwall coins. A prize travels through the static
 * TurntableData: Win writes its type and count and opens the panel, and a click on either button
 * starts the flight whose arrival changes the player's balance. Offerwall coins take another path:
 * the SDK's callback credits them at once, and the panel then only reports them.
 */
#include "GameWorld.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "frame/TurntableData.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"

class TurntablePrizeTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Launch();
        // Set between Launch and the tick, so the 5.1 s of start-up already run with these values.
        Player().isOrganic = false;
        Player().isFirstLogin = false;
        Tick(5.1);
    }
    void Win(const char* type, float count, std::string_view panel) {
        // Both fields must be written before the panel opens, because it takes the prize it shows
        // from them; the 0.9 s let the opening animation finish.
        TurntableData::GetPropType = type;
        TurntableData::GetPropCount = count;
        UIManager::Instance()->OpenUI(panel);
        Tick(0.9);
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : audio->played()) n += std::filesystem::path(p.clip).stem() == clip;  // with or without its extension
        return n;
    }
    std::string Sprite(const std::string& path) const { return Find(path)->getComponent<engine::Image>()->sprite; }
    bool Pressable(const std::string& path) const { return Find(path)->getComponent<engine::Button>()->interactable; }
};

TEST_F(TurntablePrizeTest, ClosingACoinPrizeStillFliesItAndPaysItOnce) {
    // Starting from 10 tells the outcomes apart: 85 is one payment, 160 would be two and 75 an
    // overwritten balance.
    Player().coin = 10;
    Win("Coin", 75, UIName::UITurntableGift);
    EXPECT_EQ(TextAt("UITurntableGift/BG/BgCoin/txtCoin"), "75");
    EXPECT_EQ(Sprite("UITurntableGift/BG/ImgIcon"), "Image/RewardIcon/Coin");
    EXPECT_EQ(Sprite("UITurntableGift/BG/BgCoin/imgCoin"), "Image/ItemCard/CoinIcon");
    EXPECT_TRUE(Shown("UITurntableGift/BG/txtTip"));
    EXPECT_EQ(TextAt("UITurntableGift/BG/txtTip"), "Tips:24000 coin≈$1");

    // The close button leads to the same payment as BtnGet, so a player cannot lose a prize by
    // dismissing the panel.
    Click("UITurntableGift/BG/BtnClose");
    EXPECT_TRUE(Shown("UITurntableGift/ImgDynamic"));
    EXPECT_FALSE(Pressable("UITurntableGift/BG/BtnGet")) << "no second credit while the icon flies";
    // The flight ends somewhere between 0.4 s and 0.9 s after the click, so the balance is read
    // once on each side of its end.
    Tick(0.4);
    EXPECT_EQ(Player().coin, 10) << "credited when the icon arrives";
    Tick(0.5);
    EXPECT_EQ(Player().coin, 85);
    EXPECT_EQ(Plays("GetCoinSound"), 1);
    EXPECT_FALSE(Shown("UITurntableGift"));
    EXPECT_EQ(Find("UITurntableGift/ImgDynamic")->position(), Find("UITurntableGift/CoinPoint")->position());
    Tick(0.5);
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "85") << "the bar hears of the change";

    Win("Coin", 60, UIName::UITurntableGift);
    EXPECT_TRUE(Pressable("UITurntableGift/BG/BtnGet"));
    EXPECT_EQ(Find("UITurntableGift/ImgDynamic")->position(), (engine::Vec3{0, 0, 0})) << "each show puts the icon back";
    EXPECT_EQ(Find("UITurntableGift/ImgDynamic")->scale().x, 1.f);
}

TEST_F(TurntablePrizeTest, ACashPrizePaysTheBalanceWithTheCoinSound) {
    Player().paypal = 1;
    Win("PayPal", 0.37f, UIName::UITurntableGift);
    EXPECT_EQ(TextAt("UITurntableGift/BG/BgCoin/txtCoin"), "0.37");
    EXPECT_EQ(Sprite("UITurntableGift/ImgDynamic"), "Image/RewardIcon/PayPal");
    EXPECT_EQ(Sprite("UITurntableGift/BG/BgCoin/imgCoin"), "Image/ItemCard/PaypalIcon");
    Click("UITurntableGift/BG/BtnGet");
    Tick(0.9);
    EXPECT_FLOAT_EQ(Player().paypal, 1.37f);
    EXPECT_EQ(Player().coin, 0);
    EXPECT_EQ(Plays("GetCoinSound"), 1);
    EXPECT_EQ(Plays("GetPaypalSound"), 0);
    EXPECT_EQ(Find("UITurntableGift/ImgDynamic")->position(), Find("UITurntableGift/PayPalPoint")->position());
}

TEST_F(TurntablePrizeTest, ThreeCutsReadX3AndFlyToTheCutMarker) {
    const int cuts = Player().CutNum, resets = Player().ResetNum;
    Win("Cut", 3, UIName::UITurntableProp);
    EXPECT_EQ(TextAt("UITurntableProp/BG/BgCount/txtCount"), "X3");
    EXPECT_EQ(Sprite("UITurntableProp/BG/ImgIcon"), "Image/RewardIcon/Cut");
    Click("UITurntableProp/BG/BtnGet");
    Tick(0.9);
    EXPECT_EQ(Player().CutNum, cuts + 3);
    EXPECT_EQ(Player().ResetNum, resets);
    EXPECT_EQ(Plays("GetCoinSound"), 0) << "props arrive without the coin sound";
    EXPECT_EQ(Find("UITurntableProp/ImgDynamic")->position(), Find("UITurntableProp/CutPoint")->position());

    // A second prize type and the other button, on a panel that has just been used: the label, the
    // credited count and the target marker must all follow the new prize.
    Win("Reset", 2, UIName::UITurntableProp);
    EXPECT_EQ(TextAt("UITurntableProp/BG/BgCount/txtCount"), "X2");
    Click("UITurntableProp/BG/BtnClose");
    Tick(0.9);
    EXPECT_EQ(Player().ResetNum, resets + 2);
    EXPECT_EQ(Find("UITurntableProp/ImgDynamic")->position(), Find("UITurntableProp/ResetPoint")->position());
}

TEST_F(TurntablePrizeTest, TheOfferwallNoticeShowsTheRunningTotalAndCreditsNothingMore) {
    Player().isOrganic = true;
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), true, std::string("net"), std::string("group")}));
    ASSERT_TRUE(sdk->answer("GetOfferwall", "onCredited", {std::int32_t(120)}));
    EXPECT_EQ(Player().coin, 120);
    Tick(0.9);
    ASSERT_TRUE(UIManager::Instance()->GetUIActive(UIName::UITurntableGift));
    EXPECT_EQ(TextAt("UITurntableGift/BG/BgCoin/txtCoin"), "120");
    EXPECT_TRUE(Shown("UITurntableGift/BG/txtTip")) << "an organic player sees the notice's tip line";
    EXPECT_EQ(TextAt("UITurntableGift/BG/txtTip"), "Please claim  you reward offers");
    Click("UITurntableGift/BG/BtnGet");
    Tick(0.9);
    EXPECT_FALSE(Shown("UITurntableGift"));
    EXPECT_EQ(Player().coin, 120) << "the offerwall's coins were credited when it reported them";
    EXPECT_EQ(Plays("GetCoinSound"), 0);

    // The label adds up what the offerwall has reported, 120 + 30 = 150, while the balance grows
    // by the new 30 alone.
    ASSERT_TRUE(sdk->answer("GetOfferwall", "onCredited", {std::int32_t(30)}));
    Tick(0.9);
    EXPECT_EQ(TextAt("UITurntableGift/BG/BgCoin/txtCoin"), "150");
    Click("UITurntableGift/BG/BtnClose");
    Tick(0.9);
    EXPECT_EQ(Player().coin, 150);

    // The same panel now holds a wheel prize; if it still behaved as a notice, the balance would
    // stay at 150 instead of reaching 225.
    Win("Coin", 75, UIName::UITurntableGift);
    EXPECT_FALSE(Shown("UITurntableGift/BG/txtTip")) << "but no tip line on a wheel prize";
    Click("UITurntableGift/BG/BtnGet");
    Tick(0.9);
    EXPECT_EQ(Player().coin, 225) << "a wheel prize after a notice pays again";
}

TEST_F(TurntablePrizeTest, AnOfferwallCreditDuringAPrizeFlightPaysEachRewardOnce) {
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
    Tick(0.1);
    Player().coin = 10;
    Win("Coin", 75, UIName::UITurntableGift);
    Click("UITurntableGift/BG/BtnGet");
    Tick(0.3);  // the icon is on its way
    ASSERT_TRUE(sdk->answer("GetOfferwall", "onCredited", {std::int32_t(120)}));
    // The offerwall's 120 arrive in the callback, 10 + 120 = 130, with the wheel's 75 still in
    // flight. Losing that flight would leave the final balance at 130, and paying it twice would
    // give 280.
    EXPECT_EQ(Player().coin, 130);
    Tick(1.5);
    EXPECT_EQ(Player().coin, 205) << "the wheel's 75 once and the offerwall's 120 once";
}
