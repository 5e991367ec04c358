#pragma once
#include <SDL.h>

#include <cstdint>

#include "backend/render/SpriteSources.h"
#include "backend/render/SpriteTexture.h"

namespace backend {

// 0xRRGGBB of a colour, as a key holds its tint.
std::uint32_t rgbOf(SDL_Color c);
// A drawn extent in whole texels, as a bitmap is made at: at least one, at most 4096.
int spriteTexels(float v);
// Which texels of an ARGB8888 surface are opaque.
Opacity opacityOf(const SDL_Surface* argb);
// The bitmap for a key as an ARGB8888 surface (an SVG drawn at its size and turn, a bitmap
// stretched; then recoloured), or null; safe on any thread.
SDL_Surface* rasterise(const SpriteSource& s, const SpriteKey& key);

}  // namespace backend
