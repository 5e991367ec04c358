/*
 * Keeps the button bar in step with the player data: balances, badges, button visibility and three
 * cooldowns. Events and button presses lead to methods that read PlayerData afresh and redraw, and
 * RefreshBalances also saves it. The coin and cash rewards share one set of methods, told apart by
 * a FreeCycle record whose member pointers select the fields to use. Each cooldown is a named
 * sequence that is stopped before it is started again, so one countdown per name runs at a time.
 * The record's pointers are filled in awake, before anything may use a cycle.
 */
#include "rewards/UIMainAllButton.h"

#include <chrono>

#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/DateText.h"
#include "data/SaveData.h"
#include "engine/Audio.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "frame/AudioController.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/UILogin.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/BalanceText.h"
#include "rewards/NumberForm.h"
#include "rewards/StoredTime.h"

// [SECTION] creation, showing, first frame
// [SECTION] organic switch and bottom buttons
// [SECTION] balances
// [SECTION] turntable cooldown
// [SECTION] free coin and free cash cooldowns
// [SECTION] badges and event handlers

namespace {

constexpr float kBottomPitch = 180;  // units between the centres of two bottom buttons
constexpr float kOverBoardRight = 432;  // the centre of the rightmost one over the board, past the board's row

using PanelControls::SetShown;
using PanelControls::SetText;


PlayerData& Player() { return DataManager::Instance().playerData; }

double SecondsSince(std::string& stored) { return SecondsSinceStored(stored, "UIMainAllButton"); }

}  // namespace

// [SECTION] creation, showing, first frame

void UIMainAllButton::awake() {
    // onEnable and the tips handlers go through these member pointers, which start out null, so
    // they must be set before either runs.
    coinCycle_.lastCdTime = &PlayerData::lastCoinCdTime;
    coinCycle_.receiveTimes = &PlayerData::giftCoinReceiveTimes;
    coinCycle_.canReceiveTimes = &PlayerData::giftCoinCanReceiveTimes;
    coinCycle_.remaining = &UIMainAllButton::freeCoinRemaining;
    cashCycle_.lastCdTime = &PlayerData::lastPaypalCdTime;
    cashCycle_.receiveTimes = &PlayerData::giftPaypalReceiveTimes;
    cashCycle_.canReceiveTimes = &PlayerData::giftPaypalCanReceiveTimes;
    cashCycle_.remaining = &UIMainAllButton::freeCashRemaining;

    FindControls();
    RegisterEvents();
    // Sent after the controls are found and the handlers registered, so the bar's own handlers
    // receive both events and set the first state of the turntable and sign-in badges.
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, Player().truntableTimes > 0);
    EventManager::DispatchEvent(EventName::OnOnlineSignInTipsChange);
}

void UIMainAllButton::FindControls() {
    using PanelControls::Control;
    using PanelControls::Node;
    txtCoin = Control<engine::Text>(*this, "Top/CoinBg/txtCoin");
    btnCoin_ = Node(*this, "Top/CoinBg/BtnCoin");
    imgCoinArrow_ = Node(*this, "Top/CoinBg/BtnCoin/imgCoinArrow");
    txtPaypal = Control<engine::Text>(*this, "Top/PaypalBg/txtPaypal");
    paypalBg_ = Node(*this, "Top/PaypalBg");
    imgTaskTips_ = Node(*this, "Top/BtnDailyTask/ImgTaskTips");
    btnSetting_ = Node(*this, "Top/BtnSetting");
    btnFreeCoin_ = Node(*this, "Bottom/BtnFreeCoin");
    coinCycle_.badge = Node(*this, "Bottom/BtnFreeCoin/ImgFreeCoinTips");
    coinCycle_.countText = Control<engine::Text>(*this, "Bottom/BtnFreeCoin/ImgFreeCoinTips/txtFreeCoinTimes");
    coinCycle_.cdText = Control<engine::Text>(*this, "Bottom/BtnFreeCoin/txtFreeCoinCd");
    coinCycle_.looks = {Control<engine::Image>(*this, "Bottom/BtnFreeCoin"), Control<engine::Image>(*this, "Bottom/BtnFreeCoin/imgIcon")};
    cashCycle_.looks = {Control<engine::Image>(*this, "Bottom/BtnFreeCash"), Control<engine::Image>(*this, "Bottom/BtnFreeCash/imgIcon")};
    btnFreeCash_ = Node(*this, "Bottom/BtnFreeCash");
    cashCycle_.badge = Node(*this, "Bottom/BtnFreeCash/ImgFreeCashTips");
    cashCycle_.countText = Control<engine::Text>(*this, "Bottom/BtnFreeCash/ImgFreeCashTips/txtFreeCashTimes");
    cashCycle_.cdText = Control<engine::Text>(*this, "Bottom/BtnFreeCash/txtFreeCashCd");
    btnTurntable_ = Node(*this, "Bottom/BtnTurntable");
    imgTurntableTips_ = Node(*this, "Bottom/BtnTurntable/ImgTurntableTips");
    imgSignInTips_ = Node(*this, "Bottom/BtnSignIn/ImgSignInTips");
    txtSignTips_ = Control<engine::Text>(*this, "Bottom/BtnSignIn/ImgSignInTips/txtSignTips");
    btnOffers_ = Node(*this, "Bottom/BtnOffers");
    btnIsOrganic_ = Node(*this, "BtnIsOrganic");
    bottom_ = Node(*this, "Bottom");
    btnCoinMore_ = Node(*this, "Top/CoinBg/BtnCoinMore");
    txtIsOrganic_ = Control<engine::Text>(*this, "BtnIsOrganic/txtIsOrganic");
}

void UIMainAllButton::RegisterEvents() {
    // Each registration here needs its match in onDestroy; one left behind would call into a bar
    // that no longer exists.
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIMainAllButton::OnPlayerDataChange);
    EventManager::AddEvent(EventName::GetTruntableNowCD, this, &UIMainAllButton::GetTruntableNowCD);
    EventManager::AddEvent(EventName::OnTurntableTipsChange, this, &UIMainAllButton::OnTurntableTipsChange);
    EventManager::AddEvent(EventName::OnTaskTipsChange, this, &UIMainAllButton::ShowTaskTips);
    EventManager::AddEvent(EventName::OnOnlineSignInTipsChange, this, &UIMainAllButton::OnOnlineSignInTipsChange);
    EventManager::AddEvent(EventName::OnSignInTipsChange, this, &UIMainAllButton::OnSignInTipsChange);
    EventManager::AddEvent(EventName::OnOnlineRewardDataChange, this, &UIMainAllButton::OnOnlineRewardDataChange);
    EventManager::AddEvent(EventName::OnFreeCoinTipsChange, this, &UIMainAllButton::OnFreeCoinTipsChange);
    EventManager::AddEvent(EventName::OnFreeCashTipsChange, this, &UIMainAllButton::OnFreeCashTipsChange);
    // An initialisation result may come at any time, and may take the cash features away again.
    EventManager::AddEvent(EventName::IsOrganic, this, &UIMainAllButton::IsOrganic);
}

void UIMainAllButton::onDestroy() {
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIMainAllButton::OnPlayerDataChange);
    EventManager::RemoveEvent(EventName::GetTruntableNowCD, this, &UIMainAllButton::GetTruntableNowCD);
    EventManager::RemoveEvent(EventName::OnTurntableTipsChange, this, &UIMainAllButton::OnTurntableTipsChange);
    EventManager::RemoveEvent(EventName::OnTaskTipsChange, this, &UIMainAllButton::ShowTaskTips);
    EventManager::RemoveEvent(EventName::OnOnlineSignInTipsChange, this, &UIMainAllButton::OnOnlineSignInTipsChange);
    EventManager::RemoveEvent(EventName::OnSignInTipsChange, this, &UIMainAllButton::OnSignInTipsChange);
    EventManager::RemoveEvent(EventName::OnOnlineRewardDataChange, this, &UIMainAllButton::OnOnlineRewardDataChange);
    EventManager::RemoveEvent(EventName::OnFreeCoinTipsChange, this, &UIMainAllButton::OnFreeCoinTipsChange);
    EventManager::RemoveEvent(EventName::OnFreeCashTipsChange, this, &UIMainAllButton::OnFreeCashTipsChange);
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIMainAllButton::IsOrganic);
    auto* manager = UIManager::Instance();
    // The manager's pointer is cleared only if it still names this bar, so a newer bar that has
    // registered itself is left in place.
    if (manager && manager->uiMainAllButton == this) manager->uiMainAllButton = nullptr;
}

// Each time the bar is enabled, the cooldowns are worked out again from the stored times instead
// of being trusted to have run on meanwhile.
void UIMainAllButton::onEnable() {
    ShowTaskTips();
    GetTruntableNowCD();
    ResumeFreeCycle(coinCycle_);
    ResumeFreeCycle(cashCycle_);
}

void UIMainAllButton::start() {
    if (auto* manager = UIManager::Instance()) manager->uiMainAllButton = this;
    BindButtons();
    SetShown(btnIsOrganic_, false);
    SetIsOrganicLabel();
    IsOrganic();
    ShowTaskTips();
    PlayerData& player = Player();
    // ResumeFreeCycle can refill a cycle without drawing its badge, so the badges are drawn here
    // from the current counts.
    SetShown(coinCycle_.badge, player.giftCoinCanReceiveTimes > 0);
    if (player.giftCoinCanReceiveTimes > 0) SetText(coinCycle_.countText, std::to_string(player.giftCoinCanReceiveTimes));
    SetShown(cashCycle_.badge, player.giftPaypalCanReceiveTimes > 0);
    if (player.giftPaypalCanReceiveTimes > 0)
        SetText(cashCycle_.countText, std::to_string(player.giftPaypalCanReceiveTimes));
    RefreshBalances();
}

void UIMainAllButton::BindButtons() {
    // The click handler keeps only a view of the panel name, so the name passed in must live as
    // long as the button, as a constant does.
    const auto opens = [this](const char* path, std::string_view panel) {
        PanelControls::OnClick(*this, path, [panel] {
            PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
            UIManager::Instance()->OpenUI(panel);
        });
    };
    opens("Top/BtnDailyTask", UIName::UIDailyTask);
    opens("Top/PaypalBg/BtnPaypal", UIName::UIWithdarwPaypal);
    opens("Top/BtnSetting", UIName::UISetting);
    opens("Bottom/BtnSignIn", UIName::UISignIn);
    opens("Bottom/BtnFreeCoin", UIName::UIFreeCoin);
    opens("Bottom/BtnFreeCash", UIName::UIFreeCash);
    opens("Bottom/BtnOffers", UIName::UIOffers);
    opens("Top/CoinBg/BtnCoinMore", UIName::UIFreeCoin);
    // Bound separately from the others because a press also puts away the arrow that
    // RefreshBalances shows to point out the first coins.
    PanelControls::OnClick(*this, "Top/CoinBg/BtnCoin", [this] {
        PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
        UIManager::Instance()->OpenUI(UIName::UIWithdarwCoin);
        SetShown(imgCoinArrow_, false);
    });
    PanelControls::OnClick(*this, "Bottom/BtnTurntable", [this] { OnBtnTurntableClick(); });
    PanelControls::OnClick(*this, "BtnIsOrganic", [this] { OnBtnIsOrganicClick(); });
}

// [SECTION] organic switch and bottom buttons

void UIMainAllButton::SetBtnActive(bool visible) {
    SetShown(btnFreeCoin_, visible);
    SetShown(btnOffers_, visible);
    // For an organic player the turntable and free cash buttons are left as IsOrganic set them, so
    // showing the bar does not bring them back.
    if (!Player().isOrganic) {
        SetShown(btnTurntable_, visible);
        SetShown(btnFreeCash_, visible);
    }
    // The board has no settings button of its own; the bar's shows while the board does.
    SetShown(btnSetting_, !visible);
    // Has to come after the visibility changes, since the arrangement counts the buttons that are
    // switched on.
    ArrangeBottom(!visible);
}

// The bottom buttons that show stand evenly spaced about the middle, so hidden ones leave no hole.
// Over the board they keep to the row's right end instead, right of the board's own four buttons
// (its sign-in among them), so neither row covers the other.
void UIMainAllButton::ArrangeBottom(bool overBoard) {
    if (!bottom_) return;
    std::vector<engine::Node*> shown;
    for (std::size_t i = 0; i < bottom_->childCount(); ++i)
        if (bottom_->child(i)->activeSelf()) shown.push_back(bottom_->child(i));
    // Four buttons give a middle of 1.5 and places at -270, -90, 90 and 270. Over the board, two
    // buttons stand at 252 and 432. With none shown the unsigned subtraction wraps round, but the
    // loop then has no turn and the value goes unused.
    const float middle = float(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Vec3 at = shown[i]->position();
        const float x = overBoard ? kOverBoardRight - float(shown.size() - 1 - i) * kBottomPitch : (float(i) - middle) * kBottomPitch;
        shown[i]->setPosition({x, at.y, at.z});
    }
}

// Applies the organic flag to the whole bar and may be called repeatedly, because it sets each
// control outright instead of toggling it. The login screen's rules come first and the board's
// second, so if both are showing the board wins and the four reward buttons are hidden. The row is
// arranged only once visibility is settled.
void UIMainAllButton::IsOrganic() {
    const bool organic = Player().isOrganic;
    SetShown(paypalBg_, !organic);
    SetShown(btnCoin_, !organic);
    // An organic player's coin pill keeps its "+", which leads to free coins rather than cash.
    SetShown(btnCoinMore_, organic);
    const UIManager* manager = UIManager::Instance();
    // The reward buttons are switched on only while the login screen is really visible, parents
    // included; elsewhere they keep their present state unless the board hides them.
    if (manager && manager->uiLogin && manager->uiLogin->node()->activeInHierarchy()) {
        SetShown(btnFreeCoin_, true);
        SetShown(btnFreeCash_, !organic);
        SetShown(btnTurntable_, !organic);
        SetShown(btnOffers_, true);
    }
    const bool overBoard = manager && manager->GetUIActive(UIName::UIMain);
    if (overBoard) {
        SetShown(btnFreeCoin_, false);
        SetShown(btnFreeCash_, false);
        SetShown(btnTurntable_, false);
        SetShown(btnOffers_, false);
    }
    ArrangeBottom(overBoard);
    RefreshBalances();
}

void UIMainAllButton::OnBtnTurntableClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // The turntable lives under the bar, outside the manager's table of panels.
    if (auto turntable = turntable_.lock(); turntable && !turntable->isDestroyed()) {
        turntable->setActive(true);
        turntable->setParent(node());
        return;
    }
    engine::Node* made = scene()->instantiate(std::string(DataPath::UIPath) + std::string(UIName::UITurntable), node());
    if (!made) return;
    turntable_ = made->weak();
    made->setActive(true);
    made->setAsLastSibling();
}

void UIMainAllButton::OnBtnIsOrganicClick() {
    // The changed flag is also stored, as IsOrganic ends in RefreshBalances, which saves the
    // player data.
    Player().isOrganic = !Player().isOrganic;
    SetIsOrganicLabel();
    IsOrganic();
}

void UIMainAllButton::SetIsOrganicLabel() { SetText(txtIsOrganic_, Player().isOrganic ? "关" : "开"); }

// [SECTION] balances

void UIMainAllButton::RefreshBalances() {
    PlayerData& player = Player();
    // The arrow is offered once, when a non-organic player first has coins. The flag is cleared
    // and saved straight away, so it does not return in a later session.
    if (!player.isOrganic && player.isFirstReceiveCoin && player.coin > 0) {
        SetShown(imgCoinArrow_, true);
        player.isFirstReceiveCoin = false;
        SaveData::SavePlayerData();
    }

    BalanceText::CountCoins(coinTween_, txtCoin, player.coin);

    // Organic players have no cash count, and shownPaypal is left alone for them, so the first
    // count after a switch starts from the last target.
    if (!player.isOrganic && txtPaypal) {
        const float target = player.paypal;
        // Without this an earlier count would go on writing to the same text. The new count starts
        // at the earlier target, not at the number on screen: going from 10 to 12.5 and then to
        // 15, the second count starts at 12.5 even if the first was cut short.
        paypalTween_.kill();
        paypalTween_ = engine::tweenNumber(txtPaypal->node(), shownPaypal, target, BalanceText::kSeconds, [this, target](float v) {
            txtPaypal->text = NumberForm::CashText(v, target);
        });
        shownPaypal = target;
    }

    // Changes announced through OnPlayerDataChange reach storage here, so a method that alters a
    // balance needs only to send that event.
    SaveData::SavePlayerData();
}

// [SECTION] turntable cooldown

void UIMainAllButton::GetTruntableNowCD() {
    PlayerData& player = Player();
    // A play in hand means no cooldown. Plays do not pile up: a stored 3 is cut to 1.
    if (player.truntableTimes > 0) {
        player.truntableTimes = 1;
        stopSequence("CountDown");
        return;
    }
    // The wait is counted from this moment: only the seconds part of the time since the reference
    // time is taken off, so every cooldown lasts the full length less under a minute.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::now() -
                                                                          DataManager::Instance().dtCDTime);
    // The second remainder keeps the result between 0 and 59 if the clock was set back: -5 becomes
    // 55. With 125 seconds elapsed the part is 5, so 14395 of the 14400 seconds remain.
    const long long secondsPart = ((elapsed.count() % 60) + 60) % 60;
    turntableRemaining = turntableCdSeconds - static_cast<float>(secondsPart);
    stopSequence("CountDown");
    startSequence("CountDown", CountDown());
}

// Time is counted in one-second waits, not read from the clock. When it runs out, the play is
// granted before the events are sent, so their handlers already see it.
engine::Sequence UIMainAllButton::CountDown() {
    while (turntableRemaining > 0) {
        turntableRemaining -= 1;
        co_await engine::Wait{1};
    }
    DataManager::Instance().dtCDTime = engine::WallClock::now();
    Player().truntableTimes = 1;
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, true);
    EventManager::DispatchEvent(EventName::OnTurntableImgPlayChange, false);
    EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    // Kept last because, with a play now available, this call stops the very sequence it is made
    // from.
    GetTruntableNowCD();
}

// [SECTION] free coin and free cash cooldowns

void UIMainAllButton::GetFreeCoinCD() { GetFreeCD(coinCycle_); }
// Public doors to the shared method, one for each cycle.
void UIMainAllButton::GetFreeCashCD() { GetFreeCD(cashCycle_); }

// Decides between ready and cooling down from the watches left. Any left means the countdown
// stops; none left means it starts with what remains of the cooldown. With 100 of 300 seconds
// gone, 200 remain. With 400 gone the result is -100, and the countdown refills the cycle on its
// first pass without waiting.
void UIMainAllButton::GetFreeCD(FreeCycle& cycle) {
    PlayerData& player = Player();
    const double elapsed = SecondsSince(player.*cycle.lastCdTime);
    ShowFreeTips(cycle);
    if (player.*cycle.canReceiveTimes != 0) {
        stopSequence(cycle.routine);
        return;
    }
    this->*cycle.remaining = freeRewardCdSeconds - static_cast<float>(elapsed);
    stopSequence(cycle.routine);
    startSequence(cycle.routine, FreeCountDown(cycle));
}

// The cycle is taken by reference and used across waits, so it must outlive the sequence; both
// cycles are members of the bar.
engine::Sequence UIMainAllButton::FreeCountDown(FreeCycle& cycle) {
    while (true) {
        // The text is written before the test, so the end value is displayed too. A remainder of
        // 2.4 is written as 2.4, 1.4, 0.4 and -0.6, with three waits, before the loop ends.
        SetText(cycle.cdText, NumberForm::CountdownText(this->*cycle.remaining));
        if (!(this->*cycle.remaining > 0)) break;
        this->*cycle.remaining -= 1;
        co_await engine::Wait{1};
    }
    PlayerData& player = Player();
    player.*cycle.lastCdTime = DateText::Now();
    // The counts must be refilled before GetFreeCD is called below. It then finds watches left,
    // redraws the badge and ends the countdown; with a count still at 0 it would start another.
    player.*cycle.canReceiveTimes = 5;
    player.*cycle.receiveTimes = 0;
    SetText(cycle.cdText, cycle.readyText);
    GetFreeCD(cycle);
}

void UIMainAllButton::ResumeFreeCycle(FreeCycle& cycle) {
    PlayerData& player = Player();
    // No stored time means no cycle to resume, so the counts stay as they are.
    if ((player.*cycle.lastCdTime).empty()) return;
    // A stored time older than the cooldown refills the cycle even if watches were left, so 2
    // becomes 5. At exactly 300 seconds the other branch runs, and if no watch is left its
    // countdown ends at once.
    if (SecondsSince(player.*cycle.lastCdTime) > freeRewardCdSeconds) {
        player.*cycle.receiveTimes = 0;
        player.*cycle.canReceiveTimes = 5;
    } else {
        GetFreeCD(cycle);
    }
}

// [SECTION] badges and event handlers

void UIMainAllButton::ShowTaskTips() { SetShown(imgTaskTips_, DataManager::Instance().GetTaskCanReceive()); }

void UIMainAllButton::ShowFreeTips(FreeCycle& cycle) {
    // One count drives all three signs: at 0 the badge is hidden and the button's images turn
    // grey, and the number is written all the same, out of sight with its badge.
    const int left = Player().*cycle.canReceiveTimes;
    SetShown(cycle.badge, left > 0);
    for (engine::Image* look : cycle.looks)
        if (look) look->greyed = left <= 0;
    SetText(cycle.countText, std::to_string(left));
}

void UIMainAllButton::ShowSignInTips(bool shown) {
    SetShown(imgSignInTips_, shown);
    // The number comes from the online rewards whichever event asked for the update; the event
    // decides only whether the badge shows.
    SetText(txtSignTips_, std::to_string(DataManager::Instance().GetOnlineRewardCanReceiveCount()));
}

void UIMainAllButton::OnPlayerDataChange() {
    const UIManager* manager = UIManager::Instance();
    // Any change of player data also serves as a chance to restart background music that has
    // stopped. Each link is tested because the event can arrive before the manager or its audio is
    // there.
    if (manager && manager->audioController && manager->audioController->BGAudioSource &&
        !manager->audioController->BGAudioSource->isPlaying()) {
        manager->audioController->PlayBGSource();
    }
    RefreshBalances();
}

void UIMainAllButton::OnTurntableTipsChange(bool shown) { SetShown(imgTurntableTips_, shown); }

void UIMainAllButton::OnOnlineSignInTipsChange() { ShowSignInTips(DataManager::Instance().GetOnlineRewardCanReceive()); }

void UIMainAllButton::OnSignInTipsChange(bool shown) { ShowSignInTips(shown); }

// Only saves; the badge has its own event.
void UIMainAllButton::OnOnlineRewardDataChange() { SaveData::SaveOnlineRewardData(); }

// The event carries no count, so the handler reads the stored one again and starts or stops the
// cooldown to match.
void UIMainAllButton::OnFreeCoinTipsChange() { GetFreeCD(coinCycle_); }

void UIMainAllButton::OnFreeCashTipsChange() { GetFreeCD(cashCycle_); }
