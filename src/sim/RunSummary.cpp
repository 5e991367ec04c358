/*
 * Adds players up into per-day and whole-run figures and turns them into the run's JSON. The
 * RunTally constructor fixes the number of days, the prices and the replay command; add then takes
 * each player once. days and summary only read what has been gathered, so they change nothing and
 * can be called repeatedly. RunInfo travels inside the summary under "run", in the form that
 * fromJson reads back.
 */
#include "sim/RunSummary.h"

namespace sim {
namespace {

double PerDollar(double ads, double dollars) { return dollars > 0 ? ads / dollars : 0; }

}  // namespace

// Wall time and peak memory are left out here; summary writes them beside the run's description.
// The replay key appears only when a replay seed is set.
nlohmann::json RunInfo::toJson() const {
    nlohmann::json j{{"players", players},     {"days", days},     {"seed", seed},
                     {"model", model},         {"shard", shard},   {"shards", shards},
                     {"replay_options", replayOptions}, {"resources_digest", resourcesDigest},
                     {"first_gear", firstGear}};
    if (replay) j["replay"] = *replay;
    return j;
}

// Each at throws when its key is missing, so an incomplete description is refused rather than
// filled with defaults. The optional replay seed is not read back.
RunInfo RunInfo::fromJson(const nlohmann::json& j) {
    RunInfo info;
    info.players = j.at("players");
    info.days = j.at("days");
    info.seed = j.at("seed");
    info.model = j.at("model");
    info.shard = j.at("shard");
    info.shards = j.at("shards");
    info.replayOptions = j.at("replay_options");
    info.resourcesDigest = j.at("resources_digest");
    info.firstGear = j.at("first_gear");
    return info;
}

// Days get their slots here, and add ignores figures past them. A model that is not an object, or
// one without prices, counts every ad and offer as worth 0.
RunTally::RunTally(const RunInfo& info) : days_(static_cast<std::size_t>(info.days)) {
    const nlohmann::json revenue = info.model.is_object() ? info.model.value("revenue", nlohmann::json::object())
                                                          : nlohmann::json::object();
    perVideo_ = revenue.value("rewarded_video", 0.0);
    perInterstitial_ = revenue.value("interstitial", 0.0);
    perOffer_ = revenue.value("offer", 0.0);
    // Ends in an unfinished folder name on purpose: add puts the seed in front and the player's
    // index behind, so player 7 replays into "replay-7".
    replayCommand_ = " --days " + std::to_string(info.days) + info.replayOptions + " --keep-data --out replay-";
}

void RunTally::add(const PlayerRecord& p) {
    ++players_;
    all_ += p.totals();
    // Only players who got there enter the histogram, so the median leaves out the rest. Days
    // count from 1: day 5 is counted in days_[4], and a day outside the run enters the histogram
    // but no slot.
    if (p.dayTo200) {
        daysTo200_.add(*p.dayTo200);
        if (*p.dayTo200 >= 1 && *p.dayTo200 <= static_cast<int>(days_.size()))
            days_[static_cast<std::size_t>(*p.dayTo200 - 1)].reached200 += 1;
    }
    if (p.adsTo200) adsTo200_.add(*p.adsTo200);
    if (p.violation)
        violations_.push_back({{"player", p.index},
                               {"seed", p.seed},
                               {"day", p.violation->day},
                               {"step", p.violation->step},
                               {"message", p.violation->message},
                               {"replay", "twofold-sim --replay " + std::to_string(p.seed) + replayCommand_ +
                                              std::to_string(p.index)}});
    // A player who stopped early has fewer days, so later days do not count him among their
    // players. The second bound keeps longer records inside the run.
    for (std::size_t d = 0; d < p.days.size() && d < days_.size(); ++d) {
        const DayFigures& f = p.days[d];
        Day& day = days_[d];
        day.sum += f;
        // Balances are added up apart from the flows, and days writes these totals over the ones
        // in sum.
        day.cashHeld += f.cashHeld;
        day.coinsHeld += f.coinsHeld;
        day.cash.add(f.cashHeld);
        day.coins.add(f.coinsHeld);
        ++day.players;
        const std::array<int, 4> meets{f.meetsActiveDays, f.meets2048, f.meetsVideos, f.meetsAll};
        for (std::size_t k = 0; k < meets.size(); ++k) day.meeting[k] += meets[k];
    }
}

// Walks the days in order because three running totals carry over from day to day: players past
// $200, ads and dollars.
std::vector<DayAggregate> RunTally::days() const {
    std::vector<DayAggregate> out;
    double ads = 0, dollars = 0;
    int past = 0;
    for (std::size_t d = 0; d < days_.size(); ++d) {
        const Day& day = days_[d];
        DayAggregate a;
        a.day = static_cast<int>(d + 1);
        a.players = day.players;
        a.sum = day.sum;
        a.sum.day = a.day;
        a.sum.cashHeld = day.cashHeld;
        a.sum.coinsHeld = day.coinsHeld;
        // A day that nobody played has no quantiles and reports 0.
        a.cashP25 = day.cash.quantile(0.25).value_or(0);
        a.cashMedian = day.cash.quantile(0.5).value_or(0);
        a.cashP75 = day.cash.quantile(0.75).value_or(0);
        a.coinsMedian = day.coins.quantile(0.5).value_or(0);
        past += day.reached200;
        // Divides by all players of the run, not by those still playing. Of 10 players, 2 reaching
        // $200 on day 1 and 1 on day 2 give 0.2 and then 0.3.
        a.sharePast200 = players_ == 0 ? 0 : static_cast<double>(past) / players_;
        ads += a.sum.ads();
        dollars += a.sum.cashEarned();
        // The ratio of the totals so far, not a mean of daily ratios: 30 ads for $1 and then 10
        // ads for $1 give 30 and then 20.
        a.adsPerDollarToDate = PerDollar(ads, dollars);
        for (std::size_t k = 0; k < day.meeting.size(); ++k)
            a.shareMeeting[k] = players_ == 0 ? 0 : static_cast<double>(day.meeting[k]) / players_;
        out.push_back(std::move(a));
    }
    return out;
}

// Revenue of 5 with 2 paid out gives a margin of 3 and 0.4 paid per revenue dollar. The margin
// goes negative when more is paid out than earned.
nlohmann::json RunTally::Revenue(const DayFigures& f) const {
    const double videos = f.videos * perVideo_, interstitials = f.interstitials() * perInterstitial_,
                 offers = f.offersCompleted * perOffer_;
    const double total = videos + interstitials + offers, paid = f.dollarsPaidOut();
    return {{"rewarded_videos", videos},
            {"interstitials", interstitials},
            {"offerwall", offers},
            {"total", total},
            {"dollars_paid_out", paid},
            {"margin", total - paid},
            // Null when nothing was earned.
            {"paid_per_revenue_dollar", total > 0 ? nlohmann::json(paid / total) : nlohmann::json(nullptr)}};
}

// Run details such as wall time and peak memory come from the info passed here, while prices and
// the replay command stay as the constructor set them.
nlohmann::json RunTally::summary(const RunInfo& info) const {
    const DayFigures& all = all_;
    // Ads over the dollars actually paid out (redemptions and withdrawals), week by week.
    nlohmann::json weeks = nlohmann::json::array();
    for (std::size_t first = 0; first < days_.size(); first += 7) {
        DayFigures week;
        // The last week may be short: 10 days give week 1 with days 1 to 7 and week 2 with days 8
        // to 10.
        for (std::size_t d = first; d < std::min(first + 7, days_.size()); ++d) week += days_[d].sum;
        const double ads = week.ads(), paid = week.dollarsPaidOut();
        weeks.push_back({{"week", first / 7 + 1}, {"ads", ads}, {"dollars_paid_out", paid},
                         {"ads_per_paid_dollar", paid > 0 ? nlohmann::json(ads / paid) : nlohmann::json(nullptr)},
                         {"revenue", Revenue(week)["total"]}});
    }
    // With no players the divisor becomes 1, so the share is 0 instead of a division of zero by
    // zero.
    const double n = players_ == 0 ? 1 : players_;
    // "players" counts those added, "players_asked" those the run was set up for, so the two can
    // differ.
    nlohmann::json j{{"players", players_},
                     {"players_asked", info.players},
                     {"days", info.days},
                     {"seed", info.seed},
                     {"moves", all.moves},
                     {"rounds", all.rounds},
                     {"median_days_to_200", orNull(daysTo200_.quantile(0.5))},
                     {"median_ads_to_200", orNull(adsTo200_.quantile(0.5))},
                     {"share_reached_200", static_cast<double>(daysTo200_.count()) / n},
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
                     {"redemptions", all.redemptions},
                     {"redemption_dollars", all.redemptionDollars},
                     {"cash_withdrawals", all.cashWithdrawals},
                     {"dollars_paid_out", all.dollarsPaidOut()},
                     {"ads_per_paid_dollar", all.dollarsPaidOut() > 0 ? nlohmann::json(all.ads() / all.dollarsPaidOut()) : nlohmann::json(nullptr)},
                     {"ads_per_paid_dollar_by_week", weeks},
                     {"offers_completed", all.offersCompleted},
                     {"revenue", Revenue(all)},
                     {"first_gear", info.firstGear},
                     {"coins_by_source", all.coinsBySource},
                     {"cash_by_source", all.cashBySource},
                     {"videos_by_counter", all.videosByCounter},
                     {"interstitials_by_placement", all.interstitialsByPlacement},
                     {"violations", violations_},
                     {"model", info.model},
                     {"run", info.toJson()},
                     {"wall_seconds", info.wallSeconds},
                     {"peak_rss_mb", info.peakRssMegabytes}};
    if (info.replay) j["replay"] = *info.replay;
    // Shard 2 of 4 is written as "2/4"; an undivided run has no such key at this level.
    if (info.shards > 1) j["shard"] = std::to_string(info.shard) + "/" + std::to_string(info.shards);
    return j;
}

}  // namespace sim
