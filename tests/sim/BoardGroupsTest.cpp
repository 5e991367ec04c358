#include <gtest/gtest.h>

#include "sim/BoardGroups.h"

namespace {

sim::BoardValues Rows(std::initializer_list<std::array<int, 5>> rows) {
    sim::BoardValues b{};
    std::size_t r = 0;
    for (const auto& row : rows) b[r++] = row;
    return b;
}

// The groups a tap would merge: equal cards joined side by side, never corner to corner.
TEST(BoardGroups, FindsEveryGroupOfTwoOrMoreOnce) {
    const struct {
        sim::BoardValues board;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {Rows({{2, 4, 2, 4, 2}, {4, 2, 4, 2, 4}, {2, 4, 2, 4, 2}, {4, 2, 4, 2, 4}, {2, 4, 2, 4, 2}}), {}},
        {Rows({{2, 2, 4, 8, 16}, {4, 8, 16, 32, 64}, {8, 16, 32, 64, 128}, {16, 32, 64, 128, 256}, {32, 64, 128, 256, 4}}), {2}},
        // An L of four 8s and a separate pair of 8s.
        {Rows({{8, 2, 4, 2, 4}, {8, 4, 2, 4, 2}, {8, 8, 4, 2, 4}, {4, 2, 8, 4, 2}, {2, 4, 8, 2, 4}}), {4, 2}},
        {Rows({{2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}}), {25}},
    };
    for (const auto& c : cases) {
        const auto groups = sim::PlayableGroups(c.board);
        std::vector<std::size_t> sizes;
        for (const auto& g : groups) sizes.push_back(g.size());
        EXPECT_EQ(sizes, c.sizes);
    }
}

}  // namespace
