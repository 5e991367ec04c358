#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Resources.h"
#include "sim/Figures.h"
#include "sim/PlayerModel.h"

namespace sim {

struct PoolTask {
    PlayerModel model;
    std::filesystem::path resources;
    std::filesystem::path scratch;  // the players' data directories while they play
    std::vector<std::pair<int, std::uint64_t>> players;  // index and seed
    int days = 1;
    int jobs = 1;
    std::filesystem::path keptData;  // where each finished player's data directory goes (pINDEX); empty: removed
    std::filesystem::path startFrom;  // save files every player starts with (empty: a new player)
    bool trace = false;
    const engine::Resources* layouts = nullptr;  // see DayTask
};

// Plays every player through every day, each day in a process of its own (forked, so the game's
// singletons start afresh as at a launch), `jobs` processes at a time. A day that breaks an
// invariant or whose process dies ends its player. `each` receives every finished player in the
// players' order (one that finishes early waits for those before it, so about `jobs` players are
// held at a time); `progress` hears of each finished player. A stop signal (StopSignal.h) ends the
// running days and returns at once, with the players unfinished.
void RunPlayers(const PoolTask& task, const std::function<void(PlayerRecord&&)>& each,
                const std::function<void(int done)>& progress);

// Whether the stand-in reports the player as an organic install: drawn from the player's seed.
bool IsOrganic(const PlayerModel& model, std::uint64_t playerSeed);

}  // namespace sim
