#pragma once
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace app::review {

// A rect on the canvas (0,0 top left), in canvas pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool emptyBelow(float extent) const { return width() <= extent || height() <= extent; }
};

Box intersect(const Box& a, const Box& b);
// A rect in the node's units on the canvas at the node's scale, unturned, cut by every clipping
// ancestor's rect.
Box canvasBox(engine::Scene& scene, const engine::Node& node, float left, float bottom, float width, float height);
// The node's own rect so.
Box canvasBox(engine::Scene& scene, const engine::Node& node);
std::string boxText(const Box& b);
// The panel a node belongs to (the layout opened under the panel manager, else the root's child).
const engine::Node* panelOf(const engine::Node* n);

}  // namespace app::review
