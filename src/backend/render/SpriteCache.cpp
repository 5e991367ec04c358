#include "backend/render/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "backend/software/BitmapTexture.h"
#include "engine/Log.h"
#include "engine/LoopWake.h"
#include "engine/Resources.h"

namespace backend {
namespace {

constexpr int kMaxTexels = 4096;
// A fallback bitmap smaller than this share of the drawn size looks blurred: make a larger one.
constexpr float kSharpEnough = 0.8f;
// Growing tweens get bitmaps this much larger than asked, so they do not make one a frame.
constexpr float kHeadroom = 1.25f;
// With deferral, the largest bitmap a frame makes itself (about 2 ms; a full-screen picture takes
// 30 to 80 ms), the time a frame may spend rasterising, and the size of the fallback bitmap drawn for a
// larger bitmap until the worker has made it.
constexpr long kFrameTexels = 64 * 1024;
constexpr double kFrameRasterSeconds = 0.002;
// Finished bitmaps a frame takes in from the worker (copying them into textures takes about a
// millisecond per 4 MB); at least one.
constexpr std::size_t kFrameAdoptBytes = 4u << 20;
constexpr long kFallbackTexels = 16 * 1024;

double now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

std::uint32_t rgb(SDL_Color c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

int texels(float v) { return std::clamp(int(std::lround(v)), 1, kMaxTexels); }

// Which texels of an ARGB8888 surface are opaque.
Opacity opacity(const SDL_Surface* argb) {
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
            if (grey) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | ((r * tr + 127) / 255) << 16 | ((g * tg + 127) / 255) << 8 | ((b * tb + 127) / 255);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const engine::Resources& resources, std::size_t budgetBytes)
    : renderer_(renderer), resources_(resources), textures_(budgetBytes) {}

SpriteCache::~SpriteCache() {
    worker_.stop();
    for (const Made& m : made_) SDL_FreeSurface(m.surface);
    textures_.clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void SpriteCache::nextFrame() {
    ++frame_;
    fallbacks_ = waiting_ = 0;
    rasterSeconds_ = 0;
    adoptedBytes_ = 0;
    dropStaleJobs();
}

void SpriteCache::takeInMade() {
    adopt();
    std::erase_if(wanted_, [this](const auto& w) { return w.second + 1 < frame_; });
}

SpriteCache::Source& SpriteCache::source(std::string_view sprite) {
    if (auto it = sources_.find(sprite); it != sources_.end()) return it->second;
    Source s;
    const auto file = resources_.spritePath(sprite);  // logs a missing sprite once
    if (!file.empty()) {
        s.file = file.string();
        std::string why;
        if (file.extension() == ".svg") {
            s.svg = SvgDocument::load(file, why);
            if (s.svg) {
                s.kind = Kind::Svg;
                s.width = s.svg->width;
                s.height = s.svg->height;
            }
        } else if (SDL_Surface* bitmap = IMG_Load(s.file.c_str())) {
            s.kind = Kind::Bitmap;
            s.width = float(bitmap->w);
            s.height = float(bitmap->h);
            SDL_FreeSurface(bitmap);
        }
        if (s.kind == Kind::Missing) {
            if (why.empty()) why = IMG_GetError();
            engine::Log::warning("cannot read sprite " + s.file + ": " + why);
        }
    }
    return sources_.emplace(std::string(sprite), std::move(s)).first->second;
}

float SpriteCache::aspect(std::string_view sprite) {
    const Source& s = source(sprite);
    return s.kind == Kind::Missing ? 1.f : s.width / s.height;
}

bool SpriteCache::isMissing(std::string_view sprite) { return source(sprite).kind == Kind::Missing; }

// A missing sprite draws nothing (the player sees no alarm pattern); the log names it once.
SpriteTexture SpriteCache::placeholder() {
    if (!placeholder_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0x00000000u);
        placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (placeholder_) SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
    }
    return {placeholder_, 8, 8, 0};
}

SpriteTexture* SpriteCache::nearest(const Key& key) {
    const Key* bestKey = nullptr;
    SpriteTexture* best = nullptr;
    // Unturned bitmaps only, the smallest one at least as large as asked, else the largest.
    const auto better = [&](const Key& a, const Key& b) {
        const bool largeA = a.width >= key.width && a.height >= key.height, largeB = b.width >= key.width && b.height >= key.height;
        if (largeA != largeB) return largeA;
        return largeA ? a.width < b.width : a.width > b.width;
    };
    textures_.visitFrom(Key{key.path, key.grey, key.tint, 0, 0, 0}, [&](const Key& k, SpriteTexture& t) {
        if (k.path != key.path || k.grey != key.grey || k.tint != key.tint || k.halfDegrees != 0) return false;
        if (!bestKey || better(k, *bestKey)) {
            bestKey = &k;
            best = &t;
        }
        return true;
    });
    if (bestKey) textures_.touch(*bestKey, frame_);
    return best;
}

SDL_Surface* SpriteCache::rasterise(const Source& s, const Key& key) {
    const int turn = key.halfDegrees, w = key.width, h = key.height;
    SDL_Surface* surface = nullptr;
    const float degrees = float(turn) / 2;
    if (s.kind == Kind::Svg) {
        // A turned bitmap holds the turned rect's bounds, with a pixel of margin for the smoothed edge.
        const double r = degrees * 3.14159265358979 / 180;
        const int ow = turn ? texels(float(std::fabs(w * std::cos(r)) + std::fabs(h * std::sin(r))) + 2) : w;
        const int oh = turn ? texels(float(std::fabs(w * std::sin(r)) + std::fabs(h * std::cos(r))) + 2) : h;
        const std::string doc = s.svg->placed(float(w), float(h), degrees, ow, oh);
        // The _RW loaders leave their source open.
        SDL_RWops* source = SDL_RWFromConstMem(doc.data(), int(doc.size()));
        surface = toArgb(IMG_LoadSizedSVG_RW(source, ow, oh));
        if (source) SDL_RWclose(source);
    } else if (SDL_Surface* bitmap = toArgb(IMG_Load(s.file.c_str()))) {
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

SpriteTexture SpriteCache::upload(SDL_Surface* surface, const Key& key, Opacity opacity) {
    SpriteTexture t{bitmapTexture(renderer_, surface), surface->w, surface->h,
                    std::size_t(surface->w) * std::size_t(surface->h) * 4, true, float(key.halfDegrees) / 2, opacity.whole};
    t.opaqueInside = opacity.inside;
    SDL_FreeSurface(surface);
    return t;
}

SpriteTexture SpriteCache::make(const Source& s, const Key& key) {
    SDL_Surface* surface = rasterise(s, key);
    return surface ? upload(surface, key, opacity(surface)) : SpriteTexture{};
}

SpriteCache::Key SpriteCache::keyFor(std::string_view sprite, const Source& s, const SpriteRequest& request) const {
    // Bitmaps are never turned in the bitmap: the renderer turns them.
    const int turn = s.kind == Kind::Svg ? int(std::lround(request.degrees * 2)) % 720 : 0;
    return {std::string(sprite), request.grey, rgb(request.tint), turn, texels(request.width), texels(request.height)};
}

void SpriteCache::prefetch(std::string_view sprite, const SpriteRequest& request) {
    const Source& s = source(sprite);
    if (s.kind == Kind::Missing) return;
    queue(s, keyFor(sprite, s, request));
}

void SpriteCache::queue(const Source& s, Key key, std::uint64_t asked) {
    if (textures_.contains(key)) return;
    if (!queued_.insert(key).second) {
        // Asked again while it waits: still wanted.
        if (asked == 0) return;
        std::lock_guard lock(worker_.mutex());
        for (Job& j : worker_.waiting())
            if (j.key == key && j.asked != 0) j.asked = asked;
        return;
    }
    worker_.push({std::move(key), s, asked});
}

void SpriteCache::work(Job& job) {
    SDL_Surface* surface = rasterise(job.source, job.key);
    const Opacity seen = surface ? opacity(surface) : Opacity{};
    std::lock_guard lock(worker_.mutex());
    if (surface) made_.push_back({std::move(job.key), surface, job.asked == 0, seen});
    // A frame may be waiting for it with a fallback bitmap.
    if (job.asked != 0) engine::wakeLoop();
}

void SpriteCache::dropStaleJobs() {
    std::lock_guard lock(worker_.mutex());
    std::erase_if(worker_.waiting(), [this](const Job& j) {
        const bool stale = j.asked != 0 && j.asked + 1 < frame_;
        if (stale) queued_.erase(j.key);
        return stale;
    });
}

bool SpriteCache::idle() {
    if (fallbacks_ == 0) return true;
    if (fallbacks_ > waiting_) return false;
    std::lock_guard lock(worker_.mutex());
    return made_.empty();
}

void SpriteCache::adopt() {
    std::vector<Made> made;
    {
        std::lock_guard lock(worker_.mutex());
        if (made_.empty()) return;
        // What is over this frame's share waits for the next.
        std::size_t n = 0;
        for (std::size_t bytes = adoptedBytes_; n < made_.size() && (n == 0 || bytes < kFrameAdoptBytes); ++n)
            bytes += std::size_t(made_[n].surface->w) * std::size_t(made_[n].surface->h) * 4;
        if (adoptedBytes_ >= kFrameAdoptBytes) n = 0;
        made.assign(std::make_move_iterator(made_.begin()), std::make_move_iterator(made_.begin() + std::ptrdiff_t(n)));
        made_.erase(made_.begin(), made_.begin() + std::ptrdiff_t(n));
    }
    for (Made& m : made) {
        queued_.erase(m.key);
        if (textures_.contains(m.key)) {
            SDL_FreeSurface(m.surface);
            continue;
        }
        adoptedBytes_ += std::size_t(m.surface->w) * std::size_t(m.surface->h) * 4;
        ++adoptions_;
        SpriteTexture t = upload(m.surface, m.key, m.opacity);
        // Kept until its first draw: the prefetched screens are few, and wanted soon.
        if (t.texture && m.prefetched) textures_.insertUnused(std::move(m.key), t, frame_);
        else if (t.texture) textures_.insert(std::move(m.key), t, frame_);
    }
}

SpriteTexture SpriteCache::deferred(const Source& s, const Key& key, SpriteTexture* stand) {
    queue(s, key, frame_);
    ++fallbacks_, ++waiting_;
    if (stand) {
        SpriteTexture t = *stand;
        t.fallback = t.waiting = true;
        return t;
    }
    // Nothing to stand in yet: a small sprite shows a frame or two later, a large one as a small
    // unturned bitmap of it, stretched.
    if (long(key.width) * key.height <= kFallbackTexels) return SpriteTexture{.fallback = true, .waiting = true};
    Key small = key;
    const float shrink = std::sqrt(float(kFallbackTexels) / float(key.width) / float(key.height));
    small.halfDegrees = 0;
    small.width = texels(float(key.width) * std::min(1.f, shrink));
    small.height = texels(float(key.height) * std::min(1.f, shrink));
    SpriteTexture* t = textures_.find(small, frame_);
    SpriteTexture made;
    if (!t) {
        const double began = now();
        made = make(s, small);
        rasterSeconds_ += now() - began;
        if (made.texture) t = &textures_.insert(std::move(small), made, frame_);
    }
    SpriteTexture shown = t ? *t : SpriteTexture{};
    shown.fallback = shown.waiting = true;
    return shown;
}

SpriteTexture SpriteCache::get(std::string_view sprite, const SpriteRequest& request) {
    Source& s = source(sprite);
    if (s.kind == Kind::Missing) return placeholder();
    Key key = keyFor(sprite, s, request);
    if (auto* t = textures_.find(key, frame_)) return *t;
    adopt();
    if (auto* t = textures_.find(key, frame_)) return *t;

    auto& asked = wanted_[key];
    const bool steady = asked + 1 == frame_;
    asked = frame_;
    bool fallback = false;
    SpriteTexture* stand = nullptr;
    if (!steady) {
        stand = nearest(key);
        if (stand && stand->width >= kSharpEnough * request.width && stand->height >= kSharpEnough * request.height) {
            ++fallbacks_;
            SpriteTexture t = *stand;
            t.fallback = true;
            return t;
        }
        // Smaller than at rest (a panel scaling in): the bitmap of its size at rest is made on the
        // worker, and taken in when done.
        const bool belowRest = request.width < kSharpEnough * request.unscaledWidth || request.height < kSharpEnough * request.unscaledHeight;
        if (belowRest) {
            Key rest = key;
            rest.halfDegrees = 0;
            rest.width = texels(request.unscaledWidth);
            rest.height = texels(request.unscaledHeight);
            queue(s, std::move(rest));
        }
        // Outgrowing what there is while moving: until then an unturned bitmap with room to grow,
        // small while the draw is small. With deferral, a turn first seen gets the unturned
        // bitmap, which serves the turns that follow while it keeps turning.
        const bool turned = defer_ && key.halfDegrees != 0;
        if (stand || belowRest || turned) {
            ++fallbacks_;
            key.halfDegrees = 0;
            if (stand || belowRest) {
                key.width = texels(request.width * kHeadroom);
                key.height = texels(request.height * kHeadroom);
            }
            fallback = true;
        }
    }
    const long size = long(key.width) * key.height;
    if (defer_ && (size > kFrameTexels || rasterSeconds_ > kFrameRasterSeconds)) {
        // A bitmap far smaller than the one asked for (what a panel left when it shrank away) is
        // no fallback bitmap.
        SpriteTexture* other = stand ? stand : nearest(key);
        if (other && long(other->width) * other->height * 4 < std::min(size, kFallbackTexels)) other = nullptr;
        if (fallback) --fallbacks_;
        return deferred(s, key, other);
    }
    const double began = now();
    SpriteTexture t = make(s, key);
    rasterSeconds_ += now() - began;
    if (!t.texture) {
        engine::Log::warning("cannot draw sprite " + s.file + ": " + IMG_GetError());
        s.kind = Kind::Missing;
        return placeholder();
    }
    SpriteTexture made = textures_.insert(std::move(key), t, frame_);
    made.fallback = fallback;
    return made;
}

}  // namespace backend
