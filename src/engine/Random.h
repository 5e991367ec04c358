#pragma once
#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

// The game's source of chance. One process-wide generator, seeded from the clock unless the
// application is started with a seed, so that a seeded run plays the same every time. Draws are
// mapped to ranges here rather than by the standard distributions, whose mapping differs between
// standard libraries: a seed deals the same boards with every compiler (desktop and browser).
class Random {
public:
    // Uniform in [0, bound) from a 32-bit generator, by rejecting the draws of the top partial
    // block; 0 when bound is 0.
    static std::uint32_t below(std::mt19937& generator, std::uint32_t bound);
    // Uniform double in [0, 1) from two draws (53 random bits).
    static double unit(std::mt19937& generator);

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
