#pragma once
#include "engine/Tween.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

// The coin and cash balance texts of a cash-out panel ("BG/CoinBg/txtCoin", "BG/PaypalBg/txtPaypal"):
// each refresh animates them to the player's balances over 0.4 s and saves the player file.
class CashOutBalances {
public:
    // Cash value the cash text last animated to.
    float shownPaypal = 0;

    void Find(const engine::Component& panel);
    // Coins from the whole number on screen; cash, for a player who is not organic, from
    // shownPaypal as "$" and two grouped decimals. Saves the player file, organic or not.
    void Refresh();

private:
    engine::Text* txtCoin_ = nullptr;
    engine::Text* txtPaypal_ = nullptr;
    engine::Tween coinTween_;
    engine::Tween paypalTween_;
};
