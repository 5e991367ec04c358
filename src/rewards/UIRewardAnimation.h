#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
}

// The reward fly-in: an overlay whose icon flies from its resting place to the marker of one reward
// kind, shrinking on the way, and then hides the overlay. One overlay serves every caller.
class UIRewardAnimation : public engine::Component {
public:
    // 1 coins, 2 cash, 3 Reset, 4 Cut; any other kind flies a coin.
    void SetIconId(int kind);

protected:
    void awake() override;
    void onEnable() override;

private:
    // The icon back at its resting place, full size, its flight stopped.
    void Rest();
    // A point of the scene in the icon's parent's space.
    engine::Vec3 toIconParent(engine::Vec2 world) const;

    engine::Node* icon_ = nullptr;
    engine::Image* imgRewardIcon_ = nullptr;
    engine::Vec2 iconStartPosition;
};
