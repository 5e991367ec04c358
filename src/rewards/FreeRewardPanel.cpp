/*
 * Runs a cycle of rewarded videos and its cooldown on saved player counters, reached through the
 * member pointers of a FreeCycleKind. A watched video ends in OnWatched, which changes the
 * counters and posts events; on the main thread OnOpenFreeReward passes the reward kind to
 * UIFreeReward and OnCdEvent redraws the panel. Once no watch is left, Refresh starts CountDown,
 * which refills the counters at its end and calls Refresh again. The atomic rewardsToShow carries
 * the number of rewards still to be shown from the callback to the panel.
 */
#include "rewards/FreeRewardPanel.h"

#include "data/DataManager.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Graphic.h"
#include "engine/Slider.h"
#include "frame/AudioController.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/NumberForm.h"
#include "rewards/StoredTime.h"
#include "rewards/UIFreeReward.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

using PanelControls::SetShown;

// The reward callback, on the SDK's thread under the world lock: it changes the saved counters and
// only posts to the main thread.
void OnWatched(const FreeCycleKind& cycle) {
    VelkraApp::CustomEvent(std::string(cycle.clickEvent), "1");
    PlayerData& player = DataManager::Instance().playerData;
    player.*cycle.adViews += 1;
    // Taken first and tested afterwards: a callback that comes with no watch left goes from 0 to
    // -1, is set back to 0 and pays nothing, though its ad view is counted.
    player.*cycle.canReceiveTimes -= 1;
    if (player.*cycle.canReceiveTimes < 0) {
        player.*cycle.canReceiveTimes = 0;
    } else {
        player.*cycle.receiveTimes += 1;
        // In step, the two counters reach 0 left and 5 used together. Only if they disagree, say 5
        // used with a watch left, does this reach 6 and wrap to 0.
        if (player.*cycle.receiveTimes > FreeRewardPanel::kWatchesPerCycle) player.*cycle.receiveTimes = 0;
        // Raised before the event is posted; otherwise the main thread could handle OpenFreeReward
        // while the count still reads 0 and drop the reward.
        cycle.rewardsToShow->fetch_add(1);
        EventManager::MainThreadDispatchEvent(EventName::OpenFreeReward);
        EventManager::MainThreadDispatchEvent(cycle.tipsEvent);
    }
    // Posted after OpenFreeReward, because on the last watch that event's handler stamps
    // lastCdTime, and the Refresh behind this event counts from that stamp.
    EventManager::MainThreadDispatchEvent(cycle.cdEvent);
}

}  // namespace

PlayerData& FreeRewardPanel::Player() const { return DataManager::Instance().playerData; }

void FreeRewardPanel::awake() {
    // A new panel answers only the rewards of its own callbacks from now on.
    cycle_.rewardsToShow->store(0);
    btnWatch_ = PanelControls::Node(*this, "BtnWatch");
    bgCd_ = PanelControls::Node(*this, "BgCD");
    txtCd_ = PanelControls::Control<engine::Text>(*this, "BgCD/txtCd");
    progress_ = PanelControls::Control<engine::Slider>(*this, "Progress");
    if (engine::Node* grid = PanelControls::Node(*this, "Grid")) {
        for (std::size_t i = 0; i < grid->childCount(); ++i) {
            engine::Node* item = grid->child(i);
            GridItem entry{item->find(cycle_.maskPath), nullptr};
            if (cycle_.ladderLabels) {
                engine::Node* label = item->find("btnCoin/txtCoin");
                entry.txtCoin = label ? label->getComponent<engine::Text>() : nullptr;
            }
            if (!entry.mask || (cycle_.ladderLabels && !entry.txtCoin))
                engine::Log::error(typeName() + ": grid item " + item->name() + " lacks " + cycle_.maskPath +
                                   (cycle_.ladderLabels ? " or btnCoin/txtCoin" : ""));
            // Added even when a part is missing, so that an index into items_ still matches the
            // grid position used by the coin ladder and by ProgressDisplay.
            items_.push_back(entry);
        }
    }
    if (engine::Node* stars = PanelControls::Node(*this, "Progress/GradeStars")) {
        for (std::size_t i = 0; i < stars->childCount(); ++i) {
            engine::Node* star = stars->child(i)->find("imgStar");
            if (!star) engine::Log::error(typeName() + ": star item " + stars->child(i)->name() + " lacks imgStar");
            stars_.push_back(star);
        }
    }
}

void FreeRewardPanel::start() {
    // Closing the panel only deactivates its node, so these listeners stay registered until
    // onDestroy removes them.
    EventManager::AddEvent(cycle_.cdEvent, this, &FreeRewardPanel::OnCdEvent);
    EventManager::AddEvent(EventName::OpenFreeReward, this, &FreeRewardPanel::OnOpenFreeReward);
    for (std::size_t i = 0; i < items_.size() && i < UIFreeReward::kCoinLadder.size(); ++i) {
        if (items_[i].txtCoin) items_[i].txtCoin->text = "+" + std::to_string(UIFreeReward::kCoinLadder[i]);
    }
    ProgressDisplay();
    PanelControls::OnClick(*this, "btnClose", [this] {
        PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
        node()->setActive(false);
    });
    PanelControls::OnClick(*this, "BtnWatch", [this] { OnBtnWatchClick(); });
}

void FreeRewardPanel::onDestroy() {
    EventManager::RemoveEvent(cycle_.cdEvent, this, &FreeRewardPanel::OnCdEvent);
    EventManager::RemoveEvent(EventName::OpenFreeReward, this, &FreeRewardPanel::OnOpenFreeReward);
}

void FreeRewardPanel::onEnable() {
    Refresh();
    VelkraApp::CustomEvent(std::string(cycle_.openEvent), "1");
}

void FreeRewardPanel::onFocus(bool focused) {
    if (focused) Refresh();
}

// The main screen's countdown keeps running.
void FreeRewardPanel::onDisable() { stopSequence(cycle_.routine); }

void FreeRewardPanel::Refresh() {
    const double elapsed = SecondsSinceStored(Player().*cycle_.lastCdTime, typeName());
    const int left = Player().*cycle_.canReceiveTimes;
    SetShown(bgCd_, left == 0);
    SetShown(btnWatch_, left > 0);
    // Refresh can come again during a countdown, from a focus change or an event, so the running
    // sequence is stopped before another one starts.
    stopSequence(cycle_.routine);
    if (left != 0) {
        ProgressDisplay();
        return;
    }
    // A start stored 120 s ago leaves 180. One stored 400 s ago leaves -100, and CountDown then
    // refills the cycle without waiting.
    cdRemaining = kCdSeconds - static_cast<float>(elapsed);
    startSequence(cycle_.routine, CountDown());
}

void FreeRewardPanel::ProgressDisplay() {
    const int used = Player().*cycle_.receiveTimes;
    for (std::size_t i = 0; i < items_.size(); ++i) SetShown(items_[i].mask, static_cast<int>(i) < used);
    // Each watch is worth a fifth: 3 used sets 0.6 and shows the first three masks and stars.
    if (progress_) progress_->setValue(static_cast<float>(used) * 0.2f);
    for (std::size_t i = 0; i < stars_.size(); ++i) SetShown(stars_[i], static_cast<int>(i) < used);
}

// Counts in steps of one second without reading the clock: 2.5 left becomes 1.5, 0.5 and then
// -0.5, which ends the loop after three waits. Refresh corrects any drift by working out
// cdRemaining again from the stored start.
engine::Sequence FreeRewardPanel::CountDown() {
    while (true) {
        if (txtCd_) txtCd_->text = NumberForm::CountdownText(cdRemaining);
        if (!(cdRemaining > 0)) break;
        cdRemaining -= 1;
        co_await engine::Wait{1};
    }
    PlayerData& player = Player();
    player.*cycle_.lastCdTime = DateText::Now();
    player.*cycle_.canReceiveTimes = kWatchesPerCycle;
    player.*cycle_.receiveTimes = 0;
    // The counters must be refilled before this call: with canReceiveTimes still at 0, Refresh
    // would start another countdown instead of showing the watch button.
    Refresh();
}

void FreeRewardPanel::OnBtnWatchClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    UIManager* manager = UIManager::Instance();
    if (VelkraApp::RewardAdIsReady()) {
        if (manager && manager->audioController) manager->audioController->PauseBGSource();
    } else if (manager) {
        manager->ShowTips("No Ads");
    }
    // The callback may outlive the panel, so it holds the cycle (static) and not the panel.
    const FreeCycleKind* cycle = &cycle_;
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([cycle] { OnWatched(*cycle); }));
}

void FreeRewardPanel::OnCdEvent() {
    const UIManager* manager = UIManager::Instance();
    // Takes up the background music that OnBtnWatchClick paused for the video.
    if (manager && manager->audioController) manager->audioController->PlayBGSource();
    Refresh();
}

void FreeRewardPanel::OnOpenFreeReward() {
    // Both panels hear every OpenFreeReward; each answers only as many as its callbacks posted.
    if (cycle_.rewardsToShow->load() <= 0) return;
    cycle_.rewardsToShow->fetch_sub(1);
    if (auto* reward = UIManager::Instance()->GetUIComponent<UIFreeReward>(UIName::UIFreeReward))
        reward->SetData(cycle_.rewardKind);
    ProgressDisplay();
    PlayerData& player = Player();
    // The last watch of the cycle starts the cooldown. Saving the stamp lets the time left be
    // worked out again after a restart.
    if (player.*cycle_.canReceiveTimes == 0) {
        player.*cycle_.lastCdTime = DateText::Now();
        SaveData::SavePlayerData();
    }
}
