/*
 * Turns a node into JSON by probing it for each known widget type and adding that widget's fields
 * to one flat object, then recursing into its children. Widgets on the same node share keys, so a
 * later probe overwrites an earlier one.
 */
#include "engine/Dump.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"

namespace engine {

namespace {
// Keeps three decimals, so 0.12345 becomes 0.123 before it widens to a JSON number.
float rounded(float v) { return std::round(v * 1000.f) / 1000.f; }
}  // namespace

nlohmann::json dumpNode(const Node& n, int depth) {
    nlohmann::json j;
    j["name"] = n.name();
    j["active"] = n.activeSelf();
    j["shown"] = n.activeInHierarchy();
    if (!n.tag().empty()) j["tag"] = n.tag();
    if (auto* t = n.getComponent<Text>()) {
        j["text"] = t->text;
        j["alpha"] = rounded(t->color.a);
    }
    if (auto* i = n.getComponent<Image>()) {
        j["sprite"] = i->sprite;
        j["alpha"] = rounded(i->color.a);
        if (i->filled) j["fill"] = rounded(i->fillAmount);
    }
    if (auto* b = n.getComponent<Button>()) j["interactable"] = b->interactable;
    if (auto* t = n.getComponent<Toggle>()) {
        j["isOn"] = t->isOn();
        j["interactable"] = t->interactable;
    }
    if (auto* s = n.getComponent<Slider>()) j["value"] = rounded(s->value());
    if (auto* d = n.getComponent<Dropdown>()) {
        j["value"] = d->value();
        j["open"] = d->isOpen();
    }
    if (auto* f = n.getComponent<InputField>()) {
        // Replaces the value a Text on the same node would have written.
        j["text"] = f->text();
        j["focused"] = f->isFocused();
    }
    if (auto* p = n.getComponent<ParticleEffect>()) j["playing"] = p->isPlaying();
    const Vec3 p = n.position(), s = n.scale();
    j["pos"] = {rounded(p.x), rounded(p.y), rounded(p.z)};
    j["scale"] = {rounded(s.x), rounded(s.y), rounded(s.z)};
    j["rot"] = rounded(n.rotation());
    // At depth 1 the direct children are written out, and those with children of their own give
    // just a childCount. A leaf gets neither key.
    if (depth > 0 && n.childCount() > 0) {
        auto& kids = j["children"] = nlohmann::json::array();
        for (std::size_t i = 0; i < n.childCount(); ++i) kids.push_back(dumpNode(*n.child(i), depth - 1));
    } else if (n.childCount() > 0) {
        j["childCount"] = n.childCount();
    }
    return j;
}

}  // namespace engine
