/*
 * Funnels the pointer hooks collected by the base class into one function, which picks the handler
 * field for the event's kind and calls it if set.
 */
#include "frame/PointerEventListener.h"

#include "engine/Node.h"

using pointer_detail::PointerKind;

// Reusing the listener keeps handlers set from different places on one component. The node must
// not be null.
PointerEventListener* PointerEventListener::Get(engine::Node* node) {
    if (auto* listener = node->getComponent<PointerEventListener>()) return listener;
    return node->addComponent<PointerEventListener>();
}

void PointerEventListener::forward(PointerKind kind, const engine::PointerEvent& e) {
    // Other kinds of event skip the filter, and it is asked even when onClick is empty.
    if (kind == PointerKind::Click && ClickListenerHandle && !ClickListenerHandle(e)) return;
    const Handler* handler = nullptr;
    switch (kind) {
        case PointerKind::Click: handler = &onClick; break;
        case PointerKind::Down: handler = &onDown; break;
        case PointerKind::Enter: handler = &onEnter; break;
        case PointerKind::Exit: handler = &onExit; break;
        case PointerKind::Up: handler = &onUp; break;
        case PointerKind::BeginDrag: handler = &onStartDrag; break;
        case PointerKind::Drag: handler = &onDrag; break;
        case PointerKind::EndDrag: handler = &onEndDrag; break;
    }
    if (*handler) (*handler)(e);
}
