#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Input.h"

namespace pointer_detail {

enum class PointerKind { Click, Down, Enter, Exit, Up, BeginDrag, Drag, EndDrag };

// Takes the engine's pointer hooks, so that the listener's handler fields may carry the hooks' names.
class PointerForwarder : public engine::Component {
public:
    bool handlesPointer() const override { return true; }
    void onPointerClick(const engine::PointerEvent& e) override { forward(PointerKind::Click, e); }
    void onPointerDown(const engine::PointerEvent& e) override { forward(PointerKind::Down, e); }
    void onPointerEnter(const engine::PointerEvent& e) override { forward(PointerKind::Enter, e); }
    void onPointerExit(const engine::PointerEvent& e) override { forward(PointerKind::Exit, e); }
    void onPointerUp(const engine::PointerEvent& e) override { forward(PointerKind::Up, e); }
    void onBeginDrag(const engine::PointerEvent& e) override { forward(PointerKind::BeginDrag, e); }
    void onDrag(const engine::PointerEvent& e) override { forward(PointerKind::Drag, e); }
    void onEndDrag(const engine::PointerEvent& e) override { forward(PointerKind::EndDrag, e); }

protected:
    PointerForwarder() { wantsUpdate_ = false; }
    virtual void forward(PointerKind kind, const engine::PointerEvent& e) = 0;
};

}  // namespace pointer_detail

// Forwards the pointer events of its node to handlers set by code. onSelect and onUpdateSelect are
// kept but never called by the listener itself.
class PointerEventListener : public pointer_detail::PointerForwarder {
public:
    using Handler = std::function<void(const engine::PointerEvent&)>;

    Handler onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onStartDrag, onDrag, onEndDrag;
    // A global click filter: when set and false for an event, no click handler runs.
    static inline std::function<bool(const engine::PointerEvent&)> ClickListenerHandle;

    // The node's listener, added first when it has none.
    static PointerEventListener* Get(engine::Node* node);
    void SetEventNil() { onClick = nullptr; }
    void RunRoutine(std::string name, engine::Sequence routine) { startSequence(std::move(name), std::move(routine)); }

protected:
    void forward(pointer_detail::PointerKind kind, const engine::PointerEvent& e) override;
};
