/*
 * Builds the list of things to draw from a scene and checks its order, clipping, colours and
 * caret. Nodes are made in the fixture's scene, build() turns them into entries, and the tests
 * read the entries by index, so the order in which nodes are created matters throughout. Controls
 * are not entries of their own: their state shows in the look and colour of the image or text they
 * belong to.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Toggle.h"

namespace {

using engine::Color;
using engine::DrawEntry;
using engine::Node;

class DrawListTest : public SceneTest {
protected:
    // Returns the component so that a test can set more on it, such as greyed. An empty sprite
    // means a plain coloured image.
    engine::Image* image(Node* n, Color c, const char* sprite = "") {
        auto* i = n->addComponent<engine::Image>();
        i->color = c;
        i->sprite = sprite;
        return i;
    }
    // The entries belong to the fixture's list; the reference is meant for the build just made.
    const std::vector<DrawEntry>& build() {
        list.build(scene);
        return list.entries();
    }
    engine::DrawList list;
};

void expectColour(Color got, Color want, const char* what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

TEST_F(DrawListTest, EntriesComeInDrawOrderWithClipsAroundWhatTheyClip) {
    Node* panel = scene.createNode("Panel");
    panel->setClipsChildren(true);
    image(panel, {});
    Node* label = scene.createNode("Label", panel);
    image(label, {});
    label->addComponent<engine::Text>()->text = "hi";
    // The child added below is active itself, but its inactive parent keeps it out of the list.
    scene.createNode("Hidden", panel)->setActive(false);
    image(scene.createNode("Child", scene.find("Panel/Hidden")), {});
    image(scene.createNode("After"), {});

    const auto& e = build();
    using K = DrawEntry::Kind;
    // The panel's own image comes before its Clip: a node clips its children, not itself. After
    // lies outside the pair.
    const std::vector<std::pair<K, std::string>> want{{K::Image, "Panel"},      {K::Clip, "Panel"},   {K::Image, "Panel/Label"},
                                                      {K::Text, "Panel/Label"}, {K::Unclip, "Panel"}, {K::Image, "After"}};
    ASSERT_EQ(e.size(), want.size());
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].kind, want[i].first) << i;
        EXPECT_EQ(e[i].node->path(), want[i].second) << i;
    }
    // The index of the matching Unclip, entry 4, so the two ends of a clip can be found from its
    // start.
    EXPECT_EQ(e[1].unclip, 4u);
    EXPECT_EQ(e[2].depth, 1);
    EXPECT_EQ(e[4].depth, 0);
}

TEST_F(DrawListTest, AControlsLookIsInTheColourOfWhatItDraws) {
    const Color c{1, 0.5f, 0.25f, 0.8f};
    struct Case {
        const char* name;
        const char* sprite;
        bool interactable, pressed, greyed;
        bool grey;
        Color colour;
    };
    // The weighted grey of the colour: 0.3 + 0.295 + 0.0275 = 0.6225, used for all three channels
    // while alpha stays 0.8.
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Pressed darkens each channel to 0.82 of itself, here 0.82, 0.41 and 0.205. A disabled sprite
    // gets 0.92, 0.46 and 0.23 and keeps its hue, while a plain image turns to the grey above.
    const Case cases[] = {
        {"idle", "", true, false, false, false, c},
        {"pressed", "", true, true, false, false, {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a}},
        {"disabled plain", "", false, false, false, true, {l, l, l, c.a}},
        // A sprite is greyed in its bitmap: its tint only darkens.
        {"disabled sprite", "Image/x", false, false, false, true, {c.r * 0.92f, c.g * 0.92f, c.b * 0.92f, c.a}},
        {"greyed by the game", "", true, false, true, true, {l, l, l, c.a}},
    };
    for (const Case& k : cases) {
        Node* n = scene.createNode(k.name);
        image(n, c, k.sprite)->greyed = k.greyed;
        auto* b = n->addComponent<engine::Button>();
        b->interactable = k.interactable;
        // No release follows, so the button is still held when the list is built.
        if (k.pressed) b->onPointerDown({});
    }
    // Created after all the cases, so it is the last entry and each case keeps its own index.
    Node* toggle = scene.createNode("toggle off");
    image(toggle, c);
    toggle->addComponent<engine::Toggle>()->interactable = false;
    const auto& e = build();
    ASSERT_EQ(e.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(e[i].look.grey, cases[i].grey) << cases[i].name;
        expectColour(e[i].color, cases[i].colour, cases[i].name);
    }
    EXPECT_TRUE(e.back().look.grey) << "a toggle that takes no input";
    EXPECT_FLOAT_EQ(e.back().look.shade, engine::DrawLook::kDisabledShade);
}

TEST_F(DrawListTest, TheFocusedInputsTextCarriesTheCaret) {
    Node* field = scene.createNode("Field");
    image(field, {});
    auto* input = field->addComponent<engine::InputField>();
    scene.createNode("Text", field)->addComponent<engine::Text>();
    scene.input().focus(input);
    const auto& e = build();
    // The field's image and its text; the caret belongs to the second, though the focus is on the
    // field.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FALSE(e[0].caret);
    EXPECT_TRUE(e[1].caret);
    EXPECT_EQ(list.caretText(), scene.find("Field/Text"));
    // Compared with caretOn() and not with true, so the test holds whether the caret is showing at
    // that moment or not.
    EXPECT_EQ(e[1].caretShown, list.caretOn());
    EXPECT_EQ(list.toJson(*scene.find("Field/Text")).size(), 1u) << "the console's list of a subtree";
}

}  // namespace
