/*
 * Sets the fire state of the crew in a burning module. ActivateCrewPanic finds the module and
 * keeps its living members in _affectedCrew; the later calls for fighting, winning and failing act
 * on that list, so it has to run first.
 */
#include "critical_events/service/crew_reactions.h"

#include "crew/api/crew_module.h"
#include "crew/api/crew_station.h"
#include "engine/data/random.h"

namespace orbika::critical_events {

void CriticalEventCrewManager::ActivateCrewPanic(const CritEventModule& module) {
    const std::string id = crew::CrewModuleExtender::GetIdByType(module.ModuleType);
    for (const crew::CrewModulePtr& crewModule : _crewStation->Modules) {
        if (crewModule->Id != id || crewModule->Index != module.ModuleIndex) continue;
        _affectedCrew.clear();
        for (const crew::CrewMemberPtr& member : crewModule->AllCrew) {
            if (member->IsAlive()) _affectedCrew.push_back(member);
        }
        for (const crew::CrewMemberPtr& member : _affectedCrew) {
            member->SetCriticalEventState(crew::CriticalEventState::Panic);
        }
        return;
    }
}

void CriticalEventCrewManager::StartFireFightForRandomCrew() {
    crew::CrewList panicking;
    for (const crew::CrewMemberPtr& member : _affectedCrew) {
        // Those already fighting are left out. With three in panic, and nothing else changing
        // their state, three calls set three different members to fight and a fourth does nothing.
        if (member->CurrCritEventState == crew::CriticalEventState::Panic) panicking.push_back(member);
    }
    if (panicking.empty()) return;
    panicking[Random::Range(0, static_cast<int>(panicking.size()))]->SetCriticalEventState(
        crew::CriticalEventState::Firefight);
}

void CriticalEventCrewManager::SetAll(crew::CriticalEventState state) {
    for (const crew::CrewMemberPtr& member : _affectedCrew) member->SetCriticalEventState(state);
}

}  // namespace orbika::critical_events
