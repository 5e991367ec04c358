/*
 * Shows the seven-day reward row and pays today's reward once, plain from one button or doubled
 * after a video from the other. Both buttons go through Collect, which changes the player data,
 * and then report by events; the coin animation handler plays the fly-in, marks the day and locks
 * the buttons. Everything shown derives from two saved values, the number of days collected and
 * the date of the last collection, so Refresh can rebuild the panel whenever it is enabled.
 */
#include "rewards/UISignIn.h"

#include <string>

#include "data/DataManager.h"
#include "data/DateText.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/Tool.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/RewardAds.h"
#include "rewards/UIRewardAnimation.h"
#include "sdk/Interstitial.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

constexpr int kCoinKind = 1;

bool CollectedToday() { return Tool::IsToday(DataManager::Instance().playerData.lastReciveSignDate); }

// One collection of today's reward, times `multiple`; false (logged) when today's is already taken.
bool Collect(int multiple) {
    // Checked at the moment of paying, not only when the buttons are drawn: a video may finish
    // after the plain reward has been taken, and the day must not be paid twice.
    if (CollectedToday()) {
        engine::Log::warning("UISignIn: today's sign-in reward is already collected");
        return false;
    }
    PlayerData& player = DataManager::Instance().playerData;
    // The reward is read before the day counter moves, or the next day's amount would be paid.
    // With 9 days collected, 9 % 7 is 2, so the reward is 300, or 600 doubled, and the counter
    // becomes 10.
    player.coin += static_cast<float>(multiple * UISignIn::TodayReward());
    player.lastReciveSignDate = DateText::Now();
    player.reciveSignDays += 1;
    return true;
}

}  // namespace

int UISignIn::CycleDay() {
    // The remainder of a negative number is negative in C++, so -1 gives -1 and is lifted to 6.
    // The result stays within 0 to 6 and can index kDayRewards.
    const int day = DataManager::Instance().playerData.reciveSignDays % 7;
    return day < 0 ? day + 7 : day;
}

int UISignIn::TodayReward() { return kDayRewards[static_cast<std::size_t>(CycleDay())]; }

void UISignIn::awake() {
    engine::Node* grid = PanelControls::Node(*this, "ItemGrid");
    if (grid && grid->childCount() < items_.size())
        engine::Log::error("UISignIn: ItemGrid holds fewer than seven day items");
    // Items are taken in child order, the first child being day 1. A short grid fills fewer
    // entries, and the rest keep null pointers that later code checks for.
    for (std::size_t i = 0; grid && i < items_.size() && i < grid->childCount(); ++i) {
        engine::Node* item = grid->child(i);
        engine::Node* days = item->find("txtDays");
        engine::Node* coin = item->find("txtCoin");
        auto* face = item->getComponent<engine::Image>();
        // The card's sprite is saved here, before Refresh first swaps in today's look, so that the
        // card can get its own look back on another day.
        items_[i] = {days ? days->getComponent<engine::Text>() : nullptr,
                     coin ? coin->getComponent<engine::Text>() : nullptr, item->find("imgReceived"), face,
                     face ? face->sprite : std::string()};
        if (!items_[i].txtDays || !items_[i].txtCoin || !items_[i].imgReceived)
            engine::Log::error("UISignIn: day item " + item->name() + " lacks txtDays, txtCoin or imgReceived");
    }
    btnGet_ = PanelControls::Control<engine::Button>(*this, "BtnGet");
    btnDouble_ = PanelControls::Control<engine::Button>(*this, "BtnDouble");
    if (engine::Node* progress = find("txtProgress")) txtProgress_ = progress->getComponent<engine::Text>();
}

void UISignIn::start() {
    PanelControls::OnClick(*this, "btnClose", [this] { OnBtnCloseClick(); });
    PanelControls::OnClick(*this, "BtnGet", [this] { OnBtnGetClick(); });
    PanelControls::OnClick(*this, "BtnDouble", [this] { OnBtnDoubleClick(); });
    // These handlers stay registered until onDestroy, also while the panel is hidden, since a
    // video's answer reaches the panel through them.
    EventManager::AddEvent(EventName::OnUISignInCoinAnimation, this, &UISignIn::OnUISignInCoinAnimation);
    EventManager::AddEvent(EventName::OnPlayAdSignInTipsChange, this, &UISignIn::OnPlayAdSignInTipsChange);
}

void UISignIn::onDestroy() {
    EventManager::RemoveEvent(EventName::OnUISignInCoinAnimation, this, &UISignIn::OnUISignInCoinAnimation);
    EventManager::RemoveEvent(EventName::OnPlayAdSignInTipsChange, this, &UISignIn::OnPlayAdSignInTipsChange);
}

void UISignIn::onEnable() { Refresh(); }

void UISignIn::Refresh() {
    const int collected = CycleDay();
    const bool open = !CollectedToday();
    SetButtonsPressable(open);
    // Kept only while today is still open. After a collection CycleDay already points at the next
    // day, while the handler that marks the item needs the one just collected: with 3 days
    // collected this is index 3, and it stays 3 when the counter becomes 4.
    if (open) currentItem_ = collected;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        DayItem& item = items_[i];
        const int day = static_cast<int>(i) + 1;
        const bool today = open && static_cast<int>(i) == collected;
        if (item.txtDays) item.txtDays->text = "Day " + std::to_string(day);
        const bool last = i + 1 == items_.size();
        if (item.face) item.face->sprite = today ? (last ? kLastTodaySprite : kTodaySprite) : item.sprite;
        if (item.txtCoin) item.txtCoin->text = "x" + std::to_string(kDayRewards[i]);
        // The last day's mark is only switched on by its collection.
        if (item.imgReceived && i + 1 < items_.size()) item.imgReceived->setActive(collected >= day);
    }
    ShowProgress(open);
}

void UISignIn::SetButtonsPressable(bool pressable) {
    if (btnGet_) btnGet_->interactable = pressable;
    if (btnDouble_) btnDouble_->interactable = pressable;
    // Not pressable: locked, not merely a shade darker.
    for (engine::Button* button : {btnGet_, btnDouble_})
        if (button) PanelControls::ShowAvailable(button->node(), pressable);
}

void UISignIn::ShowProgress(bool open) {
    // With 7 days collected CycleDay is 0: the text reads 7 of 7 while today is taken and 0 of 7
    // once the next day is open. A player who has never collected stays at 0.
    const int collected = CycleDay();
    // A full week collected today still reads as seven until the next day starts a new one.
    const int done = !open && collected == 0 && DataManager::Instance().playerData.reciveSignDays > 0 ? int(items_.size()) : collected;
    PanelControls::SetText(txtProgress_, std::to_string(done) + " of " + std::to_string(items_.size()) + " days");
}

void UISignIn::OnBtnGetClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    if (!Collect(1)) return;
    // The sign-in tip is switched off only when no online reward is left to receive either.
    if (!DataManager::Instance().GetOnlineRewardCanReceive())
        EventManager::DispatchEvent(EventName::OnSignInTipsChange, false);
    EventManager::DispatchEvent(EventName::OnUISignInCoinAnimation);
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
}

void UISignIn::OnBtnDoubleClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The callback captures nothing and works on shared data alone, so it does not depend on this
    // panel; the events carry the result back to it.
    RewardAds::RequestRewardVideo([] {
        VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickUISignInbtnMultiplesReward), "1");
        if (!Collect(2)) return;
        // Reached only after a successful Collect, so a video that found today's reward already
        // taken does not raise this count.
        DataManager::Instance().playerData.AdViewsSignInCoin += 1;
        EventManager::MainThreadDispatchEvent(EventName::OnPlayAdSignInTipsChange);
        EventManager::MainThreadDispatchEvent(EventName::OnUISignInCoinAnimation);
        EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    });
}

void UISignIn::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // An organic player gets no interstitial here; for others the draw is 0 or 1, so about every
    // second close tries to show one.
    if (!DataManager::Instance().playerData.isOrganic && engine::Random::range(0, 2) == 0)
        VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::ClickUISignInCloseInterstitial);
    node()->setActive(false);
}

void UISignIn::OnUISignInCoinAnimation() {
    PanelControls::PlaySound(AudioSourceType::GetCoinSound);
    if (auto* fly = UIManager::Instance()->GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation))
        fly->SetIconId(kCoinKind);
    // Switched on directly instead of through Refresh, which leaves the last day's mark alone.
    if (items_[static_cast<std::size_t>(currentItem_)].imgReceived)
        items_[static_cast<std::size_t>(currentItem_)].imgReceived->setActive(true);
    SetButtonsPressable(false);
    ShowProgress(false);
}

void UISignIn::OnPlayAdSignInTipsChange() {
    // The same condition as in OnBtnGetClick, reached by event because the video callback sends
    // its news through the main-thread dispatch.
    if (!DataManager::Instance().GetOnlineRewardCanReceive())
        EventManager::DispatchEvent(EventName::OnSignInTipsChange, false);
}
