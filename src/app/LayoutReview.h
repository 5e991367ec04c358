#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/render/SceneRenderer.h"

namespace engine {
class Scene;
}

namespace app {

// A drawn screen judged as a layout: every text inside its rect (as the fit rule drew it), and no
// two controls that take a press (buttons, toggles, drop-downs, text inputs, each reachable at its
// centre) lying over each other. Answers {"texts", "controls", "problems": [...]}, rects in canvas
// pixels.
nlohmann::json reviewLayout(engine::Scene& scene, const std::vector<backend::DrawnText>& texts);

}  // namespace app
