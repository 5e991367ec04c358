#pragma once
#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

// A clickable control: a press and release over it, while interactable and shown, fires onClick.
class Button : public Component {
public:
    Button() { wantsUpdate_ = false; }
    bool interactable = true;
    Signal<> onClick;
    bool isPressed() const { return pressed_; }

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { pressed_ = interactable; }
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }
    void onPointerClick(const PointerEvent&) override;
    // Persistent configuration is copied; listeners added at run time are not.
    std::unique_ptr<Component> clone() const override;

protected:
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
