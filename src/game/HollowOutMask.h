#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

// Makes the node's Image a cover with a window over a target control: the window follows the
// target every frame, and pointer hits inside it pass through to what lies below.
class HollowOutMask : public engine::Component {
public:
    void SetTarget(engine::Node* target);

    engine::Vec3 windowMin() const { return _targetMin; }
    engine::Vec3 windowMax() const { return _targetMax; }
    // Whether a hit at this world point is the mask's own.
    bool IsRaycastLocationValid(engine::Vec2 world) const;

protected:
    void awake() override;
    void update(float dt) override;

private:
    void RefreshView();
    void SetTarget(engine::Vec3 tarMin, engine::Vec3 tarMax);
    void OnPopulateMesh();

    std::weak_ptr<engine::Node> _target;
    engine::Vec3 _targetMin{};
    engine::Vec3 _targetMax{};
    bool _canRefresh = true;
    engine::Node* _cacheTrans = nullptr;
    engine::Image* image_ = nullptr;
};
