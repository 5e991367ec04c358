/*
 * Shows one task of the DataManager's list and pays its coins, once through the get button or
 * doubled after a rewarded video. SetData ties the item to a position in the list, and
 * RefreshState redraws the parts that depend on the task's state. Both ways of paying mark the
 * task collected, add the coins, save, and then announce the change. The video's callback works
 * without the item and reaches it again through the GetTaskReward event.
 */
#include "rewards/ItemDailyTask.h"

#include <string>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Slider.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/SaveFailedTip.h"
#include "frame/UIManager.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

using PanelControls::SetShown;

// Values of TaskInfo::state. Both ways of paying here demand kCollectable and leave kCollected,
// which is what keeps a task from paying twice.
constexpr int kInProgress = 0, kCollectable = 1, kCollected = 2;

// The catalogue's task at the index, as long as it is still the task with that id.
TaskInfo* CatalogueTask(std::size_t index, int id) {
    auto& tasks = DataManager::Instance().allTaskInfo;
    // A rebuilt list may be shorter or hold another task at this index; null then tells the
    // callback to pay nothing.
    if (index >= tasks.size() || tasks[index].id != id) return nullptr;
    return &tasks[index];
}

}  // namespace

void ItemDailyTask::awake() {
    using PanelControls::Control;
    using PanelControls::Node;
    icon100 = Node(*this, "icon100");
    icon200 = Node(*this, "icon200");
    txtNum = Control<engine::Text>(*this, "txtNum");
    txtDetails = Control<engine::Text>(*this, "txtDetails");
    taskProgress = Control<engine::Slider>(*this, "TaskProgress");
    txtProgress = Control<engine::Text>(*this, "TaskProgress/txtProgress");
    btnGet = Control<engine::Button>(*this, "BtnGet");
    btnDouble = Control<engine::Button>(*this, "BtnDouble");
    imgClaim = Node(*this, "ImgClaim");
    txtClaim = Control<engine::Text>(*this, "ImgClaim/txtClaim");
    imgComplate = Node(*this, "ImgComplate");
    if (btnGet) btnGet->onClick.add([this] { OnBtnGetClick(); });
    if (btnDouble) btnDouble->onClick.add([this] { OnBtnDoubleClick(); });
}

void ItemDailyTask::start() { EventManager::AddEvent(EventName::GetTaskReward, this, &ItemDailyTask::OnGetTaskReward); }

void ItemDailyTask::onDestroy() {
    EventManager::RemoveEvent(EventName::GetTaskReward, this, &ItemDailyTask::OnGetTaskReward);
}

// Looks the task up on each call, since a pointer kept into the vector would dangle once the list
// is rebuilt. An index past the end is logged and gives null, which callers must test.
TaskInfo* ItemDailyTask::Task() const {
    auto& tasks = DataManager::Instance().allTaskInfo;
    if (index_ < tasks.size()) return &tasks[index_];
    engine::Log::error("ItemDailyTask: the task list no longer holds task " + std::to_string(index_));
    return nullptr;
}

void ItemDailyTask::SetData(std::size_t index) {
    index_ = index;
    const TaskInfo* task = Task();
    // An item without a task hides itself instead of showing the contents of an earlier one.
    node()->setActive(task != nullptr);
    if (!task) return;
    // The icon follows the coin amount, not the number in its name: 50 shows icon100, 100 shows
    // icon200, and other amounts show neither.
    SetShown(icon100, task->coinNum == 50);
    SetShown(icon200, task->coinNum == 100);
    if (txtNum) txtNum->text = std::to_string(task->coinNum);
    if (txtDetails) txtDetails->text = task->missionDetails;
    if (taskProgress) {
        // A target of 0 counts as no progress, which avoids the division; 3 of 4 gives 0.75.
        taskProgress->setValue(task->target != 0 ? static_cast<float>(task->progress) / static_cast<float>(task->target)
                                                 : 0.f);
    }
    if (txtProgress) txtProgress->text = std::to_string(task->progress) + "/" + std::to_string(task->target);
    RefreshState();
}

void ItemDailyTask::RefreshState() {
    const TaskInfo* task = Task();
    if (!task) return;
    // The buttons stay visible after collection, but can be pressed only while the task is
    // collectable.
    const bool buttons = task->state != kInProgress;
    SetShown(btnGet ? btnGet->node() : nullptr, buttons);
    SetShown(btnDouble ? btnDouble->node() : nullptr, buttons);
    if (btnGet) btnGet->interactable = task->state == kCollectable;
    if (btnDouble) btnDouble->interactable = task->state == kCollectable;
    SetShown(imgClaim, task->state == kInProgress);
    // Nothing in the game collects online rewards, so their tasks say so instead of waiting.
    PanelControls::SetText(txtClaim, task->type == TaskOnlineReward ? "NOT\nAVAILABLE" : "IN\nPROGRESS");
    SetShown(imgComplate, task->state == kCollected);
}

void ItemDailyTask::OnBtnGetClick() {
    PanelControls::PlaySound(AudioSourceType::GetCoinSound);
    TaskInfo* task = Task();
    // The button alone is no proof that coins are due: the video callback may have collected the
    // task while its GetTaskReward event still waits to redraw this item.
    if (!task || task->state != kCollectable) return;
    DataManager::Instance().playerData.coin += static_cast<float>(task->coinNum);
    task->state = kCollected;
    // The coins and the collected mark land in the files together, so a kill cannot pay twice.
    if (!SaveData::SavePlayerAndTaskData()) ShowSaveFailedTip();
    // Dispatched after the balance and state have changed, so that listeners read the new values.
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
    RefreshState();
}

void ItemDailyTask::OnBtnDoubleClick() {
    PanelControls::PlaySound(AudioSourceType::GetCoinSound);
    if (!VelkraApp::RewardAdIsReady()) UIManager::Instance()->ShowTips("No Ads");
    const TaskInfo* task = Task();
    if (!task) return;
    // The callback finds the record anew: the list may have been rebuilt while the video played.
    const std::size_t index = index_;
    const int id = task->id;
    // Captures the index and id by value and not the item, which may be gone when the video ends.
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([index, id] {
        TaskInfo* watched = CatalogueTask(index, id);
        if (!watched || watched->state != kCollectable) {
            engine::Log::warning("ItemDailyTask: task " + std::to_string(id) + " has nothing to collect; no reward");
            return;
        }
        PlayerData& player = DataManager::Instance().playerData;
        watched->state = kCollected;
        // A task worth 50 pays 100 here, in place of the single amount and not on top of it.
        player.coin += 2.f * static_cast<float>(watched->coinNum);
        player.AdViewsCoin += 1;
        if (!SaveData::SavePlayerAndTaskData()) ShowSaveFailedTip();
        // Posted to the main thread instead of dispatched directly, because the reward callback
        // runs on the SDK's thread.
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
        EventManager::MainThreadDispatchEvent(EventName::GetTaskReward);
        EventManager::MainThreadDispatchEvent(EventName::OnTaskTipsChange);
    }));
}

// The handler is not told which task was paid, so it redraws this item's state whether or not it
// changed.
void ItemDailyTask::OnGetTaskReward() { RefreshState(); }
