/*
 * Gives the crew their places for each phase of the day and keeps the list of who takes part.
 * CrewCycleManager calls Prepare first, which writes beds, modules and areas onto the agents, and
 * then MoveCrew, which changes the members' phase, so the places are already set when the phase
 * changes. Food, hygiene and social places are dealt in a shuffled order, so nobody is served
 * first every day. A social spot also reports back when its guest leaves, and the guest's fun is
 * restored then.
 */
#include "crew/day/day_planner.h"

#include <algorithm>
#include <map>

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_needs.h"
#include "crew/places/area_managers.h"
#include "crew/places/module_registers.h"

namespace orbika::crew {

// Covers the dead as well as the living. A member without a berth is handed null rather than
// skipped, so the agent learns that it has no bed.
void DayPlanner::HandOutBeds() {
    for (const auto& [member, agent] : _agents) {
        const auto berth = _beds->GetSleepLocation(member->DormIndex, member->BedIndex);
        agent->SetSleepPhaseLocation(berth ? berth->Location->InteractionLocation() : nullptr);
    }
}

void DayPlanner::Prepare(ECrewMemberCyclePhase phase) {
    switch (phase) {
        case ECrewMemberCyclePhase::Sleep: HandOutBeds(); break;
        case ECrewMemberCyclePhase::Eat:
            GiveDormitoryAreas();
            for (const auto& agent : ShuffledLivingAgents()) agent->FoodModule = _foodModules->GetRandomModule();
            break;
        case ECrewMemberCyclePhase::Decontamination:
            for (const auto& agent : LivingAgents()) agent->ShowDialog(EEmojiType::Tired);
            for (const auto& agent : ShuffledLivingAgents()) agent->HygieneModule = _hygieneModules->GetRandomModule();
            break;
        case ECrewMemberCyclePhase::AfterHours:
            GiveDormitoryAreas();
            for (const auto& agent : ShuffledLivingAgents()) GiveSocialSpot(*agent);
            break;
        case ECrewMemberCyclePhase::Work:
        case ECrewMemberCyclePhase::None: break;
    }
}

void DayPlanner::MoveCrew(ECrewMemberCyclePhase phase) {
    for (const CrewMemberPtr& member : Living(_agents.Keys())) member->SetPhase(phase);
}

// Needs no case for Sleep, as HandOutBeds serves the dead too. Without a vacant social spot the
// agent keeps the location it had.
void DayPlanner::PrepareLatecomer(CrewAgent& agent, ECrewMemberCyclePhase phase) {
    if (phase == ECrewMemberCyclePhase::Eat) agent.FoodModule = _foodModules->GetRandomModule();
    if (phase == ECrewMemberCyclePhase::Decontamination) agent.HygieneModule = _hygieneModules->GetRandomModule();
    if (phase == ECrewMemberCyclePhase::AfterHours) {
        if (const auto spot = _socialModules->OccupyVacantLocation()) agent.SocialModuleLocation = spot;
    }
}

std::vector<Ref<CrewAgent>> DayPlanner::LivingAgents() const {
    std::vector<Ref<CrewAgent>> agents;
    for (const auto& [member, agent] : _agents) {
        if (member->IsAlive()) agents.push_back(agent);
    }
    return agents;
}

// Ties between the drawn keys go to whoever joined first, so old hands get the best spots a little more often.
std::vector<Ref<CrewAgent>> DayPlanner::ShuffledLivingAgents() {
    // A multimap keeps equal keys in insertion order: if A, B and C draw 2, 0 and 2, they are
    // served as B, A, C.
    std::multimap<int, Ref<CrewAgent>> byKey;
    for (const auto& agent : LivingAgents()) byKey.emplace(_random.Range(0, static_cast<int>(_agents.size())), agent);

    std::vector<Ref<CrewAgent>> agents;
    for (const auto& entry : byKey) agents.push_back(entry.second);
    return agents;
}

void DayPlanner::GiveDormitoryAreas() {
    for (const auto& [member, agent] : _agents) {
        // An area once given stays, and the manager is asked again only for agents that still have
        // none.
        if (!agent->DormArea) agent->DormArea = _dormitoryAreas->GetArea(member->DormIndex);
    }
}

void DayPlanner::GiveSocialSpot(CrewAgent& agent) {
    const Ref<IInteractionLocation> spot = _socialModules->OccupyVacantLocation();
    if (!spot) return;

    agent.SocialModuleLocation = spot;
    agent.SocialArea = _socialModules->GetModuleByLocation(spot)->Area;
    // The spot is marked as taken before the handler is added, so this change of state cannot set
    // off OnSocialSpotLeft.
    spot->SetVacant(false);
    spot->OnVacant.Add(this, &DayPlanner::OnSocialSpotLeft);
}

void DayPlanner::OnSocialSpotLeft(Ref<IInteractionLocation> spot) {
    // One visit pays once: the handler goes before any early return, so the next guest's
    // subscription doesn't add to this one.
    spot->OnVacant.Remove(this, &DayPlanner::OnSocialSpotLeft);

    // The guest is known only by the location still written on its agent. If that member has been
    // removed meanwhile, nobody is paid.
    const auto guest =
        std::ranges::find_if(_agents, [&](const auto& entry) { return entry.second->SocialModuleLocation == spot; });
    const auto module = _socialModules->GetModuleByLocation(spot);
    if (guest == _agents.end() || !module) return;

    const CrewMemberPtr member = guest->first;
    _recover->RecoverFun(*member, module->GetEquipmentModel(spot->ConfigId()).get(),
                         module->GetDecorationEquipment().get());
    member->RecoverFun = true;
}

}  // namespace orbika::crew
