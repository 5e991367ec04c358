#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/RunSummary.h"

namespace sim {

// The keys of the figures' maps seen so far, one column each.
struct ReportColumns {
    std::set<std::string> coins, cash, videos, interstitials;
};

// The outputs of a run, written as its players come, in their order: players.jsonl at once (one
// player a line, also the input of a merge), and at the end summary.json, days.csv, days.json,
// players.csv (a second pass over players.jsonl) and report.html. Nothing is held per player.
class ReportWriter {
public:
    ReportWriter(std::filesystem::path out, const RunInfo& info);
    void add(const PlayerRecord& player);
    // The player as it stands on `line` of a shard's players.jsonl, copied as it is.
    void addLine(const PlayerRecord& player, const std::string& line);
    // Writes the rest with the run's final description; returns the summary.
    nlohmann::json finish(const RunInfo& info);

private:
    std::filesystem::path out_;
    RunTally tally_;
    std::ofstream players_;
    ReportColumns columns_;
};

// The headline figures of a summary for the terminal.
std::string TerminalSummary(const nlohmann::json& summary);
// Merges the shard folders of one run into `out`, streaming their players; the summary, or nullopt
// with `error` when the folders do not belong to one run (or were played on other game tables), or
// a player is missing or doubled.
std::optional<nlohmann::json> MergeShards(const std::vector<std::filesystem::path>& dirs,
                                          const std::filesystem::path& out, std::string& error);

}  // namespace sim
