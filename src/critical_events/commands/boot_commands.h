#pragma once

#include <optional>

#include "critical_events/api/critical_event_helper.h"
#include "critical_events/api/fire_signals.h"
#include "engine/data/date_time.h"
#include "engine/injection/command.h"
#include "station/api/module_type.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::persistence {
class IRemoteConfigService;
class ISaveService;
}  // namespace orbika::persistence
namespace orbika::resources {
class ModuleDeactivationManager;
}
namespace orbika::station {
class IStationConfigProvider;
struct StationModuleAddedSignalArgs;
}  // namespace orbika::station
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::critical_events {

class ACritEventService;
class CritEventSaveService;
class CritEventStation;
class ITimer;
struct CritEventBonusData;
struct CritEventSaveData;

// Gives the service its tuning: the downloaded value, else the built-in one.
class LoadCriticalEventsConfigCmd : public Command {
public:
    static constexpr const char* kConfigKey = "CritEventConfiguration";
    static constexpr const char* kConfigPath = "Configs/CritEventConfiguration";

private:
    void Execute() override;

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<ACritEventService> _service{this};
};

// Counts the fires ever started, kept in the preferences when the game quits.
class ActivationCountCmd : public Command {
public:
    static constexpr const char* kPreferenceKey = "Activation Count";

private:
    void Execute() override;
    void OnFireStart(const CritEventFireStartArgs& args);
    void Store();

    Inject<framework::IAppEventsProvider> _events{this};
    Inject<CritEventFireStartSignal> _fireStartSignal{this};
    Inject<ACritEventService> _service{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
};

// Starts the service, saves it when the game leaves, and takes up the fire or the boost that was under way.
class InitCriticalEventsCmd : public Command {
private:
    void Execute() override;
    void Pause();
    void OnFocus(bool hasFocus);
    void OnSoftStart(TimeSpan offline);
    void CheckOfflineTime(TimeSpan offline);
    void HoldToItsLength(CritEventSaveData& fire) const;
    bool HoldToItsLength(CritEventBonusData& bonus) const;
    bool LoadBonus(const CritEventBonusData& bonus, double offlineSeconds, bool changed);
    // Whether no module stands at that place while the saves hold one that was built there, or may, as they do for a
    // module that the start leaves out.
    bool IsLeftOutWithItsSaves(station::EModuleType type, int index) const;
    // Sets aside the fire and the boost of a module that the start leaves out, and takes up what waits for a module
    // that stands again.
    void SetAsideAndTakeUp(std::optional<CritEventSaveData>& record, std::optional<CritEventBonusData>& bonus,
                           double offline);
    Routine DispatchLater(CritEventFireEndSignalArgs args);
    Routine TakeUpLater(CritEventModulePtr module, float length);

    Inject<ACritEventService> _service{this};
    Inject<framework::IAppEventsProvider> _events{this};
    Inject<CritEventSaveService> _saves{this};
    Inject<persistence::ISaveService> _saveService{this};
    Inject<CritEventStation> _station{this};
    Inject<CritEventFireEndSignal> _eventEndSignal{this};
    Inject<OfflineEndSignal> _offlineEndSignal{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    InjectOptional<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<CriticalEventHelper> _helper{this};
    Inject<ITimer> _timer{this};
    InjectOptional<station::IStationConfigProvider> _stationConfig{this};
};

// Registers the fire view of each module that is announced.
class OnModuleAddedCmd : public Command {
    void Execute() override;

    Payload<station::StationModuleAddedSignalArgs> _args{this};
    Inject<ACritEventService> _service{this};
    Inject<CritEventStation> _station{this};
    Inject<framework::ILoggerService> _logger{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    InjectOptional<resources::ModuleDeactivationManager> _deactivator{this};
};

}  // namespace orbika::critical_events
