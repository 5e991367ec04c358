/*
 * Sums up the window loop's frame reports and writes the totals as JSON, with seconds turned into
 * milliseconds.
 */
#include "app/web/FrameStats.h"

#include <emscripten.h>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace app {

bool FrameStats::frameDone(engine::App&, const backend::FrameReport& report) {
    ++passes_;
    if (!report.drawn) return true;
    // Tested before the increment, so the page hears of the first drawn frame once.
    if (drawn_++ == 0) EM_ASM(Module.twofoldFirstFrame(););
    drawnBusy_ += report.busySeconds;
    maxBusy_ = std::max(maxBusy_, report.busySeconds);
    return true;
}

std::string FrameStats::json() const {
    return nlohmann::json{{"passes", passes_}, {"drawn", drawn_}, {"drawnBusyMs", drawnBusy_ * 1000}, {"maxBusyMs", maxBusy_ * 1000}}
        .dump();
}

}  // namespace app
