/*
 * Runs the ship button's flights and the reward panels around it through simulated frames, with
 * the ad SDK answered by hand. One flag in UIManager ties them together: it goes up at take-off,
 * stays up while the panel opened by a tap is showing, and falls when the ship arrives or that
 * panel closes or pays; a fresh wait follows. Time moves only through Tick, since flights,
 * countdowns and panel animations advance by frames. A reward needs a click on the panel's button
 * and then the SDK's onReward answer.
 */
#include "BonusWorld.h"
#include "data/SaveData.h"
#include "frame/UIName.h"
#include "rewards/UISpaceShip.h"
#include "rewards/UISpaceShipPaypal.h"

class SpaceShipTest : public BonusWorld {
protected:
    UISpaceShip& Ship() const { return *Find("UIMain/BtnSpaceShip")->getComponent<UISpaceShip>(); }
    engine::Vec3 ShipAt() const { return Find("UIMain/BtnSpaceShip")->position(); }
    // Reads the opposite of its name: true while a flight or the panel its tap opened is in
    // progress, false once the ship is free to wait for its next flight.
    bool Busy() const { return UIManager::Instance()->isCanSpaceShipMove; }
    // Frames of 1/60 s until the ship takes off; the seconds waited, or -1 after `limit`.
    double UntilTakeOff(double limit = 40) {
        // The ship is looked at before each tick, so one that is already flying returns 0, and any
        // other wait is counted in whole frames.
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (Ship().IsFlying()) return t;
            Tick(1.0 / 60);
        }
        return -1;
    }
    void OpenPanelForSeconds(double seconds) {
        UIManager::Instance()->OpenUI(UIName::UISpaceShipPaypal);
        Tick(seconds);
    }
};

TEST_F(SpaceShipTest, AnOrganicPlayerNeverSeesTheShipMove) {
    ToBoard(true);
    const engine::Vec3 home = ShipAt();
    Tick(65);
    EXPECT_FALSE(Ship().IsFlying());
    EXPECT_FALSE(Busy());
    EXPECT_EQ(ShipAt(), home);
}

TEST_F(SpaceShipTest, AnUntouchedFlightCrossesToTheMirrorIn25sAndTheNextWaitsAFresh20To30) {
    ToBoard(false);
    const engine::Vec3 home = Ship().homePosition;
    ASSERT_GT(home.x, 0);
    const float first = Ship().flyCountdown;
    // A draw from 20 to 30 has already lost 1.5 s here, so the lowest reading is about 18.5; the
    // bound of 18.4 leaves 0.1 s for frame rounding.
    EXPECT_TRUE(first >= 20 - 1.6f && first <= 30) << first << " left 1.5 s into the board";

    const double waited = UntilTakeOff();
    EXPECT_GE(waited, first - 1.0 / 60);
    EXPECT_LE(waited, first + 2.0 / 60) << "the flight starts one frame after the countdown falls below 0";
    EXPECT_TRUE(Busy());
    EXPECT_EQ(Find("UIMain/BtnSpaceShip")->siblingIndex() + 1, static_cast<int>(Find("UIMain")->childCount()))
        << "the ship flies in front of the board";

    // The path runs from home.x to -home.x in 25 s, so x passes 0 at 12.5 s; the 2 units of slack
    // absorb a frame or so of travel.
    Tick(12.5);
    EXPECT_NEAR(ShipAt().x, 0, 2) << "constant speed: halfway after half the time";
    EXPECT_FLOAT_EQ(ShipAt().y, home.y);
    Tick(12.4);
    EXPECT_TRUE(Ship().IsFlying());
    EXPECT_NEAR(ShipAt().x, -home.x, 10);
    Tick(0.2);
    EXPECT_FALSE(Ship().IsFlying());
    EXPECT_EQ(ShipAt(), home) << "it jumps back home when it arrives";
    EXPECT_FALSE(Busy());
    const float next = Ship().flyCountdown;
    EXPECT_TRUE(next >= 19.8f && next <= 30) << next;
    const double again = UntilTakeOff();
    EXPECT_GE(again, 19.5);
    EXPECT_LE(again, 30.1);
}

TEST_F(SpaceShipTest, ATapMidFlightSendsTheShipHomeUntilThePanelClosesOrPays) {
    ToBoard(false);
    sdk->interstitialReady = false;
    for (const bool pays : {false, true}) {
        SCOPED_TRACE(pays ? "the panel pays" : "the panel is closed");
        ASSERT_GE(UntilTakeOff(), 0);
        Tick(10);
        Click("UIMain/BtnSpaceShip");
        EXPECT_FALSE(Ship().IsFlying());
        EXPECT_EQ(ShipAt(), Ship().homePosition);
        EXPECT_TRUE(Shown("UISpaceShipPaypal/BG"));
        EXPECT_TRUE(Busy()) << "the tap leaves the flag to the panel";

        // A countdown that kept running would end 20 to 30 s after the tap and its flight 25 s
        // later, at 45 to 55 s, so a wrongly started ship would still be in the air here.
        Tick(45);
        EXPECT_FALSE(Ship().IsFlying()) << "no flight while the panel is open";
        EXPECT_EQ(ShipAt(), Ship().homePosition);

        if (pays) {
            Click("UISpaceShipPaypal/BG/BtnFree");
            ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
            Tick(0.1);
        } else {
            Click("UISpaceShipPaypal/BG/BtnClose");
        }
        EXPECT_FALSE(Busy());
        Tick(0.9);
        EXPECT_FALSE(Shown("UISpaceShipPaypal"));
        const double wait = UntilTakeOff();
        EXPECT_GE(wait, 19);
        EXPECT_LE(wait, 30.1);
        // Lets this flight land; otherwise the next round's UntilTakeOff would find the ship in
        // the air and return 0.
        Tick(25.1);
    }
}

TEST_F(SpaceShipTest, TheCloseButtonComesOnly3sIntoEveryShow) {
    ToBoard(false);
    for (int show = 1; show <= 2; ++show) {
        SCOPED_TRACE("show " + std::to_string(show));
        // 2.9 s and then 0.15 s more put one check on each side of the 3 s mark, and the second
        // show proves that the delay starts over.
        OpenPanelForSeconds(2.9);
        EXPECT_TRUE(Shown("UISpaceShipPaypal/BG"));
        EXPECT_FALSE(Shown("UISpaceShipPaypal/BG/BtnClose"));
        Tick(0.15);
        EXPECT_TRUE(Shown("UISpaceShipPaypal/BG/BtnClose"));
        Click("UISpaceShipPaypal/BG/BtnClose");
        Tick(0.9);
        EXPECT_FALSE(Shown("UISpaceShipPaypal"));
    }
}

TEST_F(SpaceShipTest, TheVideoPaysTheShownAmountAndCountsTheView) {
    ToBoard(false);
    OpenPanelForSeconds(0.9);
    const float offered = UIManager::Instance()->GetUIComponent<UISpaceShipPaypal>(UIName::UISpaceShipPaypal)->cashDraw.cashAmount;
    EXPECT_GE(offered, 1.5f) << "a balance of 0 pays around 3";
    EXPECT_LE(offered, 4.5f);
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", offered);
    EXPECT_EQ(TextAt("UISpaceShipPaypal/BG/BgCash/txtCash"), text);
    EXPECT_TRUE(Sent("CUSTOM OpenSpaceShipPaypal 1"));

    Click("UISpaceShipPaypal/BG/BtnFree");
    EXPECT_EQ(Player().paypal, 0);
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_FLOAT_EQ(Player().paypal, offered);
    EXPECT_FLOAT_EQ(SaveData::LoadPlayerData().paypal, offered) << "saved with the reward, before any frame";
    EXPECT_EQ(Player().spaceShipPaypalAdViews, 1);
    EXPECT_EQ(Player().AdViewsPaypal, 1);
    EXPECT_TRUE(Sent("CUSTOM ClickSpaceShipPaypal 1"));
    Tick(0.1);
    EXPECT_EQ(Played("GetPaypalSound"), 1);
    Tick(0.8);
    EXPECT_FALSE(Shown("UISpaceShipPaypal"));
}

TEST_F(SpaceShipTest, TheCashCardAndTheShipPanelEachCloseOnlyOnTheirOwnReward) {
    ToBoard(false);
    OpenPanelForSeconds(0.9);
    UIManager::Instance()->OpenUI(UIName::UICashCard);
    Tick(0.9);

    // Both panels wait for an answer to the same ShowRewardVideoAd call, so a reward must reach
    // only the panel whose button asked for it. The card was opened last and is in front to take
    // this click.
    Click("UICashCard/BG/BtnGet");
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    Tick(1);
    EXPECT_FALSE(Shown("UICashCard"));
    EXPECT_TRUE(Shown("UISpaceShipPaypal/BG"));
    EXPECT_EQ(Player().spaceShipPaypalAdViews, 0);

    UIManager::Instance()->OpenUI(UIName::UICashCard);
    Tick(0.9);
    UIManager::Instance()->OpenUI(UIName::UISpaceShipPaypal);  // in front again, as it was
    Click("UISpaceShipPaypal/BG/BtnFree");
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    Tick(1);
    EXPECT_FALSE(Shown("UISpaceShipPaypal"));
    EXPECT_TRUE(Shown("UICashCard/BG"));
    EXPECT_EQ(Player().paypalCardAdViews, 1);
    EXPECT_EQ(Player().spaceShipPaypalAdViews, 1);
}

TEST_F(SpaceShipTest, OneCloseInThreeMeetsAReadyInterstitial) {
    ToBoard(false);
    const int closes = 60;
    for (int i = 0; i < closes; ++i) {
        OpenPanelForSeconds(3.1);
        Click("UISpaceShipPaypal/BG/BtnClose");
        Tick(0.9);
    }
    const auto shown = sdk->count("ShowInterstitialAd");
    // One in three of 60 closes averages 20 with a standard deviation of about 3.7, so accepting 9
    // to 34 leaves more than three deviations on either side.
    EXPECT_TRUE(shown > 8 && shown < 35) << shown << " of " << closes;
}

TEST_F(SpaceShipTest, TheCoinTwinPays150FreesTheShipWhenItHasClosedAndNeverShowsAnInterstitial) {
    ToBoard(false);
    // Raised by hand because this panel is opened without a flight; otherwise the later check that
    // closing lowers the flag would prove nothing.
    UIManager::Instance()->isCanSpaceShipMove = true;
    UIManager::Instance()->OpenUI(UIName::UISpaceShipCoin);
    Tick(0.9);
    EXPECT_EQ(TextAt("UISpaceShipCoin/BG/BgCoin/txtCoin"), "150");
    EXPECT_TRUE(Shown("UISpaceShipCoin/BG/txtTip"));
    EXPECT_TRUE(Sent("CUSTOM OpenSpaceShipCoin 1"));

    Click("UISpaceShipCoin/BG/BtnFree");
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 150);
    EXPECT_EQ(Player().spaceShipCoinAdViews, 1);
    EXPECT_EQ(Player().AdViewsCoin, 1);
    EXPECT_TRUE(Sent("CUSTOM ClickSpaceShipCoin 1"));
    Tick(0.1);
    EXPECT_EQ(Played("GetCoinSound"), 1);
    EXPECT_TRUE(Busy()) << "the flag waits for the closing animation";
    Tick(0.8);
    EXPECT_FALSE(Shown("UISpaceShipCoin"));
    EXPECT_FALSE(Busy());

    for (int i = 0; i < 30; ++i) {
        UIManager::Instance()->OpenUI(UIName::UISpaceShipCoin);
        Tick(3.1);
        Click("UISpaceShipCoin/BG/BtnClose");
        Tick(0.9);
    }
    // At the cash panel's rate of one in three, 30 closes without an ad would happen about five
    // times in a million runs, so a count of 0 shows that the chance is absent.
    EXPECT_EQ(sdk->count("ShowInterstitialAd"), 0u);
}

// Cash stays closed to an organic player on every path: the resting ship, parked off the canvas's
// right edge, takes no tap (nor does it for anyone, at rest), and no control opens the cash panel.
TEST_F(SpaceShipTest, TheRestingShipTakesNoTapAndTheCashPanelNeverOpensForAnOrganicPlayer) {
    for (const bool organic : {true, false}) {
        if (organic) ToBoard(true);
        else Player().isOrganic = false;
        ASSERT_FALSE(Ship().IsFlying());
        // Tap coordinates start at the top left with y down, node positions at the canvas centre
        // with y up: 1440, 710 is node position 900, 250, past the right edge at 540.
        const auto answer = Run("tap 1440 710");
        EXPECT_TRUE(answer.value("hit", nlohmann::json()).is_null()) << organic << ": " << answer.dump();
        Tick(0.1);
        EXPECT_FALSE(Shown("UISpaceShipPaypal")) << organic;
    }
    Player().isOrganic = true;
    UIManager::Instance()->OpenUI(UIName::UISpaceShipPaypal);
    Ship().StopSpaceShipMove();
    Tick(0.1);
    EXPECT_FALSE(Shown("UISpaceShipPaypal")) << "closed whatever asks";

    Player().isOrganic = false;
    const double waited = UntilTakeOff();
    ASSERT_GE(waited, 0);
    Tick(5);  // well onto the canvas
    const engine::Vec3 at = ShipAt();
    // Converts the node position back to tap coordinates: a ship at x = 100, y = 250 is tapped at
    // 640, 710.
    const auto answer = Run("tap " + std::to_string(540 + at.x) + " " + std::to_string(960 - at.y));
    Tick(0.1);
    EXPECT_TRUE(Shown("UISpaceShipPaypal")) << "the flying ship still answers: " << answer.dump();
}
