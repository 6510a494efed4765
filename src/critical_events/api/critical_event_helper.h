#pragma once

#include "engine/core/signal.h"
#include "engine/core/world.h"
#include "engine/injection/inject.h"

namespace orbika::critical_events {

struct CriticalEventStartSignal : Signal<> {};
struct CriticalEventEndSignal : Signal<> {};

// Knows whether a fire is on: from the choice of its module until its result popup is closed.
class CriticalEventHelper : public Object {
public:
    // For those that are not injected; unset before `Init`.
    static Ref<CriticalEventHelper>& Instance() { return Global<Ref<CriticalEventHelper>>(); }

    void Init() {
        Instance() = this;
        _startSignal->AddListener(this, &CriticalEventHelper::StartEvent);
        _endSignal->AddListener(this, &CriticalEventHelper::FinishEvent);
    }

    bool EventInProgress = false;

private:
    void StartEvent() { EventInProgress = true; }
    void FinishEvent() { EventInProgress = false; }

    Inject<CriticalEventStartSignal> _startSignal{this};
    Inject<CriticalEventEndSignal> _endSignal{this};
};

}  // namespace orbika::critical_events
