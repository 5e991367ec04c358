// Turned and stretched copies against the whole-box draw they started from: every pixel of the
// quad's clipped bounds sampled with edge checks (nothing outside the texels) and blended. Pixel
// for pixel the same, whatever the turn, the sampling, the picture's size and part, the clip and
// the modulation.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/software/BandPool.h"
#include "backend/software/PixelBlend.h"
#include "backend/software/QuadGeometry.h"
#include "backend/software/TransformedCopy.h"

namespace {

using backend::LocalRect;
using backend::Modulation;
using backend::PixelRows;
using backend::UvRect;

Uint32 lerp(Uint32 a, Uint32 b, Uint32 w) {
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= (((ca * (256 - w) + cb * w) >> 8) & 0xFF) << shift;
    }
    return out;
}

// The reference: each column of each row of the box, sampled at the same 16.16 fixed-point
// positions as the draw, zero outside the picture's texels, the row blended whole.
void wholeBoxDraw(const engine::Affine& toPixel, const LocalRect& rect, const PixelRows& texels, const UvRect& uv, bool smooth,
                  Modulation m, const PixelRows& out, const SDL_Rect& clip) {
    engine::Affine toLocal;
    if (!toPixel.inverse(toLocal)) return;
    const int tw = texels.width, th = texels.height;
    const float u0 = uv.u0 * float(tw), v0 = uv.v0 * float(th), u1 = uv.u1 * float(tw), v1 = uv.v1 * float(th);
    const float su = (u1 - u0) / rect.width, sv = (v1 - v0) / rect.height;
    const engine::Affine toTexel = engine::Affine{su, 0, 0, -sv, u0 - rect.left * su, v0 + (rect.bottom + rect.height) * sv} * toLocal;
    const SDL_Rect box = backend::pixelExtent(toPixel, rect).box();
    SDL_Rect area;
    if (!SDL_IntersectRect(&box, &clip, &area)) return;
    const int iu0 = std::max(0, int(std::floor(u0))), iv0 = std::max(0, int(std::floor(v0)));
    const int iu1 = std::min(tw, int(std::ceil(u1))), iv1 = std::min(th, int(std::ceil(v1)));
    const auto texel = [&](int u, int v) { return u < iu0 || v < iv0 || u >= iu1 || v >= iv1 ? 0u : texels.row(v)[u]; };
    const auto du = std::int64_t(toTexel.a * 65536.f), dv = std::int64_t(toTexel.b * 65536.f);
    std::vector<Uint32> row(std::size_t(area.w));
    for (int y = 0; y < area.h; ++y) {
        const engine::Vec2 start = toTexel.apply({float(area.x) + 0.5f, float(area.y + y) + 0.5f});
        const auto su0 = std::int64_t((start.x - (smooth ? 0.5f : 0.f)) * 65536.f);
        const auto sv0 = std::int64_t((start.y - (smooth ? 0.5f : 0.f)) * 65536.f);
        for (int x = 0; x < area.w; ++x) {
            const std::int64_t u = su0 + du * x, v = sv0 + dv * x;
            const int iu = int(u >> 16), iv = int(v >> 16);
            const auto fu = Uint32((u >> 8) & 0xFF), fv = Uint32((v >> 8) & 0xFF);
            row[std::size_t(x)] = !smooth ? texel(iu, iv)
                                          : lerp(lerp(texel(iu, iv), texel(iu + 1, iv), fu), lerp(texel(iu, iv + 1), texel(iu + 1, iv + 1), fu), fv);
        }
        backend::blendRow(out.row(area.y + y) + area.x, row.data(), area.w, m);
    }
}

struct Surface {
    std::vector<Uint32> pixels;
    PixelRows rows;
    Surface(int w, int h, std::mt19937& random, bool translucent) : pixels(std::size_t(w) * std::size_t(h)) {
        for (Uint32& p : pixels) {
            p = random() & 0x00FFFFFFu;
            // Texels clear, solid or in between, as a picture's edge has them; the output opaque.
            const Uint32 alpha = !translucent ? 255u : (random() % 3 == 0 ? 0u : random() % 2 ? 255u : random() & 0xFF);
            p |= alpha << 24;
        }
        rows = {reinterpret_cast<std::uint8_t*>(pixels.data()), w * 4, w, h};
    }
};

struct Size {
    int width, height;  // of the picture, in texels
    float scale;        // drawn size over texel size
};

using Param = std::tuple<float, bool, Size>;  // turn in degrees, bilinear, size

class TransformedCopyTest : public ::testing::TestWithParam<Param> {};

TEST_P(TransformedCopyTest, DrawsAsTheWholeBoxDoes) {
    const auto [degrees, smooth, size] = GetParam();
    std::mt19937 random(std::uint32_t(degrees * 10) + size.width * 7 + smooth);
    const Surface picture(size.width, size.height, random, true);
    struct Variant {
        const char* name;
        UvRect uv;         // the part of the picture drawn (an atlas' sprite)
        SDL_Rect clip;     // of the 320 x 300 output
        Modulation m;
        float flip;        // -1: mirrored across
    };
    const Variant variants[] = {
        {"whole", {}, {0, 0, 320, 300}, {}, 1},
        {"part of it, tinted", {0.25f, 0.125f, 0.875f, 0.75f}, {0, 0, 320, 300}, {200, 150, 90, 170}, 1},
        {"clipped through the middle", {}, {40, 150, 130, 90}, {}, 1},
        {"mirrored, translucent", {}, {0, 0, 320, 300}, {255, 255, 255, 128}, -1},
    };
    backend::BandPool alone(1);
    backend::TransformedCopy copy(alone);
    for (const Variant& v : variants) {
        std::mt19937 backdrop(7);
        Surface expected(320, 300, backdrop, false);
        Surface drawn = expected;
        drawn.rows.data = reinterpret_cast<std::uint8_t*>(drawn.pixels.data());
        // A centre off the pixel grid, so rows and columns start at fractions of a texel.
        const engine::Affine toPixel = engine::Affine::trs({161.3f, 148.6f}, degrees, {size.scale * v.flip, -size.scale});
        const LocalRect rect{-size.width / 2.f, -size.height / 2.f, float(size.width), float(size.height)};
        wholeBoxDraw(toPixel, rect, picture.rows, v.uv, smooth, v.m, expected.rows, v.clip);
        copy.draw(toPixel, rect, picture.rows, v.uv, smooth, v.m, drawn.rows, v.clip);
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 320; ++x)
                if (expected.rows.row(y)[x] != drawn.rows.row(y)[x] && wrong++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(wrong, 0) << v.name << ": first at " << firstX << ", " << firstY;
    }
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    const auto [degrees, smooth, size] = info.param;
    std::string turn = std::to_string(int(degrees * 10));
    return "turn" + turn + (smooth ? "_bilinear_" : "_nearest_") + std::to_string(size.width) + "x" + std::to_string(size.height) +
           "_scale" + std::to_string(int(size.scale * 100));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TransformedCopyTest,
    ::testing::Combine(::testing::Values(0.f, 3.5f, 30.f, 45.f, 90.f, 137.2f, 180.f, 270.f, 311.5f), ::testing::Bool(),
                       ::testing::Values(Size{1, 1, 40.f}, Size{5, 3, 11.f}, Size{64, 64, 1.f}, Size{181, 97, 1.3f}, Size{300, 260, 0.45f})),
    caseName);

}  // namespace
