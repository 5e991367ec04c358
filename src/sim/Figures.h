#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// What one virtual player did and earned in one day of play.
struct DayFigures {
    int day = 0;  // 1-based
    std::map<std::string, double> coinsBySource, cashBySource;  // credited
    double coinsSpent = 0;    // props bought
    double coinsPaidOut = 0;  // coins taken by accepted redemptions
    double cashPaidOut = 0;   // dollars taken by accepted withdrawals
    double coinsHeld = 0, cashHeld = 0;  // at the end of the day
    int videos = 0;                      // rewarded videos watched to the end
    int videosClosedEarly = 0;
    std::map<std::string, int> videosByCounter;         // the player record's ad-view counters, this day
    std::map<std::string, int> interstitialsByPlacement;  // by the event sent when each closed
    int sessions = 0, moves = 0, cuts = 0, resets = 0;
    int rounds = 0, levels = 0, targets = 0, made2048 = 0, gameOvers = 0;
    int withdrawalsRequested = 0, withdrawalsAccepted = 0;  // cash and coin requests, by the stand-in's ledger
    int redemptions = 0, cashWithdrawals = 0;  // the accepted ones by kind
    double redemptionDollars = 0;              // what the accepted coin redemptions pay, in dollars
    int offersCompleted = 0;                   // offers completed on an offerwall
    // The first cash gear's requirements (WithdrawalRequirements.txt) the player meets at the end of
    // the day, 1 or 0 each: states like the balances, not flows.
    int meetsActiveDays = 0, meets2048 = 0, meetsVideos = 0, meetsAll = 0;
    double playSeconds = 0;

    double coinsEarned() const;
    double cashEarned() const;
    int interstitials() const;
    int ads() const { return videos + interstitials(); }
    double dollarsPaidOut() const { return cashPaidOut + redemptionDollars; }

    // Adds the counts and flows of another day (or player); the balances held and the requirements
    // met become the other's.
    DayFigures& operator+=(const DayFigures& other);

    nlohmann::json toJson() const;
    static DayFigures fromJson(const nlohmann::json& j);
};

// An invariant that failed: the player stops there; `seed` replays that player alone.
struct Violation {
    int day = 0;
    std::string step;
    std::string message;

    nlohmann::json toJson() const;
    static Violation fromJson(const nlohmann::json& j);
};

// The optional value as JSON: the value, or null when there is none.
template <class T>
nlohmann::json orNull(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

// The optional violation as JSON: its object, or null when there is none.
nlohmann::json violationJson(const std::optional<Violation>& v);

struct PlayerRecord {
    int index = 0;
    std::uint64_t seed = 0;
    bool organic = false;
    std::vector<DayFigures> days;
    std::optional<Violation> violation;

    // The first day on which the cash balance reached the threshold, and the ads watched until then.
    std::optional<int> dayTo200;
    std::optional<int> adsTo200;

    // Every day added up, with the balances of the last day.
    DayFigures totals() const;

    nlohmann::json toJson() const;
    static PlayerRecord fromJson(const nlohmann::json& j);
};

}  // namespace sim
