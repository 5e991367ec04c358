/*
 * Drives pointer presses and pooled nodes through a bare scene. The listener test presses the
 * centre of the canvas, where the image sits, and the callbacks write their names into one list
 * that shows what went out and in which order. The pool tests share a fixture whose inactive node
 * is the source of the copies; time moves when a test ticks the scene, which makes delayed returns
 * exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Scene.h"
#include "frame/ObjectPool.h"
#include "frame/PointerEventListener.h"

namespace {

TEST(PointerEventListener, ForwardsEventsAndFiltersClicks) {
    engine::Scene scene;
    engine::Node* target = scene.createNode("target");
    target->setSize({200, 200});
    target->addComponent<engine::Image>();
    PointerEventListener* listener = PointerEventListener::Get(target);
    EXPECT_EQ(PointerEventListener::Get(target), listener);

    std::vector<std::string> seen;
    listener->onDown = [&](const engine::PointerEvent&) { seen.push_back("down"); };
    listener->onUp = [&](const engine::PointerEvent&) { seen.push_back("up"); };
    listener->onClick = [&](const engine::PointerEvent&) { seen.push_back("click"); };
    const engine::Vec2 centre{engine::Scene::kCanvasWidth / 2, engine::Scene::kCanvasHeight / 2};
    const auto press = [&] {
        scene.input().pointerDown(0, centre);
        scene.input().pointerUp(0, centre);
    };
    press();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));

    seen.clear();
    // The handle is static, so it outlives this listener: false holds back onClick while down and
    // up still go out. It goes back to null right after the press, or later tests would inherit
    // it.
    PointerEventListener::ClickListenerHandle = [](const engine::PointerEvent&) { return false; };
    press();
    PointerEventListener::ClickListenerHandle = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));

    seen.clear();
    // Takes away the click callback but leaves onDown and onUp in place.
    listener->SetEventNil();
    press();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = scene.createNode("Spark");
        original->setActive(false);
        pool = scene.createNode("Pool")->addComponent<ObjectPool>();
        scene.tick(0);
    }
    engine::Scene scene;
    engine::Node* original = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, PreloadedCopiesComeOutOldestFirstThenNewOnes) {
    EXPECT_EQ(ObjectPool::me, pool);
    pool->Preload(*original, 3);
    EXPECT_EQ(pool->IdleCount("Spark"), 3u);
    std::vector<engine::Node*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool->GetObject(*original, {1, 2, 0}, 45));
    // The three spares are out by now, so the fourth request has to add a node to the scene.
    const std::size_t nodes = scene.nodeCount();
    engine::Node* fresh = pool->GetObject(*original, {0, 0, 0}, 0);
    EXPECT_EQ(scene.nodeCount(), nodes + 1);
    EXPECT_EQ(fresh->name(), "Spark");
    EXPECT_TRUE(taken[0]->activeSelf());
    EXPECT_EQ(taken[0]->position(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(taken[0]->rotation(), 45);

    // Put back after its delay, then handed out again before any new copy.
    pool->PutObject(taken[1], 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next tick brings it to 0.6 s.
    scene.tick(0.4f);
    EXPECT_TRUE(taken[1]->activeSelf());
    scene.tick(0.2f);
    EXPECT_FALSE(taken[1]->activeSelf());
    EXPECT_EQ(pool->GetObject(*original, {0, 0, 0}, 0), taken[1]);
}

TEST_F(ObjectPoolTest, AFullQueueDestroysWhatIsPutBack) {
    // A negative limit becomes 0, so no returned node fits in the queue.
    pool->SetMaxCount(-5);
    EXPECT_EQ(pool->MaxCount(), 0);
    engine::Node* spark = pool->GetObject(*original, {0, 0, 0}, 0);
    // The weak handle can be asked after the node is gone, when the raw pointer would dangle.
    const auto kept = spark->weak();
    pool->PutObject(spark, 0);
    scene.tick(0.01f);
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(pool->IdleCount("Spark"), 0u);
}

}  // namespace
