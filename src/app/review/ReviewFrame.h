#pragma once
#include <cstdint>
#include <vector>

namespace app::review {

// A drawn frame's pixels, RGB, one byte a channel, rows top first, at the canvas's size.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int y) const { return rgb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3; }
};

// Relative luminance of an sRGB colour (0..1 channels), and the contrast ratio of two luminances.
double luminance(double r, double g, double b);
double contrastRatio(double l1, double l2);

}  // namespace app::review
