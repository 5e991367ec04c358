/*
 * Gathers changed boxes into at most kMaxRects rectangles. add clips a box to the canvas and
 * absorb merges it with what it reaches; if there are still too many, the cheapest pair is joined
 * and absorbed in turn, as the larger box may now reach others.
 */
#include "backend/render/Damage.h"

#include <algorithm>

#include "backend/render/PixelBoxes.h"

namespace backend {
namespace {

long growth(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    // Below zero when they overlap enough; two 10 x 10 boxes side by side give 0, and with a gap
    // of 2 between them 20.
    return area(both) - area(a) - area(b);
}

}  // namespace

void Damage::join(std::size_t a, std::size_t b) {
    SDL_UnionRect(&rects_[a].rect, &rects_[b].rect, &rects_[a].rect);
    // The joined part has to be redrawn from the lower of the two entries.
    rects_[a].first = std::min(rects_[a].first, rects_[b].first);
    rects_.erase(rects_.begin() + std::ptrdiff_t(b));
}

void Damage::absorb(std::size_t k) {
    for (std::size_t other = 0; other < rects_.size();) {
        if (other != k &&
            (SDL_HasIntersection(&rects_[k].rect, &rects_[other].rect) || growth(rects_[k].rect, rects_[other].rect) <= 0)) {
            join(std::min(k, other), std::max(k, other));
            // join erases the higher index, so the result sits at the lower one.
            k = std::min(k, other), other = 0;  // the joined one may now reach others
            continue;
        }
        ++other;
    }
}

void Damage::add(const SDL_Rect& bounds, std::size_t at) {
    SDL_Rect box;
    if (!SDL_IntersectRect(&bounds, &canvas_, &box)) return;
    rects_.push_back({box, at});
    absorb(rects_.size() - 1);
    if (rects_.size() <= kMaxRects) return;
    // Past kMaxRects the two that grow least when joined are joined.
    std::size_t a = 0, b = 1;
    for (std::size_t x = 0; x < rects_.size(); ++x)
        for (std::size_t y = x + 1; y < rects_.size(); ++y)
            if (growth(rects_[x].rect, rects_[y].rect) < growth(rects_[a].rect, rects_[b].rect)) a = x, b = y;
    join(a, b);
    absorb(a);
}

void Damage::sort() {
    std::sort(rects_.begin(), rects_.end(), [](const DamageRect& a, const DamageRect& b) { return area(a.rect) > area(b.rect); });
}

}  // namespace backend
