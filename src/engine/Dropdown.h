#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

struct DropdownOption {
    std::string text;
    std::string image;  // sprite path, may be empty
};

// A choice among options. A click opens a list over everything (a child of the scene root, last
// among its siblings, with a blocker that closes it); picking an option sets value and closes it.
class Dropdown : public Component {
public:
    Dropdown() { wantsUpdate_ = false; }
    std::vector<DropdownOption> options;
    bool interactable = true;
    std::string captionPath;       // Text below the dropdown showing the chosen option
    std::string captionImagePath;  // Image below the dropdown showing its image
    Signal<int> onValueChanged;

    int value() const { return value_; }
    void setValue(int v, bool notify = true);
    // Redraws the caption after the options changed.
    void refreshShownValue();
    bool isOpen() const { return !list_.expired(); }
    void show();
    void hide();
    // The list's item nodes while open (for tests and the console), in option order.
    std::vector<Node*> items() const;

    bool handlesPointer() const override { return true; }
    void onPointerClick(const PointerEvent&) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override { refreshShownValue(); }
    void onDisable() override { hide(); }
    void onDestroy() override { hide(); }

private:
    int value_ = 0;
    std::weak_ptr<Node> list_, blocker_;
    friend struct WidgetConfig;
};

}  // namespace engine
