#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/object.h"

namespace orbika {

// The bytes of a member function pointer, by which a listener is found again. All zero for a lambda.
using MethodId = std::array<uintptr_t, 2>;

template <class Method>
MethodId IdOfMethod(Method method) {
    MethodId id{};
    if constexpr (std::is_member_function_pointer_v<Method>) std::memcpy(id.data(), &method, sizeof method);
    return id;
}

// What a Callback is whatever its arguments: shared, immutable, and bound to an owner.
class CallbackBase {
public:
    CallbackBase() = default;
    CallbackBase(const CallbackBase& other);
    CallbackBase(CallbackBase&& other) noexcept : _target(std::exchange(other._target, nullptr)) {}
    CallbackBase& operator=(CallbackBase other) noexcept;
    ~CallbackBase();

    // Whether it is set and its owner still exists.
    explicit operator bool() const { return _target && _target->Owner.Get(); }
    // Two are equal when one is a copy of the other, or both name the same method of the same owner.
    bool operator==(const CallbackBase& other) const;
    Object* Owner() const { return _target ? _target->Owner.Get() : nullptr; }

protected:
    using Arguments = const void* const*;
    struct Target {
        virtual ~Target() = default;
        virtual void Call(Arguments arguments) = 0;

        Life Owner;
        MethodId Method{};
        int Holders = 1;
    };

    CallbackBase(Target* target, const Object* owner, MethodId method);
    void Call(Arguments arguments) const;

private:
    friend class EventBase;
    Target* _target = nullptr;
};

// Something to call later on behalf of an owner. Calling it does nothing when it is unset or the owner is gone, and
// the owner is kept in memory during the call. The function may leave out all the arguments.
//
//     Callback<int>{this, &Counter::Show}        Callback<>{this, [this, id] { Claim(id); }}
//
// A lambda may capture its owner as a plain pointer, and other objects as a Ref or a shared pointer.
template <class... Args>
class Callback : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class O, class Function>
    Callback(O* owner, Function function)
        : CallbackBase(new Bound<O, Function>(owner, std::move(function)), AsObject(owner), IdOf(function)) {
        static_assert(std::is_polymorphic_v<O>, "a callback's owner must be an Object");
    }

    void operator()(Args... args) const {
        const void* const arguments[] = {std::addressof(args)..., nullptr};
        Call(arguments);
    }

private:
    template <class Function>
    static MethodId IdOf(const Function& function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            return IdOfMethod(function);
        } else {
            return {};
        }
    }

    // An argument declared as a reference is passed on as it is; every other is read-only.
    template <class Arg>
    static decltype(auto) Unpack(const void* argument) {
        using Value = std::conditional_t<std::is_reference_v<Arg>, std::remove_reference_t<Arg>, const Arg>;
        return *static_cast<Value*>(const_cast<void*>(argument));
    }

    template <class O, class Function>
    struct Bound final : Target {
        Bound(O* owner, Function function) : Self(owner), Run(std::move(function)) {}
        void Call(Arguments arguments) override { Apply(arguments, std::index_sequence_for<Args...>{}); }

        template <size_t... I>
        void Apply([[maybe_unused]] Arguments arguments, std::index_sequence<I...>) {
            if constexpr (std::is_member_function_pointer_v<Function>) {
                if constexpr (requires { (Self->*Run)(); }) {
                    (Self->*Run)();
                } else {
                    (Self->*Run)(Unpack<Args>(arguments[I])...);
                }
            } else if constexpr (requires { Run(); }) {
                Run();
            } else {
                Run(Unpack<Args>(arguments[I])...);
            }
        }

        O* Self;
        Function Run;
    };
};

}  // namespace orbika
