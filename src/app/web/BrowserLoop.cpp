/*
 * Runs passes from browser callbacks: each pass picks either an animation frame or a timer for the
 * next one, and wake() swaps a waiting timer for a frame.
 */
#include "app/web/BrowserLoop.h"

#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <utility>

#include "backend/sdl/WindowRunner.h"

namespace app {

BrowserLoop::BrowserLoop(const backend::WindowRunner& runner, std::function<bool()> pass)
    : runner_(runner), pass_(std::move(pass)) {}

// Pending callbacks hold a raw pointer to this object, so they must be cancelled before it goes.
BrowserLoop::~BrowserLoop() { cancel(); }

void BrowserLoop::start() {
    stopped_ = false;
    requestFrame();
}

int BrowserLoop::onFrame(double, void* loop) {
    auto* self = static_cast<BrowserLoop*>(loop);
    // A fired request is spent. If its id stayed set while a hidden page leaves runPass() early,
    // wake() would take it for a pending frame and never restart the loop.
    self->frame_ = 0;
    self->runPass();
    return 0;
}

void BrowserLoop::onTimeout(void* loop) {
    auto* self = static_cast<BrowserLoop*>(loop);
    self->timeout_ = 0;
    self->runPass();
}

void BrowserLoop::runPass() {
    if (stopped_ || hidden_) return;
    cancel();
    woken_ = false;
    inPass_ = true;
    const bool goOn = pass_();
    inPass_ = false;
    if (!goOn) {
        stopped_ = true;
        return;
    }
    schedule();
}

void BrowserLoop::schedule() {
    const double wait = runner_.secondsToNextStep();
    if (woken_ || runner_.moving() || wait <= 0) requestFrame();
    else timeout_ = emscripten_set_timeout(&BrowserLoop::onTimeout, wait * 1000, this);
}

void BrowserLoop::wake() {
    if (stopped_ || hidden_) return;
    // schedule() runs after the pass and reads this flag, choosing a frame over a timer.
    if (inPass_) {
        woken_ = true;
        return;
    }
    if (frame_) return;
    cancel();
    requestFrame();
}

void BrowserLoop::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    // Set before wake(), which does nothing while hidden_ is true.
    hidden_ = hidden;
    if (hidden) cancel();
    else wake();
}

void BrowserLoop::requestFrame() {
    if (!frame_) frame_ = emscripten_request_animation_frame(&BrowserLoop::onFrame, this);
}

void BrowserLoop::cancel() {
    if (frame_) emscripten_cancel_animation_frame(frame_);
    if (timeout_) emscripten_clear_timeout(timeout_);
    frame_ = timeout_ = 0;
}

}  // namespace app
