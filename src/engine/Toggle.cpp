/*
 * Keeps an on/off state and mirrors it onto a graphic node.
 */
#include "engine/Toggle.h"

#include "engine/Node.h"

namespace engine {

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // The graphic follows before handlers run, so they see the new state.
    showGraphic();
    if (notify) onValueChanged.invoke(on);
}

void Toggle::showGraphic() {
    // A state set before there is a node is shown by awake().
    if (graphicPath.empty() || !node()) return;
    if (Node* g = node()->find(graphicPath)) g->setActive(isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (interactable && node()->activeInHierarchy()) setIsOn(!isOn_);
}

std::unique_ptr<Component> Toggle::clone() const {
    auto t = std::make_unique<Toggle>(*this);
    t->onValueChanged.clear();
    return t;
}

}  // namespace engine
