/*
 * Declares a play-time counter behind an interface, so that its users need not know the coroutine
 * that drives it. Run and Pause start and stop the counting, while the value and the alarm can be
 * set at any time.
 */
#pragma once

#include "engine/core/event.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"

namespace orbika::framework {
class ICoroutineProvider;
}

namespace orbika::critical_events {

// Counts whole seconds of play.
class ITimer {
public:
    virtual ~ITimer() = default;

    virtual void Run() = 0;
    // Keeps the count, so that Run goes on from it.
    virtual void Pause() = 0;
    // Pauses, and starts again from 0.
    virtual void Reset() = 0;
    virtual float CurrentValue() const = 0;
    virtual void SetCurrentValue(float value) = 0;
    // Raised on every second from that count on; 0 never.
    virtual void SetAlarm(float time) = 0;
    Event<> OnAlarm;
};

class Timer : public Object, public ITimer {
public:
    void Run() override;
    void Pause() override;
    void Reset() override;
    float CurrentValue() const override { return _currentValue; }
    void SetCurrentValue(float value) override { _currentValue = value; }
    void SetAlarm(float time) override { _alarmTime = time; }
    bool IsRunning() const { return _isActive; }

private:
    Routine Count();

    Inject<framework::ICoroutineProvider> _routines{this};
    RoutineHandle _routine;
    float _currentValue = 0;
    float _alarmTime = 0;
    // While it is set, another Run does nothing, so two coroutines never count together.
    bool _isActive = false;
};

}  // namespace orbika::critical_events
