#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "backend/sdl/TextureLru.h"

namespace engine {
class Resources;
}

namespace backend {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texels
    std::size_t bytes = 0;
};

// Sprite textures by resource path. An SVG is rasterised near the size it is drawn at (in steps of
// an eighth of an octave, so a scale tween makes a few rasters, not one a frame); a PNG is loaded
// once. A missing or unreadable sprite is logged once and drawn as a magenta checker.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, const engine::Resources& resources, std::size_t budgetBytes = 48u << 20);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing the sprite over pixelWidth x pixelHeight; grey gives the desaturated
    // look of a disabled control. Never null for a non-empty path (the placeholder at worst).
    SpriteTexture get(std::string_view sprite, float pixelWidth, float pixelHeight, bool grey);
    // Natural width over height; 1 for a missing sprite.
    float aspect(std::string_view sprite);
    bool isMissing(std::string_view sprite);
    // Marks the start of a frame: textures used in it are never evicted during it.
    void beginFrame() { ++frame_; }
    std::size_t bytesUsed() const { return textures_.bytesUsed(); }

private:
    enum class Kind { Missing, Svg, Bitmap };
    struct Source {
        Kind kind = Kind::Missing;
        std::string file;
        std::string svg;  // the document, for rasterising again at other sizes
        float width = 1, height = 1;
    };
    using Key = std::tuple<std::string, int, bool>;  // path, raster step, grey

    Source& source(std::string_view sprite);
    SDL_Surface* rasterise(const Source& s, int step);
    SpriteTexture placeholder();

    SDL_Renderer* renderer_;
    const engine::Resources& resources_;
    std::map<std::string, Source, std::less<>> sources_;
    TextureLru<Key, SpriteTexture> textures_;
    SDL_Texture* placeholder_ = nullptr;
    std::uint64_t frame_ = 1;
};

// Turns an ARGB8888 surface's colours to their luminance, keeping alpha.
void desaturate(SDL_Surface* argb);

}  // namespace backend
