#include <optional>

#include "FullDisk.h"
#include "GameWorld.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Slider.h"

// The daily task list over the real catalogue, opened from the bar.
class DailyTaskTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        LaunchToStartScreen();
    }
    void Open() {
        if (Shown("UIDailyTask")) Click("UIDailyTask/BtnClose");
        Click("UIMainAllButton/Top/BtnDailyTask");
        Tick(0.1);
    }
    // A press through the hit test; the console's click cannot name "Scroll View".
    void Press(const std::string& path) {
        const engine::Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        const engine::Vec2 at = app->scene().worldToCanvas(n->worldPosition());
        app->scene().input().pointerDown(0, at);
        const auto report = app->scene().input().pointerUp(0, at);
        EXPECT_TRUE(report.clicked && report.handler == n) << path;
    }
    static std::string Row(int task, const char* child) {
        return "UIDailyTask/Scroll View/Viewport/Content/ItemTask" + std::to_string(task) + "/" + child;
    }
    bool Pressable(int task, const char* button) const {
        return Find(Row(task, button))->getComponent<engine::Button>()->interactable;
    }
    // Buttons shown, buttons pressable, ImgClaim, ImgComplate.
    std::array<bool, 4> Marks(int task) const {
        return {Shown(Row(task, "BtnGet")) && Shown(Row(task, "BtnDouble")),
                Pressable(task, "BtnGet") && Pressable(task, "BtnDouble"), Shown(Row(task, "ImgClaim")),
                Shown(Row(task, "ImgComplate"))};
    }
    static void MakeCollectable(int task) {
        TaskInfo& t = DataManager::Instance().allTaskInfo[static_cast<std::size_t>(task)];
        t.progress = t.target;
        t.state = 1;
    }
    bool TaskBadge() const { return Shown("UIMainAllButton/Top/BtnDailyTask/ImgTaskTips"); }
};

TEST_F(DailyTaskTest, RowsShowRewardIconsProgressAndState) {
    auto& tasks = DataManager::Instance().allTaskInfo;
    ASSERT_EQ(tasks.size(), 8u);
    tasks[2].progress = 2;   // start the spin +3
    tasks[6].coinNum = 100;  // no task of the table pays 100
    Open();
    const struct {
        int task;
        bool icon100, icon200;
        const char* num;
    } icons[] = {{0, true, false, "50"}, {1, false, false, "150"}, {6, false, true, "100"}};
    for (const auto& c : icons) {
        EXPECT_EQ(Shown(Row(c.task, "icon100")), c.icon100) << c.task;
        EXPECT_EQ(Shown(Row(c.task, "icon200")), c.icon200) << c.task;
        EXPECT_EQ(TextAt(Row(c.task, "txtNum")), c.num);
    }
    EXPECT_EQ(TextAt(Row(2, "txtDetails")), "start the spin +3");
    EXPECT_EQ(TextAt(Row(2, "TaskProgress/txtProgress")), "2/3");
    EXPECT_FLOAT_EQ(Find(Row(2, "TaskProgress"))->getComponent<engine::Slider>()->value(), 2.f / 3.f);
    EXPECT_EQ(Marks(2), (std::array<bool, 4>{false, false, true, false})) << "in progress: no buttons, the claim image";
    EXPECT_FALSE(Shown("UIDailyTask/Scroll View/Viewport/Content/ItemTask")) << "the template stays hidden";
}

TEST_F(DailyTaskTest, ThreeSpinsMakeATaskCollectableAndItsRewardIsCollectedOnce) {
    for (int spin = 0; spin < 3; ++spin) DataManager::Instance().TaskProgressChange(1);
    Open();
    EXPECT_EQ(Marks(2), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(Marks(3), (std::array<bool, 4>{false, false, true, false})) << "3 of 10";
    EXPECT_EQ(TextAt(Row(3, "TaskProgress/txtProgress")), "3/10");

    Press(Row(2, "BtnGet"));
    EXPECT_EQ(Player().coin, 50);
    EXPECT_EQ(DataManager::Instance().allTaskInfo[2].state, 2);
    EXPECT_EQ(Marks(2), (std::array<bool, 4>{true, false, false, true})) << "collected: buttons shown, not pressable";
    EXPECT_FALSE(TaskBadge());
    EXPECT_EQ(SaveData::LoadTaskData()[2].state, 2) << "the task file is saved";
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 50) << "with the coins, so a kill now loses nothing";
    Tick(0.5);
    EXPECT_EQ(TextAt("UIMainAllButton/Top/CoinBg/txtCoin"), "50");
}

TEST_F(DailyTaskTest, ADoubledCollectionPaysTwiceOnTheSdkThreadAndOnlyOnce) {
    MakeCollectable(3);  // 150 coins
    Open();
    Press(Row(3, "BtnDouble"));
    EXPECT_EQ(Player().coin, 0) << "nothing before the reward";
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 300);
    EXPECT_EQ(Player().AdViewsCoin, 1);
    EXPECT_TRUE(Pressable(3, "BtnGet")) << "the row changes only on the main thread";
    // Before any frame: the files already hold the coins and the collected task together, so a
    // kill now can neither pay the task again after a relaunch nor lose the reward.
    EXPECT_EQ(SaveData::LoadPlayerData().coin, 300);
    EXPECT_EQ(SaveData::LoadTaskData()[3].state, 2);
    Tick(0.1);
    EXPECT_EQ(Marks(3), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(SaveData::LoadTaskData()[3].state, 2);

    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    Tick(0.1);
    EXPECT_EQ(Player().coin, 300) << "a collected task pays no more";
    EXPECT_EQ(Player().AdViewsCoin, 1);
}

// A collection whose save fails on a full disk: memory keeps the coins and the mark and the player
// is told; no later save (the quit's) writes the coins without the mark, so after a relaunch the
// task is paid once, whether the disk is back by the quit or only by the next launch.
TEST_F(DailyTaskTest, ACollectionThatCannotBeSavedIsPaidOnceWhateverTheQuitSaves) {
    for (const bool diskBackAtQuit : {true, false}) {
        SCOPED_TRACE(diskBackAtQuit ? "the disk is back at the quit" : "the disk is full until the next launch");
        MakeCollectable(0);  // 50 coins
        Player().coin = 1000;
        ASSERT_TRUE(SaveData::SavePlayerAndTaskData());
        Open();
        std::optional<FullDisk> disk(std::in_place);
        Press(Row(0, "BtnGet"));
        EXPECT_EQ(Player().coin, 1050) << "memory keeps the reward";
        Tick(0.1);
        EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "Could not save");
        if (diskBackAtQuit) disk.reset();
        Relaunch();  // the quit saves the player file
        disk.reset();
        Tick(5.1);
        const TaskInfo& task = DataManager::Instance().allTaskInfo[0];
        EXPECT_EQ(Player().coin + (task.state == 1 ? 50.f : 0.f), 1050) << "paid, or still to collect: never both";
        EXPECT_EQ(task.state, diskBackAtQuit ? 2 : 1);
        DataManager::Instance().allTaskInfo[0].state = 0;
    }
}

TEST_F(DailyTaskTest, WithoutAReadyVideoTheDoubleButtonSaysSoAndStillAsks) {
    MakeCollectable(0);
    sdk->rewardedReady = false;
    Open();
    Press(Row(0, "BtnDouble"));
    Tick(0.1);
    EXPECT_EQ(TextAt("UITips/tipBg/txtTips"), "No Ads");
    EXPECT_EQ(sdk->count("ShowRewardVideoAd"), 1u);
    ASSERT_TRUE(sdk->answer("ShowRewardVideoAd", "onReward"));
    EXPECT_EQ(Player().coin, 100);
}

TEST_F(DailyTaskTest, ARebuiltCatalogueIsShownByTheSameRows) {
    MakeCollectable(0);
    Open();
    Press(Row(0, "BtnGet"));
    Click("UIDailyTask/BtnClose");
    // A new day: the start screen rebuilds the list while the panel lives on, hidden.
    DataManager::Instance().GetAllTask();
    Open();
    for (int task = 0; task < 8; ++task) {
        EXPECT_EQ(Marks(task), (std::array<bool, 4>{false, false, true, false})) << task;
        EXPECT_EQ(TextAt(Row(task, "TaskProgress/txtProgress")),
                  "0/" + std::to_string(DataManager::Instance().allTaskInfo[static_cast<std::size_t>(task)].target));
    }
    EXPECT_EQ(Find("UIDailyTask/Scroll View/Viewport/Content")->childCount(), 9u) << "rebound, not made anew";
}

// The list is taller than its viewport: the last rows lie clipped below it until a drag that
// starts on a row's button scrolls them up; that drag collects nothing.
TEST_F(DailyTaskTest, TheLastTasksAreReachedByDraggingTheList) {
    MakeCollectable(1);
    MakeCollectable(7);
    Open();
    const engine::Node* last = Find(Row(7, "BtnGet"));
    const engine::Vec2 at = app->scene().worldToCanvas(last->worldPosition());
    app->scene().input().pointerDown(0, at);
    EXPECT_FALSE(app->scene().input().pointerUp(0, at).clicked) << "clipped below the viewport";

    const auto drag = Run("drag \"UIManager/" + Row(1, "BtnGet") + "\" 0 -900");
    EXPECT_EQ(drag.value("pressed", std::string()), "UIManager/" + Row(1, "BtnGet")) << drag.dump();
    EXPECT_FALSE(drag.value("clicked", true));
    Tick(1);
    EXPECT_EQ(DataManager::Instance().allTaskInfo[1].state, 1) << "the drag's button collected nothing";
    Press(Row(7, "BtnGet"));
    EXPECT_EQ(DataManager::Instance().allTaskInfo[7].state, 2);
}
