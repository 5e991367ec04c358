#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Clips its children to its own rect (the viewport) and moves the node at contentPath when
// dragged, keeping the content's edges from leaving the viewport. A vertical content is laid
// out from its top edge (pivot y = 1) at the viewport's top.
class ScrollView : public Component {
public:
    ScrollView() { wantsUpdate_ = false; }
    std::string contentPath = "Content";
    bool vertical = true, horizontal = false;

    Node* content() const;
    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    void scrollBy(Vec2 delta);

    bool handlesPointer() const override { return true; }
    void onDrag(const PointerEvent& e) override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<ScrollView>(*this); }

protected:
    void awake() override;

private:
    float overflowY() const;
    float overflowX() const;
    friend struct WidgetConfig;
};

}  // namespace engine
