#include "backend/sdl/WindowRunner.h"

#include <SDL.h>

#include "backend/sdl/InputMapper.h"
#include "backend/sdl/SceneRenderer.h"
#include "backend/sdl/Window.h"
#include "engine/App.h"
#include "engine/WorldLock.h"

namespace backend {
namespace {

constexpr double kFramePeriod = 1.0 / 60;
constexpr double kPaceMargin = 0.002;

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

void WindowRunner::run(FrameObserver* observer) {
    InputMapper input(app_, window_);
    SDL_StopTextInput();  // SDL starts with it on; it follows the focused text input from here
    double previous = seconds();
    bool first = true;
    while (true) {
        const double begin = seconds();
        const double dt = first ? 0 : begin - previous;
        previous = begin;
        first = false;
        {
            engine::WorldLock lock(engine::worldMutex());
            SDL_Event e;
            while (SDL_PollEvent(&e)) input.handle(e);
        }
        if (input.closed()) break;
        app_.tick(float(dt));
        if (app_.platform().quitRequested()) break;
        {
            engine::WorldLock lock(engine::worldMutex());
            renderer_.draw(app_.scene(), window_.letterbox());
            input.syncTextInput();
        }
        SDL_RenderPresent(window_.renderer());
        const double busy = seconds() - begin;
        if (observer && !observer->frameDrawn(busy, dt)) break;
        // Without vsync (or with a display faster than 60 Hz, or one that does not wait) the frame is
        // paced by sleeping. Under 2 ms left is vsync's to take: sleeping it would miss the blank.
        const double wake = begin + kFramePeriod;
        if (wake - seconds() > kPaceMargin) {
            SDL_Delay(Uint32((wake - seconds()) * 1000) - 1);
            while (seconds() < wake) SDL_Delay(0);
        }
    }
}

}  // namespace backend
