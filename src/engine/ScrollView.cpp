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
void ScrollView::range(float& lowX, float& highX, float& lowY, float& highY) const {
    const Node* c = content();
    const float top = (1 - node()->pivot().y) * node()->size().y - (1 - c->pivot().y) * c->size().y;
    const float left = -node()->pivot().x * node()->size().x + c->pivot().x * c->size().x;
    lowY = top, highY = top + overflowY();
    lowX = left - overflowX(), highX = left;
}

void ScrollView::scrollBy(Vec2 delta) {
    Node* c = content();
    if (!c) return;
    float lowX, highX, lowY, highY;
    range(lowX, highX, lowY, highY);
    Vec3 p = c->position();
    if (vertical) p.y = std::clamp(p.y + delta.y, lowY, highY);
    if (horizontal) p.x = std::clamp(p.x + delta.x, lowX, highX);
    c->setPosition(p);
}

namespace {

// A coordinate moved by delta where [low, high] is its range: inside it, or back towards it, it
// moves freely; going further past an end it moves by less the further past it is (the rubber
// band), never beyond `most` past the end.
float stretched(float at, float delta, float low, float high, float most) {
    const float free = at + delta;
    if ((free >= low && free <= high) || (free < low && delta > 0) || (free > high && delta < 0)) return free;
    float from = at, rest = delta;
    if (at >= low && at <= high) {
        from = delta < 0 ? low : high;
        rest = free - from;
    }
    const float past = from < low ? low - from : from > high ? from - high : 0;
    const float gained = std::fabs(rest) * (1 - std::min(past / most, 1.f)) * 0.5f;
    return rest < 0 ? std::max(from - gained, low - most) : std::min(from + gained, high + most);
}

// From `at` towards `to` by the share of the way that `rate` a second covers in dt; there once
// within half a unit.
float eased(float at, float to, float rate, float dt) {
    const float next = at + (to - at) * (1 - std::exp(-rate * dt));
    return std::fabs(to - next) < 0.5f ? to : next;
}

}  // namespace

void ScrollView::moveBy(Vec2 delta, bool resist) {
    Node* c = content();
    if (!c) return;
    float lowX, highX, lowY, highY;
    range(lowX, highX, lowY, highY);
    Vec3 p = c->position();
    const float mostY = stretch * node()->size().y, mostX = stretch * node()->size().x;
    if (vertical) p.y = resist ? stretched(p.y, delta.y, lowY, highY, mostY) : std::clamp(p.y + delta.y, lowY - mostY, highY + mostY);
    if (horizontal) p.x = resist ? stretched(p.x, delta.x, lowX, highX, mostX) : std::clamp(p.x + delta.x, lowX - mostX, highX + mostX);
    c->setPosition(p);
}

bool ScrollView::atRest() const {
    const Node* c = content();
    if (!c) return true;
    if (dragging_ || easing_ || velocity_.x != 0 || velocity_.y != 0) return false;
    float lowX, highX, lowY, highY;
    range(lowX, highX, lowY, highY);
    const Vec3 p = c->position();
    return (!vertical || (p.y >= lowY && p.y <= highY)) && (!horizontal || (p.x >= lowX && p.x <= highX));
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
    easing_ = false;
    velocity_ = {};
    draggedThisFrame_ = {};
}

void ScrollView::onDrag(const PointerEvent& e) {
    moveBy(e.delta, true);
    draggedThisFrame_ = draggedThisFrame_ + e.delta;
}

void ScrollView::onEndDrag(const PointerEvent&) { dragging_ = false; }

bool ScrollView::onScroll(const PointerEvent& e) {
    Node* c = content();
    if (!c || (!(vertical && overflowY() > 0) && !(horizontal && overflowX() > 0))) return false;
    velocity_ = {};
    // Turning the wheel away shows what lies above (or to the left); the content moves down. Notches
    // turned while it eases add to where it is going.
    float lowX, highX, lowY, highY;
    range(lowX, highX, lowY, highY);
    const Vec3 p = c->position();
    const Vec2 from = easing_ ? wheelTarget_ : Vec2{p.x, p.y};
    wheelTarget_ = {horizontal ? std::clamp(from.x - e.delta.x * wheelStep, lowX, highX) : p.x,
                    vertical ? std::clamp(from.y - e.delta.y * wheelStep, lowY, highY) : p.y};
    easing_ = true;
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
    Node* c = content();
    if (!c) return;
    float lowX, highX, lowY, highY;
    range(lowX, highX, lowY, highY);
    Vec3 p = c->position();
    if (easing_) {
        if (vertical) p.y = eased(p.y, wheelTarget_.y, wheelEase, dt);
        if (horizontal) p.x = eased(p.x, wheelTarget_.x, wheelEase, dt);
        c->setPosition(p);
        easing_ = (vertical && p.y != wheelTarget_.y) || (horizontal && p.x != wheelTarget_.x);
        return;
    }
    if (std::hypot(velocity_.x, velocity_.y) < 1) velocity_ = {};
    if (velocity_.x != 0 || velocity_.y != 0) {
        moveBy({velocity_.x * dt, velocity_.y * dt}, false);
        p = c->position();
        const float keep = std::pow(decelerationRate, dt);
        velocity_ = {velocity_.x * keep, velocity_.y * keep};
        // Past an end the glide brakes hard: it shows a little of what lies beyond, then turns back.
        if (p.y < lowY || p.y > highY) velocity_.y *= std::pow(0.0005f, dt);
        if (p.x < lowX || p.x > highX) velocity_.x *= std::pow(0.0005f, dt);
        if (std::fabs(velocity_.y) < 60 && (p.y < lowY || p.y > highY)) velocity_.y = 0;
        if (std::fabs(velocity_.x) < 60 && (p.x < lowX || p.x > highX)) velocity_.x = 0;
    }
    // Springs back from past an end once nothing carries it there.
    if (vertical && velocity_.y == 0 && (p.y < lowY || p.y > highY)) p.y = eased(p.y, std::clamp(p.y, lowY, highY), springBack, dt);
    if (horizontal && velocity_.x == 0 && (p.x < lowX || p.x > highX)) p.x = eased(p.x, std::clamp(p.x, lowX, highX), springBack, dt);
    c->setPosition(p);
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
    // Hidden mid-way, it shows again where it was going, within its ends.
    if (Node* c = content(); c && easing_) c->setPosition({wheelTarget_.x, wheelTarget_.y, c->position().z});
    easing_ = false;
    scrollBy({});
}

}  // namespace engine
