/*
 * Credits an offerwall payout to the player record and writes it out in the same call.
 */
#include "frame/OffersCredit.h"

#include "data/PlayerData.h"
#include "data/SaveData.h"

namespace OffersCredit {

bool EarnsCashBonus(const PlayerData& player) { return !player.isOrganic && player.paypal < kCashBonusBelow; }

void Apply(PlayerData& player, int coins) {
    player.coin += static_cast<float>(coins);
    // 149 dollars becomes 159, while 150 stays 150.
    if (EarnsCashBonus(player)) player.paypal += kCashBonus;
    player.isFinishOffers = true;
    SaveData::SavePlayerData();
}

}  // namespace OffersCredit
