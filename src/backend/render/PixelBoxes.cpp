/*
 * Turns node rects into whole output pixel boxes and does the rectangle arithmetic for damage and
 * occlusion.
 */
#include "backend/render/PixelBoxes.h"

#include "engine/Node.h"

namespace backend {

LocalRect rectOf(const engine::Node& node) {
    LocalRect r;
    node.localRect(r.left, r.bottom, r.width, r.height);
    return r;
}

bool pixelBox(const engine::Affine& toPixel, const LocalRect& r, SDL_Rect& box) {
    const PixelExtent e = pixelExtent(toPixel, r);
    // The comparison is negated so that NaN extents are refused too.
    if (!(e.x1 >= e.x0 && e.y1 >= e.y0) || e.x1 - e.x0 > 1e6f || e.y1 - e.y0 > 1e6f) return false;
    box = e.box();
    return true;
}

SDL_Rect nodeBox(const engine::Node& node, const engine::Affine& toPixel) {
    SDL_Rect box{};
    return pixelBox(toPixel, rectOf(node), box) ? box : SDL_Rect{};
}

void widen(SDL_Rect& bounds, const engine::Affine& toPixel, const LocalRect& r) {
    SDL_Rect box;
    if (!pixelBox(toPixel, r, box)) return;
    // Two pixels on each side, hence four more in width and height.
    box = {box.x - 2, box.y - 2, box.w + 4, box.h + 4};
    // Empty bounds simply become the box.
    SDL_UnionRect(&bounds, &box, &bounds);
}

// For a 10 x 10 r with a 6 x 6 hole at (2, 2): two 10 x 2 strips, then two 2 x 6 ones, 64 pixels
// without overlap.
int outside(const SDL_Rect& r, const SDL_Rect& in, SDL_Rect parts[4]) {
    int n = 0;
    const int bottom = r.y + r.h, right = r.x + r.w;
    if (in.y > r.y) parts[n++] = {r.x, r.y, r.w, in.y - r.y};
    if (in.y + in.h < bottom) parts[n++] = {r.x, in.y + in.h, r.w, bottom - in.y - in.h};
    if (in.x > r.x) parts[n++] = {r.x, in.y, in.x - r.x, in.h};
    if (in.x + in.w < right) parts[n++] = {in.x + in.w, in.y, right - in.x - in.w, in.h};
    return n;
}

}  // namespace backend
