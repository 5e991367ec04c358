/*
 * Checks the order in which a scene calls component hooks, and how nodes are looked up, reordered,
 * reparented and copied. The hook tests build nodes, tick the scene and compare the journal filled
 * by Recorder components with an exact list of name:hook entries. That journal is one list shared
 * by every recorder, so a test drains it with take() before the step it wants to observe; entries
 * left behind would turn up in the next comparison.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Graphic.h"
#include "engine/Node.h"

using engine::Node;
using J = std::vector<std::string>;

namespace {
// B is inactive in the layout itself, so its recorder gets awake but no enable, start or update
// until a test shows it.
const char* kPanel = R"({"name": "Panel", "components": ["Recorder"], "children": [
    {"name": "A", "components": ["Recorder"]},
    {"name": "B", "active": false, "components": ["Recorder"]}]})";

// journal() returns a reference, so the entries are copied before the clear. Each call yields only
// the hooks recorded since the previous one.
J take() {
    auto j = Recorder::journal();
    Recorder::journal().clear();
    return j;
}
}  // namespace

TEST_F(SceneTest, InstantiateAwakesEveryComponentThenEnablesTheActiveOnes) {
    writeLayout("Prefabs/Panel", kPanel);
    Node* panel = scene.instantiate("Prefabs/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(take(), (J{"Panel:awake", "A:awake", "B:awake", "Panel:enable", "A:enable"}));
    scene.tick(0.016f);
    // Both starts come before the first update, within the same tick.
    EXPECT_EQ(take(), (J{"Panel:start", "A:start", "Panel:update", "A:update"}));
}

TEST_F(SceneTest, HiddenAndShownAgainRunsOnlyTheShowHooks) {
    writeLayout("Prefabs/Panel", kPanel);
    Node* panel = scene.instantiate("Prefabs/Panel");
    frames(1);
    take();
    panel->setActive(false);
    // B has no disable here because it was never enabled.
    EXPECT_EQ(take(), (J{"Panel:disable", "A:disable"}));
    frames(2);
    EXPECT_TRUE(take().empty()) << "no updates while hidden";
    panel->setActive(true);
    EXPECT_EQ(take(), (J{"Panel:enable", "A:enable"}));
    frames(1);
    EXPECT_EQ(take(), (J{"Panel:update", "A:update"})) << "start runs once only";
}

TEST_F(SceneTest, ComponentCreatedInactiveStartsInTheFrameAfterItIsFirstShown) {
    writeLayout("Prefabs/Panel", kPanel);
    Node* panel = scene.instantiate("Prefabs/Panel");
    frames(3);
    take();
    panel->find("B")->setActive(true);
    // Enable runs inside setActive, while start waits for the next tick.
    EXPECT_EQ(take(), (J{"B:enable"}));
    frames(1);
    // B:start precedes even Panel's update, although B is last in the tree: pending starts run
    // before any update.
    EXPECT_EQ(take(), (J{"B:start", "Panel:update", "A:update", "B:update"}));
}

TEST_F(SceneTest, DestroyDisablesThenDestroysTheSubtreeAndFocusReachesOnlyShownComponents) {
    writeLayout("Prefabs/Panel", kPanel);
    Node* panel = scene.instantiate("Prefabs/Panel");
    frames(1);
    take();
    scene.setFocus(false);
    EXPECT_EQ(take(), (J{"Panel:blur", "A:blur"}));
    panel->destroy();
    EXPECT_TRUE(panel->isDestroyed());
    EXPECT_EQ(scene.find("Panel"), nullptr);
    // The hooks have run by the time destroy() returns, all disables first. B was never shown, so
    // it gets destroy without disable.
    EXPECT_EQ(take(), (J{"Panel:disable", "A:disable", "Panel:destroy", "A:destroy", "B:destroy"}));
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneTest, ComponentAddedToAShownNodeAwakesAndEnablesAtOnce) {
    Node* n = scene.createNode("Live");
    n->addComponent<Recorder>();
    EXPECT_EQ(take(), (J{"Live:awake", "Live:enable"}));
    frames(1);
    EXPECT_EQ(take(), (J{"Live:start", "Live:update"}));
}

TEST_F(SceneTest, AComponentDestroyedInTheFrameItWasMadeNeverStartsAndIsForgotten) {
    // Made and destroyed by another component's update: its memory goes at the end of that frame,
    // while it still waited for its start (the sanitizer builds see any later touch).
    struct Spawner : engine::Component {
        void update(float) override {
            // update runs in each of the three frames; without this guard every frame would make
            // another Brief and repeat its four entries.
            if (done) return;
            done = true;
            Node* brief = scene()->createNode("Brief");
            brief->addComponent<Recorder>();
            brief->destroy();
        }
        bool done = false;
    };
    scene.createNode("Spawner")->addComponent<Spawner>();
    frames(3);
    EXPECT_EQ(take(), (J{"Brief:awake", "Brief:enable", "Brief:disable", "Brief:destroy"}));
}

TEST_F(SceneTest, PathLookupAndSiblingOrder) {
    Node* a = scene.createNode("A");
    Node* b = scene.createNode("B", a);
    Node* c = scene.createNode("C", a);
    Node* d = scene.createNode("D", b);
    EXPECT_EQ(scene.find("A/B/D"), d);
    EXPECT_EQ(a->find("B/D"), d);
    EXPECT_EQ(a->find("B/X"), nullptr);
    // D exists, but under B. Each path segment must be a child of the one before it.
    EXPECT_EQ(a->find("C/D"), nullptr);
    EXPECT_EQ(d->path(), "A/B/D");
    b->setAsLastSibling();
    EXPECT_EQ(a->child(0), c);
    EXPECT_EQ(a->child(1), b);
    EXPECT_EQ(b->siblingIndex(), 1);
    d->setParent(c);
    EXPECT_EQ(scene.find("A/C/D"), d);
    a->setParent(d);  // a cycle is refused
    EXPECT_EQ(a->parent(), scene.root());
}

TEST_F(SceneTest, CopyOfASubtreeKeepsWidgetsAndMakesControllersAnew) {
    writeLayout("Prefabs/Row", R"({"name": "Row", "components": ["Recorder"],
        "children": [{"name": "txt", "text": {"text": "hello", "size": 30}}]})");
    Node* row = scene.instantiate("Prefabs/Row");
    // Differs from the layout's "hello", so the copy's text shows whether it came from the live
    // node or from the file.
    row->find("txt")->getComponent<engine::Text>()->text = "changed";
    take();
    Node* copy = scene.instantiate(*row, scene.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->find("txt")->getComponent<engine::Text>()->text, "changed");
    EXPECT_EQ(copy->find("txt")->getComponent<engine::Text>()->fontSize, 30);
    EXPECT_NE(copy->getComponent<Recorder>(), row->getComponent<Recorder>());
    // The original's hooks were drained above, so these two belong to the copy.
    EXPECT_EQ(take(), (J{"Row:awake", "Row:enable"}));
}
