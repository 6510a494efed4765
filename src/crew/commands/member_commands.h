#pragma once

#include "crew/api/crew_assignment_manager.h"
#include "engine/injection/command.h"

namespace orbika::sdk {
class ICrewAnalyticsServiceProvider;
}

// What follows a member through its life on the station. Those that run for a new agent stay subscribed to the member,
// so one who is placed twice is checked twice; every check can bear that.
namespace orbika::crew {

class CrewSaveService;
class CrewService;
class DayPlanner;
class IAnxietyManager;
class ICrewCycleManager;
class ICrewProgressionManager;
class ITombstoneManager;
struct CrewSystemInitialConfig;

// Puts a tombstone where the agent falls.
class TombstoneInitializationCommand : public Command {
    void Execute() override;

    Payload<CrewMemberAddedArgs> _args{this};
    InjectOptional<ITombstoneManager> _tombstones{this};
};

// Keeps the needs' maximum in step with the level, and sends a member who was woken back to bed.
class OnCrewAddedCmd : public Command {
    void Execute() override;
    void UpdateNeeds();
    Routine GoBackToSleep();

    Payload<CrewMemberAddedArgs> _args{this};
    Inject<CrewSystemInitialConfig> _config{this};
    Inject<ICrewProgressionManager> _progression{this};
    Inject<ICrewCycleManager> _cycle{this};
};

// Has the station's anxiety recalculated at every change of the member's needs.
class AnxietyHandlingCmd : public Command {
    void Execute() override;

    Payload<CrewMemberAddedArgs> _args{this};
    Inject<IAnxietyManager> _anxiety{this};
};

// The base of the commands that report a member's state to analytics.
class CrewStateCommand : public Command {
protected:
    void ReportState(const std::string& state) const;

    Payload<CrewMemberAddedArgs> _args{this};
    Inject<CrewAssignmentManager> _assignments{this};

private:
    Inject<sdk::ICrewAnalyticsServiceProvider> _analytics{this};
};

// Turns a health of zero into death.
class CrewDeathListenerInitializer : public CrewStateCommand {
    void Execute() override;
    void CheckDeath(bool isFirstCheck);

    Inject<CrewDeathSignal> _deathSignal{this};
    Inject<NoCrewSignal> _noCrewSignal{this};
};

class OnCrewLowMoraleCommand : public CrewStateCommand {
    void Execute() override;
    void CheckMorale();
};

// Brings a dead member back into the day and into its module.
class OnCrewReviveCommand : public Command {
    void Execute() override;
    void ReportRevival(const CrewModulePtr& module);

    Payload<CrewRevivedSignalArgs> _args{this};
    InjectOptional<ITombstoneManager> _tombstones{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<ICrewCycleManager> _cycle{this};
    Inject<DayPlanner> _planner{this};
    Inject<CrewAssignedSignal> _assignedSignal{this};
    Inject<CrewModuleCrewSizeChangedSignal> _crewSizeChangedSignal{this};
    Inject<sdk::ICrewAnalyticsServiceProvider> _analytics{this};
    Inject<CrewSaveService> _saves{this};
};

class OnCrewDiscardCommand : public Command {
    void Execute() override;

    Payload<CrewDiscardedSignalArgs> _args{this};
    InjectOptional<ITombstoneManager> _tombstones{this};
    Inject<CrewService> _crewService{this};
};

}  // namespace orbika::crew
