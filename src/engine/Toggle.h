#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

// An on/off switch; a click flips it. The node at `graphicPath` (below the toggle) is shown while on.
class Toggle : public Component {
public:
    Toggle() { wantsUpdate_ = false; }
    bool interactable = true;
    std::string graphicPath;
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; notify=false changes it silently (as a refresh from saved settings does).
    void setIsOn(bool on, bool notify = true);

    bool handlesPointer() const override { return true; }
    void onPointerClick(const PointerEvent&) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override { showGraphic(); }

private:
    void showGraphic();
    bool isOn_ = false;
    friend struct WidgetConfig;
};

}  // namespace engine
