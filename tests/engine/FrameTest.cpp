#include <gtest/gtest.h>

#include <thread>

#include "SceneFixture.h"
#include "engine/WallClock.h"

TEST_F(SceneTest, WorkPostedFromOtherThreadsRunsOnTheTickingThreadInTheNextFrame) {
    std::vector<int> ran;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i) scene.post([&ran, t, i] { ran.push_back(t * 1000 + i); });
        });
    for (auto& p : producers) p.join();
    EXPECT_TRUE(ran.empty());
    frames(1);
    ASSERT_EQ(ran.size(), 1000u);
    std::vector<int> last(4, -1);
    for (int v : ran) {
        EXPECT_GT(v % 1000, last[v / 1000]) << "one producer's work keeps its order";
        last[v / 1000] = v % 1000;
    }
}

TEST(WallClock, FrozenClockMovesOnlyWhenAdvancedAndCrossesMidnight) {
    const auto eve = engine::WallClock::fromLocal({2026, 12, 31, 23, 59, 30});
    engine::WallClock::freeze(eve);
    EXPECT_EQ(engine::WallClock::now(), eve);
    engine::WallClock::advance(45);
    const auto l = engine::WallClock::toLocal(engine::WallClock::now());
    EXPECT_EQ(l.year, 2027);
    EXPECT_EQ(l.month, 1);
    EXPECT_EQ(l.day, 1);
    EXPECT_EQ(l.second, 15);
    engine::WallClock::unfreeze();
}
