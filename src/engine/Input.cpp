#include "engine/Input.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 12;

// Where a walk of the tree stands: the point in the node's local units, taken from its parent's
// local point on the way down rather than through each node's world transform.
struct Probe {
    Vec2 local;
    bool inside = false;  // the point lies in the node's rect
    bool valid = false;   // false under a node scaled to zero, which cannot be hit
};

Probe probe(const Node* n, const Probe& parent) {
    Probe p;
    const Vec3 t = n->position(), s = n->scale();
    if (n->rotation() == 0) {
        // The common case, without building and inverting a matrix.
        if (std::fabs(s.x * s.y) < 1e-12f) return p;
        p.local = {(parent.local.x - t.x) / s.x, (parent.local.y - t.y) / s.y};
    } else {
        Affine inv;
        if (!n->localTransform().inverse(inv)) return p;
        p.local = inv.apply(parent.local);
    }
    p.valid = true;
    float l, b, w, h;
    n->localRect(l, b, w, h);
    p.inside = p.local.x >= l && p.local.x <= l + w && p.local.y >= b && p.local.y <= b + h;
    return p;
}

// Whether the node itself catches a point in its rect: a scroll view's viewport, or a graphic that
// is a raycast target (narrowed by an image's hit filter).
bool catches(const Node* n, Vec2 local) {
    for (const auto& c : n->components()) {
        if (dynamic_cast<const ScrollView*>(c.get())) return true;
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->raycastTarget) continue;
        if (auto* img = dynamic_cast<const Image*>(g); img && img->hitFilter && !img->hitFilter(local)) continue;
        return true;
    }
    return false;
}

// Walks the tree in draw order, collecting raycast targets under the point. Nothing in an inactive
// subtree, or in one whose clipping node does not contain the point, can be hit.
void collect(const Node* n, const Probe& parent, std::vector<Node*>& out) {
    if (!n->activeInHierarchy()) return;
    const Probe p = probe(n, parent);
    if (!p.valid || (n->clipsChildren() && !p.inside)) return;
    if (p.inside && catches(n, p.local)) out.push_back(const_cast<Node*>(n));
    for (std::size_t i = 0; i < n->childCount(); ++i) collect(n->child(i), p, out);
}

// The first target in reverse draw order (what collect would list last), without walking what
// lies below it.
Node* topmost(const Node* n, const Probe& parent) {
    if (!n->activeInHierarchy()) return nullptr;
    const Probe p = probe(n, parent);
    if (!p.valid || (n->clipsChildren() && !p.inside)) return nullptr;
    for (std::size_t i = n->childCount(); i-- > 0;)
        if (Node* hit = topmost(n->child(i), p)) return hit;
    return p.inside && catches(n, p.local) ? const_cast<Node*>(n) : nullptr;
}

// Nothing outside the canvas can be hit, whatever lies there (a node parked off screen).
bool onCanvas(Vec2 world) {
    return std::abs(world.x) <= Scene::kCanvasWidth / 2 && std::abs(world.y) <= Scene::kCanvasHeight / 2;
}

void forEachHandler(Node* n, void (*fn)(Component*, const PointerEvent&), const PointerEvent& e) {
    if (!n) return;
    for (std::size_t i = 0; i < n->components().size(); ++i) {
        Component* c = n->components()[i].get();
        if (c->handlesPointer()) fn(c, e);
    }
}

}  // namespace

std::vector<Node*> Input::raycastAllWorld(Vec2 world) const {
    std::vector<Node*> hits;
    if (!onCanvas(world)) return hits;
    collect(scene_.root(), {world, false, true}, hits);
    return {hits.rbegin(), hits.rend()};
}

Node* Input::raycastFirstWorld(Vec2 world) const { return onCanvas(world) ? topmost(scene_.root(), {world, false, true}) : nullptr; }

std::vector<Node*> Input::raycastAll(Vec2 canvas) const { return raycastAllWorld(scene_.canvasToWorld(canvas)); }

Node* Input::handlerFor(Node* hit) const {
    for (Node* n = hit; n; n = n->parent())
        for (const auto& c : n->components())
            if (c->handlesPointer()) return n;
    return nullptr;
}

HitReport Input::pointerDown(int pointerId, Vec2 canvas) {
    HitReport r;
    if (!accepts(pointerId)) return r;
    activePointer_ = pointerId;
    const Vec2 world = scene_.canvasToWorld(canvas);
    pointerWorld_ = pressWorld_ = lastWorld_ = world;
    pointerDownThisFrame_ = true;
    r.hit = raycastFirstWorld(world);
    r.handler = handlerFor(r.hit);
    if (InputField* f = focusedField(); f && (!r.handler || r.handler != f->node())) focus(nullptr);
    PointerEvent e{pointerId, world, world, {}, r.hit};
    pressed_ = r.handler ? r.handler->weak() : std::weak_ptr<Node>{};
    dragging_.reset();
    dragParent_.reset();
    dragStarted_ = false;
    forEachHandler(r.handler, [](Component* c, const PointerEvent& ev) { c->onPointerDown(ev); }, e);
    return r;
}

HitReport Input::pointerMove(int pointerId, Vec2 canvas) {
    HitReport r;
    if (!accepts(pointerId) && activePointer_ >= 0) return r;
    const Vec2 world = scene_.canvasToWorld(canvas);
    const Vec2 delta = world - lastWorld_;
    lastWorld_ = pointerWorld_ = world;
    r.hit = raycastFirstWorld(world);
    r.handler = handlerFor(r.hit);
    PointerEvent e{pointerId, world, pressWorld_, delta, r.hit};
    auto hovered = hovered_.lock();
    if (hovered.get() != r.handler) {
        forEachHandler(hovered.get(), [](Component* c, const PointerEvent& ev) { c->onPointerExit(ev); }, e);
        hovered_ = r.handler ? r.handler->weak() : std::weak_ptr<Node>{};
        forEachHandler(r.handler, [](Component* c, const PointerEvent& ev) { c->onPointerEnter(ev); }, e);
    }
    if (activePointer_ != pointerId) return r;
    auto pressed = pressed_.lock();
    if (!pressed) return r;
    if (!dragStarted_) {
        const Vec2 moved = world - pressWorld_;
        if (std::hypot(moved.x, moved.y) < kDragThreshold) return r;
        dragStarted_ = true;
        dragging_ = pressed_;
        // A drag that began on a plain button or row goes to the nearest handler above it too.
        for (Node* n = pressed->parent(); n; n = n->parent())
            if (handlerFor(n) == n) {
                dragParent_ = n->weak();
                break;
            }
        forEachHandler(pressed.get(), [](Component* c, const PointerEvent& ev) { c->onBeginDrag(ev); }, e);
        forEachHandler(dragParent_.lock().get(), [](Component* c, const PointerEvent& ev) { c->onBeginDrag(ev); }, e);
    }
    forEachHandler(dragging_.lock().get(), [](Component* c, const PointerEvent& ev) { c->onDrag(ev); }, e);
    forEachHandler(dragParent_.lock().get(), [](Component* c, const PointerEvent& ev) { c->onDrag(ev); }, e);
    return r;
}

HitReport Input::pointerUp(int pointerId, Vec2 canvas) {
    HitReport r;
    if (activePointer_ >= 0 && activePointer_ != pointerId && !multiTouch) return r;
    activePointer_ = -1;
    const Vec2 world = scene_.canvasToWorld(canvas);
    pointerWorld_ = world;
    r.hit = raycastFirstWorld(world);
    r.handler = handlerFor(r.hit);
    PointerEvent e{pointerId, world, pressWorld_, world - lastWorld_, r.hit};
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (!pressed) return r;
    forEachHandler(pressed.get(), [](Component* c, const PointerEvent& ev) { c->onPointerUp(ev); }, e);
    if (dragStarted_) {
        forEachHandler(dragging_.lock().get(), [](Component* c, const PointerEvent& ev) { c->onEndDrag(ev); }, e);
        forEachHandler(dragParent_.lock().get(), [](Component* c, const PointerEvent& ev) { c->onEndDrag(ev); }, e);
        dragging_.reset();
        dragParent_.reset();
        dragStarted_ = false;
        return r;
    }
    if (pressed.get() == r.handler && !pressed->isDestroyed() && pressed->activeInHierarchy()) {
        r.clicked = true;
        forEachHandler(pressed.get(), [](Component* c, const PointerEvent& ev) { c->onPointerClick(ev); }, e);
    }
    return r;
}

HitReport Input::wheel(Vec2 canvas, Vec2 notches) {
    HitReport r;
    const Vec2 world = scene_.canvasToWorld(canvas);
    r.hit = raycastFirstWorld(world);
    const PointerEvent e{0, world, world, notches, r.hit};
    for (Node* n = r.hit; n; n = n->parent())
        for (std::size_t i = 0; i < n->components().size(); ++i)
            if (n->components()[i]->onScroll(e)) {
                r.handler = n;
                return r;
            }
    return r;
}

void Input::keyDown(Key key) {
    if (!held_[int(key)]) downThisFrame_[int(key)] = true;
    held_[int(key)] = true;
    InputField* f = focusedField();
    if (!f) return;
    if (key == Key::Backspace) f->backspace();
    if (key == Key::Enter) focus(nullptr);
}

void Input::keyUp(Key key) { held_[int(key)] = false; }

void Input::typeText(std::string_view text) {
    if (InputField* f = focusedField()) f->type(text);
}

void Input::focus(InputField* field) {
    InputField* old = focusedField();
    if (old == field) return;
    focusedNode_ = field ? field->node()->weak() : std::weak_ptr<Node>{};
    if (old) old->onEndEdit.invoke(old->text());
}

InputField* Input::focusedField() const {
    auto n = focusedNode_.lock();
    return n && !n->isDestroyed() ? n->getComponent<InputField>() : nullptr;
}

void Input::endFrame() {
    for (bool& d : downThisFrame_) d = false;
    pointerDownThisFrame_ = false;
}

}  // namespace engine
