#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "critical_events/api/crit_event_module.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "critical_events/api/critical_event_helper.h"
#include "critical_events/api/fire_popups.h"
#include "critical_events/api/fire_signals.h"
#include "critical_events/service/config.h"
#include "engine/routines/routine.h"
#include "ui/api/window_layers.h"
#include "ui/api/window_signals.h"

namespace orbika::camera {
struct FocusCameraSignal;
struct ZoomCameraSignal;
}  // namespace orbika::camera
namespace orbika::crew {
class IAnxietyManager;
class ICrewCycleManager;
}  // namespace orbika::crew
namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
class ITutorialService;
}  // namespace orbika::framework
namespace orbika::resources {
class ModuleDeactivationManager;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}
namespace orbika::ui {
class IWindowsHoldModel;
class IWindowsModel;
struct CloseWindowSignal;
struct OpenWindowSignal;
}  // namespace orbika::ui

namespace orbika::critical_events {

class ITimer;
struct CritEventSaveData;

// Whether a fire that starts now is held back: during the main tutorial, while the tutorial holds the camera.
bool IsFireStartHeld(const tutorial::ITutorialServiceProvider* tutorial);

// Decides when and where a fire breaks out, runs its countdown and its extinguishers, and shows its result.
class ACritEventService : public Object, public ICritEventServiceProvider {
public:
    static constexpr float kCameraTargetZoomAfterStartEvent = 15;
    static constexpr const char* kLogTag = "Critical event";
    static constexpr int kMinigameEndProgress = 3;
    // Seconds before a popup that was refused is asked for again.
    static constexpr float kAskAgainAfter = 5;

    // ICritEventServiceProvider
    bool InProgress() const override { return EventInProgress; }
    const station::IModule* FireModule() const override;

    // Once, from the boot.
    void RunService();
    void StartFireEvent(const CritEventFireStartArgs& args);
    void EndFireEvent(const CritEventFireEndSignalArgs& args);
    void AddMinigameProgress();
    // A fire that burnt out while the game was closed: it is over, but none other starts until its result is closed.
    void AwaitOfflineResult(const CritEventModulePtr& module);
    std::vector<CritEventModulePtr> GetNeighborsModules() const;
    void ResetCritEventProgress();
    void DisableService();
    // Null for no record.
    void SetLoadedData(const CritEventSaveData* record);
    // The modules that may burn now: working, with a fire view that allows it, and not being upgraded.
    std::vector<CritEventModulePtr> CandidateModules() const;
    // Sets a fire going there and announces it; false when it did not start. A start that the main tutorial holds
    // back is not raised at all, so that nothing that listens takes it for a fire.
    bool RaiseFireStart(const CritEventModulePtr& module, float brokeOutWith = 0);

    // The fires' tuning, set at the boot.
    CriticalEventConfig Config;
    float FailEventTime() const { return Config.TimeDuration; }
    // Fires started since the install.
    int ActivationCount = 0;

    bool IsActive = false;
    bool EventInProgress = false;
    bool EventEndInProgress = false;
    bool TimerPause = false;
    bool Success = false;
    float TimerTime = 0;
    // The length of the countdown of the fire under way, the config's as it broke out: a published length bounds the
    // fires to come, never one under way, which keeps it over a restart (`CritEventSaveData::TotalDuration`).
    float FireLength = 0;
    float LengthOf(const CritEventFireStartArgs& args) const {
        return args.BrokeOutWith > 0 ? args.BrokeOutWith : Config.TimeDuration;
    }
    float BonusTimeLeft = 0;
    // The length that the boost or penalty under way was earned at, the config's at the fire's end.
    float BonusLength = 0;
    int MinigameProgress() const { return _minigameProgress; }
    // The countdown of a fire runs, and is not held by its alert.
    bool IsCountingDown() const {
        return EventInProgress && !EventEndInProgress && !TimerPause && _eventTimer.IsRunning();
    }
    const CritEventModulePtr& Module() const { return _currentCritEventModule; }
    // The module whose boost or penalty runs: that of the last fire to end, even while another burns.
    const CritEventModulePtr& BonusModule() const { return _bonusModule; }
    // Each second of the countdown, with the seconds left.
    Event<float> OnTimerTick;

protected:
    virtual void ActivateEvent() = 0;
    virtual void Reset() = 0;
    virtual void Disable() = 0;

    // Picks one of them; false when there are none.
    bool ChooseModule();

    Inject<framework::ICoroutineProvider> _routines{this};
    InjectOptional<crew::IAnxietyManager> _anxiety{this};
    InjectOptional<crew::ICrewCycleManager> _cycle{this};
    InjectOptional<resources::ModuleDeactivationManager> _deactivation{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<CritEventStation> _station{this};
    InjectOptional<CritEventFireStartSignal> _fireStartSignal{this};
    InjectOptional<CriticalEventStartSignal> _criticalStartSignal{this};
    InjectOptional<CriticalEventEndSignal> _criticalEndSignal{this};
    InjectOptional<CritEventFireEndSignal> _fireEndSignal{this};

    // Where the earlier, stand-alone form of the service differed.
    struct Variant {
        ui::WindowLayers StartCloses = ui::WindowLayers::All;
        bool ZoomsAtStart = true;
        // Extinguishers anywhere on the station, rather than near the fire.
        bool PlacesAnywhere = false;
        // The end pauses the start rule and keeps the result.
        bool EndDisarms = true;
        bool FollowsBonus = true;
    };
    Variant _variant;

    CritEventModulePtr _currentCritEventModule;
    CritEventModulePtr _bonusModule;
    int _minigameProgress = 0;
    RoutineHandle _eventTimer;

private:
    Routine CountDown();
    Routine OpenAlert();
    Routine RunSuccessResult();
    Routine RunFailResult(std::vector<CritEventModulePtr> neighbors);
    void UnpauseTimer();
    void EnableRandomExtinguishers();
    void CheckFailTimer(float time);
    void RunEffect(bool success);
    void TickBonusTimer(float seconds) { BonusTimeLeft = seconds; }
    void OfflineEndHandle(const CritEventFireEndSignalArgs& args);
    void RaiseEnd(bool success);
    void FocusOnModule() const;
    // Asks for the window again while it is wanted and not on screen, so that a refused request cannot hold the fire.
    Routine KeepAsking(TypeId window, std::function<ui::WindowRequestPtr()> request,
                       bool (ACritEventService::*isWanted)() const);
    Routine AskForOfflineResult(CritEventModulePtr module);
    // A fire is fought from its start until its result popup is closed: meanwhile the windows that open unasked wait.
    void HoldUnaskedWindows(bool isHeld);
    bool IsAlertWanted() const { return EventInProgress && !EventEndInProgress && TimerPause; }
    bool IsResultWanted() const { return EventInProgress && EventEndInProgress; }

    InjectOptional<ui::OpenWindowSignal> _openWindow{this};
    InjectOptional<ui::IWindowsModel> _windowsModel{this};
    InjectOptional<ui::IWindowsHoldModel> _windowsHold{this};
    InjectOptional<ui::CloseWindowSignal> _closeWindow{this};
    InjectOptional<camera::FocusCameraSignal> _focusCamera{this};
    InjectOptional<camera::ZoomCameraSignal> _zoomCamera{this};
    InjectOptional<CritEventCloseResultSignal> _closeResultSignal{this};
    InjectOptional<CritEventStartTimerSignal> _startTimerSignal{this};
    InjectOptional<CritEventTickBonusTimerSignal> _tickBonusSignal{this};
    InjectOptional<OfflineEndSignal> _offlineEndSignal{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorialProvider{this};

    std::shared_ptr<FireStationPopupOptions> _windowFireOptions = std::make_shared<FireStationPopupOptions>();
    std::shared_ptr<CritEventSuccessPopupOptions> _windowSuccessOptions =
        std::make_shared<CritEventSuccessPopupOptions>();
    std::shared_ptr<CritEventFailPopupOptions> _windowFailOptions = std::make_shared<CritEventFailPopupOptions>();
    RoutineHandle _alert;
    RoutineHandle _result;
};

// Starts a fire after 45 to 60 minutes of play, in the Work phase, while no tutorial runs and nothing objects.
class TimerCritEventService : public ACritEventService {
public:
    static constexpr float kMinRestartTime = 2700;
    static constexpr float kMaxRestartTime = 3600;
    static constexpr float kTimeAfterTutorial = 1800;

    bool IsAdditionalConditionsPassed() const override;
    void AddCriticalEventStartCondition(Ref<ICriticalEventStartCondition> condition) override;
    void RemoveCriticalEventStartCondition(Ref<ICriticalEventStartCondition> condition) override;

    // Whether a fire may break out now.
    bool Condition() const;

protected:
    void ActivateEvent() override;
    void Reset() override;
    void Disable() override;

private:
    Routine Process();

    InjectOptional<ITimer> _timer{this};
    InjectOptional<framework::ITutorialService> _tutorial{this};
    std::vector<Ref<ICriticalEventStartCondition>> _additionalConditions;
    RoutineHandle _watcher;
};

}  // namespace orbika::critical_events
