#pragma once
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/render/FontLibrary.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextFitter.h"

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
    // Hands a finished job to take() and wait(); the lock is held.
    void finish(TextMade made);
    void work();

    FontLibrary fonts_;
    TextFitter fitter_{fonts_};
    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<TextJob> jobs_;
    std::vector<TextMade> made_;
    std::set<std::string> asked_, madeKeys_;  // queued or made, and made, until taken
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace backend
