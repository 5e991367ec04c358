#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/RunSummary.h"

namespace sim {

// Writes summary.json, days.csv, days.json, players.csv, players.json (also the input of a merge)
// and report.html into the folder.
void WriteReport(const std::filesystem::path& out, const RunInfo& info, const std::vector<PlayerRecord>& players);
// The headline figures for the terminal.
std::string TerminalSummary(const RunInfo& info, const std::vector<PlayerRecord>& players);
// The players of shard folders of one run, in their order; nullopt with `error` when the folders
// do not belong to one run or a player is missing or doubled.
std::optional<std::pair<RunInfo, std::vector<PlayerRecord>>> MergeShards(const std::vector<std::filesystem::path>& dirs,
                                                                          std::string& error);

}  // namespace sim
