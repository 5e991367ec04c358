/*
 * Ties loading and saving to the component's life: awake loads the player record, start the lists,
 * and losing focus, quitting or being destroyed saves the player file. The lists are not saved
 * here.
 */
#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/SaveData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"

// The lifecycle side of SaveData; the file operations are in SaveData.cpp.

void SaveData::awake() {
    // Must come before the first load: with no directory set, loads return defaults and saves are
    // refused.
    if (auto* platform = scene()->services().platform) DataPath::SetDataDirectory(platform->dataDir().string());
    auto& dm = DataManager::Instance();
    dm.playerData = LoadPlayerData();
    if (dm.organicResult) dm.playerData.isOrganic = *dm.organicResult;
}

void SaveData::start() {
    auto& dm = DataManager::Instance();
    // Defaults built here are saved only when they next change.
    auto tasks = LoadTaskData();
    // An empty list stands for a missing file, an unusable one or one saved without entries; each
    // gets the built-in tasks.
    if (tasks.empty()) dm.GetAllTask();
    else dm.allTaskInfo = std::move(tasks);
    auto rewards = LoadOnlineRewardData();
    if (rewards.empty()) dm.GetAllOnlineReward();
    else dm.allOnlineRewardInfo = std::move(rewards);
    dm.GetAllChest();
    dm.allWithdrawalRecordInfo = LoadWithdrawalRecordData();
    dm.sentCashOuts = LoadSentCashOuts();
    // Set after both the records and the sent requests are in place, so the callback below sees
    // them complete.
    dm.withdrawalRecordsLoaded = true;
    if (OnWithdrawalRecordsLoaded) OnWithdrawalRecordsLoaded();
}

void SaveData::update(float) {
    if (!scene()->input().getKey(engine::Key::Back)) return;
    ++backKeyCount;
    startSequence("resetTimes", resetTimes());
    // The count rests at 1, so the first frame of a press quits.
    if (backKeyCount >= 2) {
        // Saved before the platform is asked to quit, so the record is on disk whatever follows.
        SavePlayerData();
        if (auto* platform = scene()->services().platform) platform->quit();
    }
}

engine::Sequence SaveData::resetTimes() {
    co_await engine::Wait{1};
    backKeyCount = 1;
}

void SaveData::onFocus(bool focused) {
    if (!focused) SavePlayerData();
}

// Costs no second write if nothing changed since the last successful save, as save skips identical
// bytes.
void SaveData::onDestroy() { SavePlayerData(); }

void registerDataComponents(engine::ComponentRegistry& registry) { registry.add<SaveData>("SaveData"); }
