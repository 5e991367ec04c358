#pragma once
#include <string>

#include "backend/sdl/WindowRunner.h"

namespace app {

// Counts the window loop's passes and drawn frames for the page (the browser test's figures) and
// tells the page when the first frame is on screen.
class FrameStats : public backend::FrameObserver {
public:
    bool frameDone(engine::App& app, const backend::FrameReport& report) override;
    // {"passes":N,"drawn":N,"drawnBusyMs":total,"maxBusyMs":worst}
    std::string json() const;

private:
    long passes_ = 0, drawn_ = 0;
    double drawnBusy_ = 0, maxBusy_ = 0;
};

}  // namespace app
