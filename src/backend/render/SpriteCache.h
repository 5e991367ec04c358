#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "backend/render/SpriteFrameBudget.h"
#include "backend/render/SpritePlaceholder.h"
#include "backend/render/SpriteSources.h"
#include "backend/render/SpriteTexture.h"
#include "backend/render/SpriteWorker.h"
#include "backend/render/TextureLru.h"

namespace engine {
class Resources;
}

namespace backend {

// Sprite textures by resource path, and the policy of which bitmap serves a draw. The software renderer blits a texture fast only
// unscaled, unturned and without a colour modulation, so a sprite that is drawn the same way two frames in a row gets a bitmap of
// exactly that size, turn (SVG) and colour; while a sprite is moving through sizes or turns (a tween), the nearest bitmap it has
// is stretched or turned instead, and one that outgrows what there is gets a bitmap of its size at rest (a panel scaling in: one
// bitmap, the one it ends at). A missing or unreadable sprite is logged once and draws nothing.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, const engine::Resources& resources, std::size_t budgetBytes = 48u << 20);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Never empty for a non-empty path (the placeholder at worst).
    SpriteTexture get(std::string_view sprite, const SpriteRequest& request);
    // Rasterises the sprite for a draw at rest on a worker thread, ahead of its first draw; the
    // bitmap becomes a texture at the next frame or at the first draw that wants it.
    void prefetch(std::string_view sprite, const SpriteRequest& request);
    // Natural width over height; 1 for a missing sprite.
    float aspect(std::string_view sprite);
    bool isMissing(std::string_view sprite);
    // Marks the start of a frame: textures used in it are never evicted during it. `shown` (the
    // textures on screen) count as used before the worker's finished bitmaps are taken in, so
    // those never push out what is on screen.
    template <typename Set>
    void beginFrame(const Set& shown) {
        nextFrame();
        textures_.keep(shown, frame_);
        takeInMade();
    }
    void beginFrame() {
        nextFrame();
        takeInMade();
    }
    void setBudget(std::size_t bytes) { textures_.setBudget(bytes); }
    // Keeps at most `bytes` of bitmaps besides those of the last frame, and of the `sparedFrames` before it.
    void trim(std::size_t bytes, std::uint64_t sparedFrames = 0) {
        textures_.trim(bytes, frame_ > sparedFrames ? frame_ - sparedFrames : 0);
    }
    // With deferral on, a bitmap too large to make within a frame is made on the worker, and a
    // fallback bitmap (the nearest bitmap there is, else a small one) is drawn until it is taken in.
    void deferLargeBitmaps(bool on) { defer_ = on; }
    // False when drawing the last frame again could look different: it drew a fallback bitmap whose bitmap
    // the next frame makes, or one the worker has finished since.
    bool idle();
    // How many bitmaps from the worker have been taken in so far: a fallback bitmap that waits for one
    // looks no different until this grows.
    std::uint64_t adoptions() const { return adoptions_; }

private:
    using Key = SpriteKey;

    void nextFrame();
    void takeInMade();
    Key keyFor(std::string_view sprite, const SpriteSource& s, const SpriteRequest& request) const;
    SpriteTexture make(const SpriteSource& s, const Key& key);
    SpriteTexture upload(SDL_Surface* surface, const Key& key, Opacity opacity);
    // Asks the worker for a bitmap unless it is made or asked for; `asked` as in SpriteWorker::ask.
    void queue(const SpriteSource& s, Key key, std::uint64_t asked = 0);
    // Draws `key` from a fallback bitmap while the worker makes it: `closest`, else a small bitmap made now.
    SpriteTexture deferred(const SpriteSource& s, const Key& key, SpriteTexture* closest);
    // Takes in the worker's finished bitmaps, as many as the frame's budget allows.
    void adopt();
    SpriteTexture* nearest(const Key& key);

    SDL_Renderer* renderer_;
    SpriteSources sources_;
    SpritePlaceholder placeholder_{renderer_};
    TextureLru<Key, SpriteTexture> textures_;
    std::map<Key, std::uint64_t> wanted_;  // bitmaps asked for, and in which frame
    std::uint64_t frame_ = 1;
    int fallbacks_ = 0;
    int waiting_ = 0;  // fallback bitmaps of this frame whose bitmap is on the worker
    std::uint64_t adoptions_ = 0;
    SpriteFrameBudget budget_;
    bool defer_ = false;
    SpriteWorker worker_;
};

}  // namespace backend
