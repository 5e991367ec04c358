#include "backend/software/BandPool.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace backend {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// The browser build has no threads: every draw runs on the caller's.
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Several chunks a band, so the threads that are running take over from one that is not.
constexpr int kChunksPerBand = 4;
// How long the caller waits awake for the workers' last rows before it sleeps.
constexpr std::chrono::microseconds kAwake{50};

std::int64_t threadCpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

BandPool::BandPool(int bands, std::int64_t minWork)
    : bands_(kThreads ? std::max(1, bands) : 1),
      minWork_(minWork),
      cpuNanos_(std::make_unique<std::atomic<std::int64_t>[]>(std::size_t(bands_))) {}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

BandPool& BandPool::shared() {
    static BandPool bands;
    return bands;
}

int BandPool::suitedBands() {
    // Measured in the window, sharing paid at neither 540 x 960 nor 1080 x 1920: the frames' p99
    // did not drop by a tenth where the process's CPU rose by less than a fifth (docs/performance.md),
    // so the game draws on one thread. TWOFOLD_DRAW_BANDS=N (1 to 4) shares its draws again.
    const char* bands = std::getenv("TWOFOLD_DRAW_BANDS");
    if (!kThreads || !bands) return 1;
    const int hardware = int(std::thread::hardware_concurrency());
    return std::clamp(std::atoi(bands), 1, std::clamp(hardware - 1, 1, 4));
}

double BandPool::workerCpuSeconds() const {
    std::int64_t total = 0;
    for (int i = 1; i < bands_; ++i) total += cpuNanos_[std::size_t(i)].load(std::memory_order_relaxed);
    return double(total) * 1e-9;
}

bool BandPool::claim(int rows, std::int64_t cost) {
    return bands_ > 1 && rows > 1 && cost >= minWork_ && !busy_.exchange(true, std::memory_order_acquire);
}

void BandPool::share(int rows, std::int64_t cost, Call call, const void* work) {
    // Made once, at the first shared draw; only the draw holding busy_ gets here. Rows never wait
    // for a worker, so the draws go on with those that did start.
    if (!started_) {
        started_ = true;
        try {
            for (int band = 1; band < bands_; ++band) workers_.emplace_back([this, band] { serve(band); });
        } catch (const std::system_error& e) {
            engine::Log::warning("draws share their rows with " + std::to_string(workers_.size()) + " worker threads: " + e.what());
        }
    }
    const int workers = int(workers_.size());
    // A worker for each kMinWork of work (claim() let only draws of at least that much in).
    const int wanted = minWork_ > 0 ? int(std::min<std::int64_t>(cost / minWork_, workers)) : workers;
    {
        std::lock_guard lock(mutex_);
        call_ = call, work_ = work, rows_ = rows;
        chunk_ = std::max(1, rows / ((wanted + 1) * kChunksPerBand));
        next_.store(0, std::memory_order_relaxed);
        wanted_ = wanted, joined_ = 0;
        open_ = true;
        ++generation_;
    }
    if (wanted == workers) wake_.notify_all();
    else
        for (int i = 0; i < wanted; ++i) wake_.notify_one();
    take(0);
    // Every row is taken. The workers still inside finish theirs, usually within microseconds:
    // waiting for them awake saves a wake of this thread, which costs tens of them.
    const auto until = std::chrono::steady_clock::now() + kAwake;
    while (active_.load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < until) {
    }
    {
        // The workers that did not join stay out from here.
        std::unique_lock lock(mutex_);
        open_ = false;
        done_.wait(lock, [this] { return active_ == 0; });
    }
    busy_.store(false, std::memory_order_release);
}

void BandPool::take(int band) {
    for (;;) {
        const int first = next_.fetch_add(chunk_, std::memory_order_relaxed);
        if (first >= rows_) return;
        call_(work_, band, first, std::min(rows_, first + chunk_));
    }
}

void BandPool::serve(int band) {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen && joined_ < wanted_); });
        if (stopping_) return;
        seen = generation_;
        ++joined_, ++active_;
        lock.unlock();
        take(band);
        // Counted before the draw ends, so the frame that made the draw sees it.
        cpuNanos_[std::size_t(band)].store(threadCpuNanos(), std::memory_order_relaxed);
        lock.lock();
        if (--active_ == 0) done_.notify_one();
    }
}

}  // namespace backend
