/*
 * Carries a node's four corners through its world transform into canvas space and returns the
 * upright rect that bounds them.
 */
#include "app/web/CanvasRect.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace app {

CanvasRect canvasRectOf(const engine::Scene& scene, const engine::Node& n) {
    const engine::Affine toWorld = n.worldTransform();
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (float fx : {0.f, 1.f})
        for (float fy : {0.f, 1.f}) {
            // The pivot is the local origin: with pivot 0.5 and width 100, the corners lie at x
            // -50 and 50.
            const engine::Vec2 local{(fx - n.pivot().x) * n.size().x, (fy - n.pivot().y) * n.size().y};
            const engine::Vec2 at = scene.worldToCanvas(toWorld.apply(local));
            left = std::min(left, at.x), right = std::max(right, at.x);
            top = std::min(top, at.y), bottom = std::max(bottom, at.y);
        }
    return {left, top, right - left, bottom - top};
}

}  // namespace app
