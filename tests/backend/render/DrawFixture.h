#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backend/render/SceneRenderer.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

// A scene drawn by the SDL renderer into a 540 x 960 surface (half the canvas; the software
// renderer, no display), with test sprites in a resources folder of its own:
//   Image/Test/white   100 x 100 white        Image/Test/halves  left half blue, right half yellow
//   Image/Test/wide    200 x 100 white        Image/Test/dot     4 x 4 green PNG
//   Image/Test/broken  an .svg that is not SVG
class DrawTest : public ::testing::Test {
protected:
    static constexpr Uint32 kBlue = 0x0000ff, kYellow = 0xffff00, kWhite = 0xffffff, kBlack = 0x000000,
                            kGreen = 0x00ff00, kRed = 0xff0000;

    explicit DrawTest(int width = 540, int height = 960);
    ~DrawTest() override;

    // A node at pos, of size, under parent (the root when null).
    engine::Node* placed(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::Node* parent = nullptr);
    // A node with a plain colour (no sprite) or a sprite, under parent (the root when null).
    engine::Node* box(const std::string& name, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                      const std::string& sprite = "", engine::Node* parent = nullptr);
    engine::Image* image(engine::Node* n) { return n->getComponent<engine::Image>(); }
    void draw();
    // The drawn colour at a canvas point (origin top left, y down), as 0xRRGGBB.
    Uint32 at(float canvasX, float canvasY) const;
    // The drawn colour at a world point (root at the canvas centre, y up).
    Uint32 atWorld(float x, float y) const { return at(x + 540, 960 - y); }
    Uint32 atPixel(int x, int y) const;
    bool fontAvailable() const;

    std::filesystem::path dir;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::Scene> scene;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<backend::SceneRenderer> renderer;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult near(Uint32 actual, Uint32 expected, int tolerance = 8);
