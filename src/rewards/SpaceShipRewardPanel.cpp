/*
 * Drives a spaceship reward panel from show to release of the ship. Each show hides the close
 * button and starts a countdown that update runs down. The free button asks for a video, whose
 * reward event leads to OnRewardVideoAd; that and the close button both end in FreeTheShip and
 * Close. Subclasses supply the traits and the reward itself.
 */
#include "rewards/SpaceShipRewardPanel.h"

#include <string>

#include "engine/Graphic.h"
#include "engine/Random.h"
#include "frame/EventManager.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "rewards/RewardAds.h"
#include "sdk/Interstitial.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

namespace {

// Release means writing false to the flag, on the close path as on the reward path; without a
// manager nothing is written.
void FreeTheShip() {
    if (auto* manager = UIManager::Instance()) manager->isCanSpaceShipMove = false;
}

}  // namespace

void SpaceShipRewardPanel::awake() {
    BG = PanelControls::Node(*this, "BG");
    btnClose_ = PanelControls::Node(*this, "BG/BtnClose");
    txtAmount = PanelControls::Control<engine::Text>(*this, traits_.amountText);
}

void SpaceShipRewardPanel::onEnable() {
    VelkraSDK::VelkraApp::CustomEvent(std::string(traits_.openEvent), "1");
    PanelControls::OpenBox(BG);
    OnShown();
    // The wait starts afresh here, since the panel object is reused and the last show may have
    // left the button visible.
    if (btnClose_) btnClose_->setActive(false);
    closeDelay = kCloseDelay;
    isCloseShown = false;
}

void SpaceShipRewardPanel::start() {
    EventManager::AddEvent(traits_.rewardEvent, this, &SpaceShipRewardPanel::OnRewardVideoAd);
    OnFirstShown();
    PanelControls::OnClick(*this, "BG/BtnClose", [this] { OnBtnCloseClick(); });
    PanelControls::OnClick(*this, "BG/BtnFree", [this] { OnBtnFreeClick(); });
}

void SpaceShipRewardPanel::onDestroy() {
    EventManager::RemoveEvent(traits_.rewardEvent, this, &SpaceShipRewardPanel::OnRewardVideoAd);
}

void SpaceShipRewardPanel::update(float dt) {
    // Once the button is out, the countdown rests until the next show. closeDelay is already back
    // at 3 by then, so without this test the button would be activated again every 3 s.
    if (isCloseShown) return;
    closeDelay -= dt;
    if (closeDelay > 0) return;
    if (btnClose_) btnClose_->setActive(true);
    closeDelay = kCloseDelay;
    isCloseShown = true;
}

void SpaceShipRewardPanel::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The trait is tested first, so a panel without it draws no random number.
    if (traits_.closeMayShowInterstitial && engine::Random::range(0, 3) == 0)
        VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickSpaceShipPaypalInterstitial);
    FreeTheShip();
    Close();
}

void SpaceShipRewardPanel::OnBtnFreeClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The panel stays open until its reward event.
    RewardAds::RequestRewardVideo(VideoReward());
}

void SpaceShipRewardPanel::OnRewardVideoAd() {
    PanelControls::PlaySound(traits_.rewardSound);
    if (traits_.freeShipOnRewardAtOnce) {
        FreeTheShip();
        Close();
    } else {
        // Here the flag keeps its value until the card has finished shrinking.
        Close(FreeTheShip);
    }
}

void SpaceShipRewardPanel::Close(std::function<void()> then) {
    PanelControls::CloseBox(BG, [this, then = std::move(then)] {
        // The panel is already hidden when the follow-up step runs.
        node()->setActive(false);
        if (then) then();
    });
}
