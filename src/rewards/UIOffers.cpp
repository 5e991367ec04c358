/*
 * Runs the offers panel: two offerwall tiles, both balances and a loading overlay with a time
 * limit. A press on a tile shows the overlay and opens the wall; when the wall closes, the overlay
 * is taken down and the earned coins are asked for. The credit goes into the player data and
 * returns to the panel as OnPlayerDataChange, which recounts the balances and saves. SDK callbacks
 * reach the interface through main-thread dispatch or a posted task.
 */
#include "rewards/UIOffers.h"

#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "frame/EventManager.h"
#include "frame/EventName.h"
#include "frame/OffersCredit.h"
#include "frame/PanelControls.h"
#include "frame/UIManager.h"
#include "frame/UIName.h"
#include "rewards/BalanceText.h"
#include "rewards/NumberForm.h"
#include "sdk/SDKCustomEventName.h"
#include "sdk/VelkraApp.h"

using namespace VelkraSDK;

namespace {

using PanelControls::SetShown;

PlayerData& Player() { return DataManager::Instance().playerData; }


struct Wall {
    std::string_view clickEvent;
    std::string_view closedEvent;
};

// Every type other than Tapjoy gets the ironSource pair, so a further wall needs its own case
// here.
Wall WallOf(OfferWallType type) {
    if (type == OfferWallType::Tapjoy) return {SDKCustomEventName::ClickTagjoy, SDKCustomEventName::IntoTagjoy};
    return {SDKCustomEventName::ClickIronSource, SDKCustomEventName::IntoIronSource};
}

}  // namespace

void UIOffers::awake() {
    using PanelControls::Control;
    using PanelControls::Node;
    txtCoin = Control<engine::Text>(*this, "BG/CoinBg/txtCoin");
    btnCashOutCoin_ = Node(*this, "BG/CoinBg/btnCashOutCoin");
    paypalBg_ = Node(*this, "BG/PaypalBg");
    txtPaypal = Control<engine::Text>(*this, "BG/PaypalBg/txtPaypal");
    trsLoading_ = Node(*this, "trsLoading");
    progress_ = Control<engine::Slider>(*this, "trsLoading/Progress");
    txtOffersTips_ = Node(*this, "txtOffersTips");
    tiles_ = {Node(*this, "BGIronSource"), Node(*this, "BGTapJoy")};
    // The places from the layout are kept as fixed starting points. ArrangeTiles adds its shift to
    // them, so repeated calls do not push the tiles further and further up.
    for (std::size_t i = 0; i < tiles_.size(); ++i) tileY_[i] = tiles_[i] ? tiles_[i]->position().y : 0;
    tipY_ = txtOffersTips_ ? txtOffersTips_->position().y : 0;
}

void UIOffers::start() {
    // The handlers stay registered until onDestroy, and closing only hides the panel, so its
    // balances keep following events while it is out of sight.
    EventManager::AddEvent(EventName::IsOrganic, this, &UIOffers::IsOrganic);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIOffers::RefreshBalances);
    EventManager::AddEvent(EventName::CloseOffersLoading, this, &UIOffers::CloseOffersLoading);

    const auto button = [this](const char* path, std::function<void()> then) {
        PanelControls::OnClick(*this, path, [then = std::move(then)] {
            PanelControls::PlaySound(AudioSourceType::UniversalButtonSound);
            then();
        });
    };
    button("BG/btnClose", [this] {
        SetShown(trsLoading_, false);
        node()->setActive(false);
    });
    // The bar runs on: its time-out still comes unless an offerwall closes first.
    button("trsLoading/btnCloseLoading", [this] { SetShown(trsLoading_, false); });
    button("BG/CoinBg/btnCashOutCoin", [] { UIManager::Instance()->OpenUI(UIName::UIWithdarwCoin); });
    button("BG/PaypalBg/btnCashOutPaypal", [] { UIManager::Instance()->OpenUI(UIName::UIWithdarwPaypal); });
    button("BGIronSource/btnIronSource", [this] { OpenOfferwall(OfferWallType::Ironsource); });
    button("BGTapJoy/btnTapJoy", [this] { OpenOfferwall(OfferWallType::Tapjoy); });

    IsOrganic();
}

void UIOffers::onDestroy() {
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIOffers::IsOrganic);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIOffers::RefreshBalances);
    EventManager::RemoveEvent(EventName::CloseOffersLoading, this, &UIOffers::CloseOffersLoading);
}

void UIOffers::IsOrganic() {
    const bool organic = Player().isOrganic;
    SetShown(paypalBg_, !organic);
    SetShown(btnCashOutCoin_, !organic);
    ShowOffersTips();
    RefreshBalances();
}

void UIOffers::ShowOffersTips() {
    SetShown(txtOffersTips_, OffersCredit::EarnsCashBonus(Player()));
    ArrangeTiles();
}

void UIOffers::ArrangeTiles() {
    constexpr float kPillRoom = 155, kTipRoom = 145;  // layout units between the rows above the tiles
    // Each hidden row gives its room to what lies below. With both hidden the tiles rise 300 and
    // the tip's place 155; with only the tip hidden the tiles rise 145. A missing node counts as
    // shown and adds nothing.
    const float pill = paypalBg_ && !paypalBg_->activeSelf() ? kPillRoom : 0;
    const float rise = pill + (txtOffersTips_ && !txtOffersTips_->activeSelf() ? kTipRoom : 0);
    if (txtOffersTips_) txtOffersTips_->setPosition({txtOffersTips_->position().x, tipY_ + pill, txtOffersTips_->position().z});
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i]) tiles_[i]->setPosition({tiles_[i]->position().x, tileY_[i] + rise, tiles_[i]->position().z});
}

void UIOffers::RefreshBalances() {
    const PlayerData& player = Player();
    BalanceText::CountCoins(coinTween_, txtCoin, player.coin);
    if (!player.isOrganic && txtPaypal) {
        // Three decimals from 140 up here, where the main screen switches at 180.
        const int decimals = player.paypal > 140 ? 3 : 2;
        paypalTween_.kill();
        paypalTween_ = engine::tweenNumber(txtPaypal->node(), shownPaypal, player.paypal, BalanceText::kSeconds,
                                           [this, decimals](float v) { txtPaypal->text = NumberForm::Dollars(v, decimals); });
        shownPaypal = player.paypal;
    }
    ShowOffersTips();
    SaveData::SavePlayerData();
}

void UIOffers::OpenOfferwall(OfferWallType type) {
    // A second press starts the time limit afresh; the old tween would otherwise end early and
    // report a time-out for the new attempt.
    loadingTween_.kill();
    SetShown(trsLoading_, true);
    if (progress_) {
        progress_->setValue(0);
        // This tween is both the bar's movement and the time limit, so without a progress bar the
        // overlay has no time-out.
        loadingTween_ = engine::tweenNumber(progress_->node(), 0, 1, kLoadingSeconds, [this](float v) { progress_->setValue(v); })
                            .ease(engine::Ease::Linear)
                            .onComplete([this] {
                                UIManager::Instance()->ShowTips("Connection timed out!");
                                SetShown(trsLoading_, false);
                            });
    }
    const Wall wall = WallOf(type);
    VelkraApp::CustomEvent(std::string(wall.clickEvent), "1");
    // The listener holds its own copies of the type and event name and no pointer to the panel, so
    // it can still run after the panel is gone. Coins are requested only once the wall has closed.
    VelkraApp::ShowOfferwall(type, std::make_shared<OnOfferwallListener>([type, closed = std::string(wall.closedEvent)] {
        VelkraApp::CustomEvent(closed, "1");
        EventManager::MainThreadDispatchEvent(EventName::CloseOffersLoading);
        VelkraApp::GetOfferwall(type, std::make_shared<OnGetOfferwallListener>(&UIOffers::OnOffersCredited));
    }));
}

// Touches no panel state and reaches the interface through the manager. A result of 0 coins still
// sends the data event but shows no message.
void UIOffers::OnOffersCredited(int coins) {
    OffersCredit::Apply(Player(), coins);
    EventManager::MainThreadDispatchEvent(EventName::OnPlayerDataChange);
    // The credit arrives on the SDK's thread; the player is told of it on the main one.
    if (const UIManager* manager = UIManager::Instance(); manager && coins > 0)
        manager->scene()->post([coins] {
            // The manager is looked up again because this runs later, when the earlier pointer may
            // no longer hold.
            if (auto* m = UIManager::Instance()) m->ShowTips("+" + std::to_string(coins) + " coins from offers");
        });
}

void UIOffers::CloseOffersLoading() {
    // Ending the tween also cancels its completion step, so no time-out message follows a wall
    // that closed normally.
    loadingTween_.kill();
    SetShown(trsLoading_, false);
}
