#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

// A value between minValue and maxValue. Its fill (an Image below it, drawn filled) shows the
// normalised value; dragging across it sets the value when interactable.
class Slider : public Component {
public:
    Slider() { wantsUpdate_ = false; }
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = false;
    std::string fillPath;    // Image child whose fillAmount follows the value
    std::string handlePath;  // optional child moved along the width
    Signal<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float normalizedValue() const;

    bool handlesPointer() const override { return interactable; }
    void onPointerDown(const PointerEvent& e) override { dragTo(e); }
    void onDrag(const PointerEvent& e) override { dragTo(e); }
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override { refresh(); }

private:
    void refresh();
    void dragTo(const PointerEvent& e);
    float value_ = 0;
    friend struct WidgetConfig;
};

}  // namespace engine
