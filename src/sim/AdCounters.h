#pragma once
#include <map>
#include <string>

struct PlayerData;

namespace sim {

// The player record's rewarded-video counters by their field names, as the game keeps them.
std::map<std::string, int> AdViewCounters(const PlayerData& player);

}  // namespace sim
