/*
 * Writes a run's results as JSON, CSV and an HTML page, and joins the results of several shards
 * into one such report. ReportWriter streams players to a JSON lines file as they come, tallying
 * them and noting which columns they need. finish() comes last: it closes that file, writes the
 * totals and the day tables, then reads the players back to build their CSV. MergeShards() checks
 * the shards and feeds their lines, in player order, through the same writer.
 */
#include "sim/Report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "sim/HtmlReport.h"

namespace sim {
namespace {

constexpr const char* kPlayersFile = "players.jsonl";

// Six significant digits: 1234.5678 is written as 1234.57, and 1234567 as 1.23457e+06.
std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// A key the row lacks gives "0" rather than nothing, so the row still has a cell under that
// heading.
template <class Map>
std::string Cell(const Map& m, const std::string& key) {
    const auto it = m.find(key);
    return it == m.end() ? "0" : Number(it->second);
}

// Every key of the figures' maps gets a column.
void AddKeys(ReportColumns& c, const DayFigures& f) {
    for (const auto& [k, v] : f.coinsBySource) c.coins.insert(k);
    for (const auto& [k, v] : f.cashBySource) c.cash.insert(k);
    for (const auto& [k, v] : f.videosByCounter) c.videos.insert(k);
    for (const auto& [k, v] : f.interstitialsByPlacement) c.interstitials.insert(k);
}

// The day table is held in memory, so its columns can be gathered in one go; the players' columns
// grow one player at a time in addLine().
ReportColumns ColumnsOf(const std::vector<DayFigures>& rows) {
    ReportColumns c;
    for (const auto& r : rows) AddKeys(c, r);
    return c;
}

// The 25 fixed names must match the values in FlowCells() in number and order, and the four loops
// must run in the same order there. A name added in one place only shifts the cells after it under
// the wrong headings.
std::string FlowHeader(const ReportColumns& c) {
    std::string h = "coins_earned,cash_earned,coins_spent,coins_paid_out,cash_paid_out,videos,videos_closed_early,"
                    "interstitials,ads,sessions,moves,cuts,resets,rounds,levels,targets,made_2048,game_overs,"
                    "withdrawals_requested,withdrawals_accepted,redemptions,redemption_dollars,cash_withdrawals,"
                    "offers_completed,play_seconds";
    for (const auto& k : c.coins) h += ",coins_" + k;
    for (const auto& k : c.cash) h += ",cash_" + k;
    for (const auto& k : c.videos) h += ",videos_" + k;
    for (const auto& k : c.interstitials) h += ",interstitials_" + k;
    return h;
}

// The counts are cast to double so that they can share one list with the amounts. The first value
// gets no comma before it, as the callers have already written one.
std::string FlowCells(const DayFigures& f, const ReportColumns& c) {
    std::string s;
    for (double v : {f.coinsEarned(), f.cashEarned(), f.coinsSpent, f.coinsPaidOut, f.cashPaidOut,
                     double(f.videos), double(f.videosClosedEarly), double(f.interstitials()), double(f.ads()),
                     double(f.sessions), double(f.moves), double(f.cuts), double(f.resets), double(f.rounds),
                     double(f.levels), double(f.targets), double(f.made2048), double(f.gameOvers),
                     double(f.withdrawalsRequested), double(f.withdrawalsAccepted), double(f.redemptions),
                     f.redemptionDollars, double(f.cashWithdrawals), double(f.offersCompleted), f.playSeconds})
        s += (s.empty() ? "" : ",") + Number(v);
    for (const auto& k : c.coins) s += "," + Cell(f.coinsBySource, k);
    for (const auto& k : c.cash) s += "," + Cell(f.cashBySource, k);
    for (const auto& k : c.videos) s += "," + Cell(f.videosByCounter, k);
    for (const auto& k : c.interstitials) s += "," + Cell(f.interstitialsByPlacement, k);
    return s;
}

// An unset value becomes an empty cell, which keeps "never reached" apart from 0.
std::string Optional(const std::optional<int>& v) { return v ? std::to_string(*v) : ""; }

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string PlayerRow(const PlayerRecord& p, const ReportColumns& columns) {
    const DayFigures t = p.totals();
    std::string violation = p.violation ? "day " + std::to_string(p.violation->day) + " " + p.violation->step : "";
    // The cells are not quoted, so a comma in the step's text would split it into two columns.
    std::replace(violation.begin(), violation.end(), ',', ';');
    std::ostringstream row;
    row << p.index << "," << p.seed << "," << (p.organic ? 1 : 0) << "," << p.days.size() << "," << Number(t.coinsHeld)
        << "," << Number(t.cashHeld) << "," << Optional(p.dayTo200) << "," << Optional(p.adsTo200) << "," << violation
        << "," << FlowCells(t, columns) << "\n";
    return row.str();
}

// Writes the same days twice, as a CSV table and as a JSON array. In both, the flow figures are
// the sums over the day's players.
void WriteDays(const std::filesystem::path& out, const std::vector<DayAggregate>& days) {
    std::vector<DayFigures> daySums;
    for (const auto& d : days) daySums.push_back(d.sum);
    const ReportColumns dayColumns = ColumnsOf(daySums);
    std::ostringstream csv;
    csv << "day,players,cash_p25,cash_median,cash_p75,coins_median,share_past_200,ads_per_dollar_to_date,"
        << "meet_active_days,meet_2048,meet_videos,meet_all," << FlowHeader(dayColumns) << "\n";
    nlohmann::json daysJson = nlohmann::json::array();
    for (const auto& d : days) {
        csv << d.day << "," << d.players << "," << Number(d.cashP25) << "," << Number(d.cashMedian) << ","
            << Number(d.cashP75) << "," << Number(d.coinsMedian) << "," << Number(d.sharePast200) << ","
            << Number(d.adsPerDollarToDate) << ",";
        // The four shares must follow the order of the four meet_ headings. Each brings its own
        // comma, so the flow cells can follow directly.
        for (double share : d.shareMeeting) csv << Number(share) << ",";
        csv << FlowCells(d.sum, dayColumns) << "\n";
        nlohmann::json j = d.sum.toJson();
        // These describe single players and are dropped from the day's sum; the quartiles, medians
        // and shares added below describe the day instead.
        j.erase("coins_held");
        j.erase("cash_held");
        j.erase("meets");
        j.update({{"share_meeting", {{"active_days", d.shareMeeting[0]}, {"made_2048", d.shareMeeting[1]},
                                     {"videos", d.shareMeeting[2]}, {"all", d.shareMeeting[3]}}}});
        j.update({{"players", d.players}, {"cash_p25", d.cashP25}, {"cash_median", d.cashMedian},
                  {"cash_p75", d.cashP75}, {"coins_median", d.coinsMedian}, {"share_past_200", d.sharePast200},
                  {"ads_per_dollar_to_date", d.adsPerDollarToDate}});
        daysJson.push_back(j);
    }
    Write(out / "days.csv", csv.str());
    Write(out / "days.json", daysJson.dump(1) + "\n");
}

// Reads a shard's players one line at a time.
struct ShardStream {
    std::ifstream in;
    std::string line;
    int index = -1;  // of the player on `line`; -1 past the end

    // Sets the index to -1 first, so the end of the file, an empty line and a line that cannot be
    // read all count as the end of the shard. MergeShards() then notices the players that did not
    // arrive.
    bool next() {
        index = -1;
        if (!std::getline(in, line) || line.empty()) return false;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("index")) return false;
        index = j["index"];
        return true;
    }
};

}  // namespace

// The folder must already exist, since opening a file does not create its folders. Opening it here
// makes an output that cannot be written fail before any player is added.
ReportWriter::ReportWriter(std::filesystem::path out, const RunInfo& info)
    : out_(std::move(out)), tally_(info), players_(out_ / kPlayersFile, std::ios::binary) {
    if (!players_) throw std::runtime_error("cannot write " + (out_ / kPlayersFile).string());
}

void ReportWriter::add(const PlayerRecord& player) { addLine(player, player.toJson().dump()); }

// `line` must be the JSON of this same player. A merge passes on the shard's own text, so the
// record is not written out anew.
void ReportWriter::addLine(const PlayerRecord& player, const std::string& line) {
    players_ << line << '\n';
    tally_.add(player);
    // The totals are enough to find the columns, as the players' CSV has one row of totals for a
    // player.
    AddKeys(columns_, player.totals());
}

// The summary is made from the info given here, not from the one the constructor received.
nlohmann::json ReportWriter::finish(const RunInfo& info) {
    // Closing writes out what is still buffered, so the check below also catches a disk that fills
    // up at the end, and the second pass finds the complete file.
    players_.close();
    if (!players_) throw std::runtime_error("cannot write " + (out_ / kPlayersFile).string());
    const auto days = tally_.days();
    const auto summary = tally_.summary(info);
    Write(out_ / "summary.json", summary.dump(2) + "\n");
    WriteDays(out_, days);
    // players.csv: a second pass over the players as streamed, so no player is held.
    std::ofstream csv(out_ / "players.csv", std::ios::binary);
    // The nine names before the flow columns must match the order of the cells in PlayerRow().
    // columns_ is complete by now, which is why this file could not be written while the players
    // came in.
    csv << "player,seed,organic,days_played,coins_held,cash_held,day_to_200,ads_to_200,violation,"
        << FlowHeader(columns_) << "\n";
    std::ifstream in(out_ / kPlayersFile);
    for (std::string line; std::getline(in, line);) csv << PlayerRow(PlayerRecord::fromJson(nlohmann::json::parse(line)), columns_);
    if (!csv) throw std::runtime_error("cannot write " + (out_ / "players.csv").string());
    Write(out_ / "report.html", HtmlReport(summary, days));
    return summary;
}

std::string TerminalSummary(const nlohmann::json& s) {
    // A null, such as a median when nobody reached the goal, prints as "none"; get<double>() would
    // throw on it.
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
      << "; cash earned $" << num(s["cash_earned"], "%.2f") << "\n"
      << "  videos " << s["videos"] << ", interstitials " << s["interstitials"] << ", ads per dollar "
      << num(s["ads_per_dollar"], "%.1f") << "\n"
      << "  reached $200: " << num(s["share_reached_200"].get<double>() * 100, "%.1f") << "% of players, median day "
      << num(s["median_days_to_200"], "%.1f") << ", median ads " << num(s["median_ads_to_200"], "%.0f") << "\n"
      << "  paid out $" << num(s["dollars_paid_out"], "%.2f") << ": " << s["redemptions"] << " coin redemptions ($"
      << num(s["redemption_dollars"], "%.2f") << "), " << s["cash_withdrawals"] << " cash withdrawals ($"
      << num(s["cash_paid_out"], "%.2f") << "); ads per paid dollar " << num(s["ads_per_paid_dollar"], "%.1f") << "\n"
      << "  revenue $" << num(s["revenue"]["total"], "%.2f") << ", margin $" << num(s["revenue"]["margin"], "%.2f")
      << ", paid out per revenue dollar " << num(s["revenue"]["paid_per_revenue_dollar"], "%.3f") << "\n"
      << "  violations " << s["violations"].size() << "\n";
    for (const auto& v : s["violations"])
        o << "    player " << v["player"] << " day " << v["day"] << " at " << v["step"].get<std::string>() << ": "
          << v["message"].get<std::string>() << "\n      replay: " << v["replay"].get<std::string>() << "\n";
    return o.str();
}

// Checks all the shards before it creates anything in `out`. A gap or a duplicate shows only
// during the merge, when the players before it have already been written.
std::optional<nlohmann::json> MergeShards(const std::vector<std::filesystem::path>& dirs,
                                          const std::filesystem::path& out, std::string& error) {
    RunInfo info;
    std::vector<ShardStream> shards(dirs.size());
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        std::ifstream in(dirs[i] / "summary.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("run") || !j["run"].is_object()) {
            error = (dirs[i] / "summary.json").string() + " is missing or not a simulator's summary";
            return std::nullopt;
        }
        RunInfo run;
        try {
            run = RunInfo::fromJson(j["run"]);
            // Takes the largest values, not their sum: shards of 40 s and 55 s are reported as 55
            // s.
            info.wallSeconds = std::max(info.wallSeconds, j.at("wall_seconds").get<double>());
            info.peakRssMegabytes = std::max(info.peakRssMegabytes, j.at("peak_rss_mb").get<double>());
        } catch (const nlohmann::json::exception&) {
            error = (dirs[i] / "summary.json").string() + " does not describe its run";
            return std::nullopt;
        }
        if (i == 0) {
            // The assignment below replaces the whole of `info`, so the two maxima are saved first
            // and put back after it. The first shard's run then is the one the others are compared
            // with.
            const double wall = info.wallSeconds, rss = info.peakRssMegabytes;
            info = run;
            // The merged report stands for the whole run, so it is marked as shard 1 of 1.
            info.shard = info.shards = 1;
            info.wallSeconds = wall;
            info.peakRssMegabytes = rss;
        } else if (run.players != info.players || run.days != info.days || run.seed != info.seed ||
                   run.model != info.model) {
            error = dirs[i].string() + " is a shard of another run (players, days, seed or model differ)";
            return std::nullopt;
        } else if (run.resourcesDigest != info.resourcesDigest) {
            error = dirs[i].string() + " was played on other game tables (resources digest " + run.resourcesDigest +
                    ", not " + info.resourcesDigest + ")";
            return std::nullopt;
        }
        shards[i].in.open(dirs[i] / kPlayersFile);
        if (!shards[i].in) {
            error = (dirs[i] / kPlayersFile).string() + " is missing";
            return std::nullopt;
        }
        // Loads the shard's first player, since the merge below compares the players at the heads.
        shards[i].next();
    }
    std::filesystem::create_directories(out);
    ReportWriter writer(out, info);
    // Each shard lists its players in their order: the merge takes the lowest index of the heads.
    for (int expected = 0;; ++expected) {
        // With shards holding 0, 2 and 1, 3 the heads are first 0 and 1; 0 is taken, its shard
        // moves on to 2, and 1 comes next.
        ShardStream* lowest = nullptr;
        for (auto& s : shards)
            if (s.index >= 0 && (!lowest || s.index < lowest->index)) lowest = &s;
        // No shard has a player left. The indices ran from 0 without a gap, so `expected` is also
        // the number of players merged.
        if (!lowest) {
            if (expected == info.players) break;
            error = "the shards hold " + std::to_string(expected) + " of " + std::to_string(info.players) + " players";
            return std::nullopt;
        }
        // Lower than expected means the index was merged before, higher means one is missing. When
        // 3 is expected, a 2 is reported as being in two shards, while a 5 reports 3 as being in
        // none.
        if (lowest->index != expected) {
            error = "player " + std::to_string(lowest->index < expected ? lowest->index : expected) +
                    (lowest->index < expected ? " is in two shards" : " is in no shard");
            return std::nullopt;
        }
        writer.addLine(PlayerRecord::fromJson(nlohmann::json::parse(lowest->line)), lowest->line);
        // Must come after addLine(), because it overwrites the line just used.
        lowest->next();
    }
    return writer.finish(info);
}

}  // namespace sim
