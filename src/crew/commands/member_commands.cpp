/*
 * Follows a crew member from arrival through death, revival and discard. Several commands run once
 * to subscribe to the member's needs or view, and their callbacks later read the same payload.
 * Death zeroes two needs and sends signals; revival restores the current phase, asks for a save
 * and, when the member has a module, announces the assignment again.
 */
#include "crew/commands/member_commands.h"

#include "crew/api/crew_agent.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_needs.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/day/day_planner.h"
#include "crew/roster/crew_save_service.h"
#include "engine/data/numbers.h"
#include "engine/routines/routine.h"
#include "sdk/api/crew_analytics.h"

namespace orbika::crew {
namespace {

// The comparison is strict, so a morale equal to this limit is not yet low.
constexpr float kLowMorale = 0.2f;

std::string AssignmentName(const CrewModulePtr& module) { return module ? module->Id : kUnassigned; }

// The number is Index plus one: Id "Food" with Index 0 gives "Food_1". Without a module, both
// naming helpers give kUnassigned.
std::string NumberedAssignmentName(const CrewModulePtr& module) {
    return module ? fmt::format("{}_{}", module->Id, module->Index + 1) : kUnassigned;
}

std::string PercentOf(const Parameter& need) { return FormatNumber(CrewMemberExtender::GetParameterRatio(need), "P1"); }

}  // namespace

void TombstoneInitializationCommand::Execute() {
    // Tombstones are optional: without the service no callback is added, and a death simply leaves
    // none.
    if (!_tombstones) return;
    _args->View->OnKilled.Add(
        this, [this](Vec3 position) { _tombstones->InstantiateTombstone(_args->CrewMember, position); });
}

void OnCrewAddedCmd::Execute() {
    CrewMember& member = *_args->CrewMember;
    member.Health.ReductionTick = _config->HealthReductionTick;
    member.OnLevelIncreased.Add(this, &OnCrewAddedCmd::UpdateNeeds);
    // The handler above only answers later level gains, so the maximum for the present level has
    // to be set here, before the needs are held to the kept value.
    UpdateNeeds();
    // A saved level above the most that the member keeps, as only a damaged save holds, comes down to it; one above
    // a published lower maximum alone stays as saved.
    const float kept = _progression->GetKeptNeedsMaxValue(member.Rarity, member.CurrentLevel);
    for (Parameter* need : member.Needs()) need->HoldTo(kept);
    _args->View->OnForcedWakeUp.Add(this, [this] { StartRoutine(GoBackToSleep()); });
}

// Reads the level anew on each run, so the same method serves the first setup and later level
// gains.
void OnCrewAddedCmd::UpdateNeeds() {
    CrewMember& member = *_args->CrewMember;
    member.SetMaxNeedsValue(_progression->GetNeedsMaxValue(member.Rarity, member.CurrentLevel));
}

Routine OnCrewAddedCmd::GoBackToSleep() {
    co_await WaitSeconds(_config->AwakenStateDuration);
    // The phase is checked again after the wait, because the cycle may have moved on meanwhile. If
    // it is no longer Sleep, the member is left alone.
    if (_cycle->CurrentPhase() == ECrewMemberCyclePhase::Sleep)
        _args->CrewMember->SetPhase(ECrewMemberCyclePhase::Sleep);
}

void AnxietyHandlingCmd::Execute() {
    // The subscriptions react only to later changes, so the starting values need this first
    // calculation. Changes of a maximum are watched as well as those of a current value.
    _anxiety->RecalculateParameters();
    for (Parameter* need : _args->CrewMember->Needs()) {
        need->OnCurrentValueChanged.Add(_anxiety.Get(), &IAnxietyManager::RecalculateParameters);
        need->OnMaxValueChanged.Add(_anxiety.Get(), &IAnxietyManager::RecalculateParameters);
    }
}

// Reads the needs at the moment of the call, so whatever the caller changed beforehand is in the
// report. A death report therefore follows the zeroing of Comfort and Fun.
void CrewStateCommand::ReportState(const std::string& state) const {
    const CrewMember& member = *_args->CrewMember;
    const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(_args->CrewMember);
    _analytics->OnCrewStateChange(AssignmentName(module), NumberedAssignmentName(module), member.Id,
                                  EnumName(member.Occupation), EnumName(member.Rarity), state, PercentOf(member.Sleep),
                                  PercentOf(member.Food), PercentOf(member.Fun), PercentOf(member.Comfort),
                                  PercentOf(member.Health));
}

void CrewDeathListenerInitializer::Execute() {
    // A member can arrive already dead, with no health change to follow, so the state is checked
    // once before listening.
    CheckDeath(true);
    _args->CrewMember->Health.OnCurrentValueChanged.Add(this, [this] { CheckDeath(false); });
}

void CrewDeathListenerInitializer::CheckDeath(bool isFirstCheck) {
    const CrewMemberPtr& member = _args->CrewMember;
    if (member->IsAlive()) return;

    // A restored member's agent is announced before its module is noted.
    const CrewModulePtr module = isFirstCheck ? _args->Module : _assignments->GetCrewMemberAssignmentModule(member);
    // These changes can set off the low morale check too, but it stays silent because the member
    // is no longer alive.
    member->Comfort.SetCurrentValue(0);
    member->Fun.SetCurrentValue(0);
    member->Dead();

    // A member found dead on arrival is not reported as a new death, yet the signals below still
    // go out.
    if (!isFirstCheck) ReportState("death");
    _deathSignal->Dispatch({member});
    // With two members assigned and one still alive, this signal is not sent.
    if (module && !module->HasAliveAssignedCrew()) _noCrewSignal->Dispatch(CrewSignalArgs::Naming(*module));
}

void OnCrewLowMoraleCommand::Execute() {
    CrewMember& member = *_args->CrewMember;
    // Only these three needs trigger the check; a change in Sleep or Food alone does not.
    for (Parameter* need : {&member.Health, &member.Fun, &member.Comfort}) {
        need->OnCurrentValueChanged.Add(this, &OnCrewLowMoraleCommand::CheckMorale);
    }
}

void OnCrewLowMoraleCommand::CheckMorale() {
    const CrewMember& member = *_args->CrewMember;
    if (member.IsAlive() && CrewMemberExtender::GetMorale(member) < kLowMorale) ReportState("low_morale");
}

void OnCrewReviveCommand::Execute() {
    const CrewMemberPtr& member = _args->CrewMember;
    member->Revive();
    if (_tombstones) _tombstones->DestroyTombstoneFor(member);

    const ECrewMemberCyclePhase phase = _cycle->CurrentPhase();
    // The phase is read once, so the planner and the member get the same one, and the planner
    // prepares the agent before the phase is set. A member without an agent skips only the
    // planner.
    if (const Ref<CrewAgent> agent = _assignments->GetCrewMemberView(member)) _planner->PrepareLatecomer(*agent, phase);
    const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(member);
    member->SetPhase(phase);
    // The price went out with the wallet's own write, so the revival is written in the same frame.
    _saves->SaveAtEndOfFrame();
    // Without a module there is no assignment to announce and no crew size to update, so only the
    // analytics report remains.
    if (!module) return ReportRevival(nullptr);

    CrewSignalArgs assignment = CrewSignalArgs::Of(module, member, module->IsSpecial(member));
    // Set before the dispatch, so that listeners can tell a revival from a new assignment.
    assignment.IsRevive = true;
    _assignedSignal->Dispatch(assignment);
    ReportRevival(module);
    _crewSizeChangedSignal->Dispatch(CrewModuleCrewSizeChangedArgs::Of(*module));
}

void OnCrewReviveCommand::ReportRevival(const CrewModulePtr& module) {
    const CrewMember& member = *_args->CrewMember;
    // Price and balance are rounded to whole numbers with halves going to the even side: 2.5
    // becomes 2 and 3.5 becomes 4.
    _analytics->OnCrewMemberRevive(AssignmentName(module), NumberedAssignmentName(module), member.Id,
                                   EnumName(member.Occupation), _args->CurrencyType, RoundHalfEven(_args->Price),
                                   RoundHalfEven(_args->Balance));
}

void OnCrewDiscardCommand::Execute() {
    // The discard goes ahead whether or not the tombstone service is present.
    if (_tombstones) _tombstones->DestroyTombstoneFor(_args->CrewMember);
    _crewService->Discard(_args->CrewMember);
}

}  // namespace orbika::crew
