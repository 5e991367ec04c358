/*
 * Ties a component to its scene and runs its named sequences, which are coroutines. startSequence
 * moves the coroutine handle into a shared state, kept in sequences_ and given to the scene to
 * resume; Wait and NextFrame hand that same state back to the scene for a later wake. Stopping
 * sets stopRequested, and a sequence that is executing at that moment is left to end by itself
 * later.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() { stopAllSequences(); }

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

Node* Component::find(std::string_view path) const { return node_ ? node_->find(path) : nullptr; }

std::unique_ptr<Component> Component::clone() const {
    Scene* s = scene();
    if (!s || !s->services().registry) return nullptr;
    // Yields a new component of the same type name with none of this one's field values; types
    // that must keep theirs override clone.
    return s->services().registry->create(typeName_);
}

void Component::startSequence(std::string name, Sequence sequence) {
    auto handle = sequence.release();
    if (!node_ || destroyed_) {
        // release() gave up ownership, so the coroutine frame would leak if not destroyed here.
        handle.destroy();
        return;
    }
    auto state = std::make_shared<SequenceState>();
    state->handle = handle;
    state->name = std::move(name);
    state->owner = this;
    state->scene = scene();
    // Must be set before the resume below: the first wait finds the scene through this pointer.
    handle.promise().state = state.get();
    sequences_.push_back(state);
    scene()->resume(state);
}

void Component::stopSequence(std::string_view name) {
    // Loops over a copy, as resuming a sequence may change sequences_ meanwhile.
    for (auto& s : std::vector(sequences_))
        if (s->name == name) {
            s->stopRequested = true;
            if (!s->running) scene()->resume(s);
        }
}

void Component::stopAllSequences() {
    for (auto& s : std::vector(sequences_)) {
        s->stopRequested = true;
        // Destroying a coroutine that is not suspended is undefined behaviour, so one that stops
        // its own component is only flagged and stays in the list.
        if (!s->running) {
            s->finished = true;
            s->handle.destroy();
            s->handle = nullptr;
        }
    }
    std::erase_if(sequences_, [](const auto& s) { return s->finished; });
}

bool Component::isSequenceRunning(std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [&](const auto& s) { return s->name == name && !s->finished && !s->stopRequested; });
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type; the exception ends here, so it fails this sequence and
        // not the code that resumed it.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("sequence ") + (state ? state->name : "?") + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string("sequence ") + (state ? state->name : "?") + " failed");
    }
}

void Wait::await_suspend(Sequence::Handle h) const { h.promise().state->scene->scheduleWake(h.promise().state, seconds); }

void NextFrame::await_suspend(Sequence::Handle h) const { h.promise().state->scene->scheduleNextFrame(h.promise().state); }

}  // namespace engine
