/*
 * Picks the default view or the tabs by cash balance, and leads from a tab through the requirement
 * dialog to a cash-out request. BuildTabs makes the tabs and remembers their amounts; OnTabClick
 * stores the selected ID and amount, which ShowRequirements and SubmitWithdrawal both read. The
 * requirements are checked once to draw the dialog and again on submission, since the player's
 * figures may have changed between. An accepted request comes back as the CashoutSuccess event,
 * which closes the dialog and the panel.
 */
#include "cashout/UIWithdarwPaypal.h"

#include "cashout/CashOutRequest.h"
#include "cashout/PlainNumber.h"
#include "cashout/WithdrawalRecords.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/GameConfigData.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "sdk/Interstitial.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

using PanelControls::SetShown;
using PanelControls::SetText;

PlayerData& Player() { return DataManager::Instance().playerData; }

// A missing column reads as empty text, so callers need no separate check; Reached then treats it
// as a requirement that is not met.
std::string Cell(const ConfigRow& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

// Progress against a requirement cell; a cell that is not a whole number can never be met.
bool Reached(int progress, const ConfigRow& row, const char* column) {
    // With a cell of "30", progress 29 fails and 30 passes. A cell such as "30 days" gives no
    // target, and each call logs it again.
    const auto target = PlainNumber::Strict(Cell(row, column));
    if (!target) engine::Log::error(std::string("UIWithdarwPaypal: the requirement ") + column + " \"" +
                                    Cell(row, column) + "\" is not a whole number");
    return target && progress >= *target;
}

}  // namespace

// The ad requirement counts the sum of five counters, so 3, 4, 0, 1 and 2 views make 10.
int UIWithdarwPaypal::GetTotalAdViews() {
    const PlayerData& p = Player();
    return p.AdViewsCoin + p.AdViewsPaypal + p.AdViewsCut + p.AdViewsReset + p.AdViewsSignInCoin;
}

bool UIWithdarwPaypal::IsRequirementsMet(const ConfigRow& row) {
    const PlayerData& p = Player();
    // The three results are computed before they are combined. Joining the calls with && would
    // stop at the first unmet requirement and leave a bad cell in a later column unlogged.
    const bool days = Reached(p.gameDays, row, "ActiveDays");
    const bool composite = Reached(p.Composite2048Times, row, "Composite");
    const bool ads = Reached(GetTotalAdViews(), row, "AdViews");
    return days && composite && ads;
}

void UIWithdarwPaypal::awake() {
    balances_.Find(*this);
    paypalBg_ = PanelControls::Node(*this, "BG/PaypalBg");
    goDefault_ = PanelControls::Node(*this, "BG/goDefault");
    goTab_ = PanelControls::Node(*this, "BG/goTab");
    txtCash_ = PanelControls::Control<engine::Text>(*this, "BG/goDefault/BgCash/txtCash");
    btnDefaultOffers_ = PanelControls::Node(*this, "BG/goDefault/btnOffers");
    tabGrid_ = PanelControls::Node(*this, "BG/goTab/TabScrollRect/trsTabItemGrid");
    tabTemplate_ = PanelControls::Node(*this, "BG/goTab/TabScrollRect/trsTabItemGrid/btnTabItemPaypal");
    goPanelExplain_ = PanelControls::Node(*this, "goPanelExplain");
    goTask_ = PanelControls::Node(*this, "goTask");
    txtTaskPaypal_ = PanelControls::Control<engine::Text>(*this, "goTask/bgTask/ImgPaypal/txtTaskPaypal");
    activeDays_ = {PanelControls::Control<engine::Toggle>(*this, "goTask/bgTask/toggleActiveDays"),
                   PanelControls::Control<engine::Text>(*this, "goTask/bgTask/toggleActiveDays/txtActiveDays")};
    reachLvs_ = {PanelControls::Control<engine::Toggle>(*this, "goTask/bgTask/toggleReachLvs"),
                 PanelControls::Control<engine::Text>(*this, "goTask/bgTask/toggleReachLvs/txtReachLvs")};
    watchAds_ = {PanelControls::Control<engine::Toggle>(*this, "goTask/bgTask/toggleWatchAds"),
                 PanelControls::Control<engine::Text>(*this, "goTask/bgTask/toggleWatchAds/txtWatchAds")};
}

void UIWithdarwPaypal::onEnable() {
    // The view is chosen here and nowhere else, so a balance that crosses the limit while the
    // panel is open takes effect at the next show. 199.99 gives the default view, 200 the tabs.
    const float paypal = Player().paypal;
    SetShown(goDefault_, paypal < kTabViewBalance);
    SetShown(goTab_, paypal >= kTabViewBalance);
    SetText(txtCash_, "$" + PlainNumber::Text(paypal));
    // Shown only below the balance a withdrawal needs, so never usable yet.
    PanelControls::ShowAvailable(PanelControls::Node(*this, "BG/goDefault/btnCashOut"), false);
}

void UIWithdarwPaypal::start() {
    IsOrganic();
    EventManager::AddEvent(EventName::CashoutSuccess, this, &UIWithdarwPaypal::OnCashoutSuccess);
    BuildTabs();

    // Wraps an action with the button sound. The closure owns the action because the presses come
    // after start has returned.
    const auto bind = [this](const char* path, std::function<void()> action) {
        PanelControls::OnClick(*this, path, [action = std::move(action)] {
            PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
            action();
        });
    };
    const auto showExplain = [this] { SetShown(goPanelExplain_, true); };
    const auto hideExplain = [this] { SetShown(goPanelExplain_, false); };
    // Bound without the wrapper, because OnBtnCloseClick plays the sound itself and it would
    // otherwise play twice.
    PanelControls::OnClick(*this, "BG/btnClose", [this] { OnBtnCloseClick(); });
    bind("BG/btnExplain", showExplain);
    bind("goTask/bgTask/btnTaskExplain", showExplain);
    bind("goPanelExplain", hideExplain);
    bind("goPanelExplain/Panel/btnExplainClose", hideExplain);
    bind("BG/btnWithdrawRecord", [] { WithdrawalRecords::OpenList(); });
    bind("BG/goDefault/btnCashOut", [] {
        // Reads the balance at the press, not the one onEnable saw.
        if (Player().paypal < kTabViewBalance) UIManager::Instance()->ShowTips("You can't withdraw money yet");
    });
    bind("BG/goDefault/btnOffers", [] {
        VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickWithdrawPaypalOffers), "1");
        UIManager::Instance()->OpenUI(UIName::UIOffers);
    });
    bind("goTask/bgTask/btnCloseTask", [this] { SetShown(goTask_, false); });
    bind("goTask/bgTask/btnTaskCashOut", [this] { SubmitWithdrawal(); });
    EventManager::AddEvent(EventName::IsOrganic, this, &UIWithdarwPaypal::IsOrganic);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIWithdarwPaypal::RefreshBalances);
}

void UIWithdarwPaypal::onDestroy() {
    // Each AddEvent in start has its removal here with the same event and method; keep the two
    // lists matched.
    EventManager::RemoveEvent(EventName::CashoutSuccess, this, &UIWithdarwPaypal::OnCashoutSuccess);
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIWithdarwPaypal::IsOrganic);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIWithdarwPaypal::RefreshBalances);
}

void UIWithdarwPaypal::BuildTabs() {
    if (!tabGrid_ || !tabTemplate_) return;
    // The template stays hidden and only its clones are shown, so it never appears as an extra
    // tab.
    tabTemplate_->setActive(false);
    const GameConfigData& config = GameConfigData::Instance();
    const std::size_t rows = config.GetWithdrawalRequirementsLines().size();
    for (std::size_t i = 0; i < rows; ++i) {
        engine::Node* tab = scene()->instantiate(*tabTemplate_, tabGrid_);
        if (!tab) continue;
        tab->setActive(true);
        tab->setScale(1.f);
        engine::Node* label = tab->find("txtPaypal");
        auto* button = tab->getComponent<engine::Button>();
        auto* text = label ? label->getComponent<engine::Text>() : nullptr;
        // Null buttons and texts are stored too, so that tabButtons, tabTexts and tabGears_ get
        // one entry each for a tab.
        tabButtons.push_back(button);
        tabTexts.push_back(text);

        // Rows are looked up by ID and not by position, so the table's IDs must run from 1 without
        // gaps: three rows need "1", "2" and "3". A missing ID is logged and its tab shows only
        // "$".
        const std::string id = std::to_string(i + 1);
        const ConfigRow* row = config.GetWithdrawalRequirementsById(id);
        if (!row) engine::Log::error("UIWithdarwPaypal: WithdrawalRequirements.txt has no row with the ID " + id);
        tabGears_.push_back(row ? Cell(*row, "Gear") : std::string());
        SetText(text, "$" + tabGears_.back());
        // The index is captured by value, because the loop variable is gone when the tab is
        // pressed.
        if (button) button->onClick.add([this, i] { OnTabClick(i); });
    }
}

void UIWithdarwPaypal::OnTabClick(std::size_t index) {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // Turns the tab index back into the table ID, so tab 2 selects row "3". The ID and the amount
    // must both be set before ShowRequirements, which reads them.
    selectedGearId = static_cast<std::int32_t>(index + 1);
    selectedGearAmount = PlainNumber::Lenient(tabGears_[index]);
    ShowRequirements();
}

const ConfigRow* UIWithdarwPaypal::SelectedRow() const {
    // selectedGearId is 0 until a tab is pressed, while tab IDs start at 1. The result can be
    // null, and callers test it.
    return GameConfigData::Instance().GetWithdrawalRequirementsById(std::to_string(selectedGearId));
}

void UIWithdarwPaypal::IsOrganic() {
    SetShown(paypalBg_, !Player().isOrganic);
    RefreshBalances();
}

void UIWithdarwPaypal::RefreshBalances() {
    // This limit is lower than the one for the tabs: at 170 the default view is still shown, but
    // without its offers button.
    SetShown(btnDefaultOffers_, Player().paypal < 150);
    balances_.Refresh();
}

void UIWithdarwPaypal::ShowRequirements() {
    SetShown(goTask_, true);
    const ConfigRow* row = SelectedRow();
    if (!row) return;
    const PlayerData& p = Player();
    SetText(txtTaskPaypal_, "$" + Cell(*row, "Gear"));
    const auto show = [](Requirement& r, bool met, const std::string& text) {
        SetText(r.text, text);
        if (r.toggle) r.toggle->setIsOn(met, false);
    };
    // The cell is printed as the table has it, next to the live figure: 3 days against "7" reads
    // "active 3/7 days" with the toggle off.
    show(activeDays_, Reached(p.gameDays, *row, "ActiveDays"),
         "active " + std::to_string(p.gameDays) + "/" + Cell(*row, "ActiveDays") + " days");
    show(reachLvs_, Reached(p.Composite2048Times, *row, "Composite"),
         "Composite 2048 " + std::to_string(p.Composite2048Times) + "/" + Cell(*row, "Composite") + " times");
    show(watchAds_, Reached(GetTotalAdViews(), *row, "AdViews"),
         std::to_string(GetTotalAdViews()) + "/" + Cell(*row, "AdViews") + " times watch ads");
    // These are the conditions SubmitWithdrawal tests again. Change both together, or the button's
    // look will disagree with what a press does.
    PanelControls::ShowAvailable(PanelControls::Node(*this, "goTask/bgTask/btnTaskCashOut"),
                                 IsRequirementsMet(*row) && p.paypal >= selectedGearAmount);
}

void UIWithdarwPaypal::SubmitWithdrawal() {
    const ConfigRow* row = SelectedRow();
    const PlayerData& p = Player();
    const float amount = selectedGearAmount;
    // The null test comes first because the next one dereferences row. A balance equal to the
    // amount passes.
    if (!row || !IsRequirementsMet(*row) || p.paypal < amount) {
        UIManager::Instance()->ShowTips("You can't withdraw money yet!");
        return;
    }
    CashOutRequest::Order order;
    // gear, account and coinFigure are left at their defaults; the cash order carries the amount,
    // the days and the ad views.
    order.balance = CashOutRequest::Balance::Cash;
    order.take = amount;
    order.amount = static_cast<double>(amount);
    order.days = p.gameDays;
    // Sends the one counter AdViewsPaypal, not the sum from GetTotalAdViews that the requirement
    // uses.
    order.adViews = p.AdViewsPaypal;
    // The answer settles the amount this request asked for, whatever tab is chosen meanwhile.
    CashOutRequest::Send(order, [] { EventManager::MainThreadDispatchEvent(EventName::CashoutSuccess); });
}

void UIWithdarwPaypal::OnBtnCloseClick() {
    PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
    // Only closing by the button offers the interstitial; OnCashoutSuccess closes the panel
    // without it.
    if (!Player().isOrganic) VelkraSDK::ShowInterstitialIfReady(SDKCustomEventName::InterstitialWithdrawPaypal);
    node()->setActive(false);
}

void UIWithdarwPaypal::OnCashoutSuccess() {
    // The dialog has its own active flag, so it is hidden separately; otherwise it would still be
    // open at the panel's next show.
    SetShown(goTask_, false);
    node()->setActive(false);
}
