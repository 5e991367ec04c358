/*
 * Adds up the figures of days and players and carries them through JSON and back. A PlayerRecord
 * leans on DayFigures for each of its days, both when totalling and when converting. Writer and
 * reader share their key names and the order of the `meets` entries, so a change to one needs the
 * same change in the other. Reading uses at(), which throws on a missing key; the exceptions are a
 * player's violation and two threshold fields, where a missing or null entry means no value.
 */
#include "sim/Figures.h"


namespace sim {
namespace {

// The total starts from a value-initialised zero, so an empty map sums to 0, and it keeps the
// map's own value type: double for money, int for interstitials.
template <class Map>
typename Map::mapped_type sum(const Map& m) {
    typename Map::mapped_type total{};
    for (const auto& [key, value] : m) total += value;
    return total;
}

// Leaves `out` as it was when the key is missing or null; contains() comes first because at()
// would throw on a missing key.
template <class T>
void readOptional(const nlohmann::json& j, const char* name, std::optional<T>& out) {
    if (j.contains(name) && !j.at(name).is_null()) out = j.at(name).get<T>();
}

}  // namespace

double DayFigures::coinsEarned() const { return sum(coinsBySource); }
double DayFigures::cashEarned() const { return sum(cashBySource); }
int DayFigures::interstitials() const { return sum(interstitialsByPlacement); }

// Indexing with [] creates a missing key at zero, so a source known to just one side is kept.
// `day` is left alone, and the caller sets it if it needs one.
DayFigures& DayFigures::operator+=(const DayFigures& o) {
    for (const auto& [k, v] : o.coinsBySource) coinsBySource[k] += v;
    for (const auto& [k, v] : o.cashBySource) cashBySource[k] += v;
    for (const auto& [k, v] : o.videosByCounter) videosByCounter[k] += v;
    for (const auto& [k, v] : o.interstitialsByPlacement) interstitialsByPlacement[k] += v;
    coinsSpent += o.coinsSpent;
    coinsPaidOut += o.coinsPaidOut;
    cashPaidOut += o.cashPaidOut;
    // Balances are states, so the later one replaces the earlier: days that end with 100 and 70
    // coins give 70, not 170. Days must therefore be added in order.
    coinsHeld = o.coinsHeld;
    cashHeld = o.cashHeld;
    videos += o.videos;
    videosClosedEarly += o.videosClosedEarly;
    sessions += o.sessions;
    moves += o.moves;
    cuts += o.cuts;
    resets += o.resets;
    rounds += o.rounds;
    levels += o.levels;
    targets += o.targets;
    made2048 += o.made2048;
    gameOvers += o.gameOvers;
    withdrawalsRequested += o.withdrawalsRequested;
    withdrawalsAccepted += o.withdrawalsAccepted;
    playSeconds += o.playSeconds;
    redemptions += o.redemptions;
    cashWithdrawals += o.cashWithdrawals;
    redemptionDollars += o.redemptionDollars;
    offersCompleted += o.offersCompleted;
    meetsActiveDays = o.meetsActiveDays;
    meets2048 = o.meets2048;
    meetsVideos = o.meetsVideos;
    meetsAll = o.meetsAll;
    return *this;
}

// `day` becomes the number of days here, since += does not touch it; a record without days gives
// zeros throughout.
DayFigures PlayerRecord::totals() const {
    DayFigures t;
    for (const auto& d : days) t += d;
    t.day = static_cast<int>(days.size());
    return t;
}

// Sums such as coinsEarned() are not written, as they can be worked out again from the maps. The
// four `meets` values carry no names, so they become an array read back by position.
nlohmann::json DayFigures::toJson() const {
    return {{"day", day},
            {"coins_by_source", coinsBySource},
            {"cash_by_source", cashBySource},
            {"coins_spent", coinsSpent},
            {"coins_paid_out", coinsPaidOut},
            {"cash_paid_out", cashPaidOut},
            {"coins_held", coinsHeld},
            {"cash_held", cashHeld},
            {"videos", videos},
            {"videos_closed_early", videosClosedEarly},
            {"videos_by_counter", videosByCounter},
            {"interstitials_by_placement", interstitialsByPlacement},
            {"sessions", sessions},
            {"moves", moves},
            {"cuts", cuts},
            {"resets", resets},
            {"rounds", rounds},
            {"levels", levels},
            {"targets", targets},
            {"made_2048", made2048},
            {"game_overs", gameOvers},
            {"withdrawals_requested", withdrawalsRequested},
            {"withdrawals_accepted", withdrawalsAccepted},
            {"play_seconds", playSeconds},
            {"redemptions", redemptions},
            {"cash_withdrawals", cashWithdrawals},
            {"redemption_dollars", redemptionDollars},
            {"offers_completed", offersCompleted},
            {"meets", {meetsActiveDays, meets2048, meetsVideos, meetsAll}}};
}

DayFigures DayFigures::fromJson(const nlohmann::json& j) {
    DayFigures d;
    d.day = j.at("day");
    d.coinsBySource = j.at("coins_by_source").get<std::map<std::string, double>>();
    d.cashBySource = j.at("cash_by_source").get<std::map<std::string, double>>();
    d.coinsSpent = j.at("coins_spent");
    d.coinsPaidOut = j.at("coins_paid_out");
    d.cashPaidOut = j.at("cash_paid_out");
    d.coinsHeld = j.at("coins_held");
    d.cashHeld = j.at("cash_held");
    d.videos = j.at("videos");
    d.videosClosedEarly = j.at("videos_closed_early");
    d.videosByCounter = j.at("videos_by_counter").get<std::map<std::string, int>>();
    d.interstitialsByPlacement = j.at("interstitials_by_placement").get<std::map<std::string, int>>();
    d.sessions = j.at("sessions");
    d.moves = j.at("moves");
    d.cuts = j.at("cuts");
    d.resets = j.at("resets");
    d.rounds = j.at("rounds");
    d.levels = j.at("levels");
    d.targets = j.at("targets");
    d.made2048 = j.at("made_2048");
    d.gameOvers = j.at("game_overs");
    d.withdrawalsRequested = j.at("withdrawals_requested");
    d.withdrawalsAccepted = j.at("withdrawals_accepted");
    d.playSeconds = j.at("play_seconds");
    d.redemptions = j.at("redemptions");
    d.cashWithdrawals = j.at("cash_withdrawals");
    d.redemptionDollars = j.at("redemption_dollars");
    d.offersCompleted = j.at("offers_completed");
    const auto& meets = j.at("meets");
    d.meetsActiveDays = meets.at(0);
    d.meets2048 = meets.at(1);
    d.meetsVideos = meets.at(2);
    d.meetsAll = meets.at(3);
    return d;
}

nlohmann::json Violation::toJson() const { return {{"day", day}, {"step", step}, {"message", message}}; }

// The braces fill the members in declaration order, so `step` and `message`, both strings, would
// swap silently if the struct were reordered.
Violation Violation::fromJson(const nlohmann::json& j) { return Violation{j.at("day"), j.at("step"), j.at("message")}; }

nlohmann::json violationJson(const std::optional<Violation>& v) { return v ? v->toJson() : nlohmann::json(nullptr); }

nlohmann::json PlayerRecord::toJson() const {
    // Starting from array() makes a player without days write [] instead of null. The local name
    // hides the member, hence `this->days`.
    nlohmann::json days = nlohmann::json::array();
    for (const auto& d : this->days) days.push_back(d.toJson());
    nlohmann::json j{{"index", index}, {"seed", seed}, {"organic", organic}, {"days", days},
                     {"day_to_200", orNull(dayTo200)},
                     {"ads_to_200", orNull(adsTo200)}};
    j["violation"] = violationJson(violation);
    return j;
}

PlayerRecord PlayerRecord::fromJson(const nlohmann::json& j) {
    PlayerRecord p;
    p.index = j.at("index");
    p.seed = j.at("seed");
    p.organic = j.at("organic");
    for (const auto& d : j.at("days")) p.days.push_back(DayFigures::fromJson(d));
    readOptional(j, "day_to_200", p.dayTo200);
    readOptional(j, "ads_to_200", p.adsTo200);
    // Violation converts through its own static fromJson, not get<T>(), so the missing-or-null
    // test is spelled out here.
    if (j.contains("violation") && !j.at("violation").is_null()) {
        p.violation = Violation::fromJson(j.at("violation"));
    }
    return p;
}

}  // namespace sim
