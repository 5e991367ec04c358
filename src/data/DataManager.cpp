/*
 * Builds the built-in task, online reward and shop lists, marks entries as collectable and answers
 * what can be collected now. The progress methods change a list in place and save it at once
 * through SaveData, while the builders only fill memory.
 */
#include "data/DataManager.h"

#include <algorithm>

#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Log.h"

DataManager& DataManager::Instance() {
    // Built on the first call and shared by all later ones, so a reference to it stays valid while
    // the game runs.
    static DataManager instance;
    return instance;
}

void DataManager::GetAllTask() {
    allTaskInfo = {
        {0, 50, "Use the item +1", 0, 0, 1, 0},
        {1, 150, "Use the item +10", 0, 0, 10, 0},
        {2, 50, "start the spin +3", 0, 0, 3, 1},
        {3, 150, "start the spin +10", 0, 0, 10, 1},
        {4, 50, "Composite 21 Times +3", 0, 0, 3, 2},
        {5, 150, "Composite 21 Times +10", 0, 0, 10, 2},
        {6, 50, "Get online rewards +2", 0, 0, 1, 3},
        {7, 150, "Get online rewards +4", 0, 0, 10, 3},
    };
}

// One event counts for all tasks of its type: the third event of type 1 completes the task with
// target 3 and leaves the other at 3 of 10.
void DataManager::TaskProgressChange(int type) {
    for (auto& task : allTaskInfo) {
        if (task.type != type) continue;
        if (task.progress < task.target) ++task.progress;
        // Only state 0 moves to 1, so a task already past it does not become collectable again.
        if (task.progress == task.target && task.state == 0) task.state = 1;
        SaveData::SaveTaskData();
    }
}

bool DataManager::GetTaskCanReceive() const {
    return std::any_of(allTaskInfo.begin(), allTaskInfo.end(), [](const TaskInfo& t) { return t.state == 1; });
}

void DataManager::GetAllOnlineReward() {
    engine::Log::info("GetAllOnlineReward");
    allOnlineRewardInfo = {
        {0, 20, "x20", 600, 0},
        {1, 40, "x40", 1200, 0},
        {2, 60, "x60", 3600, 0},
        {3, 100, "x100", 5400, 0},
    };
}

// Does not compare targetTime; the caller decides when the reward is due.
void DataManager::OnlineProgressChange(int id) {
    for (auto& reward : allOnlineRewardInfo) {
        if (reward.id != id) continue;
        reward.state = 1;
        SaveData::SaveOnlineRewardData();
    }
}

bool DataManager::GetOnlineRewardCanReceive() const {
    bool due = std::any_of(allOnlineRewardInfo.begin(), allOnlineRewardInfo.end(),
                           [](const OnlineRewardInfo& r) { return r.state == 1; });
    // The daily sign-in counts as one more reward; an empty date means it was never taken, so it
    // is due.
    return due || !DateText::IsToday(playerData.lastReciveSignDate);
}

int DataManager::GetOnlineRewardCanReceiveCount() {
    auto due = std::count_if(allOnlineRewardInfo.begin(), allOnlineRewardInfo.end(),
                             [](const OnlineRewardInfo& r) { return r.state == 1; });
    // With two rewards in state 1 and no sign-in today the result is 3.
    canReceiveCount = static_cast<int>(due) + (DateText::IsToday(playerData.lastReciveSignDate) ? 0 : 1);
    return canReceiveCount;
}

void DataManager::GetAllChest() {
    allShopItem = {
        {2, 1, "Cut", 0, 200},
        {3, 1, "Reset", 0, 200},
    };
}

// Returns a copy. An unknown id gives a default PropInfo with price 0, so check its id, which is 0
// for no listed prop.
PropInfo DataManager::GetPropById(int id) const {
    auto it = std::find_if(allShopItem.begin(), allShopItem.end(), [&](const PropInfo& p) { return p.id == id; });
    return it == allShopItem.end() ? PropInfo{} : *it;
}
