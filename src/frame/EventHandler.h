#pragma once
#include <any>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// One handler of the event bus with its parameter list erased: the bus keeps handlers of zero to
// three parameters in one list and calls them with a list of argument values.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    // Calls the handler with the values; false, without calling it, when they do not fit its
    // parameters (count or types).
    virtual bool invoke(std::span<const std::any> args) const = 0;
    // True when both name the same method of the same target, or the same free function.
    virtual bool equals(const EventHandler& other) const = 0;
};

namespace event_detail {

template <class... A>
class TypedHandler : public EventHandler {
    static_assert(sizeof...(A) <= 3, "event handlers take at most three parameters");
    static_assert(((!std::is_lvalue_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>) && ...),
                  "event handlers receive values or const references");

public:
    bool invoke(std::span<const std::any> args) const final {
        if (args.size() != sizeof...(A)) return false;
        return unpack(args, std::index_sequence_for<A...>{});
    }

protected:
    virtual void call(const std::decay_t<A>&... values) const = 0;

private:
    template <std::size_t... I>
    bool unpack([[maybe_unused]] std::span<const std::any> args, std::index_sequence<I...>) const {
        const std::tuple<const std::decay_t<A>*...> values{std::any_cast<std::decay_t<A>>(&args[I])...};
        if (((std::get<I>(values) == nullptr) || ...)) return false;
        call(*std::get<I>(values)...);
        return true;
    }
};

template <class... A>
class FunctionHandler final : public TypedHandler<A...> {
public:
    explicit FunctionHandler(void (*fn)(A...)) : fn_(fn) {}
    bool equals(const EventHandler& other) const override {
        const auto* o = dynamic_cast<const FunctionHandler*>(&other);
        return o && o->fn_ == fn_;
    }

protected:
    void call(const std::decay_t<A>&... values) const override { fn_(values...); }

private:
    void (*fn_)(A...);
};

template <class T, class M, class... A>
class MethodHandler final : public TypedHandler<A...> {
public:
    MethodHandler(T* target, M method) : target_(target), method_(method) {}
    bool equals(const EventHandler& other) const override {
        const auto* o = dynamic_cast<const MethodHandler*>(&other);
        return o && o->target_ == target_ && o->method_ == method_;
    }

protected:
    void call(const std::decay_t<A>&... values) const override { (target_->*method_)(values...); }

private:
    T* target_;
    M method_;
};

// A callable owned by a target (usually a lambda capturing `this`): like a method, it equals
// another handler made from the same callable type for the same target.
template <class F, class... A>
class CallableHandler final : public TypedHandler<A...> {
public:
    CallableHandler(const void* target, F fn) : target_(target), fn_(std::move(fn)) {}
    bool equals(const EventHandler& other) const override {
        const auto* o = dynamic_cast<const CallableHandler*>(&other);
        return o && o->target_ == target_;
    }

protected:
    void call(const std::decay_t<A>&... values) const override { fn_(values...); }

private:
    const void* target_;
    F fn_;
};

template <class F, class Call = decltype(&F::operator())>
struct CallableOf;
template <class F, class C, class... A>
struct CallableOf<F, void (C::*)(A...) const> {
    using type = CallableHandler<F, A...>;
};
template <class F, class C, class... A>
struct CallableOf<F, void (C::*)(A...)> {
    using type = CallableHandler<F, A...>;
};

// Texts of every form travel as std::string, so handlers take texts as std::string.
template <class V>
auto eventValue(V&& value) {
    using D = std::decay_t<V>;
    if constexpr (std::is_convertible_v<D, std::string_view> && !std::is_same_v<D, std::string>) {
        return std::string(value);
    } else {
        return D(std::forward<V>(value));
    }
}

}  // namespace event_detail
