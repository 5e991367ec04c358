/*
 * Draws numbers from one process-wide Mersenne Twister; the draws that use it take the one mutex,
 * while below() and unit() work on the generator they are given and lock nothing.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {

// Hold mutex() for as long as the reference is in use.
std::mt19937& Random::generator() {
    static std::mt19937 g(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

std::mutex& Random::mutex() {
    static std::mutex m;
    return m;
}

std::uint32_t Random::below(std::mt19937& generator, std::uint32_t bound) {
    if (bound == 0) return 0;
    // The largest multiple of bound that fits in 32 bits; draws at or above it would favour low values.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % bound);
    // With bound 10, 2^32 leaves a remainder of 6, so limit is 4294967290 and the six highest
    // draws are thrown back.
    for (;;) {
        const std::uint32_t draw = generator();
        if (draw < limit) return draw % bound;
    }
}

double Random::unit(std::mt19937& generator) {
    // The first draw fills the upper 27 bits and the second the lower 26; swapping them would
    // change seeded results.
    const std::uint64_t high = generator() >> 5, low = generator() >> 6;
    return double((high << 26) | low) * (1.0 / double(std::uint64_t{1} << 53));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracted in 64 bits, as the distance between two ints can exceed an int.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    std::lock_guard lock(mutex());
    return static_cast<int>(std::int64_t{minInclusive} + below(generator(), span));
}

float Random::value() {
    std::lock_guard lock(mutex());
    // 24 bits: every result is a float exactly, and below 1.
    return float(generator()() >> 8) * (1.0f / float(1 << 24));
}

std::uint32_t Random::nextSeed() {
    std::lock_guard lock(mutex());
    return generator()();
}

void Random::seed(std::uint32_t seed) {
    std::lock_guard lock(mutex());
    generator().seed(seed);
}

}  // namespace engine
