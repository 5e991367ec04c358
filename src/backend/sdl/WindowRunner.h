#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_events.h>

namespace engine {
class App;
}

namespace backend {

class InputMapper;
class SceneRenderer;
class Window;

// What one pass of the loop did.
struct FrameReport {
    double busySeconds = 0;      // events, tick, and drawing and presenting when it drew
    double intervalSeconds = 0;  // since the previous pass began
    double cpuSeconds = 0;       // CPU time of the pass: the main thread's and its draw bands' (wall time follows the machine's load)
    bool drawn = false;          // the picture changed, so the frame was drawn and presented
};

// Told about every pass of the loop (benchmarks); it may drive the game through the app's console.
// Returning false ends the loop.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual bool frameDone(engine::App& app, const FrameReport& report) = 0;
};

// The game loop in the window. One pass: events, one App::tick with the real time since the
// previous pass, and a frame drawn and presented only when the picture differs from the one on
// screen (or the window was exposed or resized). While something moves the passes come 60 times a
// second (vsync or a paced sleep); at rest the loop sleeps until an event, the scene's next timed
// wake, another thread's wake (engine::wakeLoop: an SDK answer, a finished bitmap), or a slow idle
// beat that keeps components' own clocks (countdowns) on time. step() is one pass, so a host with
// its own loop (a browser) can drive it. The world lock is held only while the pass works on the
// world, never while SDL may block (taking events, presenting, waiting), so an SDK callback on
// another thread never waits for the platform.
class WindowRunner {
public:
    WindowRunner(engine::App& app, Window& window, SceneRenderer& renderer, FrameObserver* observer = nullptr);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // The desktop driver: passes until the window is closed or the game asks to quit; the caller
    // then shuts the app down.
    void run();
    // One pass; false when the loop should end.
    bool step();
    // Seconds from now until the next pass is due when no event comes first; 0: at once.
    double secondsToNextStep() const;
    // Whether the next pass should wait for its due time even if events come sooner (something
    // moves, so events are taken with the next frame).
    bool moving() const { return moving_; }
    // The time until the next pass is not the game's (a browser page was hidden): that pass
    // advances the game by nothing.
    void skipPause() { previous_ = -1; }

private:
    engine::App& app_;
    Window& window_;
    SceneRenderer& renderer_;
    FrameObserver* observer_;
    std::unique_ptr<InputMapper> input_;
    std::vector<SDL_Event> events_;  // a pass's events, reused
    double previous_ = -1;     // when the previous pass began
    double nextWork_ = 0;      // the scene's next timed work, in seconds from the end of the last pass
    double lastEnd_ = 0;
    std::uint64_t shown_ = 0;  // hash of the frame on screen
    bool redraw_ = true;       // draw the next frame whatever its hash: first frame, expose, resize
    bool moving_ = true;
};

}  // namespace backend
