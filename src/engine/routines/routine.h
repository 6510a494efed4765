#pragma once

#include <coroutine>
#include <exception>

#include "engine/core/object.h"

namespace orbika {

// Work that spreads over frames, written as a coroutine and begun with `StartRoutine`:
//
//     Routine Blink(int times) {
//         for (int i = 0; i < times; ++i) co_await WaitSeconds(0.5f);
//         co_await FadeOut();  // another routine, run to its end
//     }
//
// A routine takes its arguments by value, and a lambda with captures is never one. A member routine ends with its
// object even when another hosts it. An exception ends the routine, with those that await it, and is logged.
// g++ 12 destroys some temporaries of a co_await expression twice: build lambdas and braced arguments before it.
class [[nodiscard]] Routine {
public:
    // What a suspended routine waits for.
    struct Wait {
        enum class Kind { Frame, EndOfFrame, Seconds, RealSeconds, Condition, Nested };
        Kind For = Kind::Frame;
        float Seconds = 0;
        void* Subject = nullptr;
        bool (*IsMet)(void* subject) = nullptr;
    };

    struct promise_type {
        promise_type() = default;
        // g++ 12 passes a member routine's object with an odd reference type, which only this form of test sees
        // through.
        template <class Self, class... Rest>
        explicit promise_type(const Self& self, const Rest&...) {
            if constexpr (std::is_convertible_v<decltype(&self), const Object*>) Owner = self.Object::GetLife();
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }

        Life Owner;
        Wait Waiting;
        std::exception_ptr Failure;
        bool IsByHand = false;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Runs to the next wait without honouring it; a routine that it awaits is not run. False once it has ended.
    bool StepByHand();

    // Awaiting one routine from another
    bool await_ready() const { return !_handle || _handle.done(); }
    void await_suspend(Handle parent) { parent.promise().Waiting = {Wait::Kind::Nested, 0, _handle.address()}; }
    void await_resume() const {}

private:
    friend struct RoutineRun;
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

// A started routine. Dropping the handle does not stop it, and stopping a finished one is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::shared_ptr<RoutineRun> run) : _run(std::move(run)) {}

    // Stops the routine and clears the handle. A routine that stops itself runs on to its next wait.
    void Stop();
    bool IsRunning() const;
    // Whether it was ever set, running or not.
    explicit operator bool() const { return _run != nullptr; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::shared_ptr<RoutineRun> _run;
};

// A wait that always lets at least the rest of its phase pass. It may be kept and awaited again.
class TimedWait {
public:
    TimedWait(Routine::Wait::Kind kind, float seconds) : _kind(kind), _seconds(seconds) {}

    float Seconds() const { return _seconds; }
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine) const { routine.promise().Waiting = {_kind, _seconds}; }
    void await_resume() const {}

private:
    Routine::Wait::Kind _kind;
    float _seconds;
};

inline TimedWait NextFrame() { return {Routine::Wait::Kind::Frame, 0}; }
inline TimedWait EndOfFrame() { return {Routine::Wait::Kind::EndOfFrame, 0}; }
// Zero seconds still waits a frame, and what a frame overshoots is not carried into the next wait.
inline TimedWait WaitSeconds(float seconds) { return {Routine::Wait::Kind::Seconds, seconds}; }
inline TimedWait WaitRealSeconds(float seconds) { return {Routine::Wait::Kind::RealSeconds, seconds}; }

// Asks at once and then every frame. Capture with [&]: the routine's locals outlive the wait.
template <class Condition>
class WaitUntil {
    static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference");

public:
    explicit WaitUntil(Condition condition) : _condition(condition) {}

    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle routine) {
        routine.promise().Waiting = {Routine::Wait::Kind::Condition, 0, this, &IsMet};
        return routine.promise().IsByHand || !IsMet(this);
    }
    void await_resume() const {}

private:
    static bool IsMet(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->_condition()); }

    Condition _condition;
};

}  // namespace orbika
