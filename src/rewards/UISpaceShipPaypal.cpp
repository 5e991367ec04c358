/*
 * Supplies the spaceship reward panel with a drawn cash amount and the payment for its video.
 * OnShown draws the amount into cashDraw and shows it, and VideoReward later copies that same
 * amount into the function that pays, so the draw has to come first.
 */
#include "rewards/UISpaceShipPaypal.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "rewards/NumberForm.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

UISpaceShipPaypal::UISpaceShipPaypal()
    : SpaceShipRewardPanel({"BG/BgCash/txtCash", SDKCustomEventName::OpenSpaceShipPaypal,
                            EventName::OnUISpaceShipCashShowRewardVideoAd, AudioSourceType::GetPaypalSound, true, true}) {}

void UISpaceShipPaypal::OnShown() {
    // The draw takes the current cash balance as its input, so it is made when the panel is shown
    // and not once at construction.
    const float amount = cashDraw.DrawCashAmount(DataManager::Instance().playerData.paypal);
    if (txtAmount) txtAmount->text = NumberForm::Dollars(amount, 2);
}

std::function<void()> UISpaceShipPaypal::VideoReward() const {
    // The amount is the one on the panel when the video was asked for.
    return [amount = cashDraw.cashAmount] {
        VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickSpaceShipPaypal), "1");
        PlayerData& player = DataManager::Instance().playerData;
        // Pays the copied amount; a new draw for a later showing cannot alter a payment already
        // asked for.
        player.paypal += amount;
        player.spaceShipPaypalAdViews += 1;
        player.AdViewsPaypal += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnUISpaceShipCashShowRewardVideoAd);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    };
}
