/*
 * Turns sprite paths into textures sized for the draw that asks for them. A path is first resolved
 * to a source record, SVG text or a bitmap file with its natural size; then a raster step is
 * chosen, and path, step and grey flag together key a texture in the LRU. Only a miss there
 * decodes, greys and uploads. Source records stay for the cache's life, failures included, while
 * textures come and go with the byte budget. The frame number decides what may be evicted, so
 * beginFrame() has to run between frames.
 */
#include "backend/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "backend/sdl/SvgSize.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace backend {
namespace {

constexpr int kStepsPerOctave = 8;
constexpr int kMaxTexels = 4096;

// Takes ownership: the result is the same surface, or a converted copy with the original freed.
// Null passes through, and a failed conversion gives null.
SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

void desaturate(SDL_Surface* argb) {
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            // The weights add up to 256, so the shift by 8 keeps white at 255; pure red gives 255
            // * 77 >> 8 = 76.
            const Uint32 l = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, const engine::Resources& resources, std::size_t budgetBytes)
    : renderer_(renderer), resources_(resources), textures_(budgetBytes) {}

SpriteCache::~SpriteCache() {
    // Textures belong to the renderer, so it must still exist when the cache goes.
    textures_.clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

// The reference stays good across later inserts, as map nodes do not move; get() relies on that to
// change the record's kind.
SpriteCache::Source& SpriteCache::source(std::string_view sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return it->second;
    Source s;
    const auto file = resources_.spritePath(sprite);  // logs a missing sprite once
    if (!file.empty()) {
        s.file = file.string();
        if (file.extension() == ".svg") {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            s.svg = text.str();
            s.kind = Kind::Svg;
            if (!svgSize(s.svg, s.width, s.height)) {
                // No size in the document: ask the rasteriser for a small copy to learn the shape.
                SDL_Surface* probe = IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(s.svg.data(), int(s.svg.size())), 256, 0);
                if (probe) {
                    s.width = float(probe->w);
                    s.height = float(probe->h);
                    SDL_FreeSurface(probe);
                } else {
                    s.kind = Kind::Missing;
                }
            }
        } else if (SDL_Surface* bitmap = IMG_Load(s.file.c_str())) {
            s.kind = Kind::Bitmap;
            // Decoded here only for its size; rasterise() loads the file again when a texture is
            // needed.
            s.width = float(bitmap->w);
            s.height = float(bitmap->h);
            SDL_FreeSurface(bitmap);
        }
        if (s.kind == Kind::Missing)
            engine::Log::warning("cannot read sprite " + s.file + ": " + IMG_GetError());
    }
    return sources_.emplace(std::string(sprite), std::move(s)).first->second;
}

float SpriteCache::aspect(std::string_view sprite) {
    const Source& s = source(sprite);
    return s.kind == Kind::Missing ? 1.f : s.width / s.height;
}

bool SpriteCache::isMissing(std::string_view sprite) { return source(sprite).kind == Kind::Missing; }

SDL_Surface* SpriteCache::rasterise(const Source& s, int step) {
    if (s.kind == Kind::Bitmap) return toArgb(IMG_Load(s.file.c_str()));
    const float k = std::exp2(float(step) / kStepsPerOctave);
    const int w = std::clamp(int(std::ceil(s.width * k)), 1, kMaxTexels);
    const int h = std::clamp(int(std::ceil(s.height * k)), 1, kMaxTexels);
    return toArgb(IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(s.svg.data(), int(s.svg.size())), w, h));
}

SpriteTexture SpriteCache::placeholder() {
    if (!placeholder_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = ((x / 4 + y / 4) % 2) ? 0xFF300030u : 0xFFFF00FFu;
        placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    // Zero bytes, as this texture is owned outside the LRU and its budget.
    return {placeholder_, 8, 8, 0};
}

SpriteTexture SpriteCache::get(std::string_view sprite, float pixelWidth, float pixelHeight, bool grey) {
    Source& s = source(sprite);
    if (s.kind == Kind::Missing) return placeholder();
    int step = 0;
    if (s.kind == Kind::Svg) {
        // The larger ratio makes the raster cover the box both ways: a 100 x 100 SVG drawn at 150
        // x 150 has k = 1.5, log2 * 8 = 4.68, so step 5 and a raster 155 wide. The 1/64 floor
        // keeps log2 away from zero.
        const float k = std::max({pixelWidth / s.width, pixelHeight / s.height, 1.f / 64});
        // The small subtraction stops rounding error from lifting an exact step to the next: k = 2
        // stays at step 8.
        step = int(std::ceil(std::log2(k) * kStepsPerOctave - 1e-3f));
    }
    Key key{std::string(sprite), step, grey};
    if (auto* t = textures_.find(key, frame_)) return *t;
    SDL_Surface* surface = rasterise(s, step);
    if (!surface) {
        engine::Log::warning("cannot read sprite " + s.file + ": " + IMG_GetError());
        // Kept in the source record, so later calls get the placeholder at once, without decoding
        // or logging again.
        s.kind = Kind::Missing;
        return placeholder();
    }
    if (grey) desaturate(surface);
    SpriteTexture t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
                    std::size_t(surface->w) * std::size_t(surface->h) * 4};
    SDL_FreeSurface(surface);
    if (!t.texture) {
        engine::Log::error(std::string("cannot make a texture for ") + s.file + ": " + SDL_GetError());
        return placeholder();
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return textures_.insert(std::move(key), t, frame_);
}

}  // namespace backend
