/*
 * Shows a coin or cash prize held in TurntableData, or an offerwall notice in the same controls.
 * The flag isOffersReward tells the two apart: ShowPrize clears it, OnReceiveOffersReward sets it,
 * and OnButton reads it to choose between granting and just closing. A notice therefore has to
 * arrive after ShowPrize, which would otherwise turn the panel back into a wheel prize.
 */
#include "rewards/UITurntableGift.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "frame/PanelControls.h"
#include "frame/TurntableData.h"
#include "rewards/NumberForm.h"

void UITurntableGift::FindControls() {
    txtCoin = PanelControls::Control<engine::Text>(*this, "BG/BgCoin/txtCoin");
    imgCoin_ = PanelControls::Control<engine::Image>(*this, "BG/BgCoin/imgCoin");
    imgIcon_ = PanelControls::Control<engine::Image>(*this, "BG/ImgIcon");
    txtTip_ = PanelControls::Control<engine::Text>(*this, "BG/txtTip");
    // The returned nodes are not kept; ShowPrize names these points to AimAt instead.
    PanelControls::Node(*this, "CoinPoint");
    PanelControls::Node(*this, "PayPalPoint");
}

void UITurntableGift::ShowPrize() {
    isOffersReward = false;
    const std::string& type = TurntableData::GetPropType;
    // Every type other than "Coin", an empty one included, takes the cash icon and PayPalPoint
    // below.
    const bool coin = type == "Coin";
    if (txtCoin) txtCoin->text = NumberForm::Plain(TurntableData::GetPropCount);
    const std::string icon = "Image/RewardIcon/" + type;
    if (imgIcon_ && !type.empty()) imgIcon_->sprite = icon;  // no prize yet: the layout's icon
    if (imgCoin_) imgCoin_->sprite = coin ? "Image/ItemCard/CoinIcon" : "Image/ItemCard/PaypalIcon";
    AimAt(icon, coin ? "CoinPoint" : "PayPalPoint");
    SetTip(!DataManager::Instance().playerData.isOrganic, "Tips:24000 coin≈$1");
}

void UITurntableGift::OnReceiveOffersReward(int coins) {
    isOffersReward = true;
    if (txtCoin) txtCoin->text = std::to_string(coins);
    SetTip(true, "Please claim  you reward offers");
}

// The text is set even when the tip is hidden, so ShowPrize also replaces a notice's wording left
// from before.
void UITurntableGift::SetTip(bool shown, const char* text) {
    if (!txtTip_) return;
    txtTip_->node()->setActive(shown);
    txtTip_->text = text;
}

void UITurntableGift::OnButton() {
    if (!isOffersReward) {
        FlyAndGrant();
        return;
    }
    // The offerwall's coins were credited when it reported them.
    PanelControls::CloseBox(BG, [this] { node()->setActive(false); });
}

// The type must match exactly, case included; an unknown one changes no balance and is logged.
void UITurntableGift::Credit(const std::string& type, float count) {
    PanelControls::PlaySound(AudioSourceType::GetCoinSound);
    PlayerData& player = DataManager::Instance().playerData;
    if (type == "Coin")
        player.coin += count;
    else if (type == "PayPal")
        player.paypal += count;
    else
        engine::Log::error("UITurntableGift: a prize of " + type + " is not coins or cash; nothing is credited");
}
