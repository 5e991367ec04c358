#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "backend/render/SpriteSources.h"
#include "backend/render/SpriteTexture.h"
#include "engine/WorkerQueue.h"

namespace backend {

// A bitmap the worker finished, for the main thread to make a texture of.
struct MadeSprite {
    SpriteKey key;
    SDL_Surface* surface = nullptr;
    bool prefetched = false;
    Opacity opacity;  // found on the worker: a scan of every texel
};

// Makes sprite bitmaps on a thread of its own, in the order asked, for the main thread to take in.
class SpriteWorker {
public:
    SpriteWorker() = default;
    ~SpriteWorker();
    SpriteWorker(const SpriteWorker&) = delete;
    SpriteWorker& operator=(const SpriteWorker&) = delete;

    // Asks for a bitmap unless it is asked for and not taken yet. `asked`: the frame of the draw
    // that wants it (asked again, a waiting draw's job is wanted still); 0: a prefetch, kept until drawn.
    void ask(const SpriteSource& source, SpriteKey key, std::uint64_t asked);
    // Drops the jobs for draws no longer wanted (a tween's passing sizes) in frame `frame`.
    void dropStale(std::uint64_t frame);
    // The finished bitmaps in order, as many as `budget` bytes allow beside the `taken` bytes taken
    // in this frame already (at least one while there is room); the caller owns their surfaces.
    std::vector<MadeSprite> take(std::size_t taken, std::size_t budget);
    // Whether a bitmap is finished and not taken yet.
    bool hasFinished();

private:
    struct Job {
        SpriteKey key;
        SpriteSource source;
        std::uint64_t asked = 0;
    };
    void work(Job& job);

    std::vector<MadeSprite> made_;  // under the queue's mutex
    std::set<SpriteKey> queued_;    // asked, not yet taken (the main thread's)
    engine::WorkerQueue<Job> queue_{[this](Job& job) { work(job); }};
};

}  // namespace backend
