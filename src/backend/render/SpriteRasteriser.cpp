/*
 * Produces the pixels for one sprite key. An SVG is rewritten at the wanted size and turn and then
 * drawn, a bitmap is decoded and stretched, and either result is recoloured last. The helpers read
 * texels as 32-bit words with alpha in the top byte, so everything passes through ARGB8888 first.
 * Nothing is kept between calls, and the caller frees the surface it gets.
 */
#include "backend/render/SpriteRasteriser.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace backend {
namespace {

constexpr int kMaxTexels = 4096;

// Takes over `s`: it comes back as it is, or is freed in favour of the converted copy. Null passes
// through, and a failed conversion gives null.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// Multiplies an ARGB8888 surface's colours by tint (0xRRGGBB), after turning them to their
// luminance when grey; alpha stays.
void recolour(SDL_Surface* argb, std::uint32_t tint, bool grey) {
    if (tint == 0xFFFFFF && !grey) return;
    const Uint32 tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so the shift by 8 keeps white at 255.
            if (grey) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
            // Adding 127 rounds to the nearest value: 200 times 200 gives 157, where plain
            // division would give 156.
            row[x] = (p & 0xFF000000u) | ((r * tr + 127) / 255) << 16 | ((g * tg + 127) / 255) << 8 | ((b * tb + 127) / 255);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
}

}  // namespace

std::uint32_t rgbOf(SDL_Color c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

int spriteTexels(float v) { return std::clamp(int(std::lround(v)), 1, kMaxTexels); }

Opacity opacityOf(const SDL_Surface* argb) {
    // A bitmap of two rows or columns has no inner texels, so `inside` starts out false for it.
    Opacity o{true, argb->w > 2 && argb->h > 2};
    for (int y = 0; y < argb->h && (o.whole || o.inside); ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        const bool edge = y == 0 || y == argb->h - 1;
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                o.whole = false;
                o.inside = o.inside && (edge || x == 0 || x == argb->w - 1);
            }
    }
    return o;
}

SDL_Surface* rasterise(const SpriteSource& s, const SpriteKey& key) {
    const int turn = key.halfDegrees, w = key.width, h = key.height;
    SDL_Surface* surface = nullptr;
    const float degrees = float(turn) / 2;
    if (s.kind == SpriteSource::Kind::Svg) {
        // A turned bitmap holds the turned rect's bounds, with a pixel of margin for the smoothed edge.
        const double r = degrees * 3.14159265358979 / 180;
        // For example, 100 x 50 at 180 half degrees (a quarter turn) gives 52 x 102.
        const int ow = turn ? spriteTexels(float(std::fabs(w * std::cos(r)) + std::fabs(h * std::sin(r))) + 2) : w;
        const int oh = turn ? spriteTexels(float(std::fabs(w * std::sin(r)) + std::fabs(h * std::cos(r))) + 2) : h;
        const std::string doc = s.svg->placed(float(w), float(h), degrees, ow, oh);
        // The _RW loaders leave their source open.
        SDL_RWops* source = SDL_RWFromConstMem(doc.data(), int(doc.size()));
        surface = toArgb(IMG_LoadSizedSVG_RW(source, ow, oh));
        if (source) SDL_RWclose(source);
    } else if (SDL_Surface* bitmap = toArgb(IMG_Load(s.file.c_str()))) {
        // The turn is not applied to bitmaps; only the size and colour of the key are.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface && SDL_SoftStretchLinear(bitmap, nullptr, surface, nullptr) != 0) {
            SDL_FreeSurface(surface);
            surface = nullptr;
        }
        SDL_FreeSurface(bitmap);
    }
    if (surface) recolour(surface, key.tint, key.grey);
    return surface;
}

}  // namespace backend
