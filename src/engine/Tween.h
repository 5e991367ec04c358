#pragma once
#include <functional>
#include <memory>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Node;
class Scene;

namespace detail {
struct TweenState;
}

// A running animation of one property of a node toward a target. It belongs to its node (held
// weakly): when the node is destroyed the tween ends without completing. Build it with the free
// functions below and adjust it at once: moveTo(card, slot, 0.1f).ease(Ease::Linear).onComplete(f).
// Timing is exact in virtual time: a tween of d seconds completes at start + delay + d, in the
// frame that reaches that moment; a duration of 0 jumps to the end.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}

    Tween& ease(Ease e);
    Tween& delay(float seconds);
    Tween& onComplete(std::function<void()> fn);

    // Stops where it is, without the completion callback.
    void kill();
    // Jumps to the end and runs the completion callback.
    void complete();
    bool isActive() const;

private:
    std::shared_ptr<detail::TweenState> s_;
};

// The node's local position.
Tween moveTo(Node* node, Vec3 target, float duration);
// The node's local scale.
Tween scaleTo(Node* node, Vec3 target, float duration);
Tween scaleTo(Node* node, float target, float duration);
// The node's local z rotation, in degrees.
Tween rotateTo(Node* node, float degrees, float duration);
// The alpha of the node's Image or Text.
Tween fadeTo(Node* node, float alpha, float duration);
// Any number, owned by a node: apply(value) is called each frame from `from` to `to`.
Tween tweenNumber(Node* owner, float from, float to, float duration, std::function<void(float)> apply);
// Stops every running tween of the node where it is, without completing them.
void killTweens(Node* node);

}  // namespace engine
