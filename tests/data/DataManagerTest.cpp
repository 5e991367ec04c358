/*
 * Checks the built-in tables, how task and online progress is counted and saved, and the day
 * comparison behind the sign-in badge. Progress changes go through DataManager, and the tests then
 * read its lists, the saved files or the log lines that a save leaves.
 */
#include "SaveDataFixture.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/WallClock.h"

namespace {

// Builds the date text from the clock without DateText, so the badge test does not rest on the
// code it checks. The padded fields give 19 characters, such as 2026-03-05-09:07:03, which fit the
// buffer.
std::string todayText() {
    auto t = engine::WallClock::toLocal(engine::WallClock::now());
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d-%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return s;
}

}  // namespace

TEST_F(SaveDataTest, BuiltInTables) {
    auto& dm = DataManager::Instance();
    dm.GetAllTask();
    ASSERT_EQ(dm.allTaskInfo.size(), 8u);
    EXPECT_EQ(dm.allTaskInfo[6].missionDetails, "Get online rewards +2");
    EXPECT_EQ(dm.allTaskInfo[6].target, 1);
    EXPECT_EQ(dm.allTaskInfo[7].coinNum, 150);
    EXPECT_EQ(dm.allTaskInfo[7].type, 3);
    dm.GetAllOnlineReward();
    ASSERT_EQ(dm.allOnlineRewardInfo.size(), 4u);
    EXPECT_EQ(dm.allOnlineRewardInfo[3].missionDetails, "x100");
    EXPECT_EQ(logCount("GetAllOnlineReward"), 1);
    dm.GetAllChest();
    EXPECT_EQ(dm.GetPropById(3).propName, "Reset");
    EXPECT_EQ(dm.GetPropById(2).spendNum, 200);
    // An unknown id gives an empty entry with id 0, not an error, so the id tells a caller whether
    // something was found.
    PropInfo none = dm.GetPropById(5);
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.propName.empty());
}

TEST_F(SaveDataTest, TaskProgressStopsAtTheTargetAndSavesOncePerTaskOfTheType) {
    auto& dm = DataManager::Instance();
    dm.GetAllTask();
    // Two tasks share type 1, with targets 3 and 10. Three spins complete the first and leave the
    // second at 3 of 10.
    for (int spin = 1; spin <= 3; ++spin) dm.TaskProgressChange(1);
    EXPECT_EQ(dm.allTaskInfo[2].state, 1);  // "start the spin +3" after the third spin
    EXPECT_EQ(dm.allTaskInfo[3].state, 0);
    dm.allTaskInfo[2].state = 2;
    for (int spin = 4; spin <= 10; ++spin) dm.TaskProgressChange(1);
    EXPECT_EQ(dm.allTaskInfo[2].progress, 3);
    EXPECT_EQ(dm.allTaskInfo[2].state, 2);  // collected stays collected
    EXPECT_EQ(dm.allTaskInfo[3].progress, 10);
    EXPECT_EQ(dm.allTaskInfo[3].state, 1);
    EXPECT_TRUE(dm.GetTaskCanReceive());
    // Each spin saves once per task of the type, 2 x 10 = 20, even for the task that stopped at 3.
    EXPECT_EQ(logCount("TaskData.txt , data:"), 20);  // two tasks of type 1, ten spins

    engine::Log::clear();
    // No task has this type, so nothing is saved; the log was cleared so that the earlier lines do
    // not count.
    dm.TaskProgressChange(7);
    EXPECT_EQ(logCount("TaskData.txt , data:"), 0);
    EXPECT_EQ(SaveData::LoadTaskData()[3].progress, 10);
}

TEST_F(SaveDataTest, OnlineRewardsAndTheSignInBadge) {
    auto& dm = DataManager::Instance();
    dm.GetAllOnlineReward();
    EXPECT_TRUE(dm.GetOnlineRewardCanReceive());  // sign-in not collected today
    EXPECT_EQ(dm.GetOnlineRewardCanReceiveCount(), 1);
    // With the sign-in collected today its share of the badge is gone, so the count of 1 further
    // down comes from the online reward alone.
    dm.playerData.lastReciveSignDate = todayText();
    EXPECT_FALSE(dm.GetOnlineRewardCanReceive());
    EXPECT_EQ(dm.GetOnlineRewardCanReceiveCount(), 0);
    dm.OnlineProgressChange(2);
    EXPECT_TRUE(dm.GetOnlineRewardCanReceive());
    EXPECT_EQ(dm.GetOnlineRewardCanReceiveCount(), 1);
    EXPECT_EQ(SaveData::LoadOnlineRewardData()[2].state, 1);
}

TEST(DateText, IsTodayComparesTheLocalDay) {
    // Five seconds past midnight separates day from distance: 23:59:59 of the same date counts as
    // today, while 23:59:59 of the day before, only six seconds back, does not.
    engine::WallClock::freeze(engine::WallClock::fromLocal({2026, 3, 15, 0, 0, 5}));
    EXPECT_TRUE(DateText::IsToday("2026-03-15-23:59:59"));
    EXPECT_TRUE(DateText::IsToday("2026-03-15-00:00:00"));
    EXPECT_FALSE(DateText::IsToday("2026-03-14-23:59:59"));
    EXPECT_FALSE(DateText::IsToday("2025-03-15-00:00:05"));
    // A text of the wrong shape is simply not today: empty, without a time, with a space for the
    // dash, with a letter among the digits, or with something after the end.
    for (const char* bad : {"", "2026-03-15", "2026-03-15 00:00:05", "2026-03-1a-00:00:05", "2026-03-15-00:00:05x"}) {
        EXPECT_FALSE(DateText::IsToday(bad)) << bad;
    }
    engine::WallClock::unfreeze();
}
