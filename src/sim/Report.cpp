#include "sim/Report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "sim/HtmlReport.h"

namespace sim {
namespace {

constexpr const char* kPlayersFile = "players.json";

std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// The keys of one map member over every row, so each gets a column.
template <class Rows, class Get>
std::set<std::string> Keys(const Rows& rows, Get get) {
    std::set<std::string> keys;
    for (const auto& r : rows)
        for (const auto& [k, v] : get(r)) keys.insert(k);
    return keys;
}

template <class Map>
std::string Cell(const Map& m, const std::string& key) {
    const auto it = m.find(key);
    return it == m.end() ? "0" : Number(it->second);
}

struct Columns {
    std::set<std::string> coins, cash, videos, interstitials;
};

Columns ColumnsOf(const std::vector<DayFigures>& rows) {
    return {Keys(rows, [](const DayFigures& f) { return f.coinsBySource; }),
            Keys(rows, [](const DayFigures& f) { return f.cashBySource; }),
            Keys(rows, [](const DayFigures& f) { return f.videosByCounter; }),
            Keys(rows, [](const DayFigures& f) { return f.interstitialsByPlacement; })};
}

std::string FlowHeader(const Columns& c) {
    std::string h = "coins_earned,cash_earned,coins_spent,coins_paid_out,cash_paid_out,videos,videos_closed_early,"
                    "interstitials,ads,sessions,moves,cuts,resets,rounds,levels,targets,made_2048,game_overs,"
                    "withdrawals_requested,withdrawals_accepted,play_seconds";
    for (const auto& k : c.coins) h += ",coins_" + k;
    for (const auto& k : c.cash) h += ",cash_" + k;
    for (const auto& k : c.videos) h += ",videos_" + k;
    for (const auto& k : c.interstitials) h += ",interstitials_" + k;
    return h;
}

std::string FlowCells(const DayFigures& f, const Columns& c) {
    std::string s;
    for (double v : {f.coinsEarned(), f.cashEarned(), f.coinsSpent, f.coinsPaidOut, f.cashPaidOut,
                     double(f.videos), double(f.videosClosedEarly), double(f.interstitials()), double(f.ads()),
                     double(f.sessions), double(f.moves), double(f.cuts), double(f.resets), double(f.rounds),
                     double(f.levels), double(f.targets), double(f.made2048), double(f.gameOvers),
                     double(f.withdrawalsRequested), double(f.withdrawalsAccepted), f.playSeconds})
        s += (s.empty() ? "" : ",") + Number(v);
    for (const auto& k : c.coins) s += "," + Cell(f.coinsBySource, k);
    for (const auto& k : c.cash) s += "," + Cell(f.cashBySource, k);
    for (const auto& k : c.videos) s += "," + Cell(f.videosByCounter, k);
    for (const auto& k : c.interstitials) s += "," + Cell(f.interstitialsByPlacement, k);
    return s;
}

std::string Optional(const std::optional<int>& v) { return v ? std::to_string(*v) : ""; }

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

nlohmann::json InfoJson(const RunInfo& info) {
    nlohmann::json j{{"players", info.players}, {"days", info.days},     {"seed", info.seed},
                     {"model", info.model},     {"shard", info.shard},   {"shards", info.shards},
                     {"wall_seconds", info.wallSeconds}, {"replay_options", info.replayOptions}};
    if (info.replay) j["replay"] = *info.replay;
    return j;
}

}  // namespace

void WriteReport(const std::filesystem::path& out, const RunInfo& info, const std::vector<PlayerRecord>& players) {
    std::filesystem::create_directories(out);
    const auto days = AggregateDays(info, players);
    const auto summary = Summarise(info, players);
    Write(out / "summary.json", summary.dump(2) + "\n");

    std::vector<DayFigures> daySums;
    for (const auto& d : days) daySums.push_back(d.sum);
    const Columns dayColumns = ColumnsOf(daySums);
    std::ostringstream csv;
    csv << "day,players,cash_p25,cash_median,cash_p75,coins_median,share_past_200,ads_per_dollar_to_date,"
        << FlowHeader(dayColumns) << "\n";
    nlohmann::json daysJson = nlohmann::json::array();
    for (const auto& d : days) {
        csv << d.day << "," << d.players << "," << Number(d.cashP25) << "," << Number(d.cashMedian) << ","
            << Number(d.cashP75) << "," << Number(d.coinsMedian) << "," << Number(d.sharePast200) << ","
            << Number(d.adsPerDollarToDate) << "," << FlowCells(d.sum, dayColumns) << "\n";
        nlohmann::json j = d.sum.toJson();
        j.erase("coins_held");
        j.erase("cash_held");
        j.update({{"players", d.players}, {"cash_p25", d.cashP25}, {"cash_median", d.cashMedian},
                  {"cash_p75", d.cashP75}, {"coins_median", d.coinsMedian}, {"share_past_200", d.sharePast200},
                  {"ads_per_dollar_to_date", d.adsPerDollarToDate}});
        daysJson.push_back(j);
    }
    Write(out / "days.csv", csv.str());
    Write(out / "days.json", daysJson.dump(1) + "\n");

    std::vector<DayFigures> totals;
    for (const auto& p : players) totals.push_back(p.totals());
    const Columns playerColumns = ColumnsOf(totals);
    std::ostringstream pcsv;
    pcsv << "player,seed,organic,days_played,coins_held,cash_held,day_to_200,ads_to_200,violation,"
         << FlowHeader(playerColumns) << "\n";
    nlohmann::json playersJson = nlohmann::json::array();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        const DayFigures& t = totals[i];
        std::string violation = p.violation ? "day " + std::to_string(p.violation->day) + " " + p.violation->step : "";
        std::replace(violation.begin(), violation.end(), ',', ';');
        pcsv << p.index << "," << p.seed << "," << (p.organic ? 1 : 0) << "," << p.days.size() << ","
             << Number(t.coinsHeld) << "," << Number(t.cashHeld) << "," << Optional(p.dayTo200) << ","
             << Optional(p.adsTo200) << "," << violation << "," << FlowCells(t, playerColumns) << "\n";
        playersJson.push_back(p.toJson());
    }
    Write(out / "players.csv", pcsv.str());
    Write(out / kPlayersFile, nlohmann::json{{"run", InfoJson(info)}, {"players", playersJson}}.dump() + "\n");
    Write(out / "report.html", HtmlReport(summary, days));
}

std::string TerminalSummary(const RunInfo& info, const std::vector<PlayerRecord>& players) {
    const auto s = Summarise(info, players);
    const auto num = [](const nlohmann::json& v, const char* format) {
        if (v.is_null()) return std::string("none");
        char text[64];
        std::snprintf(text, sizeof text, format, v.get<double>());
        return std::string(text);
    };
    std::ostringstream o;
    o << "players " << s["players"] << " x " << s["days"] << " days, seed " << s["seed"] << ": " << s["moves"]
      << " moves, " << s["rounds"] << " rounds in " << num(s["wall_seconds"], "%.1f") << " s\n"
      << "  coins earned " << num(s["coins_earned"], "%.0f") << ", spent " << num(s["coins_spent"], "%.0f")
      << "; cash earned $" << num(s["cash_earned"], "%.2f") << ", paid out $" << num(s["cash_paid_out"], "%.2f") << "\n"
      << "  videos " << s["videos"] << ", interstitials " << s["interstitials"] << ", ads per dollar "
      << num(s["ads_per_dollar"], "%.1f") << "\n"
      << "  reached $200: " << num(s["share_reached_200"].get<double>() * 100, "%.1f") << "% of players, median day "
      << num(s["median_days_to_200"], "%.1f") << ", median ads " << num(s["median_ads_to_200"], "%.0f") << "\n"
      << "  withdrawals requested " << s["withdrawals_requested"] << ", accepted " << s["withdrawals_accepted"] << "\n"
      << "  violations " << s["violations"].size() << "\n";
    for (const auto& v : s["violations"])
        o << "    player " << v["player"] << " day " << v["day"] << " at " << v["step"].get<std::string>() << ": "
          << v["message"].get<std::string>() << "\n      replay: " << v["replay"].get<std::string>() << "\n";
    return o.str();
}

std::optional<std::pair<RunInfo, std::vector<PlayerRecord>>> MergeShards(const std::vector<std::filesystem::path>& dirs,
                                                                          std::string& error) {
    RunInfo info;
    std::vector<PlayerRecord> players;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        std::ifstream in(dirs[i] / kPlayersFile);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("run") || !j.contains("players")) {
            error = (dirs[i] / kPlayersFile).string() + " is missing or not a simulator's output";
            return std::nullopt;
        }
        const auto& run = j["run"];
        if (i == 0) {
            info.players = run["players"];
            info.days = run["days"];
            info.seed = run["seed"];
            info.model = run["model"];
            info.replayOptions = run.value("replay_options", "");
        } else if (run["players"] != info.players || run["days"] != info.days || run["seed"] != info.seed ||
                   run["model"] != info.model) {
            error = dirs[i].string() + " is a shard of another run (players, days, seed or model differ)";
            return std::nullopt;
        }
        info.wallSeconds = std::max(info.wallSeconds, run["wall_seconds"].get<double>());
        for (const auto& p : j["players"]) players.push_back(PlayerRecord::fromJson(p));
    }
    std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].index != static_cast<int>(i)) {
            error = "player " + std::to_string(i) + (i < players.size() && players[i].index < static_cast<int>(i) ? " is in two shards" : " is in no shard");
            return std::nullopt;
        }
    if (static_cast<int>(players.size()) != info.players) {
        error = "the shards hold " + std::to_string(players.size()) + " of " + std::to_string(info.players) + " players";
        return std::nullopt;
    }
    return std::make_pair(info, players);
}

}  // namespace sim
