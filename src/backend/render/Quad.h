#pragma once
#include <SDL.h>

#include <vector>

#include "backend/software/PixelBlend.h"
#include "backend/software/QuadGeometry.h"
#include "engine/Math.h"

namespace backend {

SDL_Color toSdl(engine::Color c);
// Whether a bitmap of `texels` is the one made for a drawn extent of `pixels` (rounded to whole
// texels), so it is copied texel for pixel rather than stretched by half a pixel.
bool texelForPixel(float pixels, int texels);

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
