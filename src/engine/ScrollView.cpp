#include "engine/ScrollView.h"

#include <algorithm>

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

void ScrollView::onDrag(const PointerEvent& e) { scrollBy(e.delta); }

}  // namespace engine
