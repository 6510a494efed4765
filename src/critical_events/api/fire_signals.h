#pragma once

#include <memory>
#include <vector>

#include "engine/core/signal.h"

namespace orbika::critical_events {

struct CritEventModule;
using CritEventModulePtr = std::shared_ptr<CritEventModule>;

struct CritEventFireStartArgs {
    CritEventModulePtr critEventModule;
    // Where a fire is taken up again after a restart, the length of the countdown that it broke out with; a new fire
    // has none, and counts down the config's.
    float BrokeOutWith = 0;
};
struct CritEventFireStartSignal : Signal<CritEventFireStartArgs> {};

struct CritEventFireEndSignalArgs {
    // Known only when the fire ends during play.
    std::vector<CritEventModulePtr> neighborsModules;
    CritEventModulePtr critEventModule;
    bool Success = false;
    // The seconds that the boost or the penalty is to run.
    float ProductionDuration = 0;
    bool ShowPopup = true;
    // Where a boost or penalty goes on after a restart, the length that it was earned at; else it is
    // `ProductionDuration`.
    float EarnedLength = 0;

    float LengthEarned() const { return EarnedLength > 0 ? EarnedLength : ProductionDuration; }
};
// The fire was put out, or its time ran out.
struct CritEventFireEndSignal : Signal<CritEventFireEndSignalArgs> {};
// A fire that ran out while the game was closed, or a boost or penalty that goes on after a restart.
struct OfflineEndSignal : Signal<CritEventFireEndSignalArgs> {};

// An extinguisher was picked up.
struct CritEventFireExtinguisherSignal : Signal<> {};
// The alert was closed, and the countdown begins.
struct CritEventStartTimerSignal : Signal<> {};
// A result popup was closed; true after a success.
struct CritEventCloseResultSignal : Signal<bool> {};
// The seconds left of the boost or the penalty, once a second.
struct CritEventTickBonusTimerSignal : Signal<float> {};

}  // namespace orbika::critical_events
