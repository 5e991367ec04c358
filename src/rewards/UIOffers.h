#pragma once
#include <array>
#include "engine/Component.h"
#include "engine/Tween.h"
#include "sdk/OfferWallType.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// The offerwall panel: opens the IronSource or the Tapjoy offerwall with a loading bar that gives up
// after 5 s, shows both balances with a shortcut to each cash-out panel, and credits what an
// offerwall reports when it closes: its coins, 10 cash for a player who is not organic and holds
// less than 150, and the mark that coin redemption asks for.
class UIOffers : public engine::Component {
public:
    static constexpr float kLoadingSeconds = 5;

    float shownPaypal = 0;

    // One offerwall credit of n coins, on the SDK's thread.
    static void OnOffersCredited(int coins);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void IsOrganic();
    void RefreshBalances();
    void ShowOffersTips();
    void OpenOfferwall(VelkraSDK::OfferWallType type);
    void CloseOffersLoading();

    engine::Text* txtCoin = nullptr;
    engine::Text* txtPaypal = nullptr;
    engine::Node* btnCashOutCoin_ = nullptr;
    engine::Node* paypalBg_ = nullptr;
    engine::Node* trsLoading_ = nullptr;
    engine::Slider* progress_ = nullptr;
    engine::Node* txtOffersTips_ = nullptr;
    // The tip and the offerwall tiles, and their layout heights: they move up into the room of a
    // hidden cash pill (and the tiles into that of a hidden tip), so the panel shows no hole.
    std::array<engine::Node*, 2> tiles_{};
    std::array<float, 2> tileY_{};
    float tipY_ = 0;
    void ArrangeTiles();
    engine::Tween coinTween_;
    engine::Tween paypalTween_;
    engine::Tween loadingTween_;
};
