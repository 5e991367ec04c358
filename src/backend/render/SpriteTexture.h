#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

namespace backend {

// How a sprite is about to be drawn: its size on screen in pixels, its clockwise turn on screen
// (0 for unturned and mirrored draws), and the colour and grey look the bitmap carries.
struct SpriteRequest {
    float width = 0, height = 0;
    float unscaledWidth = 0, unscaledHeight = 0;  // the size with the node and its parents unscaled
    float degrees = 0;
    SDL_Color tint{255, 255, 255, 255};  // alpha is not baked in
    bool grey = false;
};

// The bitmap a sprite is made as: from which file and how. Ordered by path first, then grey and
// tint, then turn, so the bitmaps of one look of a sprite lie side by side.
struct SpriteKey {
    std::string path;
    bool grey = false;
    std::uint32_t tint = 0xFFFFFF;  // 0xRRGGBB
    int halfDegrees = 0;            // the turn in the texels, in half degrees
    int width = 0, height = 0;      // texels

    auto fields() const { return std::tie(path, grey, tint, halfDegrees, width, height); }
    friend bool operator<(const SpriteKey& a, const SpriteKey& b) { return a.fields() < b.fields(); }
    friend bool operator==(const SpriteKey& a, const SpriteKey& b) { return a.fields() == b.fields(); }
};

// Which texels of a bitmap are opaque: all of them, or all but its outermost rows and columns.
struct Opacity {
    bool whole = false, inside = false;
};

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texels
    std::size_t bytes = 0;
    bool tinted = false;        // the request's tint and grey look are in the texels
    float degrees = 0;          // the turn in the texels: a turned bitmap is made for its request, blit it as it is
    bool opaque = false;        // every texel opaque: drawn without blending while the draw is opaque too
    bool opaqueInside = false;  // every texel but the outermost ones opaque (a picture whose edge falls on a half texel)
    bool fallback = false;      // not the bitmap the request asked for (the sprite is moving)
    bool waiting = false;       // a fallback bitmap only while the worker makes the bitmap asked for
};

}  // namespace backend
