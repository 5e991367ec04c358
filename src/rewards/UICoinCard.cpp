/*
 * Fills the shared card with a fixed number of coins. A watched video adds them to the balance on
 * the SDK's thread and queues the events that close the card and announce the new data. The hooks
 * for first show and destruction add and remove one more event handler.
 */
#include "rewards/UICoinCard.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/RewardFault.h"
#include "rewards/UIRewardAnimation.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

namespace {

constexpr int kCoinKind = 1;

}  // namespace

UICoinCard::UICoinCard()
    : RewardCard({"BG/BgCoin/txtCoin", "BG/BtnCollect", SDKCustomEventName::OpenCoinBonus,
                  SDKCustomEventName::ClickCoinInterstitial, EventName::OnUICoinCardShowRewardVideoAd}) {}

void UICoinCard::OnShown() {
    // Set back at each show, as rewardCoin is public and may have been changed since.
    rewardCoin = kRewardCoin;
    if (txtAmount) txtAmount->text = std::to_string(rewardCoin);
}

void UICoinCard::OnFirstShown() {
    // Registered as the game always has; the collect button announces nothing through it.
    EventManager::AddEvent(EventName::OnUICoinCardBtnCollect, this, &UICoinCard::OnUICoinCardBtnCollect);
    // Decided once per card object, so a later change of isOrganic does not alter the tip.
    if (engine::Node* tip = PanelControls::Node(*this, "BG/txtTip"))
        tip->setActive(!DataManager::Instance().playerData.isOrganic);
}

void UICoinCard::OnDestroyed() {
    EventManager::RemoveEvent(EventName::OnUICoinCardBtnCollect, this, &UICoinCard::OnUICoinCardBtnCollect);
}

std::function<void()> UICoinCard::VideoReward() const {
    // The coins are copied when the video is asked for, so a later change of rewardCoin does not
    // alter the payout.
    return [coins = rewardCoin] {
        VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickCoinBonus), "1");
        PlayerData& player = DataManager::Instance().playerData;
        // The cast is there because the balance is added to as a float. RewardFault passes 300
        // through, except in a build with faults on, where it can give 600, 0 or 299.
        player.coin += static_cast<float>(RewardFault(coins));
        player.coinCardAdViews += 1;
        player.AdViewsCoin += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnUICoinCardShowRewardVideoAd);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    };
}

void UICoinCard::OnRewardVideoAd() {
    if (auto* fly = UIManager::Instance()->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation))
        fly->SetIconId(kCoinKind);
    Close();
    PanelControls::PlaySound(AudioSourceType::GetCoinSound);
}

// Nothing is credited on this path, yet the data change is still announced.
void UICoinCard::AfterNoReward() { EventManager::DispatchEvent(EventName::OnPlayerDataChange); }
