#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Clips its children to its own rect (the viewport) and moves the node at contentPath when
// dragged or turned by the mouse wheel, keeping the content's edges from leaving the viewport; let
// go while moving, it glides on and slows down. A vertical content is laid out from its top edge
// (pivot y = 1) at the viewport's top.
class ScrollView : public Component {
public:
    std::string contentPath = "Content";
    bool vertical = true, horizontal = false;
    float decelerationRate = 0.135f;  // the share of the glide's speed left after one second
    float wheelStep = 160;             // units one notch of the wheel moves

    Node* content() const;
    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void scrollBy(Vec2 delta);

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
    bool dragging_ = false;
    Vec2 draggedThisFrame_;
    Vec2 velocity_;
    friend struct WidgetConfig;
};

}  // namespace engine
