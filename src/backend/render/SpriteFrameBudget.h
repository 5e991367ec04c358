#pragma once
#include <SDL.h>

#include <cstddef>

namespace backend {

// What one frame of the window's loop may spend on sprite bitmaps: the largest bitmap it makes
// itself (about 2 ms; a full-screen picture takes 30 to 80 ms), the time it may spend rasterising,
// and the finished bitmaps it takes in from the worker (copying them into textures takes about a
// millisecond per 4 MB). Larger or later bitmaps are made on the worker.
struct SpriteFrameBudget {
    static constexpr long kTexels = 64 * 1024;
    static constexpr double kRasterSeconds = 0.002;
    static constexpr std::size_t kAdoptBytes = 4u << 20;

    double rasterSeconds = 0;      // spent rasterising in this frame
    std::size_t adoptedBytes = 0;  // taken in from the worker in this frame

    void reset() { rasterSeconds = 0, adoptedBytes = 0; }
    // Whether a bitmap of `texels` is made here, in this frame.
    bool makesHere(long texels) const { return texels <= kTexels && rasterSeconds <= kRasterSeconds; }
    // Runs make() and counts its time.
    template <typename Make>
    auto timed(Make make) {
        const double began = now();
        auto made = make();
        rasterSeconds += now() - began;
        return made;
    }

private:
    static double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
};

}  // namespace backend
