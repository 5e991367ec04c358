#pragma once
#include <functional>

namespace backend {
class WindowRunner;
}

namespace app {

// Runs the window loop's passes in the browser as the desktop's loop does: one per animation frame
// while something moves; at rest none until the runner's next pass is due (a timer of the scene,
// its slow idle beat) or an input or other work wakes it, so a page at rest costs next to nothing.
// A hidden page runs no passes at all.
class BrowserLoop {
public:
    // `pass` runs one pass of the game; false ends the loop.
    BrowserLoop(const backend::WindowRunner& runner, std::function<bool()> pass);
    ~BrowserLoop();
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    void start();
    // The next pass comes with the next animation frame (an input event, a console command, work
    // queued for the main loop). Called during a pass, it asks for the pass after it.
    void wake();
    // Hidden: no pass runs until shown again, which wakes the loop.
    void setHidden(bool hidden);
    bool running() const { return !stopped_; }

private:
    static int onFrame(double time, void* loop);
    static void onTimeout(void* loop);
    void runPass();
    void schedule();
    void requestFrame();
    void cancel();

    const backend::WindowRunner& runner_;
    std::function<bool()> pass_;
    long frame_ = 0;    // the animation frame asked for, 0: none
    long timeout_ = 0;  // the timer of the next pass at rest, 0: none
    bool inPass_ = false, woken_ = false, hidden_ = false, stopped_ = true;
};

}  // namespace app
