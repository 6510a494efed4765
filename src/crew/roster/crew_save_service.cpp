#include "crew/roster/crew_save_service.h"

#include "crew/api/crew_factory.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_station.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"

namespace orbika::crew {
namespace {

CrewMemberRecord RecordOf(const CrewMember& member) {
    return {.Id = member.Id,
            .Health = member.Health,
            .Fun = member.Fun,
            .Comfort = member.Comfort,
            .Hygiene = member.Hygiene,
            .Food = member.Food,
            .Sleep = member.Sleep,
            .RecoverFun = member.RecoverFun,
            .DeathPosition = member.DeathPosition,
            .DormIndex = member.DormIndex,
            .BedIndex = member.BedIndex,
            .ShuttleIndex = member.ShuttleIndex,
            .CurrentState = member.CurrentState,
            .WasAssigned = member.WasAssigned,
            .CyclePhase = member.CyclePhase,
            .CardAmount = member.CardAmount,
            .CurrentRank = member.CurrentRank,
            .CurrentLevel = member.CurrentLevel,
            .Discovered = member.Discovered};
}

std::vector<CrewMemberRecord> RecordsOf(const CrewList& members) {
    std::vector<CrewMemberRecord> records;
    for (const CrewMemberPtr& member : members) records.push_back(RecordOf(*member));
    return records;
}

CrewModuleRecord RecordOf(const CrewModule& module) {
    return {.Id = module.Id,
            .Index = module.Index,
            .AllCrew = RecordsOf(module.AllCrew),
            .AllSpecialCrew = RecordsOf(module.AllSpecialCrew),
            .HasAliveAssignedCrew = module.HasAliveAssignedCrew(),
            .HasAliveAssignedSpecialCrew = module.HasAliveAssignedSpecialCrew()};
}

void TakeOverProgress(const CrewMemberRecord& saved, CrewMember& member) {
    member.Health = saved.Health.value_or(member.Health);
    member.Fun = saved.Fun.value_or(member.Fun);
    member.Comfort = saved.Comfort.value_or(member.Comfort);
    member.Hygiene = saved.Hygiene.value_or(member.Hygiene);
    member.Food = saved.Food.value_or(member.Food);
    member.Sleep = saved.Sleep.value_or(member.Sleep);

    member.CurrentState = saved.CurrentState;
    member.DormIndex = saved.DormIndex;
    member.BedIndex = saved.BedIndex;
    member.ShuttleIndex = saved.ShuttleIndex;
    member.DeathPosition = saved.DeathPosition;
    member.WasAssigned = saved.WasAssigned;

    // Everyone comes back with at least one card, which is what lets a member who was hired be discovered.
    member.CardAmount = std::max(saved.CardAmount, 1);
    member.CurrentLevel = std::max(saved.CurrentLevel, 1);
    member.CurrentRank = std::max(saved.CurrentRank, 1);
    member.Discovered = saved.Discovered || saved.WasAssigned;
}

}  // namespace

void CrewSaveService::Save() {
    CrewStationRecord record;
    record.CrewConfigCounter = _station->CrewConfigCounter;
    for (const CrewModulePtr& module : _station->Modules) record.Modules.push_back(RecordOf(*module));
    record.UnassignedCrew = RecordsOf(_station->UnassignedCrew);
    record.InExpeditionCrew = RecordsOf(_station->InExpeditionCrew);
    record.AllCrewCount = _station->AllCrewCount();
    record.AllAssignedCrewCount = _station->AllAssignedCrewCount();
    _saveService->Save(record, kSaveKey);
}

void CrewSaveService::SaveAtEndOfFrame() { _saveService->SaveAtEndOfFrame({this, &CrewSaveService::Save}); }

void CrewSaveService::Load() {
    CrewStationRecord record;
    if (!_saveService->TryToLoad(kSaveKey, record)) {
        record.Modules = _gameConfig->Modules;
        record.UnassignedCrew = _gameConfig->UnassignedCrew;
    }

    for (const CrewModuleRecord& saved : record.Modules) {
        const CrewModulePtr module = _station->Modules.emplace_back(std::make_shared<CrewModule>());
        module->Id = saved.Id;
        module->Index = saved.Index;
        Rebuild(saved.AllCrew, module->AllCrew);
        Rebuild(saved.AllSpecialCrew, module->AllSpecialCrew);
    }
    Rebuild(record.UnassignedCrew, _station->UnassignedCrew);
    Rebuild(record.InExpeditionCrew, _station->InExpeditionCrew);
    _station->CrewConfigCounter = record.CrewConfigCounter;
}

void CrewSaveService::Rebuild(const std::vector<CrewMemberRecord>& records, CrewList& into) {
    for (const CrewMemberRecord& saved : records) {
        const CrewMemberPtr member = _factory->CreateModelById(saved.Id);
        if (!member || _station->GetCrewById(saved.Id)) {
            Log::Warning("The saved crew member \"{}\" is {} and is left out", saved.Id,
                         member ? "a double" : "unknown");
            continue;
        }
        TakeOverProgress(saved, *member);
        into.push_back(member);
    }
}

}  // namespace orbika::crew
