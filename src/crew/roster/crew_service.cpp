/*
 * Moves crew members between the station's unassigned list, its modules and its expedition list,
 * and keeps each one's agent, bed, place in the day and state in step with that. A newcomer to the
 * floor passes from TryPlaceOnStation, which gives it bed and agent, into a module through Assign;
 * Dismiss undoes both. A move between modules keeps bed and agent: Reassign takes the member out
 * at once and a coroutine assigns it shortly after. Changes go out as events and signals, and most
 * ask the save service for one write at the end of the frame.
 */
#include "crew/api/crew_service.h"

#include <algorithm>

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_agent.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_needs.h"
#include "crew/api/crew_station.h"
#include "crew/day/crew_cycle_manager.h"
#include "crew/roster/crew_save_service.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "platform/log.h"

namespace orbika::crew {
namespace {

// Seconds for which a moved member stands in the unassigned list, in no module, before AssignSoon
// puts it in the new one.
constexpr float kAssignmentDelay = 0.1f;

}  // namespace

// Assignments and emptied modules reach AnnounceCrewSize through these two signals, so the code
// that dispatches them must not call it as well.
void CrewService::Initialize() {
    _assignedSignal->AddListener(this, &CrewService::AnnounceCrewSize);
    _noCrewSignal->AddListener(this, &CrewService::AnnounceCrewSize);
    _beds->OnBedClick.Add(this, &CrewService::WakeSleeperIn);
}

// Joining and leaving

// The hire is written at once: its price has been taken already, and the wallet is written at every change.
bool CrewService::TryHire(CrewMemberPtr crewMember) {
    // An id may occur once among the crew, those in expedition included. A second hire changes
    // nothing and returns false.
    if (_station->GetCrewById(crewMember->Id)) return false;
    MoveToUnassigned(crewMember);
    SaveCrewSubscribe(crewMember);
    OnCrewHired.Invoke(crewMember);
    _saves->SaveAtEndOfFrame();
    return true;
}

// Cards for an id that the station lacks hire that member first. The hire also subscribes its
// progress to the save, so it has to come before the cards are added.
void CrewService::AddCards(const std::string& id, int cardAmount) {
    CrewMemberPtr member = _station->GetCrewById(id);
    if (!member) {
        member = _factory->CreateModelById(id);
        if (!member) return;
        TryHire(member);
    }
    member->AddCards(cardAmount);
}

// Ends membership altogether: unlike Dismiss, it leaves the member in neither a module nor the
// unassigned list.
void CrewService::Discard(CrewMemberPtr crewMember) {
    crewMember->Discard();
    if (const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(crewMember)) {
        module->RemoveCrew(crewMember);
        ReleaseBedAndDay(crewMember);
    }
    // One who was in no module has no bed: the one that it remembers may be somebody else's by now.
    _station->RemoveUnassignedCrew(crewMember);
    OnDiscarded.Invoke(crewMember);
    _assignments->DismissCrew(crewMember);
}

// Revival is free while too few are alive: with a minimum of 3, two living members give 0 and
// three give the member's own price. A null member gives 0 too.
double CrewService::GetRevivalPrice(const CrewMemberPtr& crewMember) const {
    if (!crewMember || std::ssize(Living(_station->GetAllCrew())) < _config->MinAliveCrewCount) return 0;
    return CrewMemberExtender::GetRevivalPrice(*crewMember);
}

void CrewService::SaveCrewSubscribe(const CrewMemberPtr& crewMember) {
    for (Event<>* progress : {&crewMember->OnCardsChanged, &crewMember->OnLevelIncreased, &crewMember->OnRankIncreased,
                              &crewMember->OnDiscovered}) {
        progress->Add(_saves.Get(), &CrewSaveService::SaveAtEndOfFrame);
    }
}

// Postings

bool CrewService::CanAssign() const { return _station->AllAssignedCrewCount() < _beds->TotalSleepLocationsCount(); }

// Puts a member in a module, either fresh from the unassigned list or as the second half of a
// move. The checks come first, so a refusal leaves a fresh member without bed or agent. A bed
// passed in is a wish, used only if it is free.
void CrewService::Assign(CrewMemberPtr crewMember, CrewModulePtr module, bool specialist, bool crewMemberWasAssigned,
                         std::shared_ptr<SleepLocationData> bed) {
    if (!CheckRegistered(module) || crewMember->CurrentState == CrewMemberState::InExpedition) return;

    // A member can lose its agent while it waits between two modules.
    const bool isMoving = crewMemberWasAssigned && _assignments->GetCrewMemberView(crewMember);
    if (!module->CheckRoom(specialist)) {
        // TakeOutOfModule has already left this member without a module but with bed and agent,
        // which would stay taken if the move merely stopped here.
        if (isMoving && crewMember->CurrentState == CrewMemberState::Dismissed) AbandonMove(crewMember);
        return;
    }
    if (!isMoving && !TryPlaceOnStation(crewMember, std::move(bed))) return;

    _station->RemoveUnassignedCrew(crewMember);
    // Cleared only after TryPlaceOnStation, which reads it to choose the bed.
    crewMember->ReturnsTo.reset();
    _assignments->HandleAssignment(crewMember, module, isMoving);
    crewMember->SetState(CrewMemberState::Assigned);
    if (specialist) {
        module->AddSpecialCrew(crewMember);
    } else {
        module->AddCrew(crewMember);
    }

    OnCrewStatusChanged.Invoke(crewMember);
    OnCrewChangedEventHandler.Invoke({true, crewMember});
    // Sent once the module lists the member, since AnnounceCrewSize listens and reports the
    // module's crew as it then stands.
    _assignedSignal->Dispatch(CrewSignalArgs::Of(module, crewMember, specialist));
    crewMember->WasAssigned = true;
    _anxiety->RecalculateParameters();
    _saves->SaveAtEndOfFrame();
}

void CrewService::Dismiss(CrewModulePtr fromModule, CrewMemberPtr crewMember) {
    if (!CheckRegistered(fromModule)) return;

    const bool wasSpecial = fromModule->IsSpecial(crewMember);
    crewMember->WasAssigned = true;
    fromModule->RemoveCrew(crewMember);
    _assignments->DismissCrew(crewMember);
    MoveToUnassigned(crewMember);

    // One announcement either way: going from two members to one calls it directly, going from one
    // to none reaches it through the signal.
    if (fromModule->CurrentCrewCount() > 0) {
        AnnounceCrewSize(CrewSignalArgs::Of(fromModule));
    } else {
        _noCrewSignal->Dispatch(CrewSignalArgs::Of(fromModule));
    }
    ReleaseBedAndDay(crewMember);
    _dismissedSignal->Dispatch(CrewSignalArgs::Of(fromModule, crewMember, wasSpecial));
    SendOffFloor(crewMember);
}

// The module is looked up before the dismissal, which takes the old member out of it. Dismissing
// first also frees the place and the bed that the new member may need.
void CrewService::Replace(CrewMemberPtr oldCrew, CrewMemberPtr newCrew, bool specialist) {
    const CrewModulePtr target = _assignments->GetCrewMemberAssignmentModule(oldCrew);
    if (!target) return;
    Dismiss(target, oldCrew);
    Reassign(newCrew, target, specialist);
}

void CrewService::Reassign(CrewMemberPtr member, CrewModulePtr toModule, bool specialist) {
    member->WasAssigned = true;
    const CrewModulePtr source = _assignments->GetCrewMemberAssignmentModule(member);
    if (source) TakeOutOfModule(source, member);
    _routines->StartCoroutine(AssignSoon(member, toModule, specialist, source != nullptr));
}

// Expeditions

void CrewService::SendCrewToExpedition(const std::string& id) {
    const CrewMemberPtr member = _station->GetCrewById(id);
    if (!member || member->CurrentState == CrewMemberState::InExpedition) return;
    if (const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(member)) Dismiss(module, member);

    // Set after Dismiss, which leaves the member Dismissed and in the unassigned list; the next
    // line takes it off again.
    member->CurrentState = CrewMemberState::InExpedition;
    _station->RemoveUnassignedCrew(member);
    _station->InExpeditionCrew.push_back(member);
    // In the frame of the launch, whose record the expedition writes then too.
    _saves->SaveAtEndOfFrame();
}

void CrewService::ReturnCrewFromExpedition(const std::string& id) {
    const CrewMemberPtr member = _station->GetCrewById(id);
    if (!member || member->CurrentState != CrewMemberState::InExpedition) return;

    // The state has to change before ReturnToOpenedBeds runs below, as that passes over members
    // who are not Dismissed.
    member->CurrentState = CrewMemberState::Dismissed;
    std::erase(_station->InExpeditionCrew, member);
    _station->UnassignedCrew.push_back(member);
    _saves->SaveAtEndOfFrame();
    if (_returnsToBeds) ReturnToOpenedBeds();
}

void CrewService::TakeBackAwayAs(const std::vector<std::string>& ids) { _saves->TakeBackAwayAs(ids); }

// Steps

bool CrewService::CheckRegistered(const CrewModulePtr& module) const {
    if (std::ranges::find(_station->Modules, module) != _station->Modules.end()) return true;
    _logger->PrintLog(fmt::format("{}-{} not registered in the station!", module->Id, module->Index), LogType::Error);
    return false;
}

// The result runs parallel to the members, with null for one who gets no bed. Nothing is marked
// occupied here, so beds already handed out in this call are tracked by `given`.
std::vector<std::shared_ptr<SleepLocationData>> CrewService::BedsForReturning(const CrewList& members) const {
    std::vector<std::shared_ptr<SleepLocationData>> beds(members.size());
    const auto given = [&](const SleepLocationData& berth) {
        return std::ranges::any_of(beds, [&](const auto& bed) { return bed.get() == &berth; });
    };
    // Everyone's own bed is settled before any substitute is sought. If A's bed is taken and B's
    // is free, a single pass could give B's bed to A.
    for (size_t at = 0; at < members.size(); ++at) {
        const auto own = _beds->GetSleepLocation(members[at]->DormIndex, members[at]->BedIndex);
        if (own && !own->IsOccupied && !given(*own)) beds[at] = own;
    }
    for (auto& bed : beds) {
        if (bed) continue;
        bed = _beds->GetAvailableSleepLocation(
            [&](const SleepLocationData& free) { return !given(free) && !IsAWaitingBed(free); });
        // Only when no other bed is left does a member get one that somebody waiting remembers.
        if (!bed) bed = _beds->GetAvailableSleepLocation([&](const SleepLocationData& free) { return !given(free); });
    }
    return beds;
}

// Only a member with a post to return to holds a claim; others may still carry the numbers of a
// bed they gave up.
bool CrewService::IsAWaitingBed(const SleepLocationData& berth) const {
    return std::ranges::any_of(_station->UnassignedCrew, [&](const CrewMemberPtr& member) {
        return member->ReturnsTo && member->DormIndex == berth.DormIndex && member->BedIndex == berth.Index;
    });
}

void CrewService::ReturnToBedsAsTheyOpen() {
    _returnsToBeds = true;
    _beds->OnTotalSleepLocationsCountChange.Add(this, &CrewService::ReturnToOpenedBeds);
}

// A post taken meanwhile ends the wait, as at a start; a bed that is closed still, or another's, leaves it.
void CrewService::ReturnToOpenedBeds() {
    // Walks a copy, because Assign removes members from the unassigned list.
    for (const CrewMemberPtr& member : CrewList(_station->UnassignedCrew)) {
        if (!member->ReturnsTo || member->CurrentState != CrewMemberState::Dismissed) continue;
        const auto bed = _beds->GetSleepLocation(member->DormIndex, member->BedIndex);
        const CrewModulePtr module = _station->FindModule(member->ReturnsTo->Id, member->ReturnsTo->Index);
        if (!bed || bed->IsOccupied || !module || !module->Model()) continue;
        const bool special = member->ReturnsTo->Special;
        if (!module->CheckRoom(special)) {
            Log::Warning(
                "crew member \"{}\" stays unassigned: its bed {}-{} stands again, but the {} of {}-{} are taken",
                member->Id, bed->DormIndex, bed->Index, special ? "pilots' places" : "places", module->Id,
                module->Index);
            // Ends the wait for good, and with it the claim on the bed that IsAWaitingBed would
            // honour.
            member->ReturnsTo.reset();
            _saves->SaveAtEndOfFrame();
            continue;
        }
        // Passed as not assigned before, so that it receives an agent and this very bed.
        Assign(member, module, special, false, bed);
        _logger->PrintLog(fmt::format("Crew member \"{}\" is back in its place in {}-{} and sleeps in bed {}-{}",
                                      member->Id, module->Id, module->Index, bed->DormIndex, bed->Index));
    }
}

// With 4 beds and 4 assigned members it refuses even if a bed was passed in. Failure returns
// before anything is changed.
bool CrewService::TryPlaceOnStation(const CrewMemberPtr& member, std::shared_ptr<SleepLocationData> berth) {
    if (!CanAssign()) {
        berth = nullptr;
    } else if (!berth || berth->IsOccupied) {
        berth = member->ReturnsTo ? BedsForReturning({member}).front() : _beds->GetAvailableSleepLocation();
    }
    if (!berth) {
        _logger->PrintLog("No available bed", LogType::Error);
        return false;
    }

    const Ref<CrewAgent> agent = _assignments->InstantiateCrewMember(member);
    member->DormIndex = berth->DormIndex;
    member->BedIndex = berth->Index;
    berth->IsOccupied = true;
    agent->SetSleepPhaseLocation(berth->Location->InteractionLocation());

    member->SetState(CrewMemberState::Dismissed);
    _cycle->AddCrewMember(member, agent);
    // One who arrives while the crew sleeps joins that phase at once.
    if (_cycle->CurrentPhase() == ECrewMemberCyclePhase::Sleep) member->SetPhase(ECrewMemberCyclePhase::Sleep);
    return true;
}

// The member keeps its bed numbers afterwards, so call this only while it still holds the bed;
// later it would free somebody else's.
void CrewService::ReleaseBedAndDay(const CrewMemberPtr& member) {
    if (const auto berth = _beds->GetSleepLocation(member->DormIndex, member->BedIndex)) berth->IsOccupied = false;
    _cycle->Unregister(member);
}

void CrewService::SendOffFloor(const CrewMemberPtr& member) {
    // The living too: this is how the station's consumers learn to stop counting a member.
    _deathSignal->Dispatch({member});
    member->Discard();
    OnCrewStatusChanged.Invoke(member);
    _anxiety->RecalculateParameters();
    _saves->SaveAtEndOfFrame();
}

// The first half of a move, after which the member still has its agent, its bed and its place in the day.
void CrewService::TakeOutOfModule(const CrewModulePtr& module, const CrewMemberPtr& member) {
    // Read before the removal, after which the module no longer knows the member.
    const bool wasSpecial = module->IsSpecial(member);
    module->RemoveCrew(member);
    MoveToUnassigned(member);
    _dismissedSignal->Dispatch(CrewSignalArgs::Of(module, member, wasSpecial));
    if (!module->HasAliveAssignedCrew()) _noCrewSignal->Dispatch(CrewSignalArgs::Naming(*module));
}

// The place was taken meanwhile, so the move ends as a dismissal.
void CrewService::AbandonMove(const CrewMemberPtr& member) {
    _assignments->DismissCrew(member);
    ReleaseBedAndDay(member);
    SendOffFloor(member);
}

void CrewService::MoveToUnassigned(const CrewMemberPtr& member) {
    // Removing first keeps a member who is already listed from appearing twice.
    _station->RemoveUnassignedCrew(member);
    _station->UnassignedCrew.push_back(member);
    member->SetState(CrewMemberState::Dismissed);
    OnCrewChangedEventHandler.Invoke({false, member});
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
Routine CrewService::AssignSoon(CrewMemberPtr member, CrewModulePtr module, bool specialist, bool wasAssigned) {
    co_await WaitSeconds(kAssignmentDelay);
    // After a double tap, the first of the two moves has already found the member a place.
    if (member->CurrentState != CrewMemberState::Assigned) Assign(member, module, specialist, wasAssigned);
}

void CrewService::AnnounceCrewSize(const CrewSignalArgs& args) {
    if (args.CrewModule) {
        _crewSizeChangedSignal->Dispatch(CrewModuleCrewSizeChangedArgs::Of(*args.CrewModule));
    } else {
        // Without a module at hand, its type and index still name it, and the crew part goes out
        // empty.
        _crewSizeChangedSignal->Dispatch({{args.ModuleType, args.ModuleIndex}, {}});
    }
}

void CrewService::WakeSleeperIn(const SleepLocationData& berth) {
    for (const CrewMemberPtr& member : Living(_station->GetAllAssignedCrew())) {
        // A member who is up keeps its bed numbers, so they alone do not show that it is lying
        // there.
        if (member->InBed && member->DormIndex == berth.DormIndex && member->BedIndex == berth.Index)
            member->ForceWakeUp();
    }
}

}  // namespace orbika::crew
