/*
 * Checks two things that frames and timers lean on: work posted to the scene from other threads,
 * and a wall clock that can be frozen and moved. Posted work waits until a frame runs it on the
 * ticking thread. The clock's state is shared by the whole process, so the clock tests unfreeze it
 * when they finish.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "SceneFixture.h"
#include "engine/WallClock.h"

TEST_F(SceneTest, WorkPostedFromOtherThreadsRunsOnTheTickingThreadInTheNextFrame) {
    std::vector<int> ran;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&, t] {
            // t * 1000 + i names the thread and its step: 2037 is step 37 of thread 2. The list
            // needs no lock, as the posted work runs in the frame and not in the producers.
            for (int i = 0; i < 250; ++i) scene.post([&ran, t, i] { ran.push_back(t * 1000 + i); });
        });
    for (auto& p : producers) p.join();
    EXPECT_TRUE(ran.empty());
    frames(1);
    ASSERT_EQ(ran.size(), 1000u);
    // Starts at -1 so that step 0 passes the greater-than check. Order between different producers
    // is left open.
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
    // 23:59:30 plus 45 seconds is 00:00:15 on the first day of the next year.
    engine::WallClock::advance(45);
    const auto l = engine::WallClock::toLocal(engine::WallClock::now());
    EXPECT_EQ(l.year, 2027);
    EXPECT_EQ(l.month, 1);
    EXPECT_EQ(l.day, 1);
    EXPECT_EQ(l.second, 15);
    engine::WallClock::unfreeze();
}

// The console's `clock +1e10` and repeated large moves: the clock stops at its ends, never wraps.
TEST(WallClock, LargeMovesStopAtTheEndsOfTheClocksYears) {
    const auto year = [] { return engine::WallClock::toLocal(engine::WallClock::now()).year; };
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "running");
        if (frozen) engine::WallClock::freeze(engine::WallClock::fromLocal({2026, 12, 31, 12, 0, 0}));
        for (int i = 0; i < 3; ++i) {
            // 1e10 seconds are about 317 years, so the first move from 2026 already overshoots the
            // end.
            engine::WallClock::advance(1e10);
            EXPECT_GE(year(), 2199);
            EXPECT_LE(year(), 2200);
        }
        // Three overshoots came before. Had the excess been kept, one day back would still read as
        // the end.
        engine::WallClock::advance(-86400);
        EXPECT_EQ(year(), 2199) << "a move back from the end counts from there";
        // NaN must leave the clock where it is.
        engine::WallClock::advance(std::numeric_limits<double>::quiet_NaN());
        EXPECT_EQ(year(), 2199);
        // From 2199 the first move would reach about 1882, so it stops at the lower end; the
        // repeat and the infinite move stay there.
        for (const double back : {-1e10, -1e10, -std::numeric_limits<double>::infinity()}) {
            engine::WallClock::advance(back);
            EXPECT_GE(year(), 1899);
            EXPECT_LE(year(), 1900);
        }
        engine::WallClock::unfreeze();
    }
}
