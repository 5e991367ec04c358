/*
 * Sells one Cut or one Reset, either for coins at once or for a rewarded video through a callback.
 * SetData puts the prop into curProp, which the price, the greyed look and both buy buttons then
 * read, so it has to run before a press can mean anything. Both ways of paying raise a counter in
 * the shared PlayerData and announce OnPlayerDataChange; the coin way also starts the reward
 * fly-in and closes the box.
 */
#include "rewards/UIPropTips.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/UIRewardAnimation.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

constexpr int kCut = 2;
// Fly-in kinds are numbered apart from prop ids: Cut is prop 2 but kind 4, and kind 2 would fly
// the cash icon.
constexpr int kFlyReset = 3, kFlyCut = 4;

}  // namespace

void UIPropTips::awake() {
    BG = PanelControls::Node(*this, "BG");
    icon_ = PanelControls::Control<engine::Image>(*this, "BG/Icon");
    txtTips_ = PanelControls::Control<engine::Text>(*this, "BG/txtTips");
    txtCoin = PanelControls::Control<engine::Text>(*this, "BG/btnBuy/txtNum");
    buyLook_ = PanelControls::Control<engine::Image>(*this, "BG/btnBuy");
}

void UIPropTips::start() {
    PanelControls::OnClick(*this, "BG/btnBuy", [this] { OnBtnBuyClick(); });
    PanelControls::OnClick(*this, "BG/btnPlay", [this] { OnBtnPlayClick(); });
    PanelControls::OnClick(*this, "BG/btnClose", [this] { OnBtnCloseClick(); });
}

void UIPropTips::onEnable() {
    VelkraApp::CustomEvent(std::string(SDKCustomEventName::OpenPropTips), "1");
    PanelControls::OpenBox(BG);
    // Called here as well as in SetData, because the coin balance may have changed since the prop
    // was set.
    ShowAffordable();
}

void UIPropTips::SetData(int id) {
    curProp = DataManager::Instance().GetPropById(id);
    const bool cut = id == kCut;
    if (icon_) icon_->sprite = cut ? "Image/RewardIcon/Cut" : "Image/RewardIcon/Reset";
    if (txtTips_) txtTips_->text = cut ? "Tap a number brick to destroy." : "Rearrange the current number.";
    if (txtCoin) txtCoin->text = std::to_string(curProp.spendNum);
    ShowAffordable();
}

// The coin price looks unavailable while the coins fall short; a press still says so.
void UIPropTips::ShowAffordable() {
    if (buyLook_) buyLook_->greyed = DataManager::Instance().playerData.coin < static_cast<float>(curProp.spendNum);
}

void UIPropTips::OnBtnBuyClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    PlayerData& player = DataManager::Instance().playerData;
    // A balance equal to the price is enough: 100 coins at a price of 100 leave 0. The press is
    // checked again here because the greyed look is only a look.
    if (player.coin < static_cast<float>(curProp.spendNum)) {
        UIManager::Instance()->ShowTips("insufficient coins");
        return;
    }
    const bool cut = curProp.id == kCut;
    (cut ? player.CutNum : player.ResetNum) += 1;
    player.coin -= static_cast<float>(curProp.spendNum);
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    if (auto* fly = UIManager::Instance()->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation))
        fly->SetIconId(cut ? kFlyCut : kFlyReset);
    Close();
}

void UIPropTips::OnBtnPlayClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    if (VelkraApp::RewardAdIsReady())
        node()->setActive(false);
    else
        UIManager::Instance()->ShowTips("No Ads");
    // The prop is the one on offer when the video was asked for.
    const bool cut = curProp.id == kCut;
    // The callback holds cut by value and no pointer to the panel, so a later SetData cannot
    // change which prop the video pays.
    VelkraApp::ShowRewardVideoAd(std::make_shared<OnRewardListener>([cut] {
        VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickPropTips), "1");
        PlayerData& player = DataManager::Instance().playerData;
        if (cut) {
            player.AdViewsCut += 1;
            player.CutNum += 1;
        } else {
            player.AdViewsReset += 1;
            player.ResetNum += 1;
        }
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    }));
}

void UIPropTips::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    Close();
}

void UIPropTips::Close() {
    PanelControls::CloseBox(BG, [this] { node()->setActive(false); });
}
