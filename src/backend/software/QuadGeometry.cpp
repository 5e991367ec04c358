/*
 * Finds the pixel bounds of a rectangle after an affine transform, from all four corners, because
 * a turn can make any of them the outermost.
 */
#include "backend/software/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace backend {

SDL_Rect PixelExtent::box() const {
    // Rounding goes outward, below zero too: x from -0.5 to 2.2 gives left -1 and width 4.
    const int left = int(std::floor(x0)), top = int(std::floor(y0));
    return {left, top, int(std::ceil(x1)) - left, int(std::ceil(y1)) - top};
}

PixelExtent pixelExtent(const engine::Affine& toPixel, const LocalRect& r) {
    PixelExtent e{1e30f, 1e30f, -1e30f, -1e30f};
    for (engine::Vec2 c : {engine::Vec2{r.left, r.bottom}, engine::Vec2{r.left + r.width, r.bottom},
                           engine::Vec2{r.left, r.bottom + r.height}, engine::Vec2{r.left + r.width, r.bottom + r.height}}) {
        const engine::Vec2 p = toPixel.apply(c);
        e.x0 = std::min(e.x0, p.x), e.y0 = std::min(e.y0, p.y), e.x1 = std::max(e.x1, p.x), e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

}  // namespace backend
