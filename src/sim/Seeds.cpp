#include "sim/Seeds.h"

namespace sim {

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t salt) {
    // SplitMix64 of the pair: neighbouring inputs give unrelated seeds.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (salt + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace sim
