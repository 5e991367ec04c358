#include "GameWorld.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Button.h"

// A wall clock moved back or forth pays nothing: a date stored under a clock set ahead counts as
// today, and a cooldown started under such a clock lasts its own length from now, never more.
// A real new day still counts.
namespace {

constexpr int kDay = 24 * 3600;

}  // namespace

class ClockChangeTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        LaunchToStartScreen();
    }
    // Presses the sign-in's get button if the panel offers it; the coins it gave.
    float CollectSignIn() {
        if (Shown("UISignIn")) Click("UISignIn/btnClose");
        Click("UIMainAllButton/Bottom/BtnSignIn");
        Tick(0.1);
        const float before = Player().coin;
        if (Find("UISignIn/BtnGet")->getComponent<engine::Button>()->interactable) Click("UISignIn/BtnGet");
        Tick(0.1);
        return Player().coin - before;
    }
};

TEST_F(ClockChangeTest, TheSignInPaysOncePerRealDayWhereverTheClockIsMoved) {
    const struct {
        double move;
        float paid;
    } steps[] = {
        {0, 200},          // today
        {-kDay, 0},        // back a day: the stored date is ahead, it counts as today
        {+kDay, 0},        // back to today
        {+kDay, 250},      // a real new day
        {-2 * kDay, 0},    // two days back
        {+3 * kDay, 300},  // the day after: new again
    };
    for (const auto& step : steps) {
        Clock(step.move);
        EXPECT_EQ(CollectSignIn(), step.paid) << "after a move of " << step.move / kDay << " days";
    }
}

TEST_F(ClockChangeTest, ActiveDaysAndTheDailyTasksCountOnlyRealNewDays) {
    const struct {
        double move;
        int gameDays;
    } launches[] = {{-kDay, 1}, {+kDay, 1}, {-kDay, 1}, {+2 * kDay, 2}, {-kDay, 2}, {+kDay, 2}};
    DataManager::Instance().allTaskInfo.at(0).progress = 1;
    SaveData::SaveTaskData();
    for (const auto& l : launches) {
        Clock(l.move);
        Relaunch();
        Tick(5.1);
        EXPECT_EQ(Player().gameDays, l.gameDays) << "after a move of " << l.move / kDay << " days";
        const int progress = DataManager::Instance().allTaskInfo.at(0).progress;
        EXPECT_EQ(progress, l.gameDays == 1 ? 1 : 0) << "the tasks start again only on a real new day";
    }
}

TEST_F(ClockChangeTest, AFreeRewardCooldownNeverLastsLongerThanItsLengthAfterTheClockMovesBack) {
    for (const bool coin : {true, false}) {
        Player().*(coin ? &PlayerData::giftCoinCanReceiveTimes : &PlayerData::giftPaypalCanReceiveTimes) = 0;
        Player().*(coin ? &PlayerData::lastCoinCdTime : &PlayerData::lastPaypalCdTime) = DateText::Now();
        Clock(-kDay);
        Relaunch();
        Tick(5.1);
        const std::string bar = coin ? "UIMainAllButton/Bottom/BtnFreeCoin/txtFreeCoinCd" : "UIMainAllButton/Bottom/BtnFreeCash/txtFreeCashCd";
        const std::string shown = TextAt(bar);
        EXPECT_TRUE(shown == "5:00" || shown == "4:59" || shown == "4:58") << coin << ": " << shown;
        Clock(10);
        Relaunch();
        Tick(5.1);
        EXPECT_EQ(TextAt(bar), "4:50") << coin << ": the next launch counts on from the moved start";
        Tick(300);
        EXPECT_EQ(Player().*(coin ? &PlayerData::giftCoinCanReceiveTimes : &PlayerData::giftPaypalCanReceiveTimes), 5) << coin;
        Clock(kDay);
    }
}
