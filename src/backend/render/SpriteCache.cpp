#include "backend/render/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "backend/render/SpriteRasteriser.h"
#include "backend/software/BitmapTexture.h"
#include "engine/Log.h"

namespace backend {
namespace {

// A fallback bitmap smaller than this share of the drawn size looks blurred: make a larger one.
constexpr float kSharpEnough = 0.8f;
// Growing tweens get bitmaps this much larger than asked, so they do not make one a frame.
constexpr float kHeadroom = 1.25f;
// With deferral, the size of the fallback bitmap drawn for a larger bitmap until the worker has made it.
constexpr long kFallbackTexels = 16 * 1024;

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, const engine::Resources& resources, std::size_t budgetBytes)
    : renderer_(renderer), sources_(resources), textures_(budgetBytes) {}

SpriteCache::~SpriteCache() { textures_.clear(); }

void SpriteCache::nextFrame() {
    ++frame_;
    fallbacks_ = waiting_ = 0;
    budget_.reset();
    worker_.dropStale(frame_);
}

void SpriteCache::takeInMade() {
    adopt();
    std::erase_if(wanted_, [this](const auto& w) { return w.second + 1 < frame_; });
}

float SpriteCache::aspect(std::string_view sprite) {
    const SpriteSource& s = sources_.get(sprite);
    return s.kind == SpriteSource::Kind::Missing ? 1.f : s.width / s.height;
}

bool SpriteCache::isMissing(std::string_view sprite) { return sources_.get(sprite).kind == SpriteSource::Kind::Missing; }

SpriteTexture* SpriteCache::nearest(const Key& key) {
    const Key* bestKey = nullptr;
    SpriteTexture* best = nullptr;
    // Unturned bitmaps only, the smallest one at least as large as asked, else the largest.
    const auto better = [&](const Key& a, const Key& b) {
        const bool largeA = a.width >= key.width && a.height >= key.height,
                   largeB = b.width >= key.width && b.height >= key.height;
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

SpriteTexture SpriteCache::upload(SDL_Surface* surface, const Key& key, Opacity opacity) {
    SpriteTexture t{
        bitmapTexture(renderer_, surface), surface->w,   surface->h, std::size_t(surface->w) * std::size_t(surface->h) * 4, true,
        float(key.halfDegrees) / 2,        opacity.whole};
    t.opaqueInside = opacity.inside;
    SDL_FreeSurface(surface);
    return t;
}

SpriteTexture SpriteCache::make(const SpriteSource& s, const Key& key) {
    SDL_Surface* surface = rasterise(s, key);
    return surface ? upload(surface, key, opacityOf(surface)) : SpriteTexture{};
}

SpriteCache::Key SpriteCache::keyFor(std::string_view sprite, const SpriteSource& s, const SpriteRequest& request) const {
    // Bitmaps are never turned in the bitmap: the renderer turns them.
    const int turn = s.kind == SpriteSource::Kind::Svg ? int(std::lround(request.degrees * 2)) % 720 : 0;
    return {std::string(sprite),         request.grey, rgbOf(request.tint), turn, spriteTexels(request.width),
            spriteTexels(request.height)};
}

void SpriteCache::prefetch(std::string_view sprite, const SpriteRequest& request) {
    const SpriteSource& s = sources_.get(sprite);
    if (s.kind == SpriteSource::Kind::Missing) return;
    queue(s, keyFor(sprite, s, request));
}

void SpriteCache::queue(const SpriteSource& s, Key key, std::uint64_t asked) {
    if (textures_.contains(key)) return;
    worker_.ask(s, std::move(key), asked);
}

bool SpriteCache::idle() {
    if (fallbacks_ == 0) return true;
    if (fallbacks_ > waiting_) return false;
    return !worker_.hasFinished();
}

void SpriteCache::adopt() {
    for (MadeSprite& m : worker_.take(budget_.adoptedBytes, SpriteFrameBudget::kAdoptBytes)) {
        if (textures_.contains(m.key)) {
            SDL_FreeSurface(m.surface);
            continue;
        }
        budget_.adoptedBytes += std::size_t(m.surface->w) * std::size_t(m.surface->h) * 4;
        ++adoptions_;
        SpriteTexture t = upload(m.surface, m.key, m.opacity);
        // Kept until its first draw: the prefetched screens are few, and wanted soon.
        if (t.texture && m.prefetched) textures_.insertUnused(std::move(m.key), t, frame_);
        else if (t.texture) textures_.insert(std::move(m.key), t, frame_);
    }
}

SpriteTexture SpriteCache::deferred(const SpriteSource& s, const Key& key, SpriteTexture* closest) {
    queue(s, key, frame_);
    ++fallbacks_, ++waiting_;
    if (closest) {
        SpriteTexture t = *closest;
        t.fallback = t.waiting = true;
        return t;
    }
    // No fallback yet: a small sprite shows a frame or two later, a large one as a small
    // unturned bitmap of it, stretched.
    if (long(key.width) * key.height <= kFallbackTexels) return SpriteTexture{.fallback = true, .waiting = true};
    Key small = key;
    const float shrink = std::sqrt(float(kFallbackTexels) / float(key.width) / float(key.height));
    small.halfDegrees = 0;
    small.width = spriteTexels(float(key.width) * std::min(1.f, shrink));
    small.height = spriteTexels(float(key.height) * std::min(1.f, shrink));
    SpriteTexture* t = textures_.find(small, frame_);
    SpriteTexture made;
    if (!t) {
        made = budget_.timed([&] { return make(s, small); });
        if (made.texture) t = &textures_.insert(std::move(small), made, frame_);
    }
    SpriteTexture shown = t ? *t : SpriteTexture{};
    shown.fallback = shown.waiting = true;
    return shown;
}

SpriteTexture SpriteCache::get(std::string_view sprite, const SpriteRequest& request) {
    SpriteSource& s = sources_.get(sprite);
    if (s.kind == SpriteSource::Kind::Missing) return placeholder_.texture();
    Key key = keyFor(sprite, s, request);
    if (auto* t = textures_.find(key, frame_)) return *t;
    adopt();
    if (auto* t = textures_.find(key, frame_)) return *t;

    auto& asked = wanted_[key];
    const bool steady = asked + 1 == frame_;
    asked = frame_;
    bool fallback = false;
    SpriteTexture* closest = nullptr;
    if (!steady) {
        closest = nearest(key);
        if (closest && closest->width >= kSharpEnough * request.width && closest->height >= kSharpEnough * request.height) {
            ++fallbacks_;
            SpriteTexture t = *closest;
            t.fallback = true;
            return t;
        }
        // Smaller than at rest (a panel scaling in): the bitmap of its size at rest is made on the
        // worker, and taken in when done.
        const bool belowRest = request.width < kSharpEnough * request.unscaledWidth ||
                               request.height < kSharpEnough * request.unscaledHeight;
        if (belowRest) {
            Key rest = key;
            rest.halfDegrees = 0;
            rest.width = spriteTexels(request.unscaledWidth);
            rest.height = spriteTexels(request.unscaledHeight);
            queue(s, std::move(rest));
        }
        // Outgrowing what there is while moving: until then an unturned bitmap with room to grow,
        // small while the draw is small. With deferral, a turn first seen gets the unturned
        // bitmap, which serves the turns that follow while it keeps turning.
        const bool turned = defer_ && key.halfDegrees != 0;
        if (closest || belowRest || turned) {
            ++fallbacks_;
            key.halfDegrees = 0;
            if (closest || belowRest) {
                key.width = spriteTexels(request.width * kHeadroom);
                key.height = spriteTexels(request.height * kHeadroom);
            }
            fallback = true;
        }
    }
    const long size = long(key.width) * key.height;
    if (defer_ && !budget_.makesHere(size)) {
        // A bitmap far smaller than the one asked for (what a panel left when it shrank away) is
        // no fallback bitmap.
        SpriteTexture* other = closest ? closest : nearest(key);
        if (other && long(other->width) * other->height * 4 < std::min(size, kFallbackTexels)) other = nullptr;
        if (fallback) --fallbacks_;
        return deferred(s, key, other);
    }
    SpriteTexture t = budget_.timed([&] { return make(s, key); });
    if (!t.texture) {
        engine::Log::warning("cannot draw sprite " + s.file + ": " + IMG_GetError());
        s.kind = SpriteSource::Kind::Missing;
        return placeholder_.texture();
    }
    SpriteTexture made = textures_.insert(std::move(key), t, frame_);
    made.fallback = fallback;
    return made;
}

}  // namespace backend
