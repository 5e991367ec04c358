#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/Figures.h"

namespace sim {

// What a run was asked to do.
struct RunInfo {
    int players = 0;
    int days = 0;
    std::uint64_t seed = 0;
    std::optional<std::uint64_t> replay;
    nlohmann::json model;
    std::string replayOptions;  // the options that shaped play, as shell words after a space each
    int shard = 1, shards = 1;
    double wallSeconds = 0;
};

// All players on one day of play.
struct DayAggregate {
    int day = 0;
    int players = 0;  // still playing (a violation stops a player)
    DayFigures sum;   // the flows and counts added up; the balances below
    double cashP25 = 0, cashMedian = 0, cashP75 = 0, coinsMedian = 0;
    double sharePast200 = 0;         // of every player of the run, by the end of this day
    double adsPerDollarToDate = 0;   // ads over cash credited, days 1 to this
};

std::vector<DayAggregate> AggregateDays(const RunInfo& info, const std::vector<PlayerRecord>& players);
// summary.json: the headline figures, the violations with the command that replays each player.
nlohmann::json Summarise(const RunInfo& info, const std::vector<PlayerRecord>& players);
// The value at share q (0 to 1) of sorted values, interpolated; nullopt for none.
std::optional<double> Quantile(std::vector<double> values, double q);

}  // namespace sim
