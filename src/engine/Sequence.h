#pragma once
#include <memory>
#include <string>

#include "engine/StdCompat.h"

namespace engine {

class Component;
class Scene;
struct SequenceState;

// A timed sequence: a coroutine member of a component that waits with `co_await Wait{seconds}`
// (or `co_await NextFrame{}`). Started by name through Component::startSequence, it runs at once
// up to its first wait; every later step is resumed by the scene on the main thread, between
// frames, at the exact virtual moment its wait ends. Stopping it, or destroying its component,
// ends it where it is.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        Sequence get_return_object() { return Sequence(compat::coroutine_handle<promise_type>::from_promise(*this)); }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Waits the given seconds of virtual time; a wait of 0 or less resumes in the same pass.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct SequenceState : std::enable_shared_from_this<SequenceState> {
    Sequence::Handle handle;
    std::string name;
    Component* owner = nullptr;
    Scene* scene = nullptr;
    bool running = false;       // inside resume(): stopping must wait until it suspends
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace engine
