#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class Scene;

// A scene object: a name, a place among its parent's children (later children draw over earlier
// ones), an active flag, a local transform (position, z rotation in degrees, scale) and a rect
// (size and pivot) in canvas units with y growing upwards, a tag, and its components.
// Nodes are made by the Scene and owned by their parent; others keep raw pointers for the frame or
// weak() handles across frames.
class Node : public std::enable_shared_from_this<Node> {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    Scene* scene() const { return scene_; }
    std::weak_ptr<Node> weak() { return weak_from_this(); }

    // Hierarchy
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // "A/B/C" below this node, by names; the first child of each name wins.
    Node* find(std::string_view path) const;
    // Moves the node under another parent (last among its children), keeping its local values.
    void setParent(Node* parent);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // "Root/Child/Grandchild" from below the scene root.
    std::string path() const;

    // Activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Transform and rect
    Vec3 position() const { return position_; }
    void setPosition(Vec3 p) { position_ = p; }
    Vec3 scale() const { return scale_; }
    void setScale(Vec3 s) { scale_ = s; }
    void setScale(float s) { scale_ = {s, s, s}; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    // A node that clips its children to its rect (scroll view viewports).
    bool clipsChildren() const { return clips_; }
    void setClipsChildren(bool clips) { clips_ = clips; }

    Affine localTransform() const;
    Affine worldTransform() const;
    Vec2 worldPosition() const { return worldTransform().apply({0, 0}); }
    // The rect in local units: left, bottom, width, height, around the pivot.
    void localRect(float& left, float& bottom, float& width, float& height) const;
    bool containsWorldPoint(Vec2 world) const;

    // Components
    Component* addComponent(std::unique_ptr<Component> component);
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* getComponentInChildren() const;
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys the subtree now: hidden and destroyed hooks run, it leaves its parent, and the
    // memory is released at the end of the current frame, so raw pointers held during the
    // frame stay valid (check isDestroyed()).
    void destroy();
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}
    void refreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool clips_ = false;
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

template <typename T>
T* Node::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& c : children_)
        if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <typename T>
void Node::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& c : children_) c->getComponentsInChildren(out, includeInactive);
}

}  // namespace engine

#include "engine/Component.h"
