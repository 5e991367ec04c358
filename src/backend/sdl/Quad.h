#pragma once
#include <SDL.h>

#include <vector>

#include "backend/sdl/PixelBlend.h"
#include "engine/Math.h"

namespace backend {

struct LocalRect {
    float left = 0, bottom = 0, width = 0, height = 0;  // local units, y up
};

// A part of a texture: u across, v down from its top edge, both 0..1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

SDL_Color toSdl(engine::Color c);
// Whether a raster of `texels` is the one made for a drawn extent of `pixels` (rounded to whole
// texels), so it is copied texel for pixel rather than stretched by half a pixel.
bool texelForPixel(float pixels, int texels);

// Where a rect drawn through toPixel lies in output pixels: the extent of its corners.
struct PixelExtent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The whole pixels it touches.
    SDL_Rect box() const;
};
PixelExtent pixelExtent(const engine::Affine& toPixel, const LocalRect& rect);
Modulation modulation(SDL_Color c);

// Draws a rect given in local units through toPixel (local units to window pixels), with a part of a
// texture tinted by colour, or in plain colour when texture is null. Unrotated rects are blitted;
// rotated and skewed ones are copied with rotation or drawn as two triangles. With `canvas` (the
// software renderer) what it can draw goes straight into the output's pixels.
class SoftwareCanvas;
void drawQuad(SDL_Renderer* renderer, const engine::Affine& toPixel, const LocalRect& rect, SDL_Texture* texture,
              const UvRect& uv, SDL_Color color, SoftwareCanvas* canvas = nullptr);

// Triangles in local units (positions and uv in the vertices, v down), drawn through toPixel.
struct LocalVertex {
    engine::Vec2 position;
    engine::Vec2 uv;
    SDL_Color color;
};
void drawTriangles(SDL_Renderer* renderer, const engine::Affine& toPixel, SDL_Texture* texture,
                   const std::vector<LocalVertex>& vertices, const std::vector<int>& indices);

}  // namespace backend
