#include "crew/commands/assign_crew_to_shuttles_cmd.h"

#include <algorithm>
#include <set>
#include <utility>

#include "crew/api/crew_station.h"
#include "crew/roster/crew_save_service.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "mining/api/shuttle.h"
#include "platform/log.h"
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
    const auto fleet = _mining->GetModuleManager(*_args->Model);
    const bool spoilt = fleet && ForgetSpoiltShuttles(*fleet, true);
    UpdatePilots(true);
    // Written at once, so that the next start finds the pilot numbered.
    if (spoilt) _saves->SaveAtEndOfFrame();
}

// A shuttle number outside the module's shuttles, or one that an earlier pilot of the module holds, costs that number
// alone: the pilot stays and is numbered again as one without a shuttle is. Tells whether any was. The module's
// shuttles are those that stand, whose number the shuttles tab gives a pilot: those that its level opens and those
// bought past them, as a published config that opens fewer leaves them; and as many as it has pilots where that is
// more, as at a start before its fleet has flown those bought. A saved one is a spoilt value, and is told;
// one that a pilot brings back to a module whose shuttle another has taken since, as one who waited for it does, is
// the game's own.
bool AssignCrewToShuttlesCmd::ForgetSpoiltShuttles(const mining::ISpaceShuttlesManager& fleet, bool saved) {
    const int slots = std::min(static_cast<int>(std::ssize(fleet.ShuttlesList())),
                               std::max(_module->MaxSpecialCrewCount(), _module->CurrentSpecialCrewCount()));
    std::set<int> held;
    bool spoilt = false;
    for (const CrewMemberPtr& pilot : _module->AllSpecialCrew) {
        const int number = pilot->ShuttleIndex;
        const bool outside = number < 0 || number > slots;
        if (number == 0 || (!outside && held.insert(number).second)) continue;
        pilot->ShuttleIndex = 0;
        spoilt = true;
        if (!saved) continue;
        Log::Warning(
            "{}: the ShuttleIndex {} of pilot \"{}\" of {}-{} is {}; the pilot takes a shuttle as one without a "
            "number does",
            CrewSaveService::FileName(), number, pilot->Id, _module->Id, _module->Index,
            outside ? fmt::format("outside 1 to {}", slots) : std::string("an earlier pilot's"));
    }
    return spoilt;
}

// A pilot without a number takes the shuttle of its place in the list, or where another pilot has that one, the first
// that none has. At the start its place is the one that the save wrote, where that is a shuttle's, so that a pilot
// whose record is lost before it moves it to no other shuttle.
void AssignCrewToShuttlesCmd::NumberPilots(const mining::ISpaceShuttlesManager& fleet, bool isInitial) {
    const auto& shuttles = fleet.ShuttlesList();
    const int slots = static_cast<int>(std::ssize(shuttles));
    const auto isAShuttle = [&](int place) { return place >= 0 && place < slots && shuttles[place]; };
    for (int kept = 0; kept < _module->CurrentSpecialCrewCount(); ++kept) {
        const CrewMemberPtr& pilot = _module->AllSpecialCrew[kept];
        const int saved = std::exchange(pilot->SavedPilotPlace, -1);
        const int place = isInitial && isAShuttle(saved) ? saved : kept;
        if (pilot->ShuttleIndex != 0 || !isAShuttle(place)) continue;
        int number = place + 1;
        for (int other = 1; other <= slots && _module->PilotOf(number); ++other) {
            if (shuttles[other - 1] && !_module->PilotOf(other)) number = other;
        }
        if (!_module->PilotOf(number)) pilot->ShuttleIndex = number;
    }
}

void AssignCrewToShuttlesCmd::UpdatePilots(bool isInitial) {
    const auto fleet = _mining->GetModuleManager(*_args->Model);
    if (!fleet) return;

    if (!isInitial) ForgetSpoiltShuttles(*fleet, false);
    NumberPilots(*fleet, isInitial);
    for (int slot = 0; slot < std::ssize(fleet->ShuttlesList()); ++slot) {
        const Ref<mining::ISpaceShuttle> shuttle = fleet->ShuttlesList()[slot];
        if (!shuttle) continue;

        const CrewMemberPtr pilot = _module->PilotOf(slot + 1);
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
