#pragma once

namespace engine {
class Node;
class Scene;
}

namespace app {

// A node's rect on the canvas (1080 x 1920, 0,0 top left, y down): the bounds of its four corners.
struct CanvasRect {
    float left = 0, top = 0, width = 0, height = 0;
};
CanvasRect canvasRectOf(const engine::Scene& scene, const engine::Node& node);

}  // namespace app
