#pragma once
#include <SDL.h>

#include <cstdint>

#include "backend/software/PixelBlend.h"
#include "backend/software/QuadGeometry.h"
#include "backend/software/BandPool.h"
#include "engine/Math.h"

namespace backend {

// Turned, skewed or stretched textured quads drawn straight into pixels, in one pass: each row of
// the quad's bounds on screen (clipped) is sampled from the texels (nearest texel for a texture
// sampled plainly, bilinear otherwise) and blended into the output. SDL's software renderer would
// make a rotated or stretched copy of the texture for every such draw and blend that. A large
// draw's rows are shared by the bands' threads, each with its own row of samples.
class TransformedCopy {
public:
    explicit TransformedCopy(BandPool& bands) : bands_(bands), samples_(bands.bands()) {}
    // Draws rect (local units) through toPixel with the texels' part uv, modulated, into out within clip.
    void draw(const engine::Affine& toPixel, const LocalRect& rect, const PixelRows& texels, const UvRect& uv, bool smooth,
              Modulation m, const PixelRows& out, const SDL_Rect& clip);
    // Frees the rows of samples until the next draw.
    void release() { samples_.release(); }

private:
    BandPool& bands_;
    BandScratch samples_;
};

}  // namespace backend
