#pragma once

#include "crew/api/crew_signals.h"
#include "engine/core/math.h"
#include "engine/injection/inject.h"

namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework

namespace orbika::crew {

class BedsAssignmentManager;
class CrewAssignmentManager;
class CrewCycleManager;
class CrewSaveService;
class CrewStation;
class IAnxietyManager;
class ICrewFactory;
struct CrewSystemInitialConfig;
struct SleepLocationData;

struct CrewChangedEventArgs {
    // True for an assignment; false for a hire, or for leaving a module.
    bool WasAssigned = false;
    CrewMemberPtr Member;
};

// How rewards reach the crew.
class ICrewServiceCardsProvider {
public:
    virtual ~ICrewServiceCardsProvider() = default;

    // A member whom the station does not have is hired first.
    virtual void AddCards(const std::string& id, int cardAmount) = 0;
};

// The one way to change the roster. It keeps the lists, beds, agents, day cycle, anxiety and signals in step, and takes
// no currency. Members are passed by value, since a change may take them out of the list that the caller read them
// from.
class CrewService : public Object, public ICrewServiceCardsProvider {
public:
    void Initialize();

    // Joining and leaving the station. A hire fails when the station has that id already.
    bool TryHire(CrewMemberPtr crewMember);
    void AddCards(const std::string& id, int cardAmount) override;
    // For good; meant for the dead.
    void Discard(CrewMemberPtr crewMember);
    double GetRevivalPrice(const CrewMemberPtr& crewMember) const;

    // Postings. A specialist is a pilot. One who `crewMemberWasAssigned` brings its agent and bed along; any other
    // sleeps in `bed` where that is given and free, else in the first free bed, or the one that `BedsForReturning`
    // gives it where it waits to go back to its post.
    bool CanAssign() const;
    void Assign(CrewMemberPtr crewMember, CrewModulePtr module, bool specialist = false,
                bool crewMemberWasAssigned = false, std::shared_ptr<SleepLocationData> bed = nullptr);
    // Beds for members who go back to the posts that they wait for, one for each in their order, or null where none is
    // left: its own to each where that is free, then to the others free beds that no waiting member left, then any.
    std::vector<std::shared_ptr<SleepLocationData>> BedsForReturning(const CrewList& members) const;
    // Whether a member who waits to go back to its post left this bed.
    bool IsAWaitingBed(const SleepLocationData& berth) const;
    // From the end of the boot on, a member who waits to go back to a post that stands goes back to it as soon as its
    // own bed is open and free: as the bunk is bought, the dormitory's construction ends, or it is back from an
    // expedition.
    void ReturnToBedsAsTheyOpen();
    void Dismiss(CrewModulePtr fromModule, CrewMemberPtr crewMember);
    // In these two the assignment follows a moment later.
    void Replace(CrewMemberPtr oldCrew, CrewMemberPtr newCrew, bool specialist);
    void Reassign(CrewMemberPtr member, CrewModulePtr toModule, bool specialist);

    // Expeditions
    void SendCrewToExpedition(const std::string& id);
    void ReturnCrewFromExpedition(const std::string& id);
    // The members that the crew's save keeps away for want of a template, where the runs under way name them by these
    // ids of none, and those that they name whose records are lost.
    void TakeBackAwayAs(const std::vector<std::string>& ids);

    // Saves the crew whenever the member's cards, level, rank or discovery change.
    void SaveCrewSubscribe(const CrewMemberPtr& crewMember);

    // Where newcomers appear.
    Vec3 SpawnPosition{0};

    Event<const CrewChangedEventArgs&> OnCrewChangedEventHandler;
    Event<CrewMemberPtr> OnCrewHired;
    // Assigned or dismissed.
    Event<CrewMemberPtr> OnCrewStatusChanged;
    Event<CrewMemberPtr> OnDiscarded;

private:
    bool CheckRegistered(const CrewModulePtr& module) const;
    bool TryPlaceOnStation(const CrewMemberPtr& member, std::shared_ptr<SleepLocationData> berth);
    void ReleaseBedAndDay(const CrewMemberPtr& member);
    void SendOffFloor(const CrewMemberPtr& member);
    void TakeOutOfModule(const CrewModulePtr& module, const CrewMemberPtr& member);
    void AbandonMove(const CrewMemberPtr& member);
    void MoveToUnassigned(const CrewMemberPtr& member);
    Routine AssignSoon(CrewMemberPtr member, CrewModulePtr module, bool specialist, bool wasAssigned);
    void AnnounceCrewSize(const CrewSignalArgs& args);
    void WakeSleeperIn(const SleepLocationData& berth);
    void ReturnToOpenedBeds();

    bool _returnsToBeds = false;

    Inject<CrewStation> _station{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<CrewCycleManager> _cycle{this};
    Inject<CrewSaveService> _saves{this};
    Inject<BedsAssignmentManager> _beds{this};
    Inject<ICrewFactory> _factory{this};
    Inject<IAnxietyManager> _anxiety{this};
    Inject<CrewSystemInitialConfig> _config{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<framework::ILoggerService> _logger{this};

    Inject<NoCrewSignal> _noCrewSignal{this};
    Inject<CrewAssignedSignal> _assignedSignal{this};
    Inject<CrewDismissedSignal> _dismissedSignal{this};
    Inject<CrewDeathSignal> _deathSignal{this};
    Inject<CrewModuleCrewSizeChangedSignal> _crewSizeChangedSignal{this};
};

}  // namespace orbika::crew
