#pragma once
#include <filesystem>

#include "app/Options.h"

namespace backend {
class FrameObserver;
}

namespace app {

// The data folder of the window and the screenshot: --data-dir, else the one SDL gives this platform.
std::filesystem::path dataDirFor(const Options& options);

// The play command: the game (or the demo layout) in its window until it is closed. Returns the
// process's exit code: 2 when there is no display, with a message saying how to run headless.
int runWindow(const Options& options, const std::filesystem::path& resources, backend::FrameObserver* observer = nullptr);

// --screenshot: the game without a display (offscreen, software renderer), the script's console
// commands run, `after` seconds of virtual time, one frame written as a PNG.
int runScreenshot(const Options& options, const std::filesystem::path& resources);

}  // namespace app
