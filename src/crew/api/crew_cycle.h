#pragma once

#include "crew/api/vocabulary.h"
#include "engine/core/event.h"
#include "engine/data/date_time.h"

namespace orbika::crew {

// The day's clock, saved only while it runs, which it first does when the main tutorial ends.
inline constexpr const char* kCrewTimeSaveKey = "CrewTime";

// The day that all crew share: sleep, meals, work, decontamination and after-hours. It lasts a few real minutes and is
// shown as 24 hours.
class ICrewCycleManager {
public:
    virtual ~ICrewCycleManager() = default;

    // A change of phase, in this order: the old one is about to end; it has ended and the crew have been moved; the new
    // one has begun. The first phase after a launch raises only the last.
    Event<Phase> OnEndState;
    Event<Phase> OnFinishState;
    Event<Phase> OnStateChanged;

    // Every frame: the time of day on the 24-hour clock; the share of the phase that has passed; and the real seconds
    // into the day, with the day's length.
    Event<TimeSpan> OnTickInGameTimer;
    Event<float> OnTickPhaseProgress;
    Event<float, float> OnTickInSeconds;

    // The five phases from sleep on. Decontamination has no length until there is a hygiene module.
    virtual std::vector<Phase> PhasesConfig() const = 0;
    Event<std::vector<Phase>> OnUpdateCrewCycle;

    // None until the clock starts, which it does when the main tutorial is over.
    virtual ECrewMemberCyclePhase CurrentPhase() const = 0;
    // The record of the meal stands in while there is no phase yet.
    virtual Phase GetCurrState() const = 0;
    // Moves the clock to the phase's start. The change follows at the end of the frame.
    virtual void SetPhase(ECrewMemberCyclePhase phase) = 0;

    virtual TimeSpan CurrentInGameTime() const = 0;
    virtual float RealTimeToCrew(float realSeconds) const = 0;
};

}  // namespace orbika::crew
