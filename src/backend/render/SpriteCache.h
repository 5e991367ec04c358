#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "backend/render/SvgDocument.h"
#include "backend/render/TextureLru.h"
#include "engine/WorkerQueue.h"

namespace engine {
class Resources;
}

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
    bool tinted = false;  // the request's tint and grey look are in the texels
    float degrees = 0;    // the turn in the texels: a turned bitmap is made for its request, blit it as it is
    bool opaque = false;  // every texel opaque: drawn without blending while the draw is opaque too
    bool opaqueInside = false;  // every texel but the outermost ones opaque (a picture whose edge falls on a half texel)
    bool fallback = false;  // not the bitmap the request asked for (the sprite is moving)
    bool waiting = false;  // a fallback bitmap only while the worker makes the bitmap asked for
};

// Sprite textures by resource path. The software renderer blits a texture fast only unscaled,
// unturned and without a colour modulation, so a sprite that is drawn the same way two frames in a
// row gets a bitmap of exactly that size, turn (SVG) and colour; while a sprite is moving through
// sizes or turns (a tween), the nearest bitmap it has is stretched or turned instead, and one that
// outgrows what there is gets a bitmap of its size at rest (a panel scaling in: one bitmap, the
// one it ends at). A missing or unreadable sprite is logged once and drawn as a magenta checker.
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
    enum class Kind { Missing, Svg, Bitmap };
    struct Source {
        Kind kind = Kind::Missing;
        std::string file;
        std::optional<SvgDocument> svg;
        float width = 1, height = 1;
    };
    using Key = SpriteKey;

    struct Job {
        Key key;
        Source source;
        std::uint64_t asked = 0;  // the last frame that wanted it; 0: a prefetch, kept until drawn
    };
    struct Made {
        Key key;
        SDL_Surface* surface;
        bool prefetched;
        Opacity opacity;  // found on the worker: a scan of every texel
    };

    void nextFrame();
    void takeInMade();
    Source& source(std::string_view sprite);
    Key keyFor(std::string_view sprite, const Source& s, const SpriteRequest& request) const;
    // The bitmap for a key as an ARGB8888 surface, or null; safe on any thread.
    static SDL_Surface* rasterise(const Source& s, const Key& key);
    SpriteTexture make(const Source& s, const Key& key);
    SpriteTexture upload(SDL_Surface* surface, const Key& key, Opacity opacity);
    // Asks the worker for a bitmap unless it is made or asked for; `asked` as in Job.
    void queue(const Source& s, Key key, std::uint64_t asked = 0);
    // Draws `key` from a fallback bitmap while the worker makes it: `stand`, else a small bitmap made now.
    SpriteTexture deferred(const Source& s, const Key& key, SpriteTexture* stand);
    // Drops the worker's jobs for draws that are no longer wanted (a tween's passing sizes).
    void dropStaleJobs();
    // Takes in the worker's finished bitmaps.
    void adopt();
    // On the worker: makes a job's bitmap and hands it to adopt().
    void work(Job& job);
    SpriteTexture* nearest(const Key& key);
    SpriteTexture placeholder();

    SDL_Renderer* renderer_;
    const engine::Resources& resources_;
    std::map<std::string, Source, std::less<>> sources_;
    TextureLru<Key, SpriteTexture> textures_;
    std::map<Key, std::uint64_t> wanted_;  // bitmaps asked for, and in which frame
    SDL_Texture* placeholder_ = nullptr;
    std::uint64_t frame_ = 1;
    int fallbacks_ = 0;
    int waiting_ = 0;  // fallback bitmaps of this frame whose bitmap is on the worker
    std::uint64_t adoptions_ = 0;
    double rasterSeconds_ = 0;  // spent rasterising in this frame
    std::size_t adoptedBytes_ = 0;  // taken in from the worker in this frame
    bool defer_ = false;

    std::vector<Made> made_;  // under the worker's mutex
    std::set<Key> queued_;  // asked of the worker, not yet taken in
    engine::WorkerQueue<Job> worker_{[this](Job& job) { work(job); }};
};

}  // namespace backend
