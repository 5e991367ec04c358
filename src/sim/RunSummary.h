#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/Figures.h"
#include "sim/Histogram.h"

namespace sim {

// What a run was asked to do.
struct RunInfo {
    int players = 0;
    int days = 0;
    std::uint64_t seed = 0;
    std::optional<std::uint64_t> replay;
    nlohmann::json model;
    std::string replayOptions;    // the options that shaped play, as shell words after a space each
    std::string resourcesDigest;  // of the game's tables the players played on
    nlohmann::json firstGear;     // the first cash gear's requirements (CashGears.h)
    int shard = 1, shards = 1;
    double wallSeconds = 0;
    double peakRssMegabytes = 0;  // of the simulator's own process

    nlohmann::json toJson() const;
    static RunInfo fromJson(const nlohmann::json& j);
};

// All players on one day of play.
struct DayAggregate {
    int day = 0;
    int players = 0;  // still playing (a violation stops a player)
    DayFigures sum;   // the flows and counts added up; the balances below
    double cashP25 = 0, cashMedian = 0, cashP75 = 0, coinsMedian = 0;
    double sharePast200 = 0;         // of every player of the run, by the end of this day
    double adsPerDollarToDate = 0;   // ads over cash credited, days 1 to this
    // Shares of every player of the run meeting the first cash gear's requirements at the end of
    // the day: active days, 2048 cards, videos, all three.
    std::array<double, 4> shareMeeting{};
};

// The run's figures gathered one player at a time, in the players' order, holding nothing per
// player: sums, and histograms for the quantiles.
class RunTally {
public:
    explicit RunTally(const RunInfo& info);
    void add(const PlayerRecord& player);

    std::vector<DayAggregate> days() const;
    // summary.json: the headline figures, the violations with the command that replays each player.
    nlohmann::json summary(const RunInfo& info) const;

private:
    struct Day {
        DayFigures sum;
        double cashHeld = 0, coinsHeld = 0;
        // Bins of ten cents and of a hundred coins: the quantiles are exact to them, and a day holds
        // at most a few thousand bins however many players there are.
        Histogram cash{0.1}, coins{100};
        int players = 0, reached200 = 0;  // reached200: players whose day to $200 is this one
        std::array<int, 4> meeting{};     // players meeting each of the first gear's requirements
    };
    // The operator's revenue of a day's or a run's figures, by the model's prices.
    nlohmann::json Revenue(const DayFigures& f) const;

    std::vector<Day> days_;
    double perVideo_ = 0, perInterstitial_ = 0, perOffer_ = 0;
    DayFigures all_;
    Histogram daysTo200_, adsTo200_;
    nlohmann::json violations_ = nlohmann::json::array();
    std::string replayCommand_;
    int players_ = 0;
};

}  // namespace sim
