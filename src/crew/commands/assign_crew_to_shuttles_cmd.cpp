#include "crew/commands/assign_crew_to_shuttles_cmd.h"

#include "crew/api/crew_station.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "mining/api/shuttle.h"
#include "sdk/api/mining_analytics.h"

namespace orbika::crew {

void AssignCrewToShuttlesCmd::Execute() {
    if (_args->ModuleType() != station::EModuleType::MiningModule || !_mining) return;
    _module = _station->GetCrewModule(_args->Model);
    if (!_module) return;

    _module->OnCrewStatusChanged.Add(this, [this] { UpdatePilots(false); });
    _module->OnCrewRevive.Add(this, &AssignCrewToShuttlesCmd::UpdatePilotLives);
    _module->OnCrewDeath.Add(this, &AssignCrewToShuttlesCmd::UpdatePilotLives);
    _module->ResubscribeSpecialCrewEvents();
    UpdatePilots(true);
}

void AssignCrewToShuttlesCmd::UpdatePilots(bool isInitial) {
    const auto fleet = _mining->GetModuleManager(*_args->Model);
    if (!fleet) return;

    for (int slot = 0; slot < std::ssize(fleet->ShuttlesList()); ++slot) {
        const Ref<mining::ISpaceShuttle> shuttle = fleet->ShuttlesList()[slot];
        if (!shuttle) continue;

        // A pilot without a number takes the shuttle of its place in the list.
        const int number = slot + 1;
        if (slot < _module->CurrentSpecialCrewCount() && _module->AllSpecialCrew[slot]->ShuttleIndex == 0) {
            _module->AllSpecialCrew[slot]->ShuttleIndex = number;
        }

        const CrewMemberPtr pilot = _module->PilotOf(number);
        const bool hadPilot = shuttle->IsPilotAssigned();
        if (pilot) shuttle->SetPilotLive(pilot->IsAlive());
        shuttle->SetPilotAssigned(pilot != nullptr);
        if (shuttle->IsPilotAssigned() == hadPilot) continue;

        fleet->OnCrewUpdate();
        if (!isInitial) ReportPilotChange(*fleet, *shuttle, pilot);
    }
}

void AssignCrewToShuttlesCmd::UpdatePilotLives() {
    const auto fleet = _mining->GetModuleManager(*_args->Model);
    if (!fleet) return;

    int number = 0;
    for (const Ref<mining::ISpaceShuttle>& shuttle : fleet->ShuttlesList()) {
        const CrewMemberPtr pilot = _module->PilotOf(++number);
        if (shuttle && pilot) shuttle->SetPilotLive(pilot->IsAlive());
    }
}

void AssignCrewToShuttlesCmd::ReportPilotChange(mining::ISpaceShuttlesManager& fleet, mining::ISpaceShuttle& shuttle,
                                                const CrewMemberPtr& pilot) {
    if (!pilot) return fleet.OnManualShuttleAnalytic(shuttle);
    _analytics->OnShuttleAuto(shuttle.ShuttleAnalyticsId(),
                              fmt::format("{}_{}", _args->ModuleType(), _module->Index + 1), _args->ModuleLevel(),
                              EnumName(pilot->Occupation), EnumName(pilot->Rarity), pilot->Id, pilot->Name);
}

}  // namespace orbika::crew
