#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Clips its children to its own rect (the viewport) and moves the node at contentPath when
// dragged or turned by the mouse wheel. Dragged past an end, the content follows with growing
// resistance and springs back when let go; a glide that reaches an end runs a little past it and
// springs back too. Let go while moving, it glides on and slows down. The wheel eases the content
// to where its notches lead. A vertical content is laid out from its top edge (pivot y = 1) at the
// viewport's top.
class ScrollView : public Component {
public:
    std::string contentPath = "Content";
    bool vertical = true, horizontal = false;
    float decelerationRate = 0.135f;  // the share of the glide's speed left after one second
    float wheelStep = 160;             // units one notch of the wheel moves
    float wheelEase = 14;              // per second: the share of the way to the wheel's target covered
    float springBack = 12;             // per second: the same for the way back from past an end
    float stretch = 0.35f;             // of the viewport's extent, the most a drag shows past an end

    Node* content() const;
    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    // Moves the content at once, no further than its ends.
    void scrollBy(Vec2 delta);
    // Whether the content rests (no glide, no easing, within its ends).
    bool atRest() const;

    Vec2 velocity() const { return velocity_; }  // units a second while gliding

    bool handlesPointer() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    bool onScroll(const PointerEvent& e) override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<ScrollView>(*this); }

protected:
    void awake() override;
    void update(float dt) override;
    void onDisable() override;

private:
    float overflowY() const;
    float overflowX() const;
    // The content's position range on each axis: [low, high].
    void range(float& lowX, float& highX, float& lowY, float& highY) const;
    // Moves by delta, past the ends with resistance (a drag) or freely (a glide, eased back later).
    void moveBy(Vec2 delta, bool resist);
    bool dragging_ = false;
    bool easing_ = false;  // towards wheelTarget_
    Vec2 wheelTarget_;
    Vec2 draggedThisFrame_;
    Vec2 velocity_;
    friend struct WidgetConfig;
};

}  // namespace engine
