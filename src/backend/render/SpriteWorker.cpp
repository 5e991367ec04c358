/*
 * Carries sprite jobs to the worker thread and finished surfaces back. A key enters queued_ in
 * ask(), its surface goes into made_ from work(), and take() hands that over and releases the key.
 * The queue's mutex guards made_ and the waiting jobs, while queued_ has no lock and belongs to
 * the thread that calls ask(), dropStale() and take().
 */
#include "backend/render/SpriteWorker.h"

#include <algorithm>
#include <iterator>

#include "backend/render/SpriteRasteriser.h"
#include "engine/LoopWake.h"

namespace backend {

SpriteWorker::~SpriteWorker() {
    // Stopped first, since a running work() still appends to made_.
    queue_.stop();
    for (const MadeSprite& m : made_) SDL_FreeSurface(m.surface);
}

void SpriteWorker::ask(const SpriteSource& source, SpriteKey key, std::uint64_t asked) {
    if (!queued_.insert(key).second) {
        // Asked again while it waits: still wanted.
        if (asked == 0) return;
        std::lock_guard lock(queue_.mutex());
        // A prefetch keeps its 0, so dropStale() goes on sparing it.
        for (Job& j : queue_.waiting())
            if (j.key == key && j.asked != 0) j.asked = asked;
        return;
    }
    queue_.push({std::move(key), source, asked});
}

void SpriteWorker::work(Job& job) {
    SDL_Surface* surface = rasterise(job.source, job.key);
    const Opacity seen = surface ? opacityOf(surface) : Opacity{};
    // Locked only after the slow rasterising and scan, so the main thread does not wait for them.
    std::lock_guard lock(queue_.mutex());
    if (surface) made_.push_back({std::move(job.key), surface, job.asked == 0, seen});
    // A frame may be waiting for it with a fallback bitmap.
    if (job.asked != 0) engine::wakeLoop();
}

void SpriteWorker::dropStale(std::uint64_t frame) {
    std::lock_guard lock(queue_.mutex());
    std::erase_if(queue_.waiting(), [&](const Job& j) {
        // A job asked for in frame 10 survives frame 11 and is dropped in frame 12.
        const bool stale = j.asked != 0 && j.asked + 1 < frame;
        if (stale) queued_.erase(j.key);
        return stale;
    });
}

std::vector<MadeSprite> SpriteWorker::take(std::size_t taken, std::size_t budget) {
    std::vector<MadeSprite> out;
    {
        std::lock_guard lock(queue_.mutex());
        if (made_.empty()) return out;
        // What is over this frame's share waits for the next.
        std::size_t n = 0;
        // The size is checked before each bitmap is added, so the last may overshoot: with 4 MB
        // free, two of three 3 MB bitmaps are taken.
        for (std::size_t bytes = taken; n < made_.size() && (n == 0 || bytes < budget); ++n)
            bytes += std::size_t(made_[n].surface->w) * std::size_t(made_[n].surface->h) * 4;
        if (taken >= budget) n = 0;
        out.assign(std::make_move_iterator(made_.begin()), std::make_move_iterator(made_.begin() + std::ptrdiff_t(n)));
        made_.erase(made_.begin(), made_.begin() + std::ptrdiff_t(n));
    }
    for (const MadeSprite& m : out) queued_.erase(m.key);
    return out;
}

bool SpriteWorker::hasFinished() {
    std::lock_guard lock(queue_.mutex());
    return !made_.empty();
}

}  // namespace backend
