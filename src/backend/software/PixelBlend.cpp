#include "backend/software/PixelBlend.h"

#include <algorithm>
#include <cstring>

namespace backend {
namespace {

// Four pixels at a time. Their bytes are split over two vectors of 16-bit lanes, wide enough for
// a product of two channels: blue and red of each pixel in one, green and alpha in the other, so
// no lane needs shuffling. The compiler maps these onto SSE2 or wasm SIMD, or onto plain integers
// where there is neither.
using Px4 = std::uint32_t __attribute__((vector_size(16)));
using Lanes = std::uint16_t __attribute__((vector_size(16)));

constexpr int kGroup = 4;

Px4 load(const std::uint32_t* p) {
    Px4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(std::uint32_t* p, Px4 v) { std::memcpy(p, &v, sizeof v); }

Lanes blueRed(Px4 v) { return Lanes(v) & 0xFF; }
Lanes greenAlpha(Px4 v) { return Lanes(v) >> 8; }
// Both halves back into pixels (each lane holds at most 255).
Px4 join(Lanes blueRed, Lanes greenAlpha) { return Px4(blueRed | (greenAlpha << 8)); }

// Each pixel's alpha in both of its lanes, from its green-and-alpha half.
Lanes alphaOf(Lanes greenAlpha) {
    const Px4 a = Px4(greenAlpha) >> 16;
    return Lanes(a | (a << 16));
}

// 255 in the alpha lanes of a green-and-alpha half, 0 in the green ones.
constexpr Lanes kAlphaLanes{0, 255, 0, 255, 0, 255, 0, 255};

// x / 255 rounded down, exact for every product of two channels.
Lanes div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's per-pixel alpha blend without modulation: each channel s * a / 256 + d * (255 - a) / 256
// (each term rounded down; the alpha channel's source term s * 255 / 256), a transparent pixel
// leaves the destination and an opaque one replaces it.
Px4 blendPlain(Px4 s, Px4 d) {
    const Lanes sga = greenAlpha(s), a = alphaOf(sga), keep = a ^ 255;
    const Lanes br = ((blueRed(s) * a) >> 8) + ((blueRed(d) * keep) >> 8);
    const Lanes ga = ((sga * (a | kAlphaLanes)) >> 8) + ((greenAlpha(d) * keep) >> 8);
    const Px4 sa = s >> 24;
    const Px4 clear = Px4(sa == 0), solid = Px4(sa == 255);
    return (join(br, ga) & ~(clear | solid)) | (d & clear) | (s & solid);
}

// A modulation as the two halves' lanes.
struct Lanes2 {
    Lanes blueRed, greenAlpha;
};
Lanes2 lanes(Modulation m) { return {Lanes{m.b, m.r, m.b, m.r, m.b, m.r, m.b, m.r}, Lanes{m.g, m.a, m.g, m.a, m.g, m.a, m.g, m.a}}; }

// SDL's blend with modulation, every step rounded down: the source's channels and alpha times the
// modulation / 255, its channels times its alpha / 255, then d = s + d * (255 - a) / 255 (alpha too).
Px4 blendModulated(Px4 s, Px4 d, const Lanes2& m) {
    const Lanes br = div255(blueRed(s) * m.blueRed), ga = div255(greenAlpha(s) * m.greenAlpha);
    const Lanes a = alphaOf(ga), keep = a ^ 255;
    return join(div255(br * a) + div255(blueRed(d) * keep), div255(ga * (a | kAlphaLanes)) + div255(greenAlpha(d) * keep));
}

// Runs a kernel over four pixels at a time; the last few go through a group of their own.
template <class Kernel>
void rows(std::uint32_t* dst, const std::uint32_t* src, int n, Kernel kernel) {
    int i = 0;
    for (; i + kGroup <= n; i += kGroup) store(dst + i, kernel(load(src + i), load(dst + i)));
    if (i == n) return;
    std::uint32_t s[kGroup] = {}, d[kGroup] = {};
    std::copy(src + i, src + n, s);
    std::copy(dst + i, dst + n, d);
    store(d, kernel(load(s), load(d)));
    std::copy(d, d + (n - i), dst + i);
}

}  // namespace

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, Modulation m) {
    if (m.identity()) {
        // Whole groups of clear or solid pixels (most of a text's or a picture's) skip the
        // arithmetic, and the destination is read only where it shows through.
        constexpr std::uint64_t kAlphas = 0xFF000000FF000000u;
        int i = 0;
        for (; i + kGroup <= n; i += kGroup) {
            std::uint64_t first, second;
            std::memcpy(&first, src + i, 8);
            std::memcpy(&second, src + i + 2, 8);
            if (((first | second) & kAlphas) == 0) continue;
            if ((first & second & kAlphas) == kAlphas) {
                std::memcpy(dst + i, src + i, 16);
                continue;
            }
            store(dst + i, blendPlain(load(src + i), load(dst + i)));
        }
        if (i < n) rows(dst + i, src + i, n - i, blendPlain);
        return;
    }
    const Lanes2 ml = lanes(m);
    rows(dst, src, n, [&ml](Px4 s, Px4 d) { return blendModulated(s, d, ml); });
}

void copyRow(std::uint32_t* dst, const std::uint32_t* src, int n, Modulation m) {
    if (m.identity()) {
        std::memcpy(dst, src, std::size_t(n) * sizeof *dst);
        return;
    }
    const Lanes2 ml = lanes(m);
    rows(dst, src, n, [&ml](Px4 s, Px4) { return join(div255(blueRed(s) * ml.blueRed), div255(greenAlpha(s) * ml.greenAlpha)); });
}

void blendFillRow(std::uint32_t* dst, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // SDL premultiplies the colour (rounded down), then d = c + d * (255 - a) / 255; alpha likewise.
    const auto pre = [a](std::uint8_t c) { return std::uint8_t(c * a / 255); };
    const Lanes2 colour = lanes({pre(r), pre(g), pre(b), a});
    const Lanes keep = Lanes{} + std::uint16_t(255 - a);
    rows(dst, dst, n, [&colour, keep](Px4, Px4 d) {
        return join(colour.blueRed + div255(blueRed(d) * keep), colour.greenAlpha + div255(greenAlpha(d) * keep));
    });
}

void fillRow(std::uint32_t* dst, int n, std::uint32_t pixel) { std::fill_n(dst, n, pixel); }

}  // namespace backend
