#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace backend {

// A part of the output to draw again, and the first entry of this frame's list to draw there.
struct DamageRect {
    SDL_Rect rect{};
    std::size_t first = 0;
};

// The parts of the output to draw again: the boxes of entries that changed, appeared or went, in a
// few rectangles (changes far apart, as the bonus ship flying while a panel opens, are drawn apart
// rather than everything between them), largest first once sorted.
class Damage {
public:
    static constexpr std::size_t kMaxRects = 4;

    // Starts a frame's damage within the canvas (what lies off it never shows).
    void clear(const SDL_Rect& canvas) {
        canvas_ = canvas;
        rects_.clear();
    }
    // A box drawn by entry `at` of this frame's list (or by one gone before it).
    void add(const SDL_Rect& bounds, std::size_t at);
    void sort();
    const std::vector<DamageRect>& rects() const { return rects_; }

private:
    // Joins b into a (a < b).
    void join(std::size_t a, std::size_t b);
    // Joins rect k with every rect it overlaps or lies so near that one rectangle round both costs
    // no more than the two, until none is left.
    void absorb(std::size_t k);

    SDL_Rect canvas_{};
    std::vector<DamageRect> rects_;
};

}  // namespace backend
