/*
 * Reuses scene nodes instead of creating a copy for each request. GetObject takes from a queue
 * chosen by the template's name, and PutObject hides a node and returns it to the queue of its own
 * name after a delay. The queues hold weak references, so a node destroyed elsewhere does not stay
 * alive through the pool.
 */
#include "frame/ObjectPool.h"

#include "engine/Log.h"
#include "engine/Scene.h"

ObjectPool::~ObjectPool() {
    // A pool created later may have taken over me, and must keep it.
    if (me == this) me = nullptr;
}

engine::Node* ObjectPool::GetObject(const engine::Node& original, engine::Vec3 position, float rotation) {
    // Indexing creates the queue if it is new, which is what lets PutObject accept this name
    // later.
    Queue& idle = pools_[original.name()];
    engine::Node* object = nullptr;
    while (!object && !idle.empty()) {
        auto kept = idle.front().lock();
        idle.pop_front();
        // Entries whose node is gone are dropped, and the search moves on to the next.
        if (kept && !kept->isDestroyed()) object = kept.get();
    }
    if (!object) {
        object = scene()->instantiate(original, nullptr);
        object->setName(original.name());
    }
    object->setActive(true);
    object->setPosition(position);
    object->setRotation(rotation);
    return object;
}

void ObjectPool::PutObject(engine::Node* object, float delay) {
    const auto it = pools_.find(object->name());
    if (it == pools_.end()) {
        engine::Log::error("ObjectPool: " + object->name() + " did not come from the pool; it is destroyed");
        object->destroy();
        return;
    }
    const bool keep = it->second.size() < static_cast<std::size_t>(maxCount_);
    startSequence("PutObject", putBack(object->weak(), delay, keep));
}

engine::Sequence ObjectPool::putBack(std::weak_ptr<engine::Node> object, float delay, bool keep) {
    co_await engine::Wait{delay};
    // The node may have been destroyed during the wait, so it is looked up again.
    auto node = object.lock();
    if (!node || node->isDestroyed()) co_return;
    if (!keep) {
        node->destroy();
        co_return;
    }
    node->setActive(false);
    pools_[node->name()].push_back(std::move(object));
}

// Copies are added whatever MaxCount is; a count of zero still creates the name's queue.
void ObjectPool::Preload(const engine::Node& original, int count) {
    Queue& idle = pools_[original.name()];
    for (int i = 0; i < count; ++i) {
        engine::Node* copy = scene()->instantiate(original, nullptr);
        copy->setName(original.name());
        copy->setActive(false);
        idle.push_back(copy->weak());
    }
}

std::size_t ObjectPool::IdleCount(const std::string& name) const {
    const auto it = pools_.find(name);
    return it == pools_.end() ? 0 : it->second.size();
}
