#pragma once

#include "engine/core/callback.h"

namespace orbika {

// The listener list behind every Event and Signal. A copy is cheap and independent.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase& other);
    EventBase& operator=(EventBase other);
    ~EventBase();

    // Removes the last subscription of that method, or of that callback.
    template <class O, class Method>
    void Remove(O* owner, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>, "remove a lambda by its Callback, or by RemoveAll");
        RemoveMethod(AsObject(owner), IdOfMethod(method));
    }
    void Remove(const CallbackBase& callback);
    // Removes every subscription of an owner.
    void RemoveAll(const Object* owner);
    void Clear();

    bool HasListeners() const { return _list && Count() > 0; }
    int Count() const;
    bool Contains(const CallbackBase& callback) const;

protected:
    void Append(CallbackBase callback, bool once);
    void AppendAll(const EventBase& other);
    void Raise(const void* const* arguments, bool guarded) const {
        if (_list) RaiseList(arguments, guarded);
    }

private:
    friend class SignalBase;
    struct List;
    List& Writable();
    void RemoveMethod(const Object* owner, MethodId method);
    void RaiseList(const void* const* arguments, bool guarded) const;

    List* _list = nullptr;
};

// Calls its listeners at once, in the order they subscribed, over a snapshot: a listener added or removed meanwhile
// counts from the next time. A method added twice runs twice. Listeners whose owner is gone are dropped.
template <class... Args>
class Event : public EventBase {
public:
    template <class O, class Function>
    void Add(O* owner, Function function) {
        Append(Callback<Args...>(owner, std::move(function)), false);
    }
    void Add(Callback<Args...> callback) { Append(std::move(callback), false); }
    void Add(const Event& listeners) { AppendAll(listeners); }
    template <class O, class Function>
    void AddOnce(O* owner, Function function) {
        Append(Callback<Args...>(owner, std::move(function)), true);
    }

    // A listener's exception skips the rest and reaches the caller.
    void Invoke(Args... args) const {
        const void* const arguments[] = {std::addressof(args)..., nullptr};
        Raise(arguments, false);
    }
    // A listener's exception is logged and the rest still run: for the engine's own boundaries.
    void InvokeGuarded(Args... args) const {
        const void* const arguments[] = {std::addressof(args)..., nullptr};
        Raise(arguments, true);
    }
};

}  // namespace orbika
