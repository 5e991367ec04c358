/*
 * Checks the coroutine sequences that components run on scene time: when they wake, how they are
 * stopped and what happens when one throws. A test starts a named sequence on a component, ticks
 * frames of 1/60 s and looks at the steps the sequence recorded. Times are read inside the
 * sequence, so they show the moment a step believes it runs at, not the end of the frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneFixture.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

class Dealer : public engine::Component {
public:
    std::vector<double> steps;
    // Steps of every dealer, still readable once a dealer is destroyed.
    static inline int stepsTaken = 0;
    // Records one step before each wait and one after the last, so a count of 1 gives two steps
    // and 25 gives 26.
    engine::Sequence Deal(int count, double wait) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(scene()->time());
            ++stepsTaken;
            co_await engine::Wait{wait};
        }
        steps.push_back(scene()->time());
        ++stepsTaken;
    }
    // The wait comes first so that the throw happens during a tick, not inside startSequence.
    engine::Sequence Fails() {
        co_await engine::Wait{0.01};
        throw std::runtime_error("boom");
    }
    // Stopping does not cut the running step short: the body goes on to its next co_await, so 1 is
    // recorded and 2 is not.
    engine::Sequence StopsItself() {
        co_await engine::Wait{0.01};
        stopSequence("Self");
        steps.push_back(1);
        co_await engine::Wait{0.01};
        steps.push_back(2);
    }
};

}  // namespace

TEST_F(SceneTest, SequenceRunsToItsFirstWaitAtOnceAndWakesOnTheFrameThatReachesTheWait) {
    auto* d = scene.createNode("Board")->addComponent<Dealer>();
    d->startSequence("Deal", d->Deal(1, 0.1));
    ASSERT_EQ(d->steps.size(), 1u);
    frames(5);  // 5/60 < 0.1
    EXPECT_EQ(d->steps.size(), 1u);
    frames(1);  // 6/60 reaches 0.1
    ASSERT_EQ(d->steps.size(), 2u);
    EXPECT_NEAR(d->steps[1], 0.1, 1e-6) << "the step runs at the wait's own moment";
    EXPECT_FALSE(d->isSequenceRunning("Deal"));
}

TEST_F(SceneTest, ShortWaitsCarryTheirLeftoverSoTwentyFiveWaitsLastExactlyTheirSum) {
    auto* d = scene.createNode("Board")->addComponent<Dealer>();
    d->startSequence("Deal", d->Deal(25, 0.02));
    frames(29);
    EXPECT_TRUE(d->isSequenceRunning("Deal"));
    // A wait of 0.02 s is 1.2 frames. If each wait began at the frame that woke it, it would take
    // two frames, and all 25 would need 50 instead of 30.
    frames(1);  // 30/60 = 0.5 = 25 x 0.02
    EXPECT_FALSE(d->isSequenceRunning("Deal"));
    ASSERT_EQ(d->steps.size(), 26u);
    EXPECT_NEAR(d->steps.back(), 0.5, 1e-5);
}

TEST_F(SceneTest, OneLongFrameRunsEveryDueStepInOrder) {
    auto* d = scene.createNode("Board")->addComponent<Dealer>();
    d->startSequence("Deal", d->Deal(4, 0.1));
    // One tick covers all four waits, 0.4 s in sum, yet each step must see its own time, 0 to 0.4,
    // and not 1.0.
    scene.tick(1.0f);
    ASSERT_EQ(d->steps.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(d->steps[i], 0.1 * i, 1e-6);
}

TEST_F(SceneTest, StoppingByNameAndDestroyingTheOwnerEndSequencesWhereTheyAre) {
    engine::Node* n = scene.createNode("Board");
    auto* d = n->addComponent<Dealer>();
    d->startSequence("Deal", d->Deal(10, 0.1));
    d->startSequence("Other", d->Deal(10, 0.1));
    frames(7);
    d->stopSequence("Deal");
    EXPECT_FALSE(d->isSequenceRunning("Deal"));
    EXPECT_TRUE(d->isSequenceRunning("Other"));
    const int before = Dealer::stepsTaken;
    n->destroy();
    // These 60 frames last 1 s, enough for Other to take its nine remaining steps if it were still
    // alive.
    frames(60);
    EXPECT_EQ(Dealer::stepsTaken, before) << "nothing runs after its owner is destroyed";
}

TEST_F(SceneTest, SequenceMayStopItselfAndAFailingStepIsLoggedNotThrown) {
    auto* d = scene.createNode("Board")->addComponent<Dealer>();
    d->startSequence("Self", d->StopsItself());
    engine::Log::clear();
    d->startSequence("Fails", d->Fails());
    // Three frames are 0.05 s, longer than both 0.01 s waits of StopsItself, so only the stop can
    // keep the 2 out.
    frames(3);
    EXPECT_EQ(d->steps, (std::vector<double>{1})) << "it stops at its next wait";
    EXPECT_FALSE(d->isSequenceRunning("Fails"));
    EXPECT_TRUE(engine::Log::contains("sequence Fails failed: boom"));
}

TEST_F(SceneTest, NextFrameWaitsExactlyOneFrame) {
    struct Framer : engine::Component {
        int reached = 0;
        engine::Sequence Run() {
            co_await engine::NextFrame{};
            reached = 1;
            co_await engine::NextFrame{};
            reached = 2;
        }
    };
    auto* f = scene.createNode("F")->addComponent<Framer>();
    f->startSequence("Run", f->Run());
    // Starting ran the body up to its first NextFrame, so each tick passes exactly one of them.
    frames(1);
    EXPECT_EQ(f->reached, 1);
    frames(1);
    EXPECT_EQ(f->reached, 2);
}
