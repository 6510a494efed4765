/*
 * Adds 1 to the count after each second that one coroutine waits, and raises the alarm from the
 * set count on.
 */
#include "critical_events/service/timer.h"

#include "framework/providers/coroutine_provider.h"

namespace orbika::critical_events {

void Timer::Run() {
    if (_isActive) return;
    _isActive = true;
    _routine = _routines->StartCoroutine(Count());
}

void Timer::Pause() {
    _isActive = false;
    _routine.Stop();
}

void Timer::Reset() {
    Pause();
    _currentValue = 0;
}

Routine Timer::Count() {
    const TimedWait second = WaitSeconds(1);
    while (_isActive) {
        co_await second;
        // A pause during the wait must not count the second it cut short.
        if (!_isActive) break;
        _currentValue += 1;
        if (_alarmTime > 0 && _alarmTime <= _currentValue) OnAlarm.Invoke();
    }
}

}  // namespace orbika::critical_events
