/*
 * Supplies the spaceship reward panel with a fixed coin amount and the payment for its video. The
 * constructor hands the base its text path, event names and sound, OnFirstShown fills in the text,
 * and VideoReward returns the function that pays.
 */
#include "rewards/UISpaceShipCoin.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

UISpaceShipCoin::UISpaceShipCoin()
    : SpaceShipRewardPanel({"BG/BgCoin/txtCoin", SDKCustomEventName::OpenSpaceShipCoin,
                            EventName::OnUISpaceShipCoinShowRewardVideoAd, AudioSourceType::GetCoinSound, false, false}) {}

// The amount is a constant, so the text needs filling only once. The tip is shown only to players
// who are not organic.
void UISpaceShipCoin::OnFirstShown() {
    if (txtAmount) txtAmount->text = std::to_string(rewardCoin);
    if (engine::Node* tip = PanelControls::Node(*this, "BG/txtTip"))
        tip->setActive(!DataManager::Instance().playerData.isOrganic);
}

std::function<void()> UISpaceShipCoin::VideoReward() const {
    // Nothing is captured, because rewardCoin is a static constant; the payment therefore needs no
    // living panel.
    return [] {
        VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickSpaceShipCoin), "1");
        PlayerData& player = DataManager::Instance().playerData;
        player.coin += static_cast<float>(rewardCoin);
        player.spaceShipCoinAdViews += 1;
        player.AdViewsCoin += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnUISpaceShipCoinShowRewardVideoAd);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    };
}
