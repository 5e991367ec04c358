#pragma once
#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// Idle copies of templates, kept by name, first in first out.
class ObjectPool : public engine::Component {
public:
    // The pool, set when it is created.
    static inline ObjectPool* me = nullptr;

    // The oldest idle object of the template's name, shown and placed; else a new copy of the template
    // (named like it) at the root of the scene.
    engine::Node* GetObject(const engine::Node& original, engine::Vec3 position, float rotation);
    // After the delay the object is hidden and queued, or destroyed when its name's queue already holds
    // MaxCount objects. Its name must have a queue (it came from GetObject or Preload).
    void PutObject(engine::Node* object, float delay);
    // Adds count hidden copies of the template to its name's queue.
    void Preload(const engine::Node& original, int count);

    int MaxCount() const { return maxCount_; }
    void SetMaxCount(int count) { maxCount_ = count < 0 ? 0 : count; }
    std::size_t IdleCount(const std::string& name) const;

    ~ObjectPool() override;

protected:
    void awake() override { me = this; }

private:
    using Queue = std::deque<std::weak_ptr<engine::Node>>;
    engine::Sequence putBack(std::weak_ptr<engine::Node> object, float delay, bool keep);

    std::map<std::string, Queue, std::less<>> pools_;
    int maxCount_ = INT_MAX;
};
