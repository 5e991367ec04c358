/*
 * Checks the two components that cut a window into an image: one with a fixed hole around its
 * origin, one whose window follows a target node. Each writes a mesh into the Image on its own
 * node, and the tests ask whether chosen points are covered by its triangles. For the mask the hit
 * test matters too: the window must let input through to the node below.
 */
#include <gtest/gtest.h>

#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "game/HollowOutMask.h"
#include "game/ImageWithHole.h"

namespace {

// Whether some triangle of the image's mesh covers the local point.
bool covered(const engine::Image& image, engine::Vec2 p) {
    // An empty mesh covers nothing here, although such an image is drawn over its whole rectangle;
    // tests of that case check for emptiness instead.
    const auto& v = image.meshVertices;
    for (std::size_t i = 0; i + 2 < image.meshIndices.size(); i += 3) {
        const engine::Vec2 a = v[std::size_t(image.meshIndices[i])].position, b = v[std::size_t(image.meshIndices[i + 1])].position,
                           c = v[std::size_t(image.meshIndices[i + 2])].position;
        // Cross product whose sign tells on which side of the line from o to s the point q lies.
        const auto side = [](engine::Vec2 o, engine::Vec2 s, engine::Vec2 q) {
            return (s.x - o.x) * (q.y - o.y) - (s.y - o.y) * (q.x - o.x);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // A point inside has no two sides of opposite sign, whichever way the triangle winds. Zero
        // counts as neither, so points on an edge are covered.
        if (!(neg && pos)) return true;
    }
    return false;
}

class GuideMask : public ::testing::Test {
protected:
    engine::Scene scene;
};

}  // namespace

TEST_F(GuideMask, ImageWithHoleLeavesA100By200WindowAroundItsOrigin) {
    engine::Node* n = scene.createNode("Hole");
    n->setSize({400, 600});
    auto* image = n->addComponent<engine::Image>();
    n->addComponent<ImageWithHole>();
    // A 3 by 3 grid without its middle leaves 8 quads: 8 * 4 = 32 vertices and 8 * 6 = 48 indices.
    EXPECT_EQ(image->meshVertices.size(), 32u);
    EXPECT_EQ(image->meshIndices.size(), 48u);
    EXPECT_FALSE(covered(*image, {0, 0}));
    EXPECT_FALSE(covered(*image, {49, 99}));
    EXPECT_TRUE(covered(*image, {51, 0}));
    EXPECT_TRUE(covered(*image, {0, 101}));
    EXPECT_TRUE(covered(*image, {-199, -299}));
    // Entries 1 and 2 are the window's lower left and upper right corners. The array is static and
    // so shared by all instances; it is read before another one can write it.
    EXPECT_EQ(ImageWithHole::s_VertScratch[1], (engine::Vec2{-50, -100}));
    EXPECT_EQ(ImageWithHole::s_VertScratch[2], (engine::Vec2{50, 100}));
    // The first quad, in its fixed vertex order.
    EXPECT_EQ(image->meshVertices[1].position, (engine::Vec2{-200, -100}));
    // The lower left quad reaches from the image's edge at x = -200 to the window's edge at x =
    // -50.
    EXPECT_EQ(image->meshVertices[2].position, (engine::Vec2{-50, -100}));
    EXPECT_EQ(std::vector<int>(image->meshIndices.begin(), image->meshIndices.begin() + 6),
              (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

TEST_F(GuideMask, HollowOutMaskWithoutTargetCoversAllAndTakesEveryHit) {
    engine::Node* n = scene.createNode("Mask");
    n->setSize({1080, 1920});
    auto* image = n->addComponent<engine::Image>();
    auto* mask = n->addComponent<HollowOutMask>();
    scene.tick(1.f / 60.f);
    EXPECT_TRUE(image->meshVertices.empty()) << "a plain graphic over its rect";
    EXPECT_TRUE(mask->IsRaycastLocationValid({0, 0}));
    const auto hits = scene.input().raycastAll({540, 960});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), n);
}

TEST_F(GuideMask, HollowOutMaskLetsHitsInsideItsTargetThrough) {
    engine::Node* button = scene.createNode("Button");
    button->setPosition({100, 200, 0});
    button->setSize({200, 100});
    button->addComponent<engine::Image>();
    engine::Node* n = scene.createNode("Mask");
    n->setSize({1080, 1920});
    auto* image = n->addComponent<engine::Image>();
    auto* mask = n->addComponent<HollowOutMask>();
    mask->SetTarget(button);
    // The target's centre plus and minus half its size: x from 100 - 100 to 100 + 100, y from 200
    // - 50 to 200 + 50.
    EXPECT_EQ(mask->windowMin(), (engine::Vec3{0, 150, 0}));
    EXPECT_EQ(mask->windowMax(), (engine::Vec3{200, 250, 0}));
    // Four outer and four window corners are joined by 8 triangles, hence 24 indices.
    EXPECT_EQ(image->meshVertices.size(), 8u);
    EXPECT_EQ(image->meshIndices.size(), 24u);
    EXPECT_FALSE(covered(*image, {100, 200}));
    EXPECT_TRUE(covered(*image, {300, 200}));

    // Inside the window the button below takes the hit; outside, the mask does.
    EXPECT_EQ(scene.input().raycastAllWorld({100, 200}).front(), button);
    EXPECT_EQ(scene.input().raycastAllWorld({400, 200}).front(), n);

    // The window follows its target every frame.
    button->setPosition({-100, 0, 0});
    // No new SetTarget call is made; the tick alone must move the window to -100 - 100 = -200 and
    // 0 - 50 = -50.
    scene.tick(1.f / 60.f);
    EXPECT_EQ(mask->windowMin(), (engine::Vec3{-200, -50, 0}));
    mask->SetTarget(nullptr);
    EXPECT_TRUE(image->meshVertices.empty());
}
