#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sequence.h"

namespace engine {

class Node;
class Scene;
struct PointerEvent;

// Base of everything attached to a node. The scene calls the hooks below; a component only fills
// the ones it needs and never calls a base hook. The order, for a node tree made by instantiate:
//
//   awake()      once, at once when the component is created (every component of the new tree,
//                parents before children, whether active or not): find controls, keep references.
//   onEnable()   each time the component becomes active in the hierarchy (after awake, every show).
//   start()      once, at the beginning of the first frame in which it is active in the hierarchy,
//                before that frame's sequences, tweens and updates: register handlers, first refresh.
//   update(dt)   every frame while active in the hierarchy, after start.
//   onDisable()  each time it stops being active in the hierarchy (a hide, or before destroy).
//   onFocus(b)   when the application loses (false) or regains (true) focus; active components only.
//   onDestroy()  once, when its node is destroyed (also at an orderly quit); its sequences and its
//                node's tweens are already stopped.
//
// Sequences keep running while the node is hidden; only stopSequence or destruction ends them.
class Component {
public:
    Component() = default;
    // A copy gets the configuration of its source but a fresh life: no node, no sequences.
    Component(const Component& o) : wantsUpdate_(o.wantsUpdate_), typeName_(o.typeName_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Node* node() const { return node_; }
    Scene* scene() const;
    // Looks a path up below this component's node ("BG/btnClose"); nullptr when absent.
    Node* find(std::string_view path) const;
    template <typename T>
    T* getComponent() const;

    const std::string& typeName() const { return typeName_; }
    bool isStarted() const { return started_; }
    bool isDestroyed() const { return destroyed_; }

    // Starts a timed sequence under a name; it runs at once up to its first wait.
    void startSequence(std::string name, Sequence sequence);
    // Stops every sequence of that name where it is.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

    // A copy for Node instantiation. Components made from the registry are made anew by name;
    // widgets copy their configuration.
    virtual std::unique_ptr<Component> clone() const;

    // Pointer hooks, delivered to the first node from the hit upwards that has a component whose
    // handlesPointer() is true.
    virtual bool handlesPointer() const { return false; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    // A mouse wheel turned over the node (delta in notches, y away from the user); true when taken,
    // else it goes on to the next node upwards.
    virtual bool onScroll(const PointerEvent&) { return false; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onDisable() {}
    virtual void onFocus(bool /*focused*/) {}
    virtual void onDestroy() {}

    // Components that never need update() (widgets) clear this to keep idle frames cheap.
    bool wantsUpdate_ = true;

private:
    friend class Scene;
    friend class Node;
    friend class ComponentRegistry;
    friend struct SequenceRunner;

    Node* node_ = nullptr;
    std::string typeName_;
    bool awoken_ = false;
    bool enabled_ = false;  // between onEnable and onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::size_t updateSlot_ = std::size_t(-1);
    std::vector<std::shared_ptr<SequenceState>> sequences_;
};

}  // namespace engine

#include "engine/Node.h"

template <typename T>
T* engine::Component::getComponent() const {
    return node_ ? node_->getComponent<T>() : nullptr;
}
