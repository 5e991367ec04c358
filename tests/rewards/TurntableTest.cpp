/*
 * Tests the prize wheel from draw to payment: which sector a draw selects, how the wheel turns,
 * when a video is needed and how prizes queue. A press on start spends a free spin or asks the SDK
 * for a video, whose reward starts the turn; about 3 s later GrantSpinPrize writes the prize into
 * TurntableData and opens a prize panel. That storage holds one prize, so later spins and
 * offerwall notices must wait until the panel has paid it. The wheel has to be opened before a
 * test presses or reads it.
 */
#include <cmath>

#include "GameWorld.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/TurntableData.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/UIMainAllButton.h"
#include "rewards/UITurntable.h"

namespace {

constexpr const char* kWheel = "UIMainAllButton/UITurntable/";

}  // namespace

TEST(TurntableRules, EachDrawFallsInItsSector) {
    // Each sector appears with its first and last draw, so every boundary is checked from both
    // sides: 26 still gives 45, 27 gives 90. Sectors take 12 or 14 of the 100 draws, not equal
    // shares.
    const std::pair<int, int> draws[] = {{1, 0},    {12, 0},   {13, 45},  {26, 45},  {27, 90},  {38, 90},
                                         {39, 135}, {52, 135}, {53, 180}, {64, 180}, {65, 225}, {76, 225},
                                         {77, 270}, {88, 270}, {89, 315}, {100, 315}};
    for (const auto& [r, start] : draws) EXPECT_EQ(UITurntable::SectorStart(r), start) << "r = " << r;
    // Indexed by the draw c: five of the ten draws give 1 prop, three give 2 and two give 3.
    const int props[] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(UITurntable::PropCount(c), props[c]) << "c = " << c;
}

class TurntableTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Seeded before Launch, so draws made during start-up repeat from run to run as well.
        engine::Random::seed(20261229);
        Launch();
        Player().isOrganic = false;
        Player().isFirstLogin = false;
        Tick(5.1);
    }
    void OpenWheel() {
        Click("UIMainAllButton/Bottom/BtnTurntable");
        Tick(0.1);
    }
    void PressStart() { Click(std::string(kWheel) + "BtnStart"); }
    UITurntable* Wheel() const { return UIManager::Instance()->uiTurntable; }
    engine::Node* WheelNode() const { return Find(std::string(kWheel) + "ImgInTheTurntable"); }
    bool ImgPlayShown() const { return Shown(std::string(kWheel) + "BtnStart/ImgPlay"); }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : audio->played()) n += std::filesystem::path(p.clip).stem() == clip;  // with or without its extension
        return n;
    }
    static int SpinTaskProgress() {
        // Summed over the tasks of type 1, so a paid spin that moves two such tasks by one step
        // raises the result by 2.
        int sum = 0;
        for (const TaskInfo& t : DataManager::Instance().allTaskInfo) sum += t.type == 1 ? t.progress : 0;
        return sum;
    }
    static bool PrizePanelShown() {
        return UIManager::Instance()->GetUIActive(UIName::UITurntableGift) ||
               UIManager::Instance()->GetUIActive(UIName::UITurntableProp);
    }
    void HidePrizePanels() {
        // Switches the nodes off directly, which skips the panel buttons and so starts no payment.
        // GetUIIsOpened comes first because the result of find is used without a check of its own.
        for (auto name : {UIName::UITurntableGift, UIName::UITurntableProp})
            if (UIManager::Instance()->GetUIIsOpened(name)) UIManager::Instance()->uis.find(name)->second->node()->setActive(false);
    }
    // The sprite of the sector whose icon lies nearest the pointer, as the player sees the wheel.
    std::string SpriteUnderPointer() const {
        const engine::Vec2 centre = WheelNode()->worldPosition();
        const engine::Vec2 pointer = Find(std::string(kWheel) + "ImgPointer")->worldPosition();
        const float up = std::atan2(pointer.y - centre.y, pointer.x - centre.x);
        std::string nearest;
        float best = 10;
        for (std::size_t k = 0; k < WheelNode()->childCount(); ++k) {
            const engine::Node* icon = WheelNode()->child(k)->find("imgIcon");
            const engine::Vec2 at = icon->worldPosition();
            // std::remainder folds the difference into -pi to pi, so directions on both sides of
            // the wrap count as near: 3.1 and -3.1 differ by 6.2, which becomes about -0.08 and
            // then 0.08.
            const float off = std::fabs(std::remainder(std::atan2(at.y - centre.y, at.x - centre.x) - up, 6.2831853f));
            if (off < best) {
                best = off;
                nearest = icon->getComponent<engine::Image>()->sprite;
            }
        }
        return nearest;
    }
};

TEST_F(TurntableTest, EveryStopAngleShowsUnderThePointerThePrizeItPays) {
    OpenWheel();
    ASSERT_NE(Wheel(), nullptr) << "the wheel registers itself with the panel manager";
    for (int angle = 0; angle < 360; ++angle) {
        // Puts the wheel where a finished spin leaves it, without waiting for one: the full turns
        // plus the stop angle, negated, so 45 after two turns is -765. Comparing the icon under
        // the pointer with the granted type ties the order of the artwork to the payout rule.
        WheelNode()->setRotation(-(UITurntable::kFullTurnsDegrees + static_cast<float>(angle)));
        Wheel()->spinAngle = static_cast<float>(angle);
        Wheel()->GrantSpinPrize();
        EXPECT_EQ(SpriteUnderPointer(), "Image/RewardIcon/" + TurntableData::GetPropType) << "stop angle " << angle;
    }
}

TEST_F(TurntableTest, StopAnglesPayTheirSectorsPrizes) {
    // The angles probe the borders of sectors: 0 and 44 share a prize, 45 moves to the next, and
    // 179 and 180 straddle another border.
    struct Case {
        int angle;
        const char* type;
        float min, max;
        std::string_view panel;
    };
    // Balance 0 sits in the shipped table's first band, whose centre is 3 dollars.
    const Case cases[] = {{0, "Coin", 50, 100, UIName::UITurntableGift},    {44, "Coin", 50, 100, UIName::UITurntableGift},
                          {45, "Reset", 1, 3, UIName::UITurntableProp},     {90, "PayPal", 1.5, 4.5, UIName::UITurntableGift},
                          {179, "Cut", 1, 3, UIName::UITurntableProp},      {180, "Coin", 200, 300, UIName::UITurntableGift},
                          {269, "PayPal", 1.5, 4.5, UIName::UITurntableGift}, {270, "Coin", 300, 400, UIName::UITurntableGift},
                          {359, "PayPal", 1.5, 4.5, UIName::UITurntableGift}};
    OpenWheel();
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            // Without this, a panel left open by the previous draw would satisfy the check that
            // this draw opened one.
            HidePrizePanels();
            Wheel()->spinAngle = static_cast<float>(c.angle);
            Wheel()->GrantSpinPrize();
            ASSERT_EQ(TurntableData::GetPropType, c.type) << "stop angle " << c.angle;
            const float count = TurntableData::GetPropCount;
            EXPECT_TRUE(count >= c.min && count <= c.max) << "stop angle " << c.angle << " paid " << count;
            if (c.type != std::string("PayPal")) {
                EXPECT_EQ(count, std::floor(count)) << "a whole number";
            }
            EXPECT_TRUE(UIManager::Instance()->GetUIActive(c.panel)) << "stop angle " << c.angle;
            EXPECT_FALSE(Wheel()->isOnclickBtnStart);
        }
    }
}

TEST_F(TurntableTest, AFreeSpinTurnsAtOnceWithAnEasedSpinAndStartsTheCooldown) {
    Player().truntableTimes = 1;
    OpenWheel();
    EXPECT_FALSE(ImgPlayShown()) << "the free spin needs no video";
    const int tasks = SpinTaskProgress();
    PressStart();
    EXPECT_EQ(Player().truntableTimes, 0);
    EXPECT_TRUE(ImgPlayShown());
    EXPECT_FALSE(Shown("UIMainAllButton/Bottom/BtnTurntable/ImgTurntableTips"));
    EXPECT_GT(UIManager::Instance()->uiMainAllButton->turntableRemaining, 14400 - 62) << "the cooldown runs";
    EXPECT_EQ(Plays("RotarySound"), 1);
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 0u);

    // The stop angle is drawn at the press, before the wheel moves. With spinAngle 90 the target
    // is -810, and at 1.5 s of the 3 s turn the wheel should read about -607.5.
    const float stop = -(720 + Wheel()->spinAngle);
    Tick(1.5);
    // Quadratic ease-out: three quarters of the way at half time, the full two turns and more.
    EXPECT_NEAR(WheelNode()->rotation(), 0.75f * stop, 3.f);
    PressStart();
    EXPECT_EQ(Plays("RotarySound"), 1) << "pressing during a spin does nothing";
    EXPECT_FALSE(PrizePanelShown());
    const auto lit = [this] {
        std::vector<int> on;
        for (int k = 0; k < 8; ++k)
            if (WheelNode()->find("Sector" + std::to_string(k) + "/imgLit")->activeSelf()) on.push_back(k);
        return on;
    };
    EXPECT_TRUE(lit().empty()) << "no sector lit while the wheel turns";
    Tick(1.55);
    EXPECT_FLOAT_EQ(WheelNode()->rotation(), stop);
    EXPECT_TRUE(PrizePanelShown());
    // Sectors span 45 degrees, and integer division turns the angle into an index: 200 / 45 = 4.
    EXPECT_EQ(lit(), std::vector<int>{static_cast<int>(Wheel()->spinAngle) / 45}) << "the won sector, as its panel opens";
    engine::Node* pointer = Find(std::string(kWheel) + "ImgPointer");
    EXPECT_NE(pointer->rotation(), 0) << "the pointer kicked by the last peg";
    Tick(1);
    EXPECT_FLOAT_EQ(pointer->rotation(), 0) << "and settled";
    EXPECT_EQ(SpriteUnderPointer(), "Image/RewardIcon/" + TurntableData::GetPropType);
    EXPECT_EQ(SpinTaskProgress(), tasks) << "a free spin does not move the spin tasks";
    EXPECT_FALSE(Wheel()->isOnclickBtnStart);
}

TEST_F(TurntableTest, WithoutAFreeSpinTheWheelTurnsOnlyAfterTheVideosReward) {
    Player().truntableTimes = 0;
    OpenWheel();
    EXPECT_TRUE(ImgPlayShown());
    PressStart();
    EXPECT_EQ(Plays("RotarySound"), 1);
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u);
    Tick(1);
    EXPECT_EQ(WheelNode()->rotation(), 0.f) << "no turn before the reward";
    // The first press still waits for its answer, and that wait blocks a second request.
    PressStart();
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u) << "one video at a time";

    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().turntableAdViews, 1);
    EXPECT_EQ(SpinTaskProgress(), 2) << "both spin tasks move";
    const auto events = sdk->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "CUSTOM ClickTurntable 1"), events.end());
    // After 0.5 s of 3 s the ease-out has covered 1 - (5/6)^2, about 31 percent, which is at least
    // 220 degrees; the bound of -100 leaves ample room.
    Tick(0.5);
    EXPECT_LT(WheelNode()->rotation(), -100.f);
    Tick(2.6);
    EXPECT_FLOAT_EQ(WheelNode()->rotation(), -(720 + Wheel()->spinAngle));
    EXPECT_TRUE(PrizePanelShown());
}

TEST_F(TurntableTest, WithoutAReadyVideoTheTipShowsAndALateRewardStillSpins) {
    Player().truntableTimes = 0;
    // With no video ready, a press shows the tip and releases the button but still sends the
    // request, so a reward that arrives later has to start the spin.
    sdk->rewardedReady = false;
    OpenWheel();
    PressStart();
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
    EXPECT_FALSE(Wheel()->isOnclickBtnStart) << "the start button is usable again at once";
    PressStart();
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 2u) << "the video is asked for either way";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    Tick(3.1);
    EXPECT_TRUE(PrizePanelShown());
}

TEST_F(TurntableTest, AVideoThatNeverPaysFreesTheStartButtonWhenTheWheelIsShownAgain) {
    Player().truntableTimes = 0;
    OpenWheel();
    PressStart();
    PressStart();
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u);
    Click(std::string(kWheel) + "BtnClose");
    EXPECT_FALSE(Shown("UIMainAllButton/UITurntable"));
    // The SDK gives no answer here, so showing the wheel anew is what clears the pending press.
    OpenWheel();
    PressStart();
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 2u);
    const auto events = sdk->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "CUSTOM OpenTurntable 1"), 2) << "once per showing";
}

TEST_F(TurntableTest, AClosedWheelStillPaysItsSpinAndTheCooldownBringsTheNextFreeSpin) {
    Player().truntableTimes = 1;
    OpenWheel();
    PressStart();
    Click(std::string(kWheel) + "BtnClose");
    Tick(3.1);
    EXPECT_TRUE(PrizePanelShown()) << "closing the wheel does not stop the spin";
    HidePrizePanels();

    OpenWheel();
    EXPECT_TRUE(ImgPlayShown());
    // The cooldown began at the press, over 3 s ago, so 14400 s more passes its end while the
    // wheel is open and has to update its icon.
    Tick(14400, 1);
    EXPECT_EQ(Player().truntableTimes, 1);
    EXPECT_FALSE(ImgPlayShown()) << "the cooldown's end takes the video icon away";
    PressStart();
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 0u);
    EXPECT_EQ(Player().truntableTimes, 0);
}

// A paid spin that arrives while a prize turns or waits on show turns after that prize is paid:
// TurntableData holds one prize, and a second one written over it would be lost.
TEST_F(TurntableTest, APaidSpinArrivingDuringASpinKeepsBothPrizes) {
    // A turn lasts 3 s: 1.0 lands in the middle of it, 3.5 while the prize panel is open.
    for (const double arrivesAfter : {1.0, 3.5}) {
        const PlayerData before = Player();
        OpenWheel();
        Player().truntableTimes = 1;
        PressStart();
        Tick(arrivesAfter);
        // Dispatching the event starts a paid spin without going through the button or a video.
        EventManager::DispatchEvent(EventName::OnStartTruntable);
        float coins = 0, cash = 0;
        int cuts = 0, resets = 0;
        for (int prize = 0; prize < 2; ++prize) {
            // The first prize is checked 4 s after the press whichever arrival is tested; the
            // second has 4 s from the first payment, enough for its own 3 s turn.
            Tick(prize == 0 ? 4 - arrivesAfter : 4);
            ASSERT_TRUE(PrizePanelShown()) << arrivesAfter << ": prize " << prize;
            const std::string type = TurntableData::GetPropType;
            const float count = TurntableData::GetPropCount;
            // Longer than a full spin, so a second turn that failed to wait would have overwritten
            // the prize by now.
            Tick(4);
            EXPECT_EQ(TurntableData::GetPropType, type) << arrivesAfter << ": the prize on show stays";
            EXPECT_EQ(TurntableData::GetPropCount, count) << arrivesAfter;
            coins += type == "Coin" ? count : 0;
            cash += type == "PayPal" ? count : 0;
            cuts += type == "Cut" ? static_cast<int>(count) : 0;
            resets += type == "Reset" ? static_cast<int>(count) : 0;
            const bool props = type == "Reset" || type == "Cut";
            Click(std::string(props ? "UITurntableProp/" : "UITurntableGift/") + "BG/BtnGet");
            Tick(1);
        }
        EXPECT_FALSE(PrizePanelShown()) << arrivesAfter << ": two spins, two prizes";
        EXPECT_FLOAT_EQ(Player().coin, before.coin + coins) << arrivesAfter;
        EXPECT_NEAR(Player().paypal, before.paypal + cash, 1e-3) << arrivesAfter;
        EXPECT_EQ(Player().CutNum, before.CutNum + cuts) << arrivesAfter;
        EXPECT_EQ(Player().ResetNum, before.ResetNum + resets) << arrivesAfter;
        Click(std::string(kWheel) + "BtnClose");
    }
}

// An offerwall credit whose notice would take over the prize panel waits for the wheel's prize,
// whether it comes while the wheel turns or while the prize is on show: both are paid, once each.
TEST_F(TurntableTest, AnOfferwallNoticeWaitsUntilTheWheelsPrizeIsPaid) {
    ASSERT_TRUE(sdk->answer("init", "onResult", {std::string("ok"), false, std::string("net"), std::string("group")}));
    Tick(0.1);
    for (const double creditAfter : {1.0, 3.5}) {
        PlayerData before = Player();
        OpenWheel();
        Player().truntableTimes = 1;
        PressStart();
        Tick(creditAfter);
        ASSERT_TRUE(sdk->answer("GetOfferwall", "onCredited", {std::int32_t(120)}));
        Tick(4 - creditAfter);
        const std::string type = TurntableData::GetPropType;
        const float count = TurntableData::GetPropCount;
        const bool props = type == "Reset" || type == "Cut";
        const std::string prize = props ? "UITurntableProp/" : "UITurntableGift/";
        ASSERT_TRUE(Shown(prize + "BG")) << creditAfter << ": the wheel's prize is on show";
        // The notice uses the gift panel too, so on a Coin or PayPal prize the tip line is what
        // tells the two apart; a prop prize has a panel of its own.
        if (!props) {
            EXPECT_NE(TextAt("UITurntableGift/BG/txtTip"), "Please claim  you reward offers") << creditAfter;
        }
        Click(prize + "BG/BtnGet");
        Tick(1);
        EXPECT_TRUE(Shown("UITurntableGift/BG")) << creditAfter << ": then the notice";
        EXPECT_EQ(TextAt("UITurntableGift/BG/txtTip"), "Please claim  you reward offers");
        Click("UITurntableGift/BG/BtnGet");
        Tick(1);
        EXPECT_FALSE(Shown("UITurntableGift"));
        const float coins = type == "Coin" ? count : 0, cash = type == "PayPal" ? count : 0;
        // The 120 are credited in the callback and the notice adds nothing, so a 75 coin prize
        // makes the round worth 195.
        EXPECT_FLOAT_EQ(Player().coin, before.coin + 120 + coins) << creditAfter << " " << type << " " << count;
        // Besides a cash prize, the balance is expected to gain 10 if it stood below 150 when the
        // round began: from 0, a prize of 3 ends at 13. The small tolerance absorbs float
        // rounding.
        EXPECT_NEAR(Player().paypal, before.paypal + cash + (before.paypal < 150 ? 10 : 0), 1e-3) << creditAfter;
        EXPECT_EQ(Player().CutNum, before.CutNum + (type == "Cut" ? static_cast<int>(count) : 0));
        EXPECT_EQ(Player().ResetNum, before.ResetNum + (type == "Reset" ? static_cast<int>(count) : 0));
        Click(std::string(kWheel) + "BtnClose");
    }
}
