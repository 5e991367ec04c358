#include "sim/RunSummary.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

nlohmann::json OrNull(const std::optional<double>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }

double PerDollar(double ads, double dollars) { return dollars > 0 ? ads / dollars : 0; }

}  // namespace

std::optional<double> Quantile(std::vector<double> values, double q) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(at));
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

std::vector<DayAggregate> AggregateDays(const RunInfo& info, const std::vector<PlayerRecord>& players) {
    std::vector<DayAggregate> days;
    double ads = 0, dollars = 0;
    for (int d = 1; d <= info.days; ++d) {
        DayAggregate a;
        a.day = d;
        std::vector<double> cash, coins;
        int past = 0;
        for (const auto& p : players) {
            if (p.dayTo200 && *p.dayTo200 <= d) ++past;
            if (static_cast<int>(p.days.size()) < d) continue;
            const DayFigures& f = p.days[static_cast<std::size_t>(d - 1)];
            a.sum += f;
            cash.push_back(f.cashHeld);
            coins.push_back(f.coinsHeld);
            ++a.players;
        }
        a.sum.day = d;
        a.sum.coinsHeld = a.sum.cashHeld = 0;
        for (double v : cash) a.sum.cashHeld += v;
        for (double v : coins) a.sum.coinsHeld += v;
        a.cashP25 = Quantile(cash, 0.25).value_or(0);
        a.cashMedian = Quantile(cash, 0.5).value_or(0);
        a.cashP75 = Quantile(cash, 0.75).value_or(0);
        a.coinsMedian = Quantile(coins, 0.5).value_or(0);
        a.sharePast200 = players.empty() ? 0 : static_cast<double>(past) / static_cast<double>(players.size());
        ads += a.sum.ads();
        dollars += a.sum.cashEarned();
        a.adsPerDollarToDate = PerDollar(ads, dollars);
        days.push_back(std::move(a));
    }
    return days;
}

nlohmann::json Summarise(const RunInfo& info, const std::vector<PlayerRecord>& players) {
    DayFigures all;
    std::vector<double> daysTo200, adsTo200;
    nlohmann::json violations = nlohmann::json::array();
    for (const auto& p : players) {
        all += p.totals();
        if (p.dayTo200) daysTo200.push_back(*p.dayTo200);
        if (p.adsTo200) adsTo200.push_back(*p.adsTo200);
        if (p.violation)
            violations.push_back({{"player", p.index},
                                  {"seed", p.seed},
                                  {"day", p.violation->day},
                                  {"step", p.violation->step},
                                  {"message", p.violation->message},
                                  {"replay", "twofold-sim --replay " + std::to_string(p.seed) + " --days " +
                                                 std::to_string(info.days) + info.replayOptions + " --keep-data --out replay-" +
                                                 std::to_string(p.index)}});
    }
    const double n = players.empty() ? 1 : static_cast<double>(players.size());
    nlohmann::json j{{"players", static_cast<int>(players.size())},
                     {"players_asked", info.players},
                     {"days", info.days},
                     {"seed", info.seed},
                     {"moves", all.moves},
                     {"rounds", all.rounds},
                     {"median_days_to_200", OrNull(Quantile(daysTo200, 0.5))},
                     {"median_ads_to_200", OrNull(Quantile(adsTo200, 0.5))},
                     {"share_reached_200", static_cast<double>(daysTo200.size()) / n},
                     // Null when no cash was credited (organic players only).
                     {"ads_per_dollar", all.cashEarned() > 0 ? nlohmann::json(all.ads() / all.cashEarned()) : nlohmann::json(nullptr)},
                     {"videos", all.videos},
                     {"interstitials", all.interstitials()},
                     {"coins_earned", all.coinsEarned()},
                     {"cash_earned", all.cashEarned()},
                     {"coins_spent", all.coinsSpent},
                     {"coins_paid_out", all.coinsPaidOut},
                     {"cash_paid_out", all.cashPaidOut},
                     {"withdrawals_requested", all.withdrawalsRequested},
                     {"withdrawals_accepted", all.withdrawalsAccepted},
                     {"coins_by_source", all.coinsBySource},
                     {"cash_by_source", all.cashBySource},
                     {"videos_by_counter", all.videosByCounter},
                     {"interstitials_by_placement", all.interstitialsByPlacement},
                     {"violations", violations},
                     {"model", info.model},
                     {"wall_seconds", info.wallSeconds}};
    if (info.replay) j["replay"] = *info.replay;
    if (info.shards > 1) j["shard"] = std::to_string(info.shard) + "/" + std::to_string(info.shards);
    return j;
}

}  // namespace sim
