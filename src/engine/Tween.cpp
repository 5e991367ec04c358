/*
 * Creates tweens and applies their values to nodes. The free functions go through make, which
 * fills a shared TweenState and registers it with the node's scene; the Tween handed back refers
 * to that same state, so copies of a handle control one animation. An origin is captured at
 * creation, or again later if a delay is set, and set() then blends from it to the target.
 */
#include "engine/Tween.h"

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TweenState.h"

namespace engine {
namespace detail {

namespace {
Graphic* graphicOf(Node* n) { return n ? n->getComponent<Graphic>() : nullptr; }
}  // namespace

void TweenState::capture() {
    // Set even if the node is gone, so that the origin is not asked for again.
    captured = true;
    auto n = target.lock();
    if (!n) return;
    switch (property) {
        case TweenProperty::Position: from = n->position(); break;
        case TweenProperty::Scale: from = n->scale(); break;
        case TweenProperty::Rotation: from.x = n->rotation(); break;
        case TweenProperty::Alpha:
            // Without a Graphic the origin stays as it was, and set() changes nothing either.
            if (auto* g = graphicOf(n.get())) from.x = g->color.a;
            break;
        case TweenProperty::Number: break;
    }
}

void TweenState::set(float t) {
    auto n = target.lock();
    if (!n) return;
    // Easing bends the progress once, here, so every property follows the same curve.
    const float e = applyEase(ease, t);
    switch (property) {
        case TweenProperty::Position: n->setPosition(lerp(from, to, e)); break;
        case TweenProperty::Scale: n->setScale(lerp(from, to, e)); break;
        case TweenProperty::Rotation: n->setRotation(lerp(from.x, to.x, e)); break;
        case TweenProperty::Alpha:
            if (auto* g = graphicOf(n.get())) g->color.a = lerp(from.x, to.x, e);
            break;
        case TweenProperty::Number:
            if (apply) apply(lerp(from.x, to.x, e));
            break;
    }
}

}  // namespace detail

namespace {
Tween make(Node* node, detail::TweenProperty p, Vec3 to, float duration,
           const std::function<void(detail::TweenState&)>& configure = {}) {
    // The empty Tween returned here ignores every later call, so callers can chain without a
    // check.
    if (!node || node->isDestroyed()) return {};
    auto s = std::make_shared<detail::TweenState>();
    s->scene = node->scene();
    s->target = node->weak();
    s->rawTarget = node;
    s->property = p;
    s->to = to;
    // A negative duration counts as 0, which keeps end() from falling before start().
    s->duration = duration < 0 ? 0 : duration;
    s->created = node->scene()->time();
    // configure replaces the capture and must set the origin itself. Either way the state is
    // complete before the scene receives it.
    if (configure) configure(*s);
    else s->capture();
    node->scene()->addTween(s);
    return Tween(s);
}
}  // namespace

Tween& Tween::ease(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (s_ && !s_->done) {
        s_->delay = seconds < 0 ? 0 : seconds;
        // Another tween may move the node during the delay, so the origin read at creation is
        // dropped. Created at 2 with delay 0.5 and duration 1, the tween runs from 2.5 to 3.5. A
        // Number keeps its origin, which no node could supply.
        s_->captured = s_->property == detail::TweenProperty::Number && s_->captured;  // origin read when it starts
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

void Tween::kill() {
    // Only marks the shared state; the property keeps the value it last had.
    if (s_) s_->done = true;
}

void Tween::complete() {
    if (!s_ || s_->done) return;
    // A tween still in its delay has no origin yet, and set() blends from it even at the end.
    if (!s_->captured) s_->capture();
    s_->set(1);
    // Marked before the callback, so a complete() called from inside it returns at once instead of
    // running it again.
    s_->done = true;
    if (s_->onComplete) s_->onComplete();
}

bool Tween::isActive() const { return s_ && !s_->done; }

Tween moveTo(Node* node, Vec3 target, float duration) { return make(node, detail::TweenProperty::Position, target, duration); }
Tween scaleTo(Node* node, Vec3 target, float duration) { return make(node, detail::TweenProperty::Scale, target, duration); }
Tween scaleTo(Node* node, float target, float duration) { return scaleTo(node, Vec3{target, target, target}, duration); }
Tween rotateTo(Node* node, float degrees, float duration) {
    return make(node, detail::TweenProperty::Rotation, {degrees, 0, 0}, duration);
}
Tween fadeTo(Node* node, float alpha, float duration) { return make(node, detail::TweenProperty::Alpha, {alpha, 0, 0}, duration); }

Tween tweenNumber(Node* owner, float from, float to, float duration, std::function<void(float)> apply) {
    // Capturing by reference works because make calls this before it returns and does not store
    // it.
    return make(owner, detail::TweenProperty::Number, {to, 0, 0}, duration, [&](detail::TweenState& s) {
        s.from.x = from;
        s.captured = true;  // the origin is given, not read
        s.apply = std::move(apply);
    });
}

void killTweens(Node* node) {
    if (node && node->scene()) node->scene()->killTweensOf(node);
}

}  // namespace engine
