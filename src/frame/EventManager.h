#pragma once
#include <any>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "frame/EventHandler.h"

// The process-wide event bus. The handler table belongs to the main thread; the queue of names to
// raise on the main thread takes producers on any thread.
//
// Handlers come in three forms, each with zero to three parameters:
//   AddEvent(name, &freeFunction)
//   AddEvent(name, this, &Class::Method)
//   AddEvent(name, this, [this](bool on) { ... })   (equal to itself for the same target)
class EventManager {
public:
    static constexpr int kMainThreadEventsPerFrame = 5;

    template <class... A>
    static void AddEvent(std::string_view name, void (*handler)(A...)) {
        add(name, std::make_shared<event_detail::FunctionHandler<A...>>(handler));
    }
    template <class T, class... A>
    static void AddEvent(std::string_view name, T* target, void (T::*method)(A...)) {
        add(name, std::make_shared<event_detail::MethodHandler<T, void (T::*)(A...), A...>>(target, method));
    }
    template <class T, class... A>
    static void AddEvent(std::string_view name, const T* target, void (T::*method)(A...) const) {
        add(name,
            std::make_shared<event_detail::MethodHandler<const T, void (T::*)(A...) const, A...>>(target, method));
    }
    template <class F>
    static void AddEvent(std::string_view name, const void* target, F handler) {
        add(name, std::make_shared<typename event_detail::CallableOf<F>::type>(target, std::move(handler)));
    }

    template <class... A>
    static void RemoveEvent(std::string_view name, void (*handler)(A...)) {
        remove(name, event_detail::FunctionHandler<A...>(handler));
    }
    template <class T, class... A>
    static void RemoveEvent(std::string_view name, T* target, void (T::*method)(A...)) {
        remove(name, event_detail::MethodHandler<T, void (T::*)(A...), A...>(target, method));
    }
    template <class T, class... A>
    static void RemoveEvent(std::string_view name, const T* target, void (T::*method)(A...) const) {
        remove(name, event_detail::MethodHandler<const T, void (T::*)(A...) const, A...>(target, method));
    }
    template <class F>
    static void RemoveEvent(std::string_view name, const void* target, F handler) {
        remove(name, typename event_detail::CallableOf<F>::type(target, std::move(handler)));
    }

    // Empties the handler table; the queue stays.
    static void RemoveAllEvents();

    // Runs every handler of the name now, in registration order. A handler that throws ends the
    // raise there and the exception reaches the caller.
    template <class... V>
    static void DispatchEvent(std::string_view name, V&&... values) {
        static_assert(sizeof...(V) <= 3, "events carry at most three values");
        const std::array<std::any, sizeof...(V)> args{std::any(event_detail::eventValue(std::forward<V>(values)))...};
        dispatch(name, args);
    }

    // Queues the name to be raised on the main thread; safe from any thread.
    static void MainThreadDispatchEvent(std::string_view name);

    // The per-frame queue step: raises at most five queued names, oldest first, looking at the queue
    // again before each. A handler that throws is logged and the step goes on with the next name.
    static void RunMainThreadEvents();
    static std::size_t QueuedEventCount();

private:
    static void add(std::string_view name, std::shared_ptr<const EventHandler> handler);
    static void remove(std::string_view name, const EventHandler& handler);
    static void dispatch(std::string_view name, std::span<const std::any> args);
};
