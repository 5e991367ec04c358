#pragma once
#include <optional>
#include <string>

#include "sim/GameDriver.h"

namespace sim {

// What an answer to the panel on top is offered, read from the panel before the tap and held
// against the game's reward rules, so the books credit the offer and not the balance's rise: a
// reward paid twice, not at all or wrong then leaves them unbalanced.
struct RewardOffer {
    double coins = 0, cash = 0;
    bool onVideo = false;  // paid only for a rewarded video watched to its end
    std::string fault;     // what the panel offers breaks the rules (empty when it keeps them)
};

// The offer of tapping `button` of the panel at `panel` (its path below the panel manager), with
// the player's cash balance as it stands; nothing for an answer that pays no money.
RewardOffer OfferOf(const GameDriver& game, const std::string& panel, const std::string& button, double cash);
// The daily task shown at `row` of the task list, collected (`doubled` for a video) or not.
RewardOffer TaskOffer(const engine::Node& row, std::size_t index, bool doubled);
// Empty when `amount` is a cash reward the Cash table may draw for the balance.
std::string CashBandFault(double amount, double balance);

}  // namespace sim
