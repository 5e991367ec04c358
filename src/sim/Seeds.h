#pragma once
#include <cstdint>

namespace sim {

// Seeds derived from a run's seed, so every player and every day of it replays on its own.
std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t salt);
inline std::uint64_t PlayerSeed(std::uint64_t runSeed, int index) { return MixSeed(runSeed, static_cast<std::uint64_t>(index)); }
inline std::uint64_t DaySeed(std::uint64_t playerSeed, int day) { return MixSeed(playerSeed, 0x5eed0000u + static_cast<std::uint64_t>(day)); }

}  // namespace sim
