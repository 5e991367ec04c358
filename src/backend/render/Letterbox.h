#pragma once
#include "engine/Math.h"

namespace backend {

// Where the 1080 x 1920 reference canvas sits in the window's pixels: scaled to fit, centred, with
// bars on the sides that do not match the window's shape.
struct Letterbox {
    float scale = 1;            // pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // the canvas's top left corner, in pixels
    int pixelWidth = 0, pixelHeight = 0;

    static Letterbox fit(int pixelWidth, int pixelHeight);

    // Canvas coordinates (origin top left, y down) from window pixels, and back.
    engine::Vec2 pixelToCanvas(engine::Vec2 pixel) const;
    engine::Vec2 canvasToPixel(engine::Vec2 canvas) const;
    // World units (root at the canvas centre, y up) to pixels, as an affine map.
    engine::Affine worldToPixel() const;
    // The canvas's area in whole pixels: x, y, w, h.
    void canvasRect(int& x, int& y, int& w, int& h) const;
};

}  // namespace backend
