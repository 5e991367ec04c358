#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

void ScrollView::awake() { node()->setClipsChildren(true); }

Node* ScrollView::content() const { return node() ? node()->find(contentPath) : nullptr; }

float ScrollView::overflowY() const {
    const Node* c = content();
    return c ? std::max(0.f, c->size().y - node()->size().y) : 0.f;
}

float ScrollView::overflowX() const {
    const Node* c = content();
    return c ? std::max(0.f, c->size().x - node()->size().x) : 0.f;
}

// Content positions: its top edge rests at the viewport's top (y = top) and may rise by the
// overflow; its left edge rests at the viewport's left and may move left by the overflow.
void ScrollView::scrollBy(Vec2 delta) {
    Node* c = content();
    if (!c) return;
    Vec3 p = c->position();
    const float top = (1 - node()->pivot().y) * node()->size().y - (1 - c->pivot().y) * c->size().y;
    const float left = -node()->pivot().x * node()->size().x + c->pivot().x * c->size().x;
    if (vertical) p.y = std::clamp(p.y + delta.y, top, top + overflowY());
    if (horizontal) p.x = std::clamp(p.x + delta.x, left - overflowX(), left);
    c->setPosition(p);
}

float ScrollView::verticalNormalizedPosition() const {
    const Node* c = content();
    const float over = overflowY();
    if (!c || over <= 0) return 1;
    const float top = (1 - node()->pivot().y) * node()->size().y - (1 - c->pivot().y) * c->size().y;
    return 1 - std::clamp((c->position().y - top) / over, 0.f, 1.f);
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    Node* c = content();
    if (!c) return;
    const float top = (1 - node()->pivot().y) * node()->size().y - (1 - c->pivot().y) * c->size().y;
    Vec3 p = c->position();
    p.y = top + (1 - std::clamp(v, 0.f, 1.f)) * overflowY();
    c->setPosition(p);
}

void ScrollView::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
    draggedThisFrame_ = {};
}

void ScrollView::onDrag(const PointerEvent& e) {
    scrollBy(e.delta);
    draggedThisFrame_ = draggedThisFrame_ + e.delta;
}

void ScrollView::onEndDrag(const PointerEvent&) { dragging_ = false; }

bool ScrollView::onScroll(const PointerEvent& e) {
    if (!(vertical && overflowY() > 0) && !(horizontal && overflowX() > 0)) return false;
    velocity_ = {};
    // Turning the wheel away shows what lies above (or to the left); the content moves down.
    scrollBy({-e.delta.x * wheelStep, -e.delta.y * wheelStep});
    return true;
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // The speed of the last frames, smoothed, so a flick's release keeps its pace.
        const Vec2 now{draggedThisFrame_.x / dt, draggedThisFrame_.y / dt};
        velocity_ = {velocity_.x * 0.4f + now.x * 0.6f, velocity_.y * 0.4f + now.y * 0.6f};
        draggedThisFrame_ = {};
        return;
    }
    if (std::hypot(velocity_.x, velocity_.y) < 1) {
        velocity_ = {};
        return;
    }
    Node* c = content();
    if (!c) return;
    const Vec3 before = c->position();
    scrollBy({velocity_.x * dt, velocity_.y * dt});
    const Vec3 after = c->position();
    // An edge stops the glide on its axis.
    if (after.x == before.x) velocity_.x = 0;
    if (after.y == before.y) velocity_.y = 0;
    const float keep = std::pow(decelerationRate, dt);
    velocity_ = {velocity_.x * keep, velocity_.y * keep};
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
