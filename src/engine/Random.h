#pragma once
#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

// The game's source of chance. One process-wide generator, seeded from the clock unless the
// application is started with a seed, so that a seeded run plays the same every time.
class Random {
public:
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    static float value();
    // A fresh seed for a local generator (one per call), drawn from the shared one.
    static std::uint32_t nextSeed();
    static void seed(std::uint32_t seed);

private:
    static std::mt19937& generator();
    static std::mutex& mutex();
};

}  // namespace engine
