/*
 * Works out where nodes lie on the canvas, as upright boxes cut by the ancestors that clip. Both
 * canvasBox forms go through unclipped and then intersect the result with each clipping ancestor's
 * own box.
 */
#include "app/review/CanvasBox.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace app::review {
namespace {

Box unclipped(engine::Scene& scene, const engine::Node& n, float left, float bottom, float w, float h) {
    const engine::Affine t = n.worldTransform();
    const engine::Vec2 centre = scene.worldToCanvas(t.apply({left + w / 2, bottom + h / 2}));
    // Half the size, scaled by the length of each transformed axis: a width of 100 with a = 2 and
    // b = 0 gives 100. Rotation does not widen the box.
    const float hw = w * std::hypot(t.a, t.b) / 2, hh = h * std::hypot(t.c, t.d) / 2;
    return {centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

Box ownBox(engine::Scene& scene, const engine::Node& n) {
    float left, bottom, w, h;
    n.localRect(left, bottom, w, h);
    return unclipped(scene, n, left, bottom, w, h);
}

}  // namespace

Box intersect(const Box& a, const Box& b) {
    // Boxes that do not meet give x1 below x0 or y1 below y0: 0..10 and 20..30 become 20..10.
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box canvasBox(engine::Scene& scene, const engine::Node& node, float left, float bottom, float width, float height) {
    Box b = unclipped(scene, node, left, bottom, width, height);
    for (const engine::Node* a = node.parent(); a; a = a->parent())
        if (a->clipsChildren()) b = intersect(b, ownBox(scene, *a));
    return b;
}

Box canvasBox(engine::Scene& scene, const engine::Node& node) {
    float left, bottom, w, h;
    node.localRect(left, bottom, w, h);
    return canvasBox(scene, node, left, bottom, w, h);
}

std::string boxText(const Box& b) {
    return "[" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + " " + std::to_string(int(b.width())) + "x" +
           std::to_string(int(b.height())) + "]";
}

// Climbs to the child of UIManager, or else of the root, that holds n; the root gives itself. n
// must not be null.
const engine::Node* panelOf(const engine::Node* n) {
    for (; n->parent(); n = n->parent())
        if (n->parent()->name() == "UIManager" || !n->parent()->parent()) return n;
    return n;
}

}  // namespace app::review
