/*
 * Places active children one after another with a running cursor along the axis, leaving their
 * cross-axis position alone.
 */
#include "engine/LayoutGroup.h"

#include "engine/Node.h"

namespace engine {

void LayoutGroup::layout() {
    Node* n = node();
    const Vec2 size = n->size();
    const Vec2 pivot = n->pivot();
    float cursor = padding;
    for (std::size_t i = 0; i < n->childCount(); ++i) {
        Node* c = n->child(i);
        if (!c->activeSelf()) continue;
        const Vec2 cs = c->size();
        const Vec3 p = c->position();
        if (axis == LayoutAxis::Vertical) {
            // With pivot 0.5, height 200 and cursor 10 the edge is at 90; a centred child 40 high
            // goes to 70.
            const float topEdge = (1 - pivot.y) * size.y - cursor;
            c->setPosition({p.x, topEdge - (1 - c->pivot().y) * cs.y, p.z});
            cursor += cs.y + spacing;
        } else {
            const float leftEdge = -pivot.x * size.x + cursor;
            c->setPosition({leftEdge + c->pivot().x * cs.x, p.y, p.z});
            cursor += cs.x + spacing;
        }
    }
    if (!fitContent) return;
    // Drops the spacing added after the last child; with no children the length is twice the
    // padding.
    const float length = cursor - (cursor > padding ? spacing : 0) + padding;
    if (axis == LayoutAxis::Vertical) n->setSize({size.x, length});
    else n->setSize({length, size.y});
}

}  // namespace engine
