/*
 * Turns the delivered gears into a list per country and a chosen gear into a cash-out request.
 * awake finds the nodes; start groups the gears, fills the drop-down and wires the buttons. A
 * change of the drop-down replaces curGears and redraws the items, and pressing an item copies its
 * gear to redeemGear. SubmitRedeem works from that copy and checks the e-mail, then the coins,
 * then the offers task, stopping at the first failure with a tip.
 */
#include "cashout/UIWithdarwCoin.h"

#include <algorithm>

#include "cashout/CashOutRequest.h"
#include "cashout/PlainNumber.h"
#include "cashout/WithdrawalRecords.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/PanelControls.h"
#include "frame/Tool.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

using PanelControls::SetShown;
using PanelControls::SetText;

constexpr const char* kAcceptedTip = "Request accepted: your payment is on its way";

PlayerData& Player() { return DataManager::Instance().playerData; }

// A field the "Email error" is about wears a light red; a clean one its white.
void MarkField(engine::InputField* field, bool atFault) {
    // A null field, or one whose node has no Image, is passed over, so callers need no check.
    if (auto* image = field ? field->node()->getComponent<engine::Image>() : nullptr)
        image->color = atFault ? engine::Color{1, 0.8f, 0.8f, 1} : engine::Color{1, 1, 1, 1};
}

// An item's texts sit two levels down: the first child of the child at childIndex. A missing node
// or component gives null.
engine::Text* TextBelow(engine::Node* item, std::size_t childIndex) {
    engine::Node* holder = item ? item->child(childIndex) : nullptr;
    engine::Node* label = holder ? holder->child(0) : nullptr;
    return label ? label->getComponent<engine::Text>() : nullptr;
}

}  // namespace

void UIWithdarwCoin::awake() {
    balances_.Find(*this);
    dropdown_ = PanelControls::Control<engine::Dropdown>(*this, "BG/Dropdown");
    content_ = PanelControls::Node(*this, "BG/objGoods/Viewport/Content");
    goodTemplate_ = PanelControls::Node(*this, "BG/objGoods/Viewport/Content/Good1");
    paypalBg_ = PanelControls::Node(*this, "BG/PaypalBg");
    txtOffersTips_ = PanelControls::Node(*this, "BG/btnOffers/txtOffersTips");
    panelExplain_ = PanelControls::Node(*this, "PanelExplain");
    goREDEEM_ = PanelControls::Node(*this, "goREDEEM");
    txtREDEEMPaypal_ = PanelControls::Control<engine::Text>(*this, "goREDEEM/bgREDEEM/ImgPaypal/txtREDEEMPaypal");
    txtRedeemCoin_ = PanelControls::Control<engine::Text>(*this, "goREDEEM/bgREDEEM/bgCoin/txtRedeemCoin");
    inputEmail_ = PanelControls::Control<engine::InputField>(*this, "goREDEEM/bgREDEEM/inputEmail");
    inputConfirmEmail_ = PanelControls::Control<engine::InputField>(*this, "goREDEEM/bgREDEEM/inputConfirmEmail");
    // The template is itself a child of content_, so OnDropDownValueChange also counts it among
    // the items it hides and reuses.
    SetShown(goodTemplate_, false);
}

void UIWithdarwCoin::start() {
    // Sets the organic-dependent parts and the balances once by hand; after this the events
    // registered below keep them current.
    IsOrganic();

    const auto withSound = [](std::function<void()> action) {
        // The returned closure owns the action, because it is called long after start and its
        // locals are gone.
        return [action = std::move(action)] {
            PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
            action();
        };
    };
    PanelControls::OnClick(*this, "BG/btnClose", withSound([this] { node()->setActive(false); }));
    PanelControls::OnClick(*this, "BG/btnExplain", withSound([this] { SetShown(panelExplain_, true); }));
    PanelControls::OnClick(*this, "PanelExplain", withSound([this] { SetShown(panelExplain_, false); }));
    PanelControls::OnClick(*this, "PanelExplain/Panel/btnClose", withSound([this] { SetShown(panelExplain_, false); }));
    PanelControls::OnClick(*this, "BG/btnOffers", withSound([] {
                               VelkraApp::CustomEvent(std::string(SDKCustomEventName::ClickWithdrawCoinOffers), "1");
                               UIManager::Instance()->OpenUI(UIName::UIOffers);
                           }));
    PanelControls::OnClick(*this, "BG/btnWithdrawRecord", withSound([] { WithdrawalRecords::OpenList(); }));
    PanelControls::OnClick(*this, "goREDEEM/bgREDEEM/btnCloseREDEEM", [this] { SetShown(goREDEEM_, false); });
    PanelControls::OnClick(*this, "goREDEEM/bgREDEEM/btnREDEEM", [this] { SubmitRedeem(); });
    EventManager::AddEvent(EventName::IsOrganic, this, &UIWithdarwCoin::IsOrganic);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIWithdarwCoin::RefreshBalances);

    // Must come before the options are built: they are read from countryNames and countryAbbrs,
    // which GroupGears fills in step, one entry per country.
    GroupGears();
    if (dropdown_) {
        dropdown_->options.clear();
        for (std::size_t i = 0; i < countryNames.size(); ++i)
            dropdown_->options.push_back({countryNames[i], "Image/NationalFlag/" + countryAbbrs[i]});
        dropdown_->refreshShownValue();
        dropdown_->onValueChanged.add([this](int) { OnDropDownValueChange(); });
    }
    // Draws the first list without waiting for a choice. It stands outside the block so that the
    // items are also reset when there is no drop-down.
    OnDropDownValueChange();
}

void UIWithdarwCoin::onDestroy() {
    // Mirrors the AddEvent calls in start; an event added there needs its removal here, or its
    // handler would outlive the panel.
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIWithdarwCoin::IsOrganic);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIWithdarwCoin::RefreshBalances);
}

// Countries keep the order of their first gear, which also supplies the abbreviation. Gears for A,
// B, A give group A with two gears and group B with one. It appends without clearing, so it is
// meant to run once per panel.
void UIWithdarwCoin::GroupGears() {
    for (const CashOutData& gear : DataManager::Instance().listCashOutData) {
        auto group = std::find_if(gearsByCountry.begin(), gearsByCountry.end(),
                                  [&](const auto& g) { return g.first == gear.country; });
        if (group == gearsByCountry.end()) {
            gearsByCountry.push_back({gear.country, {}});
            // push_back may move the vector's storage and invalidate group, so the iterator is
            // taken again from the end.
            group = gearsByCountry.end() - 1;
            countryNames.push_back(gear.country);
            countryAbbrs.push_back(gear.abbr);
        }
        group->second.push_back(gear);
    }
}

void UIWithdarwCoin::IsOrganic() {
    const PlayerData& player = Player();
    SetShown(paypalBg_, !player.isOrganic);
    // The offers tip is for non-organic players with little cash: it shows at 149.5 and is gone
    // from 150 on.
    SetShown(txtOffersTips_, !player.isOrganic && player.paypal < 150);
    RefreshBalances();
}

void UIWithdarwCoin::OnDropDownValueChange() {
    selectedCountry.clear();
    // A value that is negative or past the last option leaves selectedCountry empty instead of
    // indexing out of range.
    if (dropdown_ && dropdown_->value() >= 0 && static_cast<std::size_t>(dropdown_->value()) < dropdown_->options.size())
        selectedCountry = dropdown_->options[static_cast<std::size_t>(dropdown_->value())].text;
    curGears.clear();
    if (!content_) return;
    // Going from a country with five gears to one with three would otherwise leave the last two
    // old items visible.
    for (std::size_t i = 0; i < content_->childCount(); ++i) content_->child(i)->setActive(false);

    for (const auto& [country, gears] : gearsByCountry)
        if (country == selectedCountry) curGears = gears;
    for (std::size_t i = 0; i < curGears.size(); ++i) {
        // Children are reused by index and cloned only when they run out: with four children and
        // six gears, items 0 to 3 are reused and two are cloned. Nothing here destroys a child, so
        // later lists can reuse the clones.
        engine::Node* item = i < content_->childCount() ? content_->child(i)
                             : goodTemplate_         ? scene()->instantiate(*goodTemplate_, content_)
                                                     : nullptr;
        if (item) ShowGear(item, curGears[i]);
    }
}

void UIWithdarwCoin::ShowGear(engine::Node* item, const CashOutData& gear) {
    SetText(TextBelow(item, 0), "$" + PlainNumber::Text(gear.amount));
    SetText(TextBelow(item, 1), std::to_string(gear.gold));
    // A gear the coins do not reach yet looks locked; pressing it still explains why.
    PanelControls::ShowAvailable(item, DataManager::Instance().playerData.coin >= static_cast<float>(gear.gold));
    // A reused item acts for the gear it shows now, and only for that one.
    if (auto* button = item->getComponent<engine::Button>()) {
        button->onClick.clear();
        // The handler keeps its own copy of the gear, so it does not depend on curGears, which the
        // next choice of country replaces.
        button->onClick.add([this, gear] { OpenRedeem(gear); });
    } else {
        engine::Log::error("UIWithdarwCoin: a gear item has no button");
    }
    item->setScale(1.f);
    // A reused child was hidden by OnDropDownValueChange and the template may be hidden when
    // cloned, so the item is activated here, once its content is set.
    item->setActive(true);
}

void UIWithdarwCoin::OpenRedeem(const CashOutData& gear) {
    redeemGear = gear;
    SetText(txtREDEEMPaypal_, "$" + PlainNumber::Text(gear.amount));
    SetText(txtRedeemCoin_, std::to_string(gear.gold));
    // Clears the marks of an earlier failed attempt, so the dialog opens without an old error
    // showing.
    MarkField(inputEmail_, false);
    MarkField(inputConfirmEmail_, false);
    SetShown(goREDEEM_, true);
}

void UIWithdarwCoin::SubmitRedeem() {
    // redeemGear stays empty until OpenRedeem has run, and both e-mail fields are needed for the
    // comparison below.
    if (!redeemGear || !inputEmail_ || !inputConfirmEmail_) return;
    const CashOutData gear = *redeemGear;
    const std::string email = inputEmail_->text();
    UIManager* manager = UIManager::Instance();
    const PlayerData& player = Player();
    const bool valid = Tool::CheckEmail(email), confirmed = email == inputConfirmEmail_->text();
    MarkField(inputEmail_, !valid);
    // At most one field is marked: a malformed address marks the first, and a well-formed one that
    // differs from its repetition marks the second.
    MarkField(inputConfirmEmail_, valid && !confirmed);
    if (!confirmed || !valid) {
        manager->ShowTips("Email error");
        return;
    }
    // An exact balance is enough: for a gear of 1000, 999.5 coins are refused and 1000 pass.
    if (player.coin < static_cast<float>(gear.gold)) {
        manager->ShowTips("You need " + std::to_string(gear.gold) + " coins to cash out");
        return;
    }
    if (!player.isFinishOffers) {
        manager->ShowTips("Request to cash out after finshing 1 task in offers");
        return;
    }
    CashOutRequest::Order order;
    order.balance = CashOutRequest::Balance::Coin;
    order.take = static_cast<float>(gear.gold);
    order.gear = gear;
    order.account = email;
    order.amount = gear.amount;
    // player refers to the live record, so the figure is read before Send, which takes the gear's
    // coins. A balance of 1234.9 is sent as 1234.
    order.coinFigure = PlainNumber::CoinFigure(player.coin);
    order.days = player.gameDays;
    order.adViews = player.AdViewsCoin;
    // The answer comes on the SDK's thread; the player hears of an acceptance on the main one.
    CashOutRequest::Send(order, [scene = scene()] {
        // The callback holds the scene and not the panel, so the panel may be gone when the answer
        // comes. UIManager is looked up again when the posted function runs.
        scene->post([] {
            if (auto* manager = UIManager::Instance()) manager->ShowTips(kAcceptedTip);
        });
    });
}
