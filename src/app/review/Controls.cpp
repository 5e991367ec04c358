/*
 * Tells whether a node is a control that accepts presses, and which node a press at a point ends
 * up at.
 */
#include "app/review/Controls.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace app::review {

// The first control component found decides: a disabled Button followed by an enabled Toggle gives
// false.
bool takesPresses(const engine::Node& n) {
    for (const auto& c : n.components()) {
        if (auto* b = dynamic_cast<const engine::Button*>(c.get())) return b->interactable;
        if (auto* t = dynamic_cast<const engine::Toggle*>(c.get())) return t->interactable;
        if (auto* d = dynamic_cast<const engine::Dropdown*>(c.get())) return d->interactable;
        if (auto* f = dynamic_cast<const engine::InputField*>(c.get())) return f->interactable;
    }
    return false;
}

// Starts at the front hit and climbs to the nearest node with a component that handles the
// pointer; null when nothing is hit or none on the way up does.
const engine::Node* pressedAt(engine::Scene& scene, engine::Vec2 canvas) {
    const auto hits = scene.input().raycastAll(canvas);
    for (const engine::Node* n = hits.empty() ? nullptr : hits.front(); n; n = n->parent())
        for (const auto& c : n->components())
            if (c->handlesPointer()) return n;
    return nullptr;
}

}  // namespace app::review
