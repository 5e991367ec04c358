/*
 * Copies a fixed set of counters out of a player record into a map from name to count, using a
 * table of member pointers. The record is read without a lock; DayPlayer holds the world lock
 * around its calls.
 */
#include "sim/AdCounters.h"

#include <array>
#include <cstdint>
#include <utility>

#include "data/PlayerData.h"

namespace sim {

std::map<std::string, int> AdViewCounters(const PlayerData& player) {
    // A new counter needs an entry here and a larger array size: too many entries do not compile,
    // while too few leave a null name at the end that cannot become a map key.
    static const std::array<std::pair<const char*, std::int32_t PlayerData::*>, 15> kCounters{{
        {"AdViewsCoin", &PlayerData::AdViewsCoin},
        {"AdViewsPaypal", &PlayerData::AdViewsPaypal},
        {"coinCardAdViews", &PlayerData::coinCardAdViews},
        {"paypalCardAdViews", &PlayerData::paypalCardAdViews},
        {"spaceShipCoinAdViews", &PlayerData::spaceShipCoinAdViews},
        {"spaceShipPaypalAdViews", &PlayerData::spaceShipPaypalAdViews},
        {"turntableAdViews", &PlayerData::turntableAdViews},
        {"wildAdViews", &PlayerData::wildAdViews},
        {"fiveCardAdViews", &PlayerData::fiveCardAdViews},
        {"passCoinDoubleAdViews", &PlayerData::passCoinDoubleAdViews},
        {"AdViewsRestartGame", &PlayerData::AdViewsRestartGame},
        {"AdViewsReset", &PlayerData::AdViewsReset},
        {"AdViewsCut", &PlayerData::AdViewsCut},
        {"AdViewsSignInCoin", &PlayerData::AdViewsSignInCoin},
        {"AdViewsOnlineCoin", &PlayerData::AdViewsOnlineCoin},
    }};
    std::map<std::string, int> out;
    for (const auto& [name, member] : kCounters) out[name] = player.*member;
    return out;
}

}  // namespace sim
