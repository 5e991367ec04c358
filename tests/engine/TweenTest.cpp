/*
 * Checks easing curves and the tweens that move, scale, fade and count over time. The scene tests
 * start tweens on nodes, step the scene by frames or by one long tick, then look at the node and
 * at what the completion callbacks recorded. Between them they fix when a tween reads its origin,
 * when it completes and what stops it.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Tween.h"

using engine::Ease;

TEST(Ease, TableOfValues) {
    struct Row {
        Ease ease;
        float at0, at25, at50, at100;
    };
    // OutQuad mirrors InQuad: at 0.25 it gives 1 - 0.75 * 0.75 = 0.4375.
    const Row rows[] = {
        {Ease::Linear, 0, 0.25f, 0.5f, 1},
        {Ease::InQuad, 0, 0.0625f, 0.25f, 1},
        {Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
        {Ease::InOutQuad, 0, 0.125f, 0.5f, 1},
    };
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(engine::applyEase(r.ease, 0), r.at0);
        EXPECT_FLOAT_EQ(engine::applyEase(r.ease, 0.25f), r.at25);
        EXPECT_FLOAT_EQ(engine::applyEase(r.ease, 0.5f), r.at50);
        EXPECT_FLOAT_EQ(engine::applyEase(r.ease, 1), r.at100);
    }
    EXPECT_FLOAT_EQ(engine::applyEase(Ease::OutBack, 1), 1);
    EXPECT_GT(engine::applyEase(Ease::OutBack, 0.7f), 1) << "overshoots before settling";
}

TEST_F(SceneTest, MoveReachesItsTargetAndCompletesOnceInTheFrameThatReachesItsEnd) {
    engine::Node* card = scene.createNode("Card");
    int done = 0;
    engine::moveTo(card, {100, -50, 0}, 0.1f).ease(Ease::Linear).onComplete([&] { ++done; });
    // Three frames of 1/60 s are 0.05 s, half of the 0.1 s move, so x is halfway to 100.
    frames(3);
    EXPECT_NEAR(card->position().x, 50, 0.01);
    EXPECT_EQ(done, 0);
    frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(card->position(), (engine::Vec3{100, -50, 0}));
    frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene.runningTweenCount(), 0u);
}

TEST_F(SceneTest, KillingTheTweensOfANodeStopsThemWhereTheyAreWithoutCompletion) {
    engine::Node* toast = scene.createNode("Toast");
    auto* img = toast->addComponent<engine::Image>();
    int done = 0;
    engine::moveTo(toast, {0, 50, 0}, 2).ease(Ease::Linear).onComplete([&] { ++done; });
    engine::fadeTo(toast, 0, 1).delay(1).onComplete([&] { ++done; });
    // The move has run 1 s of its 2 s, so y is 25 of 50, while the fade is still at the end of its
    // delay.
    frames(60);  // 1 s
    engine::killTweens(toast);
    const engine::Vec3 at = toast->position();
    EXPECT_NEAR(at.y, 25, 0.1);
    EXPECT_FLOAT_EQ(img->color.a, 1) << "the delayed fade had not begun";
    frames(180);
    EXPECT_EQ(toast->position(), at);
    EXPECT_EQ(done, 0);
}

TEST_F(SceneTest, DelayedFadeReadsItsOriginWhenItBegins) {
    engine::Node* n = scene.createNode("Text");
    auto* t = n->addComponent<engine::Text>();
    engine::fadeTo(n, 0, 1).delay(1).ease(Ease::Linear);
    t->color.a = 0.5f;  // changed before the delay ends
    // 1.5 s is the delay and half the fade: from 0.5 that leaves 0.25. An origin read at creation,
    // when alpha was 1, would give 0.5.
    frames(90);
    EXPECT_NEAR(t->color.a, 0.25f, 0.01);
}

TEST_F(SceneTest, ZeroDurationJumpsToTheEndAndADestroyedTargetNeverCompletes) {
    engine::Node* a = scene.createNode("A");
    engine::Node* b = scene.createNode("B");
    int done = 0;
    engine::scaleTo(a, 0.f, 0).onComplete([&] { ++done; });
    engine::scaleTo(b, 0.f, 0.1f).onComplete([&] { done += 10; });
    b->destroy();
    frames(10);
    // The two callbacks add different amounts, so a completion of the destroyed b would show as
    // 11.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->scale(), (engine::Vec3{0, 0, 0}));
}

TEST_F(SceneTest, CompletionStartingTheNextTweenChainsWithoutLosingTime) {
    engine::Node* card = scene.createNode("Card");
    double grownAt = -1;
    engine::scaleTo(card, 0.f, 0.1f).onComplete([&] {
        engine::scaleTo(card, 1.f, 0.1f).onComplete([&] { grownAt = scene.time(); });
    });
    // One tick spans both tweens. The second starts at 0.1 s, where the first ended, and the
    // callback sees the scene time as 0.2, not the tick's end at 0.25.
    scene.tick(0.25f);
    EXPECT_NEAR(grownAt, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(card->scale().x, 1);
}

TEST_F(SceneTest, NumberTweenFeedsItsValues) {
    engine::Node* owner = scene.createNode("Coins");
    std::vector<float> seen;
    engine::tweenNumber(owner, 100, 200, 0.4f, [&](float v) { seen.push_back(v); }).ease(Ease::Linear);
    frames(30);
    ASSERT_FALSE(seen.empty());
    // 0.4 s is 24 frames, so the first value is one step of 100 / 24 above 100.
    EXPECT_NEAR(seen.front(), 100 + 100 / 24.f, 0.5);
    EXPECT_FLOAT_EQ(seen.back(), 200);
}
