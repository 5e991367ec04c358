/*
 * Makes text blocks on a worker thread and hands them back in batches. A job's key enters asked_
 * in ask(), joins madeKeys_ when work() finishes it, and leaves both in take(). These sets and
 * made_ are touched under the queue's mutex, while the fitter is used only by make() on the
 * worker.
 */
#include "backend/render/TextWorker.h"

#include "engine/LoopWake.h"

namespace backend {
namespace {

// Its fonts take new sizes as they are needed; a few keep a panel's sizes open.
constexpr std::size_t kWorkerFonts = 4;

}  // namespace

TextWorker::TextWorker(const FontLibrary& faces) : fonts_(faces, kWorkerFonts) {}

// Waiters are woken to see that the queue is stopping, and blocks nobody took are freed here.
TextWorker::~TextWorker() {
    worker_.stop();
    done_.notify_all();
    for (const TextMade& m : made_) SDL_FreeSurface(m.block);
}

std::string TextWorker::keyOf(const TextJob& j) {
    // What renders it besides the fit, before the fit's own key (which ends with the text).
    const std::uint32_t rgb = std::uint32_t(j.colour.r) << 16 | std::uint32_t(j.colour.g) << 8 | j.colour.b;
    // A fitted job with align 1 and colour 255, 128, 0 starts with "f1,16744448;".
    return (j.scrolls ? 's' : 'f') + std::to_string(int(j.align)) + ',' + std::to_string(rgb) + ';' +
           TextFitter::keyOf(j.text, j.pixelSize, j.minPixelSize, j.bold, j.wrap, j.boxWidth, j.boxHeight);
}

void TextWorker::ask(TextJob job) {
    std::string key = keyOf(job);
    {
        std::lock_guard lock(worker_.mutex());
        // The key goes in before the job is queued, so the worker cannot finish a job that asked_
        // does not know.
        if (!asked_.insert(std::move(key)).second) return;
    }
    worker_.push(std::move(job));
}

std::vector<TextMade> TextWorker::take() {
    std::lock_guard lock(worker_.mutex());
    std::vector<TextMade> out;
    out.swap(made_);
    for (const TextMade& m : out) asked_.erase(keyOf(m.job));
    // Keys and results are added together under the lock, so with made_ emptied no key here is
    // still needed.
    madeKeys_.clear();
    return out;
}

bool TextWorker::wait(const TextJob& job, double seconds) {
    const std::string key = keyOf(job);
    std::unique_lock lock(worker_.mutex());
    if (!asked_.contains(key)) return false;
    // The condition is tested before sleeping, so a job already made returns at once. It stays in
    // made_ until take().
    return done_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return worker_.stopping() || madeKeys_.contains(key);
    }) && !worker_.stopping();
}

TextMade TextWorker::make(TextJob job) {
    TextMade m;
    m.fitted = job.scrolls
                   ? engine::FittedText{job.text, job.pixelSize}
                   : fitter_.fit(job.text, job.pixelSize, job.minPixelSize, job.bold, job.wrap, job.boxWidth, job.boxHeight);
    m.block = renderTextBlock(fonts_, m.fitted.text, m.fitted.pixelSize, job.bold, 0, job.align, job.colour, m.metrics);
    m.job = std::move(job);
    return m;
}

void TextWorker::work(TextJob& job) {
    // Made outside the lock, so ask() and take() are not held up by the rendering.
    TextMade made = make(std::move(job));
    {
        std::lock_guard lock(worker_.mutex());
        madeKeys_.insert(keyOf(made.job));
        made_.push_back(std::move(made));
    }
    done_.notify_all();
    // A frame waits for it.
    engine::wakeLoop();
}

}  // namespace backend
