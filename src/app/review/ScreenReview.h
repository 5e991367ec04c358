#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/review/ReviewFrame.h"
#include "backend/render/SceneRenderer.h"

namespace engine {
class Scene;
}

namespace app::review {

// What the player sees of a drawn screen, judged: no control partly under another that takes
// presses, no text running into another, cut short or below its contrast, no sprite missing.
// `shown` is the frame as drawn, `bare` the same without its texts. Answers {"contrast": [every
// text's ratio], "problems": [...]}.
nlohmann::json reviewScreen(engine::Scene& scene, const std::vector<backend::DrawnText>& texts, const Frame& shown,
                            const Frame& bare, const std::function<bool(std::string_view)>& spriteExists);

}  // namespace app::review
