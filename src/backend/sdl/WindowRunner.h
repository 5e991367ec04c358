#pragma once

namespace engine {
class App;
}

namespace backend {

class SceneRenderer;
class Window;

// Told about every drawn frame (benchmarks): the seconds it took (events, tick, drawing and
// presenting) and the seconds since the previous frame began. Returning false ends the loop.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual bool frameDrawn(double busySeconds, double intervalSeconds) = 0;
};

// The game loop in the window: events, one App::tick with the real time since the previous frame,
// a drawn frame, presented with vsync (or paced to 60 frames a second without it). Runs until the
// window is closed or the game asks to quit; the caller then shuts the app down.
class WindowRunner {
public:
    WindowRunner(engine::App& app, Window& window, SceneRenderer& renderer)
        : app_(app), window_(window), renderer_(renderer) {}

    void run(FrameObserver* observer = nullptr);

private:
    engine::App& app_;
    Window& window_;
    SceneRenderer& renderer_;
};

}  // namespace backend
