#pragma once
#include <cstddef>
#include <cstdint>

namespace backend {

// Loops over rows of 32-bit pixels with alpha in the top byte and red, green and blue below it
// (SDL's ARGB8888, and its RGB888, whose top byte nothing reads), several pixels at a time. Each
// rounds as SDL's software renderer does for the same draw, so a frame drawn through them looks
// as one SDL drew: sources carry straight (not premultiplied) alpha.

// Rows of 32-bit pixels: a texture's texels or a surface's pixels.
struct PixelRows {
    std::uint8_t* data = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int width = 0, height = 0;
    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * pitch); }
};

// A draw's colour and alpha modulation; all 255 leaves the source as it is.
struct Modulation {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool identity() const { return (r & g & b & a) == 255; }
};

// Blends n source pixels over n destination pixels, the source modulated first.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Modulation m);
// Writes n source pixels over the destination, modulated, without blending.
void copyRow(std::uint32_t* dst, const std::uint32_t* src, int n, Modulation m);
// Blends one colour of straight alpha over n destination pixels.
void blendFillRow(std::uint32_t* dst, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// Sets n destination pixels to one pixel value.
void fillRow(std::uint32_t* dst, int n, std::uint32_t pixel);

}  // namespace backend
