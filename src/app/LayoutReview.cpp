#include "app/LayoutReview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Dropdown.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace app {
namespace {

constexpr float kSlack = 1;        // units a drawn text may pass its rect by (rounding)
constexpr float kMinOverlap = 2;   // canvas pixels two controls must share on both axes to collide

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 - x0 <= kMinOverlap || y1 - y0 <= kMinOverlap; }
};

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The node's rect on the canvas at its scale, unturned (a card's wobble does not make it reach
// its neighbours), cut by every clipping ancestor's.
Box canvasBox(engine::Scene& scene, const engine::Node& n, bool clipped) {
    float left, bottom, w, h;
    n.localRect(left, bottom, w, h);
    const engine::Affine t = n.worldTransform();
    const engine::Vec2 centre = scene.worldToCanvas(t.apply({left + w / 2, bottom + h / 2}));
    const float hw = w * std::hypot(t.a, t.b) / 2, hh = h * std::hypot(t.c, t.d) / 2;
    Box b{centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
    if (clipped)
        for (const engine::Node* a = n.parent(); a; a = a->parent())
            if (a->clipsChildren()) b = intersect(b, canvasBox(scene, *a, false));
    return b;
}

bool takesPresses(const engine::Node& n) {
    for (const auto& c : n.components()) {
        if (auto* b = dynamic_cast<const engine::Button*>(c.get())) return b->interactable;
        if (auto* t = dynamic_cast<const engine::Toggle*>(c.get())) return t->interactable;
        if (auto* d = dynamic_cast<const engine::Dropdown*>(c.get())) return d->interactable;
        if (auto* f = dynamic_cast<const engine::InputField*>(c.get())) return f->interactable;
    }
    return false;
}

// The node that a press at the point reaches, as the input would deliver it.
const engine::Node* pressedAt(engine::Scene& scene, engine::Vec2 canvas) {
    const auto hits = scene.input().raycastAll(canvas);
    for (const engine::Node* n = hits.empty() ? nullptr : hits.front(); n; n = n->parent())
        for (const auto& c : n->components())
            if (c->handlesPointer()) return n;
    return nullptr;
}

void collectControls(engine::Scene& scene, engine::Node& n, std::vector<std::pair<const engine::Node*, Box>>& out) {
    if (!n.activeInHierarchy()) return;
    if (takesPresses(n)) {
        const Box b = canvasBox(scene, n, true);
        if (!b.empty() && pressedAt(scene, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}) == &n) out.emplace_back(&n, b);
    }
    for (std::size_t i = 0; i < n.childCount(); ++i) collectControls(scene, *n.child(i), out);
}

std::string rectText(const Box& b) {
    return "[" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + " " + std::to_string(int(b.x1 - b.x0)) + "x" +
           std::to_string(int(b.y1 - b.y0)) + "]";
}

}  // namespace

nlohmann::json reviewLayout(engine::Scene& scene, const engine::DrawList& list, const std::vector<backend::DrawnText>& texts) {
    nlohmann::json problems = nlohmann::json::array();
    for (const auto& t : texts) {
        const engine::Node& node = *list.entries()[t.entry].node;
        const engine::Vec2 size = node.size();
        if (t.width > size.x + kSlack || t.height > size.y + kSlack)
            problems.push_back("text of " + node.path() + " drawn " + std::to_string(int(t.width)) + "x" +
                               std::to_string(int(t.height)) + " in a rect of " + std::to_string(int(size.x)) + "x" +
                               std::to_string(int(size.y)));
    }
    std::vector<std::pair<const engine::Node*, Box>> controls;
    collectControls(scene, *scene.root(), controls);
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (!intersect(controls[i].second, controls[j].second).empty())
                problems.push_back("controls overlap: " + controls[i].first->path() + " " + rectText(controls[i].second) +
                                   " and " + controls[j].first->path() + " " + rectText(controls[j].second));
    return {{"texts", texts.size()}, {"controls", controls.size()}, {"problems", problems}};
}

}  // namespace app
