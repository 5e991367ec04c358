#pragma once

struct PlayerData;

// What an offerwall credit does to the player record, wherever the credit is heard (the panel
// manager at start-up, the offerwall panel after it shows a wall).
namespace OffersCredit {

constexpr float kCashBonus = 10;
constexpr float kCashBonusBelow = 150;

// A player who is not organic and holds less than kCashBonusBelow dollars gets kCashBonus with it.
bool EarnsCashBonus(const PlayerData& player);
// Adds the coins and, when earned, the cash bonus, marks the offers as finished, and saves the
// player file at once: the SDK hands each credit over only once, so a kill before the next save
// would lose it.
void Apply(PlayerData& player, int coins);

}  // namespace OffersCredit
