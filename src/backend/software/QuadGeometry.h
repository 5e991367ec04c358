#pragma once
#include <SDL.h>

#include "engine/Math.h"

namespace backend {

// A rect in local units, the part of a texture drawn on it, and where it lands in output pixels.
struct LocalRect {
    float left = 0, bottom = 0, width = 0, height = 0;  // local units, y up
};

// A part of a texture: u across, v down from its top edge, both 0..1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Where a rect drawn through toPixel lies in output pixels: the extent of its corners.
struct PixelExtent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The whole pixels it touches.
    SDL_Rect box() const;
};
PixelExtent pixelExtent(const engine::Affine& toPixel, const LocalRect& rect);

}  // namespace backend
