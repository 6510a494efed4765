#pragma once

#include <tuple>
#include <vector>

#include "engine/core/event.h"

namespace orbika {

// A copy of what a signal carried, kept for its commands, which take it by type.
struct SignalPayload {
    struct Item {
        TypeId Type;
        const void* Value;
    };
    std::vector<Item> Items;
    std::shared_ptr<const void> Storage;
};

// What all signals have in common, for code that knows one only by name.
class SignalBase : public Object {
public:
    // Listens without the payload.
    void AddBareListener(Callback<> listener) { Listen(std::move(listener), false); }

    template <class O, class Method>
    void RemoveListener(O* owner, Method method) {
        _listeners.Remove(owner, method);
    }
    void RemoveListener(const CallbackBase& listener) { _listeners.Remove(listener); }
    void RemoveListeners(const Object* owner) { _listeners.RemoveAll(owner); }
    void RemoveAllListeners() { _listeners.Clear(); }
    int ListenerCount() const { return _listeners.Count(); }

protected:
    void Listen(CallbackBase listener, bool once) {
        if (!_listeners.Contains(listener)) _listeners.Append(std::move(listener), once);
    }
    void CallListeners(const void* const* arguments) const { _listeners.Raise(arguments, false); }

    Event<SignalPayload> _commands;

private:
    friend class CommandBinder;
    EventBase _listeners;
};

// An event that is a type of its own, so that it can be injected and have commands bound to it:
//
//     struct ModuleBuiltSignal : Signal<std::shared_ptr<IModule>> {};
//
// It keeps an owner's method once. Listeners run first, in the order they subscribed, then the bound commands.
template <class... Args>
class Signal : public SignalBase {
public:
    template <class O, class Function>
    void AddListener(O* owner, Function function) {
        Listen(Callback<Args...>(owner, std::move(function)), false);
    }
    void AddListener(Callback<Args...> listener) { Listen(std::move(listener), false); }
    template <class O, class Function>
    void AddOnce(O* owner, Function function) {
        Listen(Callback<Args...>(owner, std::move(function)), true);
    }

    void Dispatch(Args... args) {
        const void* const arguments[] = {std::addressof(args)..., nullptr};
        CallListeners(arguments);
        if (_commands.HasListeners()) _commands.Invoke(Pack(std::index_sequence_for<Args...>{}, args...));
    }

private:
    template <size_t... I>
    static SignalPayload Pack(std::index_sequence<I...>, const Args&... args) {
        auto values = std::make_shared<std::tuple<std::remove_cvref_t<Args>...>>(args...);
        return {{{TypeId::Of<std::remove_cvref_t<Args>>(), std::addressof(std::get<I>(*values))}...}, values};
    }
};

}  // namespace orbika
