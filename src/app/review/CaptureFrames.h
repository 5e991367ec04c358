#pragma once
#include <string>

#include "app/review/ReviewFrame.h"

namespace backend {
class SceneRenderer;
class Window;
}  // namespace backend
namespace engine {
class Scene;
}

namespace app::review {

// The scene drawn as it is (`shown`), and once more with every text transparent (`bare`), for
// judging texts against what lies behind them. False with `error` set when a frame cannot be read.
bool captureFrames(engine::Scene& scene, backend::Window& window, backend::SceneRenderer& renderer, Frame& shown,
                   Frame& bare, std::string& error);

}  // namespace app::review
