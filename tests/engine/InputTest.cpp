/*
 * Drives the scene's input as a player would, with presses, moves, wheel notches and keys, and
 * checks which node reacts. A pointer goes down at a canvas point, the front-most target there is
 * hit, and the nearest node able to handle it gets the press; the release then decides on a click,
 * unless the movement has become a drag. Tests think in world positions and convert them with
 * at(). Anything that moves over time, such as gliding, easing and springing back, advances only
 * through frames(), so the number of frames run before a check is part of the test.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/Toggle.h"

using engine::Node;
using engine::Vec2;

namespace {
// The canvas point of a world position.
Vec2 at(engine::Scene& s, float x, float y) { return s.worldToCanvas({x, y}); }

// The image gives the pointer something to hit and the button handles the click. The handler keeps
// the caller's pointer, so the counter must outlive every click on the node.
Node* button(engine::Scene& s, const char* name, Vec2 pos, Vec2 size, int* clicks, Node* parent = nullptr) {
    Node* n = s.createNode(name, parent);
    n->setPosition({pos.x, pos.y, 0});
    n->setSize(size);
    n->addComponent<engine::Image>();
    n->addComponent<engine::Button>()->onClick.add([clicks] { ++*clicks; });
    return n;
}
}  // namespace

TEST_F(SceneTest, HitOrderIsReverseDrawOrderAndOnlyTheFrontButtonIsClicked) {
    int back = 0, front = 0;
    Node* b = button(scene, "Back", {0, 0}, {400, 400}, &back);
    Node* f = button(scene, "Front", {0, 0}, {200, 200}, &front);
    Node* label = scene.createNode("Label", f);
    // Without this the label, drawn on top of the front button, would head the list of hits.
    label->addComponent<engine::Text>()->raycastTarget = false;
    EXPECT_EQ(scene.input().raycastAll(at(scene, 0, 0)), (std::vector<Node*>{f, b}));
    scene.input().pointerDown(0, at(scene, 0, 0));
    EXPECT_TRUE(scene.input().pointerUp(0, at(scene, 0, 0)).clicked);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // The last sibling is drawn last and so is hit first, which puts the larger button over the
    // smaller one.
    b->setAsLastSibling();
    EXPECT_EQ(scene.input().raycastAll(at(scene, 0, 0)).front(), b);
    // Front reaches 100 from the centre and Back 200, so this point lies on Back alone.
    scene.input().pointerDown(0, at(scene, 150, 150));
    scene.input().pointerUp(0, at(scene, 150, 150));
    EXPECT_EQ(back, 1);
}

TEST_F(SceneTest, HiddenOrNonInteractableButtonsAndSplitPressesDoNotClick) {
    int a = 0, b = 0;
    Node* left = button(scene, "Left", {-300, 0}, {200, 200}, &a);
    button(scene, "Right", {300, 0}, {200, 200}, &b);
    left->getComponent<engine::Button>()->interactable = false;
    scene.input().pointerDown(0, at(scene, -300, 0));
    scene.input().pointerUp(0, at(scene, -300, 0));
    EXPECT_EQ(a, 0) << "not interactable";
    left->getComponent<engine::Button>()->interactable = true;
    // Interactable again, so the empty result below is due to the node being inactive.
    left->setActive(false);
    EXPECT_TRUE(scene.input().raycastAll(at(scene, -300, 0)).empty());
    left->setActive(true);
    // The sum covers both sides: neither the button pressed nor the one under the release may
    // count a click.
    scene.input().pointerDown(0, at(scene, -300, 0));
    scene.input().pointerUp(0, at(scene, 300, 0));
    EXPECT_EQ(a + b, 0) << "press on one, release on another";
}

TEST_F(SceneTest, ChildGraphicPassesTheClickToItsButtonAndClippingHidesWhatIsOutside) {
    int clicks = 0;
    Node* viewport = scene.createNode("Viewport");
    viewport->setSize({200, 200});
    viewport->setClipsChildren(true);
    Node* btn = button(scene, "Row", {0, 0}, {200, 600}, &clicks, viewport);
    scene.createNode("Icon", btn)->addComponent<engine::Image>();
    // The icon is hit first but handles nothing, so the press climbs to its parent; hit and
    // handler name the two nodes.
    auto r = scene.input().pointerDown(0, at(scene, 0, 0));
    EXPECT_EQ(r.hit->name(), "Icon");
    EXPECT_EQ(r.handler, btn);
    scene.input().pointerUp(0, at(scene, 0, 0));
    EXPECT_EQ(clicks, 1);
    // The row reaches 300 up and the viewport 100, so y = 250 is on the row but clipped away.
    EXPECT_TRUE(scene.input().raycastAll(at(scene, 0, 250)).empty()) << "outside the viewport";
}

// The pointer's hit test stops at the front-most target; it must name the same node as the full
// list everywhere: over clipped, inactive, non-target, filtered, rotated and scroll-view nodes.
TEST_F(SceneTest, TheFirstHitIsTheFrontOfAllHitsEverywhere) {
    // Returns the node and its image together; callers take the one they need.
    auto image = [&](const char* name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        Node* n = scene.createNode(name, parent);
        n->setPosition({pos.x, pos.y, 0});
        n->setSize(size);
        return std::pair{n, n->addComponent<engine::Image>()};
    };
    Node* back = image("Back", {0, 0}, {600, 600}).first;
    Node* viewport = scene.createNode("Viewport");
    viewport->setPosition({-200, 0, 0});
    viewport->setSize({200, 200});
    viewport->setClipsChildren(true);
    Node* row = image("Row", {0, 0}, {200, 600}, viewport).first;
    auto [round, roundImage] = image("Round", {200, 0}, {200, 200});
    // The filter gets the point relative to the node's centre. World (290, 90) is (90, 90) here:
    // 16200 is more than 10000, so the corner is outside the circle.
    roundImage->hitFilter = [](Vec2 p) { return p.x * p.x + p.y * p.y <= 100 * 100; };
    Node* turned = scene.createNode("Turned");
    turned->setPosition({0, 200, 0});
    // Turned by 45 degrees and doubled, the square of 50 has corners about 70.7 from its centre. A
    // point 60 straight up is inside; (40, 40) is outside, though the unturned square of
    // half-width 50 would hold it.
    turned->setRotation(45);
    turned->setScale(2);
    Node* diamond = image("Diamond", {0, 0}, {50, 50}, turned).first;
    Node* list = scene.createNode("List");
    list->setPosition({0, -250, 0});
    list->setSize({300, 100});
    // It has no image, yet it must be hit: a scroll view takes the pointer itself.
    list->addComponent<engine::ScrollView>();
    image("Label", {0, 0}, {300, 300}).second->raycastTarget = false;
    // Larger than everything and last in order, it would win every hit if inactive nodes counted.
    image("Cover", {0, 0}, {1000, 1000}).first->setActive(false);

    auto first = [&](float x, float y) { return scene.input().raycastFirstWorld({x, y}); };
    EXPECT_EQ(first(0, 0), back) << "the label takes no pointer, the cover is inactive";
    EXPECT_EQ(first(-200, 50), row);
    // The row spans 300 each way from y = 0, its viewport 100, so this point falls through to
    // Back.
    EXPECT_EQ(first(-200, 250), back) << "the row outside its viewport";
    EXPECT_EQ(first(200, 0), round);
    EXPECT_EQ(first(290, 90), back) << "in the round's rect, outside its circle";
    EXPECT_EQ(first(0, 200 + 60), diamond) << "a corner of the turned square";
    EXPECT_EQ(first(40, 200 + 40), back) << "outside the turned square, inside its unturned rect";
    EXPECT_EQ(first(0, -250), list);
    EXPECT_EQ(first(0, 400), nullptr);
    // 101 by 101 points, reaching past Back's edges so that empty places are compared too. Here a
    // null first hit must go with an empty list.
    for (float x = -500; x <= 500; x += 10)
        for (float y = -500; y <= 500; y += 10) {
            const auto all = scene.input().raycastAllWorld({x, y});
            ASSERT_EQ(first(x, y), all.empty() ? nullptr : all.front()) << x << ", " << y;
        }
    EXPECT_EQ(scene.input().pointerDown(0, at(scene, -200, 50)).hit, row);
}

// A list of 10 rows of 100 in a viewport 300 high: 700 of overflow. Rows have no graphic of their
// own between their buttons, so a press there lands on the viewport.
struct ScrollList {
    engine::ScrollView* view = nullptr;
    Node* content = nullptr;
    std::vector<Node*> rows;
    // The buttons hold this member's address, so a ScrollList must stay where it was built.
    int clicks = 0;
    explicit ScrollList(engine::Scene& s) {
        Node* v = s.createNode("List");
        v->setSize({400, 300});
        view = v->addComponent<engine::ScrollView>();
        content = s.createNode("Content", v);
        // With the pivot at the top edge, y = 150 puts the content's top at the top of the
        // viewport, half of its 300. Row 0 is then centred at y = 100, and its button spans x from
        // -190 to -10, which leaves x = 150 free of buttons.
        content->setPivot({0.5f, 1});
        content->setSize({400, 1000});
        content->setPosition({0, 150, 0});
        for (int i = 0; i < 10; ++i)
            rows.push_back(button(s, "Row", {-100, -50.f - 100.f * float(i)}, {180, 90}, &clicks, content));
    }
    // How far the list has moved from its start: 0 at the top, 1000 - 300 = 700 at the bottom.
    float scrolled() const { return content->position().y - 150; }
};

TEST_F(SceneTest, ADragStartedOnAButtonOrBetweenRowsScrollsTheListAndClicksNothing) {
    ScrollList list(scene);
    frames(1);
    const struct {
        const char* what;
        Vec2 from;
    } starts[] = {{"on a row's button", {-100, 100}}, {"beside the buttons, on the viewport", {150, 100}}};
    for (const auto& start : starts) {
        // 1 is the top, so both starts begin from the same place.
        list.view->setVerticalNormalizedPosition(1);
        const auto down = scene.input().pointerDown(0, at(scene, start.from.x, start.from.y));
        EXPECT_NE(down.handler, nullptr) << start.what;
        // Ten moves of 20 up make 200, and inside its range the list follows the finger one to
        // one.
        for (int i = 1; i <= 10; ++i) {
            scene.input().pointerMove(0, at(scene, start.from.x, start.from.y + 20.f * float(i)));
            frames(1);
        }
        scene.input().pointerUp(0, at(scene, start.from.x, start.from.y + 200));
        EXPECT_EQ(list.clicks, 0) << start.what;
        // No frame has run since the release, so no glide is added to the 200.
        EXPECT_FLOAT_EQ(list.scrolled(), 200) << start.what;
    }
    // A small wobble under the threshold is still a click.
    scene.input().pointerDown(0, at(scene, -100, 100));
    // Six units are too few for a drag. The list stands at 200, which puts row 2 under this point.
    scene.input().pointerMove(0, at(scene, -100, 106));
    scene.input().pointerUp(0, at(scene, -100, 106));
    EXPECT_EQ(list.clicks, 1);
}

TEST_F(SceneTest, AFlickGlidesOnSlowingDownAndStopsAtTheEdge) {
    ScrollList list(scene);
    frames(1);
    scene.input().pointerDown(0, at(scene, 150, -100));
    for (int i = 1; i <= 5; ++i) {
        scene.input().pointerMove(0, at(scene, 150, -100 + 30.f * float(i)));  // 1800 units a second
        frames(1);
    }
    scene.input().pointerUp(0, at(scene, 150, 50));
    const float released = list.scrolled();
    EXPECT_GT(list.view->velocity().y, 1000);
    // At the release speed six frames would cover 180 units, 30 a frame; slowing down may take
    // some of that, but more than 60 must remain.
    frames(6);
    const float glided = list.scrolled() - released;
    EXPECT_GT(glided, 60) << "it moves on after the release";
    EXPECT_LT(list.view->velocity().y, 1800) << "slowing down";
    frames(300);
    EXPECT_FLOAT_EQ(list.scrolled(), 700) << "the glide ends at the bottom edge";
    // Exactly 0: the list has come to rest, not merely become slow.
    EXPECT_EQ(list.view->velocity().y, 0);
}

TEST_F(SceneTest, TheWheelEasesTheListUnderTheMouseOnly) {
    ScrollList list(scene);
    frames(1);
    // y = -2 is two notches down, so the target is two wheel steps from the top.
    EXPECT_EQ(scene.input().wheel(at(scene, 0, 0), {0, -2}).handler, list.view->node()) << "towards the user: down the list";
    frames(3);
    EXPECT_GT(list.scrolled(), 0);
    EXPECT_LT(list.scrolled(), 2 * list.view->wheelStep) << "on its way, not there at once";
    // This notch comes while the first two are still easing. It counts from their target, not from
    // the present position, hence three steps in all.
    scene.input().wheel(at(scene, 0, 0), {0, -1});
    frames(60);
    EXPECT_FLOAT_EQ(list.scrolled(), 3 * list.view->wheelStep) << "a notch while easing adds to where it goes";
    EXPECT_TRUE(list.view->atRest());
    // Ten notches up from three steps down would pass the top; the target stops at 0.
    scene.input().wheel(at(scene, 0, 0), {0, 10});
    frames(60);
    EXPECT_FLOAT_EQ(list.scrolled(), 0) << "no further than the top";
    // The list ends 150 above the centre, so at y = 400 nothing takes the wheel and the list must
    // not move.
    EXPECT_EQ(scene.input().wheel(at(scene, 0, 400), {0, -1}).handler, nullptr) << "outside the list";
    frames(60);
    EXPECT_FLOAT_EQ(list.scrolled(), 0);
}

// Dragged past its top, the list follows less and less and springs back when let go; a flick
// towards the bottom runs past it and comes back.
TEST_F(SceneTest, ListEndsGiveLikeARubberBand) {
    ScrollList list(scene);
    frames(1);
    scene.input().pointerDown(0, at(scene, 150, 100));
    for (int i = 1; i <= 10; ++i) {
        scene.input().pointerMove(0, at(scene, 150, 100 - 30.f * float(i)));  // 300 down, past the top
        frames(1);
    }
    const float pulled = list.scrolled();
    EXPECT_LT(pulled, 0) << "past the top";
    EXPECT_GT(pulled, -150) << "by less than it was dragged";
    // stretch is a share of the drag: here the finger went 300 past the top, and the list may
    // follow by at most that share of it.
    EXPECT_GE(pulled, -list.view->stretch * 300) << "never more than the stretch";
    scene.input().pointerUp(0, at(scene, 150, -200));
    frames(60);
    EXPECT_FLOAT_EQ(list.scrolled(), 0) << "back at the top";

    // A tenth of the range is left below, so the list starts at 630 of 700. The drag of 200 then
    // carries it beyond the bottom before it is let go.
    list.view->setVerticalNormalizedPosition(0.1f);
    scene.input().pointerDown(0, at(scene, 150, -100));
    for (int i = 1; i <= 5; ++i) {
        scene.input().pointerMove(0, at(scene, 150, -100 + 40.f * float(i)));
        frames(1);
    }
    scene.input().pointerUp(0, at(scene, 150, 100));
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // The overrun is over by the last frame, so the furthest point has to be gathered on the
        // way.
        furthest = std::max(furthest, list.scrolled());
    }
    EXPECT_GT(furthest, 700) << "the glide runs past the bottom";
    EXPECT_FLOAT_EQ(list.scrolled(), 700) << "and springs back to it";
    EXPECT_TRUE(list.view->atRest());
}

TEST_F(SceneTest, SingleTouchIgnoresASecondPointer) {
    int clicks = 0;
    button(scene, "B", {0, 0}, {200, 200}, &clicks);
    scene.input().pointerDown(0, at(scene, 0, 0));
    // The second pointer goes down and up on the same button while the first holds it. It must
    // neither click nor end the first press, whose own release still clicks.
    scene.input().pointerDown(1, at(scene, 0, 0));
    scene.input().pointerUp(1, at(scene, 0, 0));
    EXPECT_EQ(clicks, 0);
    scene.input().pointerUp(0, at(scene, 0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, TogglesFlipAndTextInputsKeepTheirLimitInCharacters) {
    writeLayout("Prefabs/Form", R"({"name": "Form", "children": [
        {"name": "tgl", "size": [100, 100], "pos": [-300, 0], "image": {}, "toggle": {"isOn": true, "graphic": "Check"},
         "children": [{"name": "Check", "image": {"raycast": false}}]},
        {"name": "inEmail", "size": [400, 100], "pos": [200, 0], "image": {}, "input": {"limit": 5},
         "children": [{"name": "Text", "text": {}}, {"name": "Placeholder", "text": {"text": "E-mail"}}]}]})");
    // The layout ties the toggle to its Check node and gives the input its Text and Placeholder
    // children, which the controls switch and fill.
    Node* form = scene.instantiate("Prefabs/Form");
    ASSERT_NE(form, nullptr);
    auto* tgl = form->find("tgl")->getComponent<engine::Toggle>();
    std::vector<bool> changes;
    // Added after the form is built, so the list holds changes made by the click and not the
    // starting state.
    tgl->onValueChanged.add([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(form->find("tgl/Check")->activeSelf());
    scene.input().pointerDown(0, at(scene, -300, 0));
    scene.input().pointerUp(0, at(scene, -300, 0));
    EXPECT_FALSE(tgl->isOn());
    EXPECT_FALSE(form->find("tgl/Check")->activeSelf());
    EXPECT_EQ(changes, (std::vector<bool>{false}));

    auto* field = form->find("inEmail")->getComponent<engine::InputField>();
    // The placeholder shows while the field is empty and hides once there is text.
    EXPECT_TRUE(form->find("inEmail/Placeholder")->activeSelf());
    scene.input().pointerDown(0, at(scene, 200, 0));
    scene.input().pointerUp(0, at(scene, 200, 0));
    ASSERT_TRUE(field->isFocused());
    // The limit of 5 counts characters, not bytes: "héllo" is 5 characters but 6 bytes in UTF-8,
    // so a limit in bytes would cut it short.
    scene.input().typeText("héllo wörld");
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(form->find("inEmail/Text")->getComponent<engine::Text>()->text, "héllo");
    EXPECT_FALSE(form->find("inEmail/Placeholder")->activeSelf());
    std::string ended;
    field->onEndEdit.add([&](const std::string& t) { ended = t; });
    // Removes the last character, leaving "héll"; Enter then ends the edit, reports that text and
    // drops the focus.
    scene.input().keyDown(engine::Key::Backspace);
    scene.input().keyDown(engine::Key::Enter);
    EXPECT_EQ(ended, "héll");
    EXPECT_FALSE(field->isFocused());
}

// The press itself lasts until the next frame, however long the key is held. The release takes
// effect at once, with no frame in between.
TEST_F(SceneTest, BackKeyIsDownForOneFrameAndHeldUntilReleased) {
    scene.input().keyDown(engine::Key::Back);
    EXPECT_TRUE(scene.input().getKeyDown(engine::Key::Back));
    frames(1);
    EXPECT_FALSE(scene.input().getKeyDown(engine::Key::Back));
    EXPECT_TRUE(scene.input().getKey(engine::Key::Back));
    scene.input().keyUp(engine::Key::Back);
    EXPECT_FALSE(scene.input().getKey(engine::Key::Back));
}
