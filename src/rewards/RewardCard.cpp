/*
 * Runs the life shared by the reward cards: each show sends the open event and scales the card in,
 * and a button then leads to a video or to a plain close. A watched video runs the subclass's
 * VideoReward on the SDK's thread, and the event queued there returns on the main thread as
 * OnRewardVideoAd. What differs between cards comes from traits_ and the virtual hooks.
 */
#include "rewards/RewardCard.h"

#include "engine/Graphic.h"
#include "frame/EventManager.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "game/UIMain.h"
#include "rewards/RewardAds.h"
#include "sdk/Interstitial.h"
#include "sdk/VelkraApp.h"

namespace {

// Either button answers the turn that opened the card, so the next move starts afresh.
void ClearBoardTurnFlags() {
    const UIManager* manager = UIManager::Instance();
    UIMain* board = manager ? manager->uiMain : nullptr;
    if (!board) return;
    board->isLevelUp = false;
    board->isPassGame = false;
    board->isSpecialItemCard = false;
}

}  // namespace

void RewardCard::SetTxtTitle(const std::string& text) {
    if (txtTitle) txtTitle->text = text;
}

void RewardCard::awake() {
    BG = PanelControls::Node(*this, "BG");
    txtTitle = PanelControls::Control<engine::Text>(*this, "BG/txtTitle");
    txtAmount = PanelControls::Control<engine::Text>(*this, traits_.amountText);
}

void RewardCard::onEnable() {
    VelkraSDK::VelkraApp::CustomEvent(std::string(traits_.openEvent), "1");
    PanelControls::OpenBox(BG);
    OnShown();
}

void RewardCard::start() {
    // Added once here and removed in onDestroy, so it stays registered while the card is hidden;
    // in onEnable it would be added again at each show.
    EventManager::AddEvent(traits_.rewardEvent, this, &RewardCard::OnRewardVideoAd);
    OnFirstShown();
    PanelControls::OnClick(*this, "BG/BtnGet", [this] { OnBtnGetClick(); });
    PanelControls::OnClick(*this, traits_.noRewardButton, [this] { OnNoRewardClick(); });
}

void RewardCard::onDestroy() {
    EventManager::RemoveEvent(traits_.rewardEvent, this, &RewardCard::OnRewardVideoAd);
    OnDestroyed();
}

void RewardCard::OnBtnGetClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    ClearBoardTurnFlags();
    // The card stays open until its reward event.
    RewardAds::RequestRewardVideo(VideoReward());
}

void RewardCard::OnNoRewardClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    ClearBoardTurnFlags();
    if (!VelkraSDK::ShowInterstitialIfReady(traits_.interstitialEvent))
        if (auto* manager = UIManager::Instance()) manager->ShowTips("No Ads");
    Close();
    AfterNoReward();
}

void RewardCard::Close() {
    // The panel is hidden from the callback, because deactivating it right away would cut the
    // closing animation off.
    PanelControls::CloseBox(BG, [this] { node()->setActive(false); });
}
