/*
 * Flattens the active part of the node tree into a list of drawing entries. build finds the
 * focused field's caret and resets the list, then add walks the tree depth first, multiplying
 * transforms on the way down and placing Clip and Unclip entries around the children of a clipping
 * node. Entries point to nodes and components without owning them, so the list must be built again
 * once any of those is gone. toJson prints the part of the finished list that lies under a given
 * node.
 */
#include "engine/DrawList.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace engine {
namespace {

constexpr double kCaretPeriod = 1.0;  // seconds of one on-off blink

const char* kindName(DrawEntry::Kind k) {
    switch (k) {
        case DrawEntry::Kind::Image: return "image";
        case DrawEntry::Kind::Text: return "text";
        case DrawEntry::Kind::Particles: return "particles";
        case DrawEntry::Kind::Clip: return "clip";
        case DrawEntry::Kind::Unclip: return "unclip";
    }
    return "";
}

// A node counts as within itself; the walk goes up through the parents and fails past the top.
bool within(const Node* n, const Node& root) {
    for (; n; n = n->parent())
        if (n == &root) return true;
    return false;
}

}  // namespace

void DrawList::build(Scene& scene) {
    caretText_ = nullptr;
    caretOn_ = false;
    if (auto* field = scene.input().focusedField()) {
        caretText_ = field->node()->find(field->textPath);
        // On for the first half of each period: at 3.25 s the remainder 0.25 is below 0.5 and the
        // caret shows, at 3.75 s it does not.
        caretOn_ = std::fmod(scene.time(), kCaretPeriod) < kCaretPeriod / 2;
    }
    entries_.clear();
    depth_ = 0;
    add(*scene.root(), Affine{});
}

void DrawList::add(const Node& node, const Affine& parentWorld) {
    // Returning here leaves out the whole subtree, as children are reached only through their
    // parent.
    if (!node.activeSelf()) return;
    DrawEntry e;
    e.node = &node;
    e.world = parentWorld * node.localTransform();
    e.depth = depth_;

    // One pass over the components: what is drawn, and how a control on the node looks.
    const Image* image = nullptr;
    const Text* text = nullptr;
    const ParticleEffect* effect = nullptr;
    bool off = false, pressed = false;
    for (const auto& c : node.components()) {
        // The first image, text and effect on a node are the ones drawn. A match skips the
        // remaining casts for that component.
        if (!image && (image = dynamic_cast<const Image*>(c.get()))) continue;
        if (!text && (text = dynamic_cast<const Text*>(c.get()))) continue;
        if (!effect && (effect = dynamic_cast<const ParticleEffect*>(c.get()))) continue;
        if (auto* b = dynamic_cast<const Button*>(c.get())) off = !b->interactable, pressed = b->isPressed();
        else if (auto* t = dynamic_cast<const Toggle*>(c.get())) off = !t->interactable;
        else if (auto* dd = dynamic_cast<const Dropdown*>(c.get())) off = !dd->interactable;
        else if (auto* f = dynamic_cast<const InputField*>(c.get())) off = !f->interactable;
    }
    // Disabled wins over pressed for the shade. An image greyed by the game on an enabled control
    // turns grey but keeps shade 1, or the pressed shade while held.
    e.look = {off || (image && image->greyed), off ? DrawLook::kDisabledShade : pressed ? DrawLook::kPressedShade : 1.f};
    e.caret = &node == caretText_;
    e.caretShown = e.caret && caretOn_;
    if (image) {
        DrawEntry d = e;
        d.kind = DrawEntry::Kind::Image;
        d.image = image;
        // A grey plain rect gets its luminance and no shade: red (1, 0, 0) becomes 0.3 in each
        // channel. A grey sprite keeps its hue here and is only shaded, so a disabled red tint
        // becomes (0.92, 0, 0).
        d.color = d.look.grey && image->sprite.empty() ? DrawLook::greyed(image->color) : d.look.shaded(image->color);
        entries_.push_back(d);
    }
    if (text) {
        DrawEntry d = e;
        d.kind = DrawEntry::Kind::Text;
        d.text = text;
        // Text keeps its own colour here; the look travels in the entry beside it.
        d.color = text->color;
        entries_.push_back(d);
    }
    if (effect && effect->isPlaying()) {
        DrawEntry d = e;
        d.kind = DrawEntry::Kind::Particles;
        d.effect = effect;
        d.color = effect->color;
        entries_.push_back(d);
    }

    if (node.childCount() == 0) return;
    const bool clipped = node.clipsChildren();
    // An index and not a pointer, because entries added for the children may move the vector's
    // storage.
    const std::size_t clip = entries_.size();
    if (clipped) {
        DrawEntry c = e;
        c.kind = DrawEntry::Kind::Clip;
        entries_.push_back(c);
        // Raised after the Clip entry is stored, so Clip and Unclip both carry the outer depth and
        // the children one more: 0, then 1, then 0 for an outermost clip.
        ++depth_;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) add(*node.child(i), e.world);
    if (clipped) {
        // Lets a reader jump from a Clip past its subtree: with the Clip at 4 and three entries
        // for the children at 5 to 7, this is 8.
        entries_[clip].unclip = entries_.size();
        DrawEntry u = e;
        u.kind = DrawEntry::Kind::Unclip;
        u.depth = --depth_;
        entries_.push_back(u);
    }
}

nlohmann::json DrawList::toJson(const Node& below) const {
    auto out = nlohmann::json::array();
    for (const DrawEntry& e : entries_) {
        // Clips opened by nodes above `below` are left out, yet the printed depth still counts
        // them, so the first entry's depth may be more than 0.
        if (!within(e.node, below)) continue;
        const Affine& w = e.world;
        nlohmann::json j{{"kind", kindName(e.kind)},
                         {"path", e.node->path()},
                         {"world", {w.a, w.b, w.c, w.d, w.tx, w.ty}},
                         {"depth", e.depth}};
        // Clip markers carry only kind, path, world and depth, as they have no colour or content.
        if (e.kind == DrawEntry::Kind::Clip || e.kind == DrawEntry::Kind::Unclip) {
            out.push_back(std::move(j));
            continue;
        }
        j["color"] = {e.color.r, e.color.g, e.color.b, e.color.a};
        j["grey"] = e.look.grey;
        j["shade"] = e.look.shade;
        if (e.image) j["sprite"] = e.image->sprite;
        if (e.text) {
            j["text"] = e.text->text;
            j["fit"] = {{"fontSize", e.text->fontSize}, {"minFontSize", e.text->fitFloor()},
                        {"bold", e.text->bold},         {"align", int(e.text->align)},
                        {"wrap", e.text->wrap},         {"scrolls", e.text->overflow == TextOverflow::ScrollToEnd}};
            if (e.caret) j["caret"] = e.caretShown;
        }
        if (e.effect) {
            j["sprite"] = e.effect->texture;
            j["particles"] = e.effect->particles().size();
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace engine
