#pragma once
#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace backend {

class SceneRenderer;
class Window;

// Draws one frame of the scene and writes it as a PNG; false with `error` set when it cannot.
bool saveScreenshot(engine::Scene& scene, Window& window, SceneRenderer& renderer, const std::filesystem::path& file,
                    std::string& error);

}  // namespace backend
