#pragma once
#include "engine/Component.h"

namespace engine {

enum class LayoutAxis { Vertical, Horizontal };

// Lines up the active children of its node every frame: from the top edge downwards (vertical) or
// from the left edge rightwards (horizontal), with padding and spacing; with fitContent the node's
// length along the axis grows or shrinks to hold them (list contents inside scroll views).
class LayoutGroup : public Component {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    float spacing = 0;
    float padding = 0;
    bool fitContent = true;

    // Lays the children out now (the per-frame pass calls it too).
    void layout();
    std::unique_ptr<Component> clone() const override { return std::make_unique<LayoutGroup>(*this); }

protected:
    void start() override { layout(); }
    void update(float) override { layout(); }
};

}  // namespace engine
