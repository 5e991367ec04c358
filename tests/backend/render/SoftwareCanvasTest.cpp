// Frames drawn straight into the output's pixels against the same frames drawn by SDL's software
// renderer alone: unturned draws must come out pixel for pixel the same.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "DrawFixture.h"
#include "engine/Graphic.h"

namespace {

using engine::Color;

// Adds a second surface, SDL renderer and scene renderer to the fixture's own. Both scene
// renderers draw the same scene from the same resources, so a differing pixel comes from how it
// was drawn, not from what.
class SoftwareCanvasTest : public DrawTest {
protected:
    SoftwareCanvasTest() {
        // Same size and pixel format as the fixture's surface, so raw 32-bit values can be
        // compared without converting.
        theirs = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
        theirSdl = SDL_CreateSoftwareRenderer(theirs);
        // No output surface: SDL draws everything.
        theirRenderer = std::make_unique<backend::SceneRenderer>(theirSdl, *resources);
    }
    ~SoftwareCanvasTest() override {
        // The order matters: the scene renderer draws through theirSdl, which draws into theirs,
        // so the surface has to go last.
        theirRenderer.reset();
        SDL_DestroyRenderer(theirSdl);
        SDL_FreeSurface(theirs);
    }

    // Draws the scene both ways, ours whole or its damage after the last frame, SDL's
    // whole, and finds the first pixel that differs.
    ::testing::AssertionResult sameAsSdl(bool whole = true) {
        const auto box = backend::Letterbox::fit(surface->w, surface->h);
        renderer->prepare(*scene, box);
        renderer->render(whole);
        // SDL may queue draw calls; without the flush the loop below could read pixels that are
        // not drawn yet.
        SDL_RenderFlush(sdl);
        theirRenderer->prepare(*scene, box);
        // Whole even when ours redraws its damage alone, so a stale pixel outside too small a
        // damage area shows up as a difference.
        theirRenderer->render(true);
        SDL_RenderFlush(theirSdl);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                // The pitch is in bytes and can exceed four times the width, so a row is pitch / 4
                // pixels.
                const Uint32 a = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                const Uint32 b = static_cast<const Uint32*>(theirs->pixels)[y * theirs->pitch / 4 + x];
                if (a != b) {
                    char text[96];
                    std::snprintf(text, sizeof text, "pixel %d,%d: ours #%08x, SDL's #%08x", x, y, a, b);
                    return ::testing::AssertionFailure() << text;
                }
            }
        return ::testing::AssertionSuccess();
    }

    SDL_Surface* theirs = nullptr;
    SDL_Renderer* theirSdl = nullptr;
    std::unique_ptr<backend::SceneRenderer> theirRenderer;
};

TEST_F(SoftwareCanvasTest, UnturnedDrawsLookAsSdlDrawsThem) {
    box("Back", {0, 0}, {1080, 1920}, Color::rgb255(0x1d, 0x2b, 0x53));
    box("Veil", {0, 200}, {900, 900}, {0, 0, 0, 0.6f});
    box("Opaque", {-300, 600}, {200, 200}, {1, 1, 1, 1}, "Image/Test/halves");
    box("Tinted", {0, 600}, {200, 200}, {1, 0.5f, 0.2f, 1}, "Image/Test/halves");
    box("TintedFaded", {300, 600}, {200, 200}, {0.3f, 0.9f, 0.5f, 0.4f}, "Image/Test/white");
    box("Faded", {-300, 300}, {200, 200}, {1, 1, 1, 0.3f}, "Image/Test/halves");
    engine::Node* mirrored = box("Mirrored", {0, 300}, {200, 200}, {1, 1, 1, 0.8f}, "Image/Test/halves");
    mirrored->setScale(engine::Vec3{-1, 1, 1});
    engine::Node* upsideDown = box("UpsideDown", {300, 300}, {200, 200}, {1, 1, 1, 1}, "Image/Test/halves");
    upsideDown->setScale(engine::Vec3{1, -1, 1});
    box("OffTheEdge", {-540, -300}, {300, 300}, {0.9f, 0.9f, 1, 0.7f}, "Image/Test/halves");
    engine::Node* clip = box("Clip", {200, -500}, {160, 160}, {0.2f, 0.8f, 0.2f, 0.5f});
    clip->setClipsChildren(true);
    // The clip reaches 80 units from its centre and this child runs from -40 to 160 on both axes,
    // so what lies past 80 must be cut.
    box("Clipped", {60, 60}, {200, 200}, {1, 1, 1, 0.9f}, "Image/Test/halves", clip);
    box("Png", {-200, -600}, {100, 100}, {1, 1, 1, 1}, "Image/Test/dot");
    if (fontAvailable()) {
        engine::Node* n = scene->createNode("Label", nullptr);
        n->setPosition({0, -800, 0});
        n->setSize({800, 200});
        auto* t = n->addComponent<engine::Text>();
        t->text = "Merge 2048";
        t->fontSize = 70;
        t->color = {1, 0.9f, 0.2f, 0.85f};
    }
    EXPECT_TRUE(sameAsSdl());

    // Damage over a cached underlay of what lies below it.
    engine::Node* mover = box("Mover", {0, 0}, {150, 150}, {1, 1, 1, 0.75f}, "Image/Test/halves");
    EXPECT_TRUE(sameAsSdl());
    for (int step = 1; step <= 3; ++step) {
        // Steps of 37 and 23 units are shorter than the 150-unit box, so the old and new places
        // overlap, and both have to be redrawn.
        mover->setPosition({float(step) * 37, float(step) * -23, 0});
        EXPECT_TRUE(sameAsSdl(false)) << "step " << step;
    }
}

TEST_F(SoftwareCanvasTest, WhatAnOccluderHidesIsLeftOutOfTheDamageOnlyWhereItHidesIt) {
    box("Under", {0, 0}, {1080, 1920}, {1, 1, 1, 1}, "Image/Test/halves");
    engine::Node* cover = box("Cover", {-100, 200}, {700, 900}, {0.2f, 0.6f, 0.9f, 1}, "Image/Test/white");
    engine::Node* mover = box("Mover", {-100, 200}, {120, 120}, {1, 0.3f, 0.3f, 0.6f});
    EXPECT_TRUE(sameAsSdl());
    // Inside the cover, past its edge, then the cover itself turning translucent.
    for (engine::Vec2 at : {engine::Vec2{-50, 250}, engine::Vec2{230, 600}, engine::Vec2{240, 610}}) {
        mover->setPosition({at.x, at.y, 0});
        EXPECT_TRUE(sameAsSdl(false)) << "mover at " << at.x << "," << at.y;
    }
    // Under now shows through, so the whole cover is damaged, not just the mover's places.
    image(cover)->color.a = 0.9f;
    mover->setPosition({-60, 260, 0});
    EXPECT_TRUE(sameAsSdl(false)) << "a translucent cover";
    // The cover does not change this time, yet Under must still be drawn beneath the mover's small
    // damage.
    mover->setPosition({-70, 270, 0});
    EXPECT_TRUE(sameAsSdl(false)) << "a translucent cover held still";
}

}  // namespace
