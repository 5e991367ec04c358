#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/Random.h"

namespace {

constexpr std::uint32_t kSeed = 20261230;

template <class Draw>
auto draws(int count, Draw draw) {
    std::vector<decltype(draw())> out;
    for (int i = 0; i < count; ++i) out.push_back(draw());
    return out;
}

// The first draws of a seed are pinned: they are what every build (g++ and libstdc++ on the desktop,
// clang and libc++ in the browser) must deal, so a change to the mapping shows here.
TEST(RandomTest, ASeedGivesTheSameFirstDrawsOnEveryBuild) {
    engine::Random::seed(kSeed);
    EXPECT_EQ(draws(8, [] { return engine::Random::range(0, 100); }),
              (std::vector<int>{6, 25, 22, 38, 57, 37, 1, 87}));
    engine::Random::seed(kSeed);
    EXPECT_EQ(draws(8, [] { return engine::Random::range(-3, 4); }),
              (std::vector<int>{-3, 3, 1, -3, 1, 2, 1, 3}));
    engine::Random::seed(kSeed);
    EXPECT_EQ(draws(2, [] { return engine::Random::value(); }),
              (std::vector<float>{14278429.0f / 16777216, 13915762.0f / 16777216}));
    engine::Random::seed(kSeed);
    EXPECT_EQ(draws(3, [] { return engine::Random::nextSeed(); }),
              (std::vector<std::uint32_t>{3655277906u, 3562435225u, 3666788122u}));

    std::mt19937 local(kSeed);
    EXPECT_DOUBLE_EQ(engine::Random::unit(local), 0.8510607095766372);
    EXPECT_DOUBLE_EQ(engine::Random::unit(local), 0.8537406395933991);
}

TEST(RandomTest, DrawsInTheTopPartialBlockAreRejectedNotFolded) {
    // With a bound of 3 * 2^30 the draws from 3 * 2^30 up would fold onto the lowest values; the
    // seed's first four draws lie there and are skipped.
    std::mt19937 local(kSeed);
    EXPECT_EQ(engine::Random::below(local, 3u << 30), 3042415457u);
    EXPECT_EQ(engine::Random::below(local, 3u << 30), 2453142837u);
}

TEST(RandomTest, RangeEdges) {
    engine::Random::seed(kSeed);
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    EXPECT_EQ(engine::Random::range(5, 2), 5);
    EXPECT_EQ(engine::Random::range(9, 10), 9);
    std::mt19937 local(kSeed);
    EXPECT_EQ(engine::Random::below(local, 0), 0u);
    EXPECT_EQ(engine::Random::below(local, 1), 0u);
    for (int i = 0; i < 1000; ++i) {
        const int wide = engine::Random::range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const float v = engine::Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

}  // namespace
