#include "GameWorld.h"
#include "data/SaveData.h"
#include "engine/Slider.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"

class OffersTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        LaunchToStartScreen();
        Player().isFirstLogin = false;  // keeps the attribution notice away
    }
    void Open() {
        Click("UIMainAllButton/Bottom/BtnOffers");
        Tick(0.1);
    }
    bool Sent(const std::string& event) const {
        const auto events = sdk->events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    float Bar() const { return Find("UIOffers/trsLoading/Progress")->getComponent<engine::Slider>()->value(); }
    std::string Tip() const { return Shown("UITips") ? TextAt("UITips/tipBg/txtTips") : ""; }
};

TEST_F(OffersTest, AnOfferwallsCreditAddsItsCoinsAndTenCashBelow150) {
    const struct {
        bool organic;
        float paypal;
        int credit;
        float coinAfter, paypalAfter;
    } cases[] = {
        {false, 0, 0, 0, 10},       // nothing credited still pays the cash and marks the offers done
        {false, 149.5f, 80, 80, 159.5f},
        {false, 150, 200, 200, 150},  // at 150 the coins only
        {true, 0, 300, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.credit) + " coins at $" + std::to_string(c.paypal) + (c.organic ? ", organic" : ""));
        Player().isOrganic = c.organic;
        Player().coin = 0;
        Player().paypal = c.paypal;
        Player().isFinishOffers = false;
        EventManager::DispatchEvent(EventName::IsOrganic);
        Open();
        EXPECT_EQ(Shown("UIOffers/BG/PaypalBg"), !c.organic);
        EXPECT_EQ(Shown("UIOffers/BG/CoinBg/btnCashOutCoin"), !c.organic);
        EXPECT_EQ(Shown("UIOffers/txtOffersTips"), !c.organic && c.paypal < 150);

        Click("UIOffers/BGIronSource/btnIronSource");
        EXPECT_TRUE(Shown("UIOffers/trsLoading"));
        EXPECT_TRUE(Sent("CUSTOM ClickIronSource 1"));
        const auto asked = sdk->count("GetOfferwall");
        ASSERT_TRUE(sdk->answer("ShowOfferwall", "onClosed"));
        EXPECT_TRUE(Sent("CUSTOM IntoIronSource 1"));
        EXPECT_EQ(sdk->count("GetOfferwall"), asked + 1);
        Tick(0.1);
        EXPECT_FALSE(Shown("UIOffers/trsLoading"));

        ASSERT_TRUE(sdk->answer("GetOfferwall", "onCredited", {std::int32_t(c.credit)}));
        EXPECT_EQ(Player().coin, c.coinAfter);
        EXPECT_FLOAT_EQ(Player().paypal, c.paypalAfter);
        EXPECT_TRUE(Player().isFinishOffers);
        EXPECT_EQ(SaveData::LoadPlayerData().coin, c.coinAfter) << "saved at once: a kill before the next frame keeps it";
        Tick(0.5);
        EXPECT_EQ(Tip(), c.credit > 0 ? "+" + std::to_string(c.credit) + " coins from offers" : std::string())
            << "a credit is told";
        EXPECT_EQ(TextAt("UIOffers/BG/CoinBg/txtCoin"), std::to_string(static_cast<int>(c.coinAfter)));
        EXPECT_EQ(Shown("UIOffers/txtOffersTips"), !c.organic && c.paypalAfter < 150);
        Tick(5);
        EXPECT_NE(Tip(), "Connection timed out!") << "the close stopped the bar";
        Click("UIOffers/BG/btnClose");
        EXPECT_FALSE(Shown("UIOffers"));
    }
}

TEST_F(OffersTest, ABalanceOf150ReadsWithThreeDecimalsHereAndTwoOnTheMainScreen) {
    Player().isOrganic = false;
    Player().paypal = 150;
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    Open();
    Tick(0.5);
    EXPECT_EQ(TextAt("UIOffers/BG/PaypalBg/txtPaypal"), "$150.000");
    EXPECT_EQ(TextAt("UIMainAllButton/Top/PaypalBg/txtPaypal"), "$150.00");
}

TEST_F(OffersTest, TheLoadingBarGivesUpAfter5sEvenWithThePanelClosedButALateCloseStillAsksForCredits) {
    Player().isOrganic = false;
    const char* hide[] = {"UIOffers/trsLoading/btnCloseLoading", "UIOffers/BG/btnClose", nullptr};
    for (const char* dismiss : hide) {
        SCOPED_TRACE(dismiss ? dismiss : "nothing pressed");
        Open();
        Click("UIOffers/BGTapJoy/btnTapJoy");
        EXPECT_TRUE(Sent("CUSTOM ClickTagjoy 1"));
        Tick(2.5);
        EXPECT_NEAR(Bar(), 0.5f, 0.02f);
        if (dismiss) {
            Click(dismiss);
            EXPECT_FALSE(Shown("UIOffers/trsLoading"));
        }
        Tick(2.4);
        EXPECT_NE(Tip(), "Connection timed out!");
        Tick(0.2);
        EXPECT_EQ(Tip(), "Connection timed out!");
        EXPECT_FALSE(Shown("UIOffers/trsLoading"));

        const auto asked = sdk->count("GetOfferwall");
        ASSERT_TRUE(sdk->answer("ShowOfferwall", "onClosed"));
        EXPECT_TRUE(Sent("CUSTOM IntoTagjoy 1"));
        EXPECT_EQ(sdk->count("GetOfferwall"), asked + 1);
        Tick(3);
        if (Shown("UIOffers")) Click("UIOffers/BG/btnClose");
    }
}

TEST_F(OffersTest, AnotherOfferwallButtonRestartsTheBar) {
    Player().isOrganic = false;
    Open();
    Click("UIOffers/BGTapJoy/btnTapJoy");
    Tick(4);
    Click("UIOffers/BGIronSource/btnIronSource");
    EXPECT_LT(Bar(), 0.05f);
    Tick(4);
    EXPECT_NE(Tip(), "Connection timed out!") << "the first run was stopped";
    EXPECT_TRUE(Shown("UIOffers/trsLoading"));
    Tick(1.1);
    EXPECT_EQ(Tip(), "Connection timed out!");
}
