#pragma once
#include "engine/Math.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace app::review {

// Whether the node is a control a press works on now (a button, toggle, drop-down or text input
// that is interactable).
bool takesPresses(const engine::Node& n);
// The node that a press at the canvas point reaches, as the input would deliver it.
const engine::Node* pressedAt(engine::Scene& scene, engine::Vec2 canvas);

}  // namespace app::review
