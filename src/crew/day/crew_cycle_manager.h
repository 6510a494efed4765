#pragma once

#include "crew/api/crew_configs.h"
#include "crew/api/crew_cycle.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"

namespace orbika::critical_events {
class ICritEventServiceProvider;
}
namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
class ILoggerService;
struct PostInstallersSignal;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::station {
class IStationConfigProvider;
struct CreateStationModuleSignal;
}  // namespace orbika::station
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct NeedsStartTutorialSignal;
}  // namespace orbika::tutorial

namespace orbika::crew {

class BedsAssignmentManager;
class CrewAgent;
class DayPlanner;

// Runs the crew's clock, changes the phase as the clock enters it, and carries the time of day from run to run.
class CrewCycleManager : public Object, public ICrewCycleManager {
public:
    static constexpr const char* kSaveKey = kCrewTimeSaveKey;

    // The full config is for a station with a hygiene module. The day starts once the game has booted.
    void Initialize(const CrewCycleConfig& plainConfig, const CrewCycleConfig& fullConfig);

    void AddCrewMember(const CrewMemberPtr& model, Ref<CrewAgent> view);
    void Unregister(const CrewMemberPtr& crewMember);

    std::vector<Phase> PhasesConfig() const override { return _phases; }
    ECrewMemberCyclePhase CurrentPhase() const override { return _currentPhase; }
    Phase GetCurrState() const override;
    void SetPhase(ECrewMemberCyclePhase phase) override;

    // The 24-hour clock runs `Multiplier` times as fast as the real one.
    TimeSpan CurrentInGameTime() const override { return _inGameTime; }
    float RealMinuteInGameDay() const;
    float Multiplier() const;
    float RealTimeToCrew(float realSeconds) const override { return realSeconds * Multiplier(); }
    double CrewTimeToReal(double crewSeconds) const { return crewSeconds / Multiplier(); }

private:
    // Setting up
    void StartDay(const CrewCycleConfig& plainConfig);
    void InitConfig(const CrewCycleConfig& config);

    // The clock
    void LoadCrewTime(TimeSpan offline);
    void SaveCrewTime();
    Routine StartAfterMainTutorial();
    void StartClock(double startTime);
    Routine ProcessCycle(double duration);
    void RaiseTicks(double duration);

    // Phases
    const Phase* FindPhase(ECrewMemberCyclePhase cycle) const;
    void HandlePhase();
    void StartPhase(ECrewMemberCyclePhase phase);
    void ChangePhase(ECrewMemberCyclePhase phase);
    void OfferNeedsTutorial();
    bool CanOfferNeedsTutorial() const;
    Routine OfferNeedsTutorialInItsTurn();

    Inject<DayPlanner> _planner{this};
    Inject<BedsAssignmentManager> _beds{this};
    Inject<station::IStationConfigProvider> _stationConfig{this};
    Inject<station::CreateStationModuleSignal> _createModuleSignal{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorials{this};
    InjectOptional<tutorial::NeedsStartTutorialSignal> _needsTutorialSignal{this};
    InjectOptional<critical_events::ICritEventServiceProvider> _critEvents{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::PostInstallersSignal> _bootedSignal{this};
    Inject<framework::ILoggerService> _logger{this};

    CrewCycleConfig _fullCycleConfig;
    bool _updateConfigOnNextDay = false;
    // Empty until the game has booted.
    std::vector<Phase> _phases;
    int _secondDayDuration = 0;

    ECrewMemberCyclePhase _currentPhase = ECrewMemberCyclePhase::None;
    // Real seconds into the day: a double, as a float stops taking a frame's time a few days into a long one.
    double _time = 0;
    TimeSpan _inGameTime;
    RoutineHandle _clock;
    RoutineHandle _tutorialWait;
    RoutineHandle _needsTutorialOffer;
};

}  // namespace orbika::crew
