#pragma once
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {
class Node;
class Scene;
}

namespace engine::detail {

enum class TweenProperty { Position, Scale, Rotation, Alpha, Number };

struct TweenState {
    Scene* scene = nullptr;
    std::weak_ptr<Node> target;
    const Node* rawTarget = nullptr;  // identity only, for killTweens
    TweenProperty property = TweenProperty::Number;
    Vec3 from{}, to{};                 // scalar properties use x
    std::function<void(float)> apply;  // Number only
    double created = 0;
    float delay = 0, duration = 0;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    bool captured = false;
    bool done = false;

    double start() const { return created + delay; }
    double end() const { return start() + duration; }
    // Reads the property's current value as the animation's origin.
    void capture();
    // Sets the property at progress t in [0, 1] (before easing).
    void set(float t);
};

}  // namespace engine::detail
