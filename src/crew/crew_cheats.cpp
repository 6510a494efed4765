/*
 * Fills the console's crew page with operations on the roster, levels, needs and day phases.
 * Declare builds four groups, and the callbacks in them read the station's crew when they run, not
 * when they are declared. Kills and revivals change a health value or send a signal and leave the
 * consequences to the commands that listen. Staffing the modules works on one shared candidate
 * list, from which members are taken until the places, the beds or the candidates run out.
 */
#include "crew/crew_cheats.h"

#include <algorithm>

#include "crew/api/crew_agent.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/data/numbers.h"
#include "engine/data/random.h"
#include "framework/services/logging.h"

namespace orbika::crew {
namespace {

constexpr int kMostCheatedCards = 1000;

std::string MemberId(int number) { return FormatNumber(number, "000"); }

// The lower bound is applied last, so the result is at least 1 even when the highest value is 0, a
// case in which std::clamp would be undefined. With a highest value of 10, 25 gives 10 and -3
// gives 1.
int FromOneTo(int highest, int value) { return std::max(std::min(value, highest), 1); }

std::optional<ECrewMemberOccupation> WantedJob(const CrewModule& module, bool forPilot) {
    if (forPilot) return ECrewMemberOccupation::Astronaut;
    const std::vector<ECrewMemberOccupation> jobs = module.RecommendedOccupations();
    if (jobs.empty()) return std::nullopt;
    // The job follows the number of crew already in the module. With two recommended jobs, a count
    // of 0 or 1 picks the first and a count of 2 or more the second; the clamp covers both the
    // empty module and the one with more crew than jobs.
    return jobs[std::clamp<ptrdiff_t>(module.CurrentCrewCount() - 1, 0, std::ssize(jobs) - 1)];
}

// The list must not be empty, since its front is the fallback when nobody has the wanted job or no
// job is wanted. The first match wins, so the caller's sort order decides between equally suited
// members. The pick is copied before the erase, which shifts the list, and its removal keeps it
// from being offered to a second place.
CrewMemberPtr TakeCandidate(CrewList& candidates, std::optional<ECrewMemberOccupation> job) {
    const auto suited =
        std::ranges::find_if(candidates, [&](const CrewMemberPtr& member) { return member->Occupation == job; });
    const CrewMemberPtr pick = suited == candidates.end() ? candidates.front() : *suited;
    std::erase(candidates, pick);
    return pick;
}

}  // namespace

void CrewCheats::Declare() {
    DeclareGeneral();
    DeclareProgress();
    DeclareNeeds();
    DeclarePhases();
}

void CrewCheats::DeclareGeneral() {
    auto group = Group("general", "General");
    group.Operation("kill_all_crew", "Kill All Crew", &CrewCheats::KillAll);
    group.Operation("kill_random_crew", "Kill Random Crew", &CrewCheats::KillRandom);
    group.Operation("revive_all_crew", "Revive All Crew", &CrewCheats::ReviveAll);
    group.Operation("hire_crew_by_id", "Hire Crew By Id", &CrewCheats::HireById).Takes({{"id"}});
    group.Operation("kill_crew_by_id", "Kill Crew By Id", &CrewCheats::KillById).Takes({{"id"}});

    // The console supplies whole numbers while the service takes text ids, so these wrappers
    // convert through MemberId.
    const auto addCards = [this](int id, int amount) { _crewService->AddCards(MemberId(id), amount); };
    const auto send = [this](int id) { _crewService->SendCrewToExpedition(MemberId(id)); };
    const auto bringBack = [this](int id) { _crewService->ReturnCrewFromExpedition(MemberId(id)); };
    group.Operation("add_crew_cards_by_id", "Add Crew Cards By Id", addCards).Takes({{"id"}, {"amount"}});
    group.Operation("sent_crew_to_expedition", "Send Crew To Expedition By Id", send).Takes({{"id"}});
    group.Operation("return_crew_from_expedition", "Return Crew From Expedition By Id", bringBack).Takes({{"id"}});
    group.Operation("AssignCrewsToAllModules", "Assign Crews To All Modules", &CrewCheats::AssignCrewsToAllModules);
}

void CrewCheats::DeclareProgress() {
    auto group = Group("crew_gacha", "Crew Gacha");
    group.Operation("set_level", "Set Level To All Crews", &CrewCheats::SetLevel).Takes({{"level"}});
    group.Operation("set_rank", "Set Rank To All Crews", &CrewCheats::SetRank).Takes({{"rank"}});
    group.Operation("set_cards", "Set Cards Amount To All Crews", &CrewCheats::SetCards).Takes({{"cards"}});
}

void CrewCheats::DeclareNeeds() {
    auto group = Group("crew parameters", "Crew Parameters");
    group.Message("status_message", "", [] {
        return cheats::CheatMessageData{cheats::CheatMessageTypes::Info,
                                        "Use positive/negative values to add/subtruct"};
    });

    // The need is passed as a pointer to a member field, which lets one callback body serve the
    // six operations below.
    const auto declare = [&](const char* id, const char* label, Parameter CrewMember::*need) {
        const auto apply = [this, need](float amount) {
            // The dead are left out, so a positive amount of health does not bring anyone back
            // outside the revive signal.
            for (const CrewMemberPtr& member : LivingAssigned()) ((*member).*need).Add(amount);
        };
        group.Operation(id, label, apply).Takes({{"amount"}});
    };
    declare("add_health", "Apply Health To All Crew", &CrewMember::Health);
    declare("add_fun", "Apply Fun To All Crew", &CrewMember::Fun);
    declare("add_comfort", "Apply Comfort To All Crew", &CrewMember::Comfort);
    declare("add_hygiene", "Apply Hygiene To All Crew", &CrewMember::Hygiene);
    declare("add_food", "Apply Food To All Crew", &CrewMember::Food);
    declare("add_sleep", "Apply Sleep To All Crew", &CrewMember::Sleep);
}

void CrewCheats::DeclarePhases() {
    auto group = Group("crew phases", "Crew phases");
    const auto declare = [&](const char* id, const char* label, ECrewMemberCyclePhase phase) {
        group.Operation(id, label, [this, phase] {
            // The cycle is an optional injection and is tested at each use; without it the
            // operation does nothing.
            if (_cycle) _cycle->SetPhase(phase);
        });
    };
    declare("set_food_phase", "Set Food Phase", ECrewMemberCyclePhase::Eat);
    declare("set_work_phase", "Set Work Phase", ECrewMemberCyclePhase::Work);
    declare("set_decontamination_phase", "Set Decontamination Phase", ECrewMemberCyclePhase::Decontamination);
    declare("set_AfterHours_phase", "Set AfterHours Phase", ECrewMemberCyclePhase::AfterHours);
    declare("set_night_phase", "Set Night Phase", ECrewMemberCyclePhase::Sleep);
}

CrewList CrewCheats::LivingAssigned() const { return Living(_station->GetAllAssignedCrew()); }

void CrewCheats::KillAll() {
    // Only the health is set here. CrewDeathListenerInitializer is what turns a zero into a death.
    for (const CrewMemberPtr& member : LivingAssigned()) member->Health.SetCurrentValue(0);
}

void CrewCheats::KillRandom() {
    const CrewList members = LivingAssigned();
    // Picking needs at least one member, so with nobody alive and assigned this does nothing.
    if (!members.empty()) Random::Pick(members)->Health.SetCurrentValue(0);
}

void CrewCheats::KillById(int id) {
    for (const CrewMemberPtr& member : LivingAssigned()) {
        if (member->Id == MemberId(id)) member->Health.SetCurrentValue(0);
    }
}

void CrewCheats::ReviveAll() {
    // This goes through the whole crew, not just the assigned. Health is not touched here; the
    // signal carries the member, its view and its module to OnCrewReviveCommand.
    for (const CrewMemberPtr& member : _station->GetAllCrew()) {
        if (member->IsAlive()) continue;
        CrewRevivedSignalArgs args;
        args.CrewMember = member;
        args.View = _assignments->GetCrewMemberView(member);
        args.Module = _assignments->GetCrewMemberAssignmentModule(member);
        _reviveSignal->Dispatch(args);
    }
}

void CrewCheats::HireById(int id) {
    if (const CrewMemberPtr member = _factory->CreateModelById(MemberId(id))) _crewService->TryHire(member);
}

void CrewCheats::AssignCrewsToAllModules() {
    // A copy, so that taking candidates out of it does not change the station's own list.
    CrewList candidates = _station->UnassignedCrew;
    std::ranges::copy(_factory->CreateUncollected(), std::back_inserter(candidates));
    // Sorts from high to low, by state first and rarity second: the pairs (1,0), (0,3), (1,2)
    // become (1,2), (1,0), (0,3). Ties keep their order, which puts the unassigned ahead of the
    // uncollected.
    std::ranges::stable_sort(candidates, std::greater(), [](const CrewMemberPtr& member) {
        return std::pair(member->CurrentState, member->Rarity);
    });

    for (const CrewModulePtr& module : _station->Modules) {
        // Ordinary places are filled before the pilots' places, module by module. A false from
        // either ends the whole run, because beds and candidates are shared by the modules that
        // follow.
        if (!Staff(module, false, candidates) || !Staff(module, true, candidates)) return;
    }
}

bool CrewCheats::Staff(const CrewModulePtr& module, bool withPilots, CrewList& candidates) {
    // Counted beforehand, so that a refused assignment cannot make this loop for ever.
    const int places = withPilots ? module->MaxSpecialCrewCount() - module->CurrentSpecialCrewCount()
                                  : module->MaxCrewCount() - module->CurrentCrewCount();
    // With room for 4 and 1 present there are three rounds. A full module gets none and counts as
    // a success.
    for (int i = 0; i < places; ++i) {
        // Asked in each round, as the assignment before may have taken the last bed, and before a
        // candidate is removed from the list.
        if (!_crewService->CanAssign()) {
            _logger->PrintLog("No available bed. Build more...", LogType::Error);
            return false;
        }
        if (candidates.empty()) return false;

        // The wanted job is worked out anew in each round because the crew count it depends on
        // grows with the assignments.
        const CrewMemberPtr pick = TakeCandidate(candidates, WantedJob(*module, withPilots));
        if (pick->CurrentState == CrewMemberState::None) _crewService->TryHire(pick);
        _crewService->Assign(pick, module, withPilots);
    }
    return true;
}

void CrewCheats::SetLevel(int level) {
    for (const CrewMemberPtr& member : _station->GetAllCrew()) {
        _progression->TryGetRequiresRankToLevelUp(member->Rarity, level, member->CurrentRank);
        // The cap is read from the member's current rank, so the rank has to be settled by the
        // call above first. With a cap of 20, level 35 becomes 20 and level 0 becomes 1.
        member->CurrentLevel = FromOneTo(_progression->GetMaxLevelByRank(member->Rarity, member->CurrentRank), level);
    }
}

void CrewCheats::SetRank(int rank) {
    for (const CrewMemberPtr& member : _station->GetAllCrew()) {
        member->CurrentRank = FromOneTo(_progression->GetMaxRank(member->Rarity), rank);
        // A lower rank can lower the cap, so the level is fitted to it again: under a cap of 20,
        // level 30 drops to 20 and level 12 stays.
        member->CurrentLevel =
            FromOneTo(_progression->GetMaxLevelByRank(member->Rarity, member->CurrentRank), member->CurrentLevel);
    }
}

void CrewCheats::SetCards(int cards) {
    // The floor of one applies to cards too: 0 gives 1, and 5000 gives 1000.
    for (const CrewMemberPtr& member : _station->GetAllCrew()) member->CardAmount = FromOneTo(kMostCheatedCards, cards);
}

}  // namespace orbika::crew
