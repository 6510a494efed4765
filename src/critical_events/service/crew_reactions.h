#pragma once

#include "crew/api/crew_member.h"
#include "critical_events/api/crit_event_module.h"
#include "engine/injection/inject.h"

namespace orbika::crew {
class CrewStation;
}

namespace orbika::critical_events {

// Gives the crew of a burning module their parts in the fire; their agents act them out.
class CriticalEventCrewManager : public Object {
public:
    // Every living member of the module's crew panics.
    void ActivateCrewPanic(const CritEventModule& module);
    // One who panics takes up the fight.
    void StartFireFightForRandomCrew();
    void SetSuccess() { SetAll(crew::CriticalEventState::Win); }
    void SetFailure() { SetAll(crew::CriticalEventState::Fail); }

    const crew::CrewList& AffectedCrew() const { return _affectedCrew; }

private:
    void SetAll(crew::CriticalEventState state);

    Inject<crew::CrewStation> _crewStation{this};
    crew::CrewList _affectedCrew;
};

}  // namespace orbika::critical_events
