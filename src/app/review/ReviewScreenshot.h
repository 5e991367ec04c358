#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/render/SceneRenderer.h"

namespace backend {
class Window;
}
namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace app::review {

// The review of a screen just drawn with `texts` reported: its layout (LayoutReview.h) and what the
// player sees of it (ScreenReview.h), their problems in one list. None with `error` set when the
// frames cannot be read.
std::optional<nlohmann::json> reviewScreenshot(engine::Scene& scene, backend::Window& window, backend::SceneRenderer& renderer,
                                               const engine::Resources& resources,
                                               const std::vector<backend::DrawnText>& texts, std::string& error);

}  // namespace app::review
