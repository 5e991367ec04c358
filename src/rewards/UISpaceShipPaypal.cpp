#include "rewards/UISpaceShipPaypal.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "rewards/NumberForm.h"
#include "rewards/RewardAds.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

namespace {

void FreeTheShip() {
    if (auto* manager = UIManager::Instance()) manager->isCanSpaceShipMove = false;
}

}  // namespace

void UISpaceShipPaypal::awake() {
    BG = PanelControls::Node(*this, "BG");
    btnClose_ = PanelControls::Node(*this, "BG/BtnClose");
    txtCash = PanelControls::Control<engine::Text>(*this, "BG/BgCash/txtCash");
}

void UISpaceShipPaypal::onEnable() {
    VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::OpenSpaceShipPaypal), "1");
    PanelControls::OpenBox(BG);
    const float amount = cashDraw.DrawCashAmount(DataManager::Instance().playerData.paypal);
    if (txtCash) txtCash->text = "$" + NumberForm::Grouped(amount, 2);
    if (btnClose_) btnClose_->setActive(false);
    closeDelay = kCloseDelay;
    isCloseShown = false;
}

void UISpaceShipPaypal::start() {
    EventManager::AddEvent(EventName::OnUISpaceShipCashShowRewardVideoAd, this,
                           &UISpaceShipPaypal::OnUISpaceShipCashShowRewardVideoAd);
    PanelControls::OnClick(*this, "BG/BtnClose", [this] { OnBtnCloseClick(); });
    PanelControls::OnClick(*this, "BG/BtnFree", [this] { OnBtnFreeClick(); });
}

void UISpaceShipPaypal::onDestroy() {
    EventManager::RemoveEvent(EventName::OnUISpaceShipCashShowRewardVideoAd, this,
                              &UISpaceShipPaypal::OnUISpaceShipCashShowRewardVideoAd);
}

void UISpaceShipPaypal::update(float dt) {
    if (isCloseShown) return;
    closeDelay -= dt;
    if (closeDelay > 0) return;
    if (btnClose_) btnClose_->setActive(true);
    closeDelay = kCloseDelay;
    isCloseShown = true;
}

void UISpaceShipPaypal::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // One close in three meets an interstitial, when one is ready.
    if (engine::Random::range(0, 3) == 0) RewardAds::ShowInterstitial(SDKCustomEventName::ClickSpaceShipPaypalInterstitial);
    FreeTheShip();
    Close();
}

void UISpaceShipPaypal::OnBtnFreeClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The amount is the one on the panel when the video was asked for.
    RewardAds::RequestRewardVideo([amount = cashDraw.cashAmount] {
        VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickSpaceShipPaypal), "1");
        PlayerData& player = DataManager::Instance().playerData;
        player.paypal += amount;
        player.spaceShipPaypalAdViews += 1;
        player.AdViewsPaypal += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnUISpaceShipCashShowRewardVideoAd);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    });
}

void UISpaceShipPaypal::OnUISpaceShipCashShowRewardVideoAd() {
    PanelControls::PlaySound(AudioSourceType::GetPaypalSound);
    FreeTheShip();
    Close();
}

void UISpaceShipPaypal::Close() {
    PanelControls::CloseBox(BG, [this] { node()->setActive(false); });
}
