#include "backend/sdl/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

#include "backend/render/SceneRenderer.h"
#include "backend/sdl/InputMapper.h"
#include "backend/sdl/Window.h"
#include "backend/software/BandPool.h"
#include "engine/App.h"
#include "engine/LoopWake.h"
#include "engine/WorldLock.h"

namespace backend {
namespace {

constexpr double kFramePeriod = 1.0 / 60;
// At rest a pass still comes this often, so what components count down in update() shows on time;
// other threads' work for the main thread (SDK answers, finished bitmaps) wakes the loop at once.
constexpr double kIdlePeriod = 0.1;

// Another thread's wake: one event in the queue at a time, however often it is called.
std::atomic<Uint32> wakeEvent{0};
std::atomic<bool> wakePending{false};

void pushWake() {
    if (wakePending.exchange(true)) return;
    SDL_Event e{};
    e.type = wakeEvent.load();
    if (SDL_PushEvent(&e) != 1) wakePending = false;
}

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// The main thread's CPU time and the draw bands' workers', which draw a pass's large draws with it.
double passCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9 + BandPool::shared().workerCpuSeconds();
}

bool needsRedraw(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

}  // namespace

WindowRunner::WindowRunner(engine::App& app, Window& window, SceneRenderer& renderer, FrameObserver* observer)
    : app_(app), window_(window), renderer_(renderer), observer_(observer), input_(std::make_unique<InputMapper>(app, window)) {
    SDL_StopTextInput();  // SDL starts with it on; it follows the focused text input from here
    // Other threads' work for the main thread (SDK answers, finished bitmaps) wakes a loop at rest.
    if (wakeEvent == 0) wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent != Uint32(-1)) engine::setLoopWaker(&pushWake);
}

WindowRunner::~WindowRunner() { engine::setLoopWaker(nullptr); }

bool WindowRunner::step() {
    const double begin = seconds(), cpuBegin = passCpuSeconds();
    const double dt = previous_ < 0 ? 0 : begin - previous_;
    previous_ = begin;
    wakePending = false;  // what woke this pass is taken in by it
    // Taken without the world lock: on Android SDL blocks in here while the app is paused, and an
    // SDK callback arriving then must still get the lock.
    events_.clear();
    for (SDL_Event e; SDL_PollEvent(&e);) events_.push_back(e);
    {
        engine::WorldLock lock(engine::worldMutex());
        for (const SDL_Event& e : events_) {
            redraw_ = redraw_ || needsRedraw(e);
            input_->handle(e);
        }
    }
    if (input_->closed()) return false;
    app_.tick(float(dt));
    if (app_.platform().quitRequested()) return false;
    bool drawn = false;
    {
        engine::WorldLock lock(engine::worldMutex());
        nextWork_ = app_.scene().secondsToNextWork();
        const std::uint64_t hash = renderer_.prepare(app_.scene(), window_.letterbox());
        // A frame drawn from fallback bitmaps is drawn once more at rest, with the final ones.
        if (redraw_ || hash != shown_ || !renderer_.idle()) {
            renderer_.render(redraw_);
            drawn = true;
            shown_ = hash;
            redraw_ = false;
        }
        input_->syncTextInput();
    }
    if (drawn) window_.present(renderer_.drawnDamage());
    // Something moves while the picture changes or the scene has work for the next frame.
    const bool wasMoving = moving_;
    moving_ = drawn || nextWork_ <= 0;
    if (wasMoving && !moving_) renderer_.enterIdle();
    lastEnd_ = seconds();
    return !observer_ || observer_->frameDone(app_, {lastEnd_ - begin, dt, passCpuSeconds() - cpuBegin, drawn});
}

double WindowRunner::secondsToNextStep() const {
    const double due = moving_ ? previous_ + kFramePeriod : lastEnd_ + std::min(kIdlePeriod, nextWork_);
    return std::max(0.0, due - seconds());
}

void WindowRunner::run() {
    // Off the browser's single thread, large bitmaps are made on the sprite worker while fallback bitmaps show.
    renderer_.deferLargeBitmaps(true);
    while (step()) {
        // Vsync may already have taken the frame's time. At rest an event ends the wait at once,
        // but passes still come at most once a frame period apart.
        const double wait = secondsToNextStep();
        if (wait <= 0) continue;
        if (moving_) {
            SDL_Delay(Uint32(wait * 1000));
            continue;
        }
        if (SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil(wait * 1000))))) {
            const double sincePass = seconds() - previous_;
            if (sincePass < kFramePeriod) SDL_Delay(Uint32((kFramePeriod - sincePass) * 1000));
        }
    }
    renderer_.deferLargeBitmaps(false);
}

}  // namespace backend
