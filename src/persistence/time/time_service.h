#pragma once

#include <optional>

#include "framework/boot/installer.h"
#include "persistence/api/day_ledger.h"
#include "persistence/api/save_service.h"
#include "persistence/time/time_strategies.h"

namespace orbika::persistence {

// The game's clock. It goes by the server, unless a tester switches it to the device.
class TimeProvider : public Object, public ITimeProvider {
public:
    void Initialize() override { _currentStrategy->Initialize(); }

    int64_t NextDayStartStamp() const override { return _currentStrategy->NextDayStartStamp(); }
    int64_t CurrentTimeStamp() const override { return _currentStrategy->CurrentTimeStamp() + _offsetSeconds; }
    DateTime CurrentDateTime() const override { return _currentStrategy->CurrentDateTime(); }
    // The console's offset moves the wait's reading with the stamp.
    int64_t WaitStamp() const override { return _currentStrategy->WaitStamp() + _offsetSeconds; }

    // For the console. The offset moves the stamp alone: neither the date nor the daily reset.
    void ChangeStrategy();
    void SetHoursOffset(int hours);

private:
    void OnInjected() override;

    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<INetworkService> _networkService{this};
    // The running day, which the days' turn follows.
    Inject<DayLedger> _ledger{this};
    InjectOptional<ISaveService> _saves{this};
    std::optional<TimeFromDeviceStrategy> _deviceStrategy;
    std::optional<TimeFromServerStrategy> _serverStrategy;
    Ref<ATimeStrategy> _currentStrategy;
    int64_t _offsetSeconds = 0;
};

// Binds the clock, and holds the boot until the first answer of the server has started it.
class TimeServiceInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

void RegisterTimeCheats();

}  // namespace orbika::persistence
