#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace backend {

// A large draw's rows shared by a few threads: the calling thread works on them itself while
// parked worker threads take the rest, and run() returns when every row is done. The rows are
// handed out a few at a time, so a worker that wakes late (a busy machine) leaves its share to the
// others instead of holding the draw up, and a draw wakes only as many workers as its work is
// worth. The workers start at the first draw large enough to share and sleep on a condition
// variable between draws, so an idle game costs nothing.
class BandPool {
public:
    // A draw's work is counted in pixels copied; a pixel of each other kind weighs what it costs
    // beside a plain copy (the draw benchmark's shared draws: a copy 0.16 ns, a blend about 1, a
    // turned sample 2 nearest and 7.7 bilinear, blended).
    static constexpr std::int64_t kCopied = 1, kBlended = 6, kSampled = 12, kSmoothed = 48;
    // Draws with less work than this (about 40 us on one thread) stay on the calling thread:
    // waking the workers and waiting for the last of them costs some 15-25 us. A draw wakes a
    // worker for each kMinWork of its work.
    static constexpr std::int64_t kMinWork = 256 * 1024;

    // bands: the threads a large draw is shared by, the caller's included (1: the caller's alone).
    explicit BandPool(int bands = suitedBands(), std::int64_t minWork = kMinWork);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // The pool the window's and screenshots' drawing shares.
    static BandPool& shared();
    // 1 (the caller's alone), unless TWOFOLD_DRAW_BANDS asks for more: then up to four, leaving a
    // hardware thread to the rest of the process; 1 without threads.
    static int suitedBands();

    int bands() const { return bands_; }
    // Calls work(band, first, last) for row ranges [first, last) that together cover [0, rows),
    // each once; band (0 .. bands() - 1) is used by one thread at a time, so it can pick that
    // thread's scratch. cost: the draw's work in pixels copied, which decides whether it is
    // shared. A draw made while another thread's draw holds the workers (or from inside a band)
    // runs alone.
    template <class Work>
    void run(int rows, std::int64_t cost, Work&& work) {
        if (rows <= 0) return;
        using W = std::remove_reference_t<Work>;
        if (!claim(rows, cost)) {
            work(0, 0, rows);
            return;
        }
        share(rows, cost, [](const void* w, int band, int first, int last) { (*static_cast<W*>(const_cast<void*>(w)))(band, first, last); },
              &work);
    }
    // CPU seconds the workers have spent, summed over them; grows only while they draw.
    double workerCpuSeconds() const;

private:
    using Call = void (*)(const void* work, int band, int first, int last);

    bool claim(int rows, std::int64_t cost);
    void share(int rows, std::int64_t cost, Call call, const void* work);
    void take(int band);  // rows until none are left
    void serve(int band);  // a worker's loop

    const int bands_;
    const std::int64_t minWork_;
    std::atomic<bool> busy_{false};  // a draw holds the workers
    std::vector<std::thread> workers_;
    bool started_ = false;
    std::unique_ptr<std::atomic<std::int64_t>[]> cpuNanos_;  // each worker's CPU time at its last draw

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::uint64_t generation_ = 0;  // one more for every shared draw
    bool open_ = false;             // workers may still join the current draw
    bool stopping_ = false;
    int wanted_ = 0;                // workers the current draw is worth
    int joined_ = 0;                // workers that joined it
    std::atomic<int> active_{0};    // workers inside it; changed under the mutex
    // The current draw; written before it opens, read by the workers that joined it.
    Call call_ = nullptr;
    const void* work_ = nullptr;
    int rows_ = 0, chunk_ = 1;
    std::atomic<int> next_{0};  // the first row no thread has taken yet
};

// One row of 32-bit scratch for each band of a draw, kept between draws.
class BandScratch {
public:
    explicit BandScratch(int bands) : rows_(std::size_t(bands)) {}
    std::uint32_t* row(int band, std::size_t n) {
        std::vector<std::uint32_t>& r = rows_[std::size_t(band)];
        if (r.size() < n) r.resize(n);
        return r.data();
    }
    void release() {
        for (auto& r : rows_) std::vector<std::uint32_t>().swap(r);
    }

private:
    std::vector<std::vector<std::uint32_t>> rows_;
};

}  // namespace backend
