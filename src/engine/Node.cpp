/*
 * Implements the node tree: lookup, reordering, activity, transforms and destruction. A parent's
 * child vector owns its nodes, so moves take the owning pointer out before erasing its slot.
 * Activity flows down through refreshActive(), which setParent(), setActive() and destroy() call,
 * and which runs the enable and disable hooks. While the scene is building, changes are only
 * stored and no hooks run from setParent(), setActive() or addComponent().
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

Node::~Node() {
    if (scene_) scene_->nodeReleased();
}

Node* Node::find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" finds the same node as "A/B" and an empty path gives
        // this node. There is no backtracking: if the first "A" lacks a "B", a second "A" is not
        // tried.
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
    }
    return const_cast<Node*>(n);
}

std::string Node::path() const {
    if (!parent_) return {};
    const std::string up = parent_->path();
    return up.empty() ? name_ : up + "/" + name_;
}

void Node::setParent(Node* parent) {
    if (!parent || parent == parent_ || destroyed_) return;
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    std::shared_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
        // Moved out before the erase, which could otherwise drop the last reference and delete
        // this node in the middle of the call.
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = shared_from_this();
    }
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    if (!scene_->building()) refreshActive(parent->activeInHierarchy_);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    index = std::clamp(index, 0, int(sib.size()) - 1);
    if (from == index) return;
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    // The index is the final place, counted after removal: moving 0 to 2 in A, B, C gives B, C, A.
    sib.insert(sib.begin() + index, std::move(self));
}

void Node::setAsLastSibling() {
    if (parent_) setSiblingIndex(int(parent_->children_.size()) - 1);
}

void Node::setAsFirstSibling() { setSiblingIndex(0); }

void Node::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    if (parent_ && !scene_->building()) refreshActive(parent_->activeInHierarchy_);
}

// Brings activeInHierarchy_ of the subtree in line, calling onEnable/onDisable where it changes,
// parents before children. The children are walked over a snapshot so hooks may reshape the tree.
void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    // An unchanged state ends the walk here, since everything below depends on it only through
    // this flag.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Walked by index with the size read again each time, because a hook may add components and
    // reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_ || c->destroyed_) continue;
        if (now && !c->enabled_) {
            // Set before the hook, so a nested refresh sees the new state and does not call it
            // twice.
            c->enabled_ = true;
            c->onEnable();
            if (!c->started_) scene_->queueStart(c);
        } else if (!now && c->enabled_) {
            c->enabled_ = false;
            c->onDisable();
        }
        if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call finished the job
    }
    std::vector<std::weak_ptr<Node>> snapshot;
    snapshot.reserve(children_.size());
    for (const auto& c : children_) snapshot.push_back(c);
    // A child that a hook released or moved to another parent is skipped.
    for (const auto& w : snapshot)
        if (auto c = w.lock(); c && c->parent_ == this) c->refreshActive(activeInHierarchy_);
}

Affine Node::localTransform() const {
    return Affine::trs({position_.x, position_.y}, rotation_, {scale_.x, scale_.y});
}

Affine Node::worldTransform() const {
    Affine t = localTransform();
    // Each parent multiplies from the left, so a point passes through the local transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

void Node::localRect(float& left, float& bottom, float& width, float& height) const {
    width = size_.x;
    height = size_.y;
    left = -pivot_.x * size_.x;
    bottom = -pivot_.y * size_.y;
}

bool Node::containsWorldPoint(Vec2 world) const {
    Affine inv;
    if (!worldTransform().inverse(inv)) return false;
    const Vec2 p = inv.apply(world);
    float l, b, w, h;
    localRect(l, b, w, h);
    // The point is tested in local units, so rotation and scale are accounted for; the edges count
    // as inside.
    return p.x >= l && p.x <= l + w && p.y >= b && p.y <= b + h;
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    scene_->componentAdded(c);
    if (!scene_->building()) {
        // Marked before awake() so that, if awake() activates the node, refreshActive() can enable
        // this component; the enabled_ test below then avoids a second onEnable().
        c->awoken_ = true;
        c->awake();
        if (activeInHierarchy_ && !c->destroyed_ && !c->enabled_) {
            c->enabled_ = true;
            c->onEnable();
            scene_->queueStart(c);
        }
    }
    return c;
}

void Node::destroy() {
    if (destroyed_) return;
    // The disable hooks run first, while the nodes are not yet marked destroyed.
    if (parent_ && activeInHierarchy_) {
        activeSelf_ = false;
        refreshActive(false);
    }
    // Mark the whole subtree first so hooks below see it as gone.
    std::vector<Node*> order;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->destroyed_ = true;
        order.push_back(n);
        // Pushed in reverse so the stack pops them in sibling order: A with children B and C is
        // visited as A, B, C.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (Node* n : order) {
        scene_->killTweensOf(n);
        for (auto& c : n->components_) {
            c->stopAllSequences();
            if (c->awoken_ && !c->destroyed_) {
                // Set before onDestroy() so the hook sees the component as gone; components that
                // never awoke get no hook.
                c->destroyed_ = true;
                c->onDestroy();
            }
            c->destroyed_ = true;
            scene_->componentRemoved(c.get());
        }
    }
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& c) { return c.get() == this; });
        if (it != sib.end()) {
            // Only the top node leaves its parent; its descendants stay attached and go to the
            // scene with it.
            auto self = std::move(*it);
            sib.erase(it);
            parent_ = nullptr;
            scene_->retire(std::move(self));
        }
    }
}

}  // namespace engine
