/*
 * Fills the shared card with cash. Each show draws an amount based on the current balance, and a
 * watched video adds it to that balance. The reward changes only the record and queues events; the
 * first of them brings control to OnRewardVideoAd for the sound, the flying icon and the close.
 */
#include "rewards/UICashCard.h"

#include "data/DataManager.h"
#include "engine/Graphic.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/NumberForm.h"
#include "rewards/UIRewardAnimation.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

namespace {

// Passed to SetIconId for cash; the coin card passes 1.
constexpr int kCashKind = 2;

}  // namespace

UICashCard::UICashCard()
    : RewardCard({"BG/BgCash/txtCash", "BG/BtnClose", SDKCustomEventName::OpenCashBonus,
                  SDKCustomEventName::ClickCashInterstitial, EventName::OnUICashCardShowRewardVideoAd}) {}

// The amount itself picks the decimals, where CashText goes by the balance. Exactly 180 still has
// two: "$180.00".
std::string UICashCard::AmountText(float amount) { return NumberForm::Dollars(amount, amount > 180 ? 3 : 2); }

void UICashCard::OnShown() {
    const float amount = cashDraw.DrawCashAmount(DataManager::Instance().playerData.paypal);
    if (txtAmount) txtAmount->text = AmountText(amount);
}

std::function<void()> UICashCard::VideoReward() const {
    // The amount is the one on the card when the video was asked for.
    return [amount = cashDraw.cashAmount] {
        VelkraSDK::VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickCashBonus), "1");
        PlayerData& player = DataManager::Instance().playerData;
        player.paypal += amount;
        // This counter goes up beside AdViewsPaypal, which the free cash panel is given too.
        player.paypalCardAdViews += 1;
        player.AdViewsPaypal += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnUICashCardShowRewardVideoAd);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    };
}

void UICashCard::OnRewardVideoAd() {
    PanelControls::PlaySound(AudioSourceType::GetPaypalSound);
    if (auto* fly = UIManager::Instance()->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation))
        fly->SetIconId(kCashKind);
    Close();
}
