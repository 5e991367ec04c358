#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/Resources.h"
#include "sim/Figures.h"
#include "sim/MoneyLedger.h"
#include "sim/PlayerModel.h"

namespace sim {

struct DayTask {
    PlayerModel model;
    std::filesystem::path resources;
    std::filesystem::path dataDir;  // the player's save files, kept from day to day
    int day = 1;
    std::uint64_t playerSeed = 0;
    bool organic = false;
    MoneyLedger::Balances opening;  // what the previous day ended with
    bool trace = false;             // every step on standard error
    const engine::Resources* layouts = nullptr;  // layouts parsed before the fork, taken by the game
};

struct DayResult {
    DayFigures figures;
    std::optional<Violation> violation;
    std::optional<int> adsAtThreshold;

    nlohmann::json toJson() const;
    static DayResult fromJson(const nlohmann::json& j);
};

// One day of one player in this process: the stand-in's settings written, the game launched on the
// player's data directory at the first session's hour, the sessions played, the game ended (it saves).
// The game's singletons live for the process, so a process runs one day only.
DayResult RunDay(const DayTask& task);

}  // namespace sim
