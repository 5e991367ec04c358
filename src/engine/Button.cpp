/*
 * Passes a click on to onClick only if the button is interactable and its node active at that
 * moment.
 */
#include "engine/Button.h"

#include "engine/Node.h"

namespace engine {

void Button::onPointerClick(const PointerEvent&) {
    if (interactable && node()->activeInHierarchy()) onClick.invoke();
}

std::unique_ptr<Component> Button::clone() const {
    auto b = std::make_unique<Button>(*this);
    b->onClick.clear();
    b->pressed_ = false;
    return b;
}

}  // namespace engine
