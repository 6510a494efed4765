/*
 * Takes a module the station has announced into the crew's world. OnModuleAddedCmd finds or makes
 * the crew module, registers the room, area and berths, and then puts the saved crew on the floor,
 * in that order because the crew is assigned through what was registered. The social, food and
 * hygiene commands answer the same announcement, leave at once unless it is a built module of
 * their own type, and add that module's routine or interaction spots to a register. Unit levels
 * are followed by callbacks that also run once on the spot, so a restored module and a later
 * upgrade take the same path.
 */
#include "crew/commands/module_commands.h"

#include "crew/api/crew_needs.h"
#include "crew/day/crew_cycle_manager.h"
#include "crew/roster/crew_save_service.h"
#include "framework/services/logging.h"
#include "resources/api/food_consumption.h"
#include "resources/api/resource_generation_manager.h"
#include "station/api/model_abilities.h"

namespace orbika::crew {

using balance::EAbilityType;
using station::EModuleType;

void OnModuleAddedCmd::Execute() {
    if (!IsBuilt()) {
        // At level 0 the module gets no crew module, area or beds. The save is written only if
        // ending the wait returned true.
        if (_station->EndTheWaitFor(CrewModuleExtender::GetIdByType(_args->ModuleType()),
                                    _args->ModuleInstanceNumber()))
            _saves->Save();
        return;
    }

    const CrewModulePtr module = FindOrCreateCrewModule();
    // The room is dereferenced without a test, so a built module's instance must have a
    // ModuleCrewManager among its children; an inactive one will do.
    RegisterPlaces(module, *FindInModule<ModuleCrewManager>());
    SpawnCrew(module);

    // There is one command module, so this happens once. The crew away on an expedition can win cards in a chest too.
    if (_args->ModuleType() == EModuleType::CommandModule) {
        for (const CrewMemberPtr& member : _station->UnassignedCrew) _crewService->SaveCrewSubscribe(member);
        for (const CrewMemberPtr& member : _station->InExpeditionCrew) _crewService->SaveCrewSubscribe(member);
    }
    if (const auto dormitory = _args->SharedDataAs<station::SharedDormitoryModuleData>()) {
        // Beds are opened before occupancy is marked, because MarkOccupiedBeds looks berths up in
        // the manager that OpenBeds fills.
        OpenBeds(*dormitory);
        MarkOccupiedBeds();
    }
}

// A crew module is identified by type id and instance number together. A saved one keeps its crew
// and is given the announced model; a new one is added to the station and saved at once. The
// result is therefore not null on either path.
CrewModulePtr OnModuleAddedCmd::FindOrCreateCrewModule() {
    const std::string id = CrewModuleExtender::GetIdByType(_args->ModuleType());
    const int index = _args->ModuleInstanceNumber();
    if (const CrewModulePtr saved = _station->FindModule(id, index)) {
        saved->SetModel(_args->Model);
        _logger->PrintLog(fmt::format("{}-{} module found", id, index));
        return saved;
    }

    const auto module = std::make_shared<CrewModule>(_args->Model);
    module->Id = id;
    module->Index = index;
    _station->Modules.push_back(module);
    _saves->Save();
    return module;
}

void OnModuleAddedCmd::RegisterPlaces(const CrewModulePtr& module, ModuleCrewManager& room) {
    if (const Ref<IArea> area = room.Area()) {
        _stationArea->AddArea(area);
        // Areas and berths of a dormitory go in under the same index, the one a member's DormIndex
        // is compared with.
        if (_args->ModuleType() == EModuleType::DormitoryModule) _dormitoryAreas->AddArea(module->Index, area);
    }
    room.Initialize(module);
    _assignments->AddRoomModelViewPair(module, room);

    if (_args->ModuleType() == EModuleType::CommandModule) _crewService->SpawnPosition = room.CrewSpawnPosition();
    if (const auto berths = room.SleepPhaseManager()) _beds->TryAddNewDormitory(module->Index, berths);
}

void OnModuleAddedCmd::SpawnCrew(const CrewModulePtr& module) {
    for (const CrewMemberPtr& member : module->Everyone()) {
        // The assignment comes first because it yields the agent that the day cycle is given along
        // with the member.
        const Ref<CrewAgent> agent = _assignments->HandleAssignment(member, module, false);
        member->SetState(CrewMemberState::Assigned);
        _cycle->AddCrewMember(member, agent);
        _crewService->SaveCrewSubscribe(member);
    }
    // This asks for living crew, so a module can have members and still send the signal.
    if (!module->HasAliveAssignedCrew()) _noCrewSignal->Dispatch(CrewSignalArgs::Naming(*module));
}

void OnModuleAddedCmd::OpenBeds(const station::SharedDormitoryModuleData& dormitory) {
    const int dormIndex = _args->ModuleInstanceNumber();
    int number = 0;
    for (const station::UnitPtr& bunk : dormitory.BedsEquipment) {
        // A bunk is opened only once, however often it is offered.
        const auto openIfBought = [this, dormIndex, number = ++number, unit = bunk.get()] {
            if (unit->Level() > 0) _beds->AddNewBedToDormitory(dormIndex, number, SharedFrom(unit));
        };
        bunk->OnLevelChange.Add(this, openIfBought);
        openIfBought();
    }
    _abilities->Register(dormitory.BedsEquipment, EAbilityType::AccommodationProvider, _args->Model->Id());
    _abilities->Register(dormitory.Decoration, EAbilityType::ComfortProvider, _args->Model->Id());
}

void OnModuleAddedCmd::MarkOccupiedBeds() {
    for (const CrewMemberPtr& member : _station->GetAllAssignedCrew()) {
        if (member->DormIndex != _args->ModuleInstanceNumber()) continue;
        // A member whose bed yields no berth is passed over. In dormitory 2, a member with
        // DormIndex 2 and BedIndex 3 occupies berth 3, while one with DormIndex 1 is skipped
        // above.
        if (const auto berth = _beds->GetSleepLocation(member->DormIndex, member->BedIndex)) berth->IsOccupied = true;
    }
}

void SocialModuleRegistrationCmd::Execute() {
    const auto spots = IsBuilt(EModuleType::SocialModule) ? FindInModule<IModuleInteractionManager>() : nullptr;
    if (!spots) return;

    const auto module = std::make_shared<SocialModule>(_args->Model, spots);
    module->Area = FindInModule<ModuleCrewManager>()->Area();
    _register->RegisterModule(module);
}

void RoutineRegistrationCmd::Connect(IModuleRoutine& routine) const {
    routine.Area = FindInModule<ModuleCrewManager>()->Area();
    routine.Module = _args->Model;
    routine.ParameterRecover = *_recover;
}

void RoutineRegistrationCmd::FollowInteractionTime(const station::UnitPtr& unit,
                                                   std::function<void(const std::string& id, float seconds)> set) {
    if (!unit) return;
    // The unit is held by raw pointer because its own event stores this callback. The time is read
    // from the unit at each call, so a level change hands over the new value.
    const auto handOver = [set, unit = unit.get()] {
        set(unit->Id(), static_cast<float>(unit->GetAbilityValueByType(EAbilityType::InteractionTime)));
    };
    unit->OnLevelChange.Add(this, handOver);
    handOver();
}

void FoodModuleRegistrationCmd::Execute() {
    const auto routine = IsBuilt(EModuleType::FoodModule) ? FindInModule<IFoodModuleRoutine>() : nullptr;
    if (!routine) return;

    // The routine gets its area, model, recovery and cycle before it is registered, so whoever
    // finds it in the register finds it connected.
    Connect(*routine);
    routine->Initialize(*_cycle);
    routine->FoodConsumption = *_food;
    _register->RegisterModule(routine);

    if (const auto equipment = _args->SharedDataAs<station::SharedFoodModuleData>()) {
        FollowInteractionTime(equipment->FoodServing, [routine](const std::string&, float seconds) {
            routine->SetFoodServingDuration(seconds);
        });
        for (const station::UnitPtr& table : equipment->Tables) {
            FollowInteractionTime(
                table, [routine](const std::string& id, float seconds) { routine->SetTableDuration(id, seconds); });
        }
    }
    _generators->OnResourceCollected.Add(this, [routine](const resources::AStationResource& resource) {
        // Collecting other resources leaves the serving queues alone.
        if (resource.Id == resources::FoodStationResource::kId) routine->UpdateFoodServingQueues();
    });
}

void HygieneModuleRegistrationCmd::Execute() {
    const auto routine = IsBuilt(EModuleType::HygieneModule) ? FindInModule<IHygieneModuleRoutine>() : nullptr;
    if (!routine) return;

    Connect(*routine);
    _register->RegisterModule(routine);

    const auto equipment = _args->SharedDataAs<station::SharedHygieneModuleData>();
    // Without equipment data the routine stays registered and simply receives no durations from
    // here.
    if (!equipment) return;
    FollowInteractionTime(equipment->HygieneSprayer,
                          [routine](const std::string&, float seconds) { routine->SetSprayerDuration(seconds); });
    for (const station::UnitPtr& scanner : {equipment->HygieneScannerA, equipment->HygieneScannerB}) {
        FollowInteractionTime(
            scanner, [routine](const std::string& id, float seconds) { routine->SetScannerDuration(id, seconds); });
    }
}

}  // namespace orbika::crew
