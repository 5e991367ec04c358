#pragma once
#include <SDL.h>

#include "backend/software/QuadGeometry.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace backend {

// A node's rect in its own units.
LocalRect rectOf(const engine::Node& node);
// The output pixels a rect drawn through toPixel touches; false when its corners give no sane box
// (a collapsed or runaway transform).
bool pixelBox(const engine::Affine& toPixel, const LocalRect& rect, SDL_Rect& box);
// The pixels a node's rect covers; none for a box pixelBox refuses.
SDL_Rect nodeBox(const engine::Node& node, const engine::Affine& toPixel);
// Grows bounds by what a rect drawn through toPixel touches, with two pixels of margin (smoothed
// edges and rounding of blits).
void widen(SDL_Rect& bounds, const engine::Affine& toPixel, const LocalRect& rect);
// The parts of r outside `in` (a rect within r): up to four strips, above and below it, then
// beside it.
int outside(const SDL_Rect& r, const SDL_Rect& in, SDL_Rect parts[4]);

inline bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE; }
inline long area(const SDL_Rect& r) { return long(r.w) * r.h; }

}  // namespace backend
