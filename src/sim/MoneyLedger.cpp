/*
 * Works out from the booked sums what the game should hold and words the first difference found,
 * with coins looked at before cash.
 */
#include "sim/MoneyLedger.h"

#include <cmath>
#include <cstdio>

namespace sim {
namespace {

std::string describe(const char* what, double opening, double credited, double spent, double paidOut, double books,
                     double held) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s: opening %.4f + credited %.4f - spent %.4f - paid out %.4f = %.4f, but %.4f is held", what,
                  opening, credited, spent, paidOut, books, held);
    return text;
}

}  // namespace

std::optional<std::string> MoneyLedger::check(Balances held) const {
    // The cash tolerance is a floor to which a millionth of the held balance is added: at 200 held
    // it is 0.0052.
    constexpr double kCoinTolerance = 0.5, kCashTolerance = 0.005;
    const double coins = opening_.coins + credited_.coins - spent_.coins - paidOut_.coins;
    const double cash = opening_.cash + credited_.cash - spent_.cash - paidOut_.cash;
    // Opening 100, credited 50, spent 30 and paid out 20 book 100 coins: 100.4 held passes, 101
    // does not.
    if (std::abs(coins - held.coins) > kCoinTolerance)
        return describe("coins", opening_.coins, credited_.coins, spent_.coins, paidOut_.coins, coins, held.coins);
    // Single precision drifts with the size of the balance.
    if (std::abs(cash - held.cash) > kCashTolerance + 1e-6 * std::abs(held.cash))
        return describe("cash", opening_.cash, credited_.cash, spent_.cash, paidOut_.cash, cash, held.cash);
    return std::nullopt;
}

}  // namespace sim
