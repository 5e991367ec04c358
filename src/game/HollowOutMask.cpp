/*
 * Cuts a window into a cover image and keeps it over a target node. Each frame the target's rect
 * is brought into the mask's coordinates, and the mesh is rebuilt only if the window has changed.
 * Hits are judged apart from the mesh, against the target itself. The target is held weakly, so
 * its destruction simply closes the window.
 */
#include "game/HollowOutMask.h"

#include <algorithm>
#include <limits>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"

void HollowOutMask::awake() {
    _cacheTrans = node();
    image_ = getComponent<engine::Image>();
    if (!image_) {
        engine::Log::error("HollowOutMask: " + node()->path() + " has no image");
        return;
    }
    // The image hands over a point in its own coordinates, while the test below wants a world
    // point.
    image_->hitFilter = [this](engine::Vec2 local) {
        return IsRaycastLocationValid(_cacheTrans->worldTransform().apply(local));
    };
}

void HollowOutMask::SetTarget(engine::Node* target) {
    _canRefresh = true;
    // A null target clears the old one: the cover is then whole and takes every hit.
    _target = target ? target->weak() : std::weak_ptr<engine::Node>{};
    RefreshView();
}

bool HollowOutMask::IsRaycastLocationValid(engine::Vec2 world) const {
    const auto target = _target.lock();
    // True means the mask keeps the hit, so without a living target nothing passes through.
    if (!target || target->isDestroyed()) return true;
    return !target->containsWorldPoint(world);
}

void HollowOutMask::update(float) {
    // RefreshView uses the flag up, so it is raised again for each frame.
    _canRefresh = true;
    RefreshView();
}

void HollowOutMask::RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    const auto target = _target.lock();
    if (!target || target->isDestroyed()) {
        // Both corners at zero stand for no window; OnPopulateMesh tests for exactly that.
        _targetMin = _targetMax = {};
        OnPopulateMesh();
        return;
    }
    // The target's rect corners in the mask's local coordinates.
    engine::Affine toMask;
    // A mask scaled to zero has no inverse; the last window then stays.
    if (!_cacheTrans->worldTransform().inverse(toMask)) return;
    // Applied from right to left: target coordinates to world, then world to mask.
    const engine::Affine targetToMask = toMask * target->worldTransform();
    float left, bottom, width, height;
    target->localRect(left, bottom, width, height);
    // Starting from the infinities, the first corner replaces both limits.
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vec3 lo{inf, inf, 0}, hi{-inf, -inf, 0};
    // All four corners are needed, since under rotation any of them may lie furthest out. The
    // window is the upright box around them, so for a rotated target it is larger than the target.
    for (const engine::Vec2 corner : {engine::Vec2{left, bottom}, engine::Vec2{left + width, bottom},
                                      engine::Vec2{left, bottom + height}, engine::Vec2{left + width, bottom + height}}) {
        const engine::Vec2 p = targetToMask.apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    SetTarget(lo, hi);
}

void HollowOutMask::SetTarget(engine::Vec3 tarMin, engine::Vec3 tarMax) {
    // Skips the rebuild while the target rests, as this runs every frame.
    if (tarMin == _targetMin && tarMax == _targetMax) return;
    _targetMin = tarMin;
    _targetMax = tarMax;
    OnPopulateMesh();
}

void HollowOutMask::OnPopulateMesh() {
    if (!image_) return;
    auto& vertices = image_->meshVertices;
    auto& indices = image_->meshIndices;
    vertices.clear();
    indices.clear();
    // Without a window the mask is a plain graphic over its whole rect.
    if (_targetMin == engine::Vec3{} && _targetMax == engine::Vec3{}) return;

    const engine::Vec2 pivot = node()->pivot();
    const engine::Vec2 size = node()->size();
    // The origin lies at the pivot: with a width of 200 and a pivot of 0.5, left is -100 and right
    // is 100.
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    const float right = (1 - pivot.x) * size.x, top = (1 - pivot.y) * size.y;
    const auto uv = [&](float x, float y) {
        // Texture coordinates follow the position in the whole rect, so the picture is not
        // distorted around the window; an empty rect gives 0 instead of a division by zero.
        return engine::Vec2{size.x > 0 ? (x - left) / size.x : 0, size.y > 0 ? (y - bottom) / size.y : 0};
    };
    // Points 0 to 3 are the rect's corners and 4 to 7 the window's, both clockwise from the top
    // left; the index list relies on this order.
    const engine::Vec2 points[8] = {{left, top},
                                    {right, top},
                                    {right, bottom},
                                    {left, bottom},
                                    {_targetMin.x, _targetMax.y},
                                    {_targetMax.x, _targetMax.y},
                                    {_targetMax.x, _targetMin.y},
                                    {_targetMin.x, _targetMin.y}};
    for (const engine::Vec2 p : points) vertices.push_back({p, uv(p.x, p.y), image_->color});
    // Two triangles for each side, in the order top, right, bottom, left: the top band is 4, 0, 1
    // and 4, 1, 5.
    indices = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
}
