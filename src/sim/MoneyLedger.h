#pragma once
#include <optional>
#include <string>

namespace sim {

// Both balances of one player as the simulator books them: every change the player's steps cause is
// credited, spent or paid out, and the books must always agree with what the game holds:
// opening + credited == held + spent + paid out, for coins and for cash. A change the books cannot
// explain (a balance that fell outside a purchase or a cash-out, a cash-out that took more or less
// than the stand-in accepted) leaves them unbalanced.
class MoneyLedger {
public:
    struct Balances {
        double coins = 0, cash = 0;
    };

    explicit MoneyLedger(Balances opening) : opening_(opening) {}

    void credit(Balances amount) { add(credited_, amount); }
    void spend(Balances amount) { add(spent_, amount); }
    void payOut(Balances amount) { add(paidOut_, amount); }

    const Balances& credited() const { return credited_; }
    const Balances& spent() const { return spent_; }
    const Balances& paidOut() const { return paidOut_; }

    // Empty when the identity holds for the balances the game holds; otherwise what differs. Coins
    // are whole in practice and cash is kept in single precision, hence the tolerances.
    std::optional<std::string> check(Balances held) const;

private:
    static void add(Balances& to, Balances amount) {
        to.coins += amount.coins;
        to.cash += amount.cash;
    }
    Balances opening_, credited_, spent_, paidOut_;
};

}  // namespace sim
