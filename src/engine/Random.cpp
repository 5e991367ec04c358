#include "engine/Random.h"

#include <chrono>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 g(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

std::mutex& Random::mutex() {
    static std::mutex m;
    return m;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::lock_guard lock(mutex());
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::value() {
    std::lock_guard lock(mutex());
    return std::uniform_real_distribution<float>(0.f, 1.f)(generator());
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
