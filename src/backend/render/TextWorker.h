#pragma once
#include <SDL.h>

#include <condition_variable>
#include <set>
#include <string>
#include <vector>

#include "backend/render/FontLibrary.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextFitter.h"
#include "engine/WorkerQueue.h"

namespace backend {

// A text to fit into its box and render, as drawText would.
struct TextJob {
    std::string text;
    int pixelSize = 0, minPixelSize = 0;
    bool bold = false, wrap = false;
    bool scrolls = false;  // a scrolling line is drawn whole at its size, unfitted
    int boxWidth = 0, boxHeight = 0;
    HorizontalAlign align = HorizontalAlign::Left;
    SDL_Color colour{};
};

struct TextMade {
    TextJob job;
    engine::FittedText fitted;
    SDL_Surface* block = nullptr;  // null for a text that draws nothing
    TextTexture metrics;
};

// Fits and renders texts on a thread of its own, with fonts of its own from the same faces: a frame
// asks for its new texts before it draws and waits for each only when it comes to it, so they are
// made while it draws what lies before them. Finished texts are taken in by the main thread.
class TextWorker {
public:
    explicit TextWorker(const FontLibrary& faces);
    ~TextWorker();
    TextWorker(const TextWorker&) = delete;
    TextWorker& operator=(const TextWorker&) = delete;

    // Queues a job unless the same one is queued or made and not taken yet.
    void ask(TextJob job);
    // The finished jobs, in order; the caller owns their blocks.
    std::vector<TextMade> take();
    // Waits at most `seconds` for an asked job to be finished; false when it was not asked or is late.
    bool wait(const TextJob& job, double seconds);

private:
    static std::string keyOf(const TextJob& job);
    TextMade make(TextJob job);
    // On the worker: makes a job and hands it to take() and wait().
    void work(TextJob& job);

    FontLibrary fonts_;
    TextFitter fitter_{fonts_};
    std::condition_variable done_;  // with the worker's mutex, which guards what follows
    std::vector<TextMade> made_;
    std::set<std::string> asked_, madeKeys_;  // queued or made, and made, until taken
    engine::WorkerQueue<TextJob> worker_{[this](TextJob& job) { work(job); }};
};

}  // namespace backend
