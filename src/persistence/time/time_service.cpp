/*
 * Runs the game's clock through one of two strategies, the server's or the device's, and passes on
 * their change of day. Both are built once the injections are there, but only the current one is
 * initialized, and so only its routine runs. At boot a command waits for the connection check
 * before it starts the clock; the console's page can later swap the strategy or shift the stamp.
 */
#include "persistence/time/time_service.h"

#include "cheats/api/cheat_set.h"
#include "persistence/api/day_ledger.h"

namespace orbika::persistence {

void TimeProvider::OnInjected() {
    // Without a save service nothing holds saves back.
    const auto savesLand = [this] { return !_saves || _saves->IsSaveAllowed(); };
    // The check is handed over as a function, so a strategy asks anew each time a day is about to
    // begin.
    _deviceStrategy.emplace(*_offlineTime, *_routines, &*_ledger, savesLand);
    _serverStrategy.emplace(*_offlineTime, *_routines, &*_ledger, savesLand, *_networkService, *_appEvents);
    // Guarded, as a listener's failure would otherwise end the routine that moves the clock.
    const auto relay = [this] { OnDayChange.InvokeGuarded(); };
    _deviceStrategy->OnDayChange.Add(this, relay);
    _serverStrategy->OnDayChange.Add(this, relay);
    _currentStrategy = *_serverStrategy;
}

void TimeProvider::ChangeStrategy() {
    // Released first, so that two routines never turn the day at once. `Initialize` then reads the
    // days begun from the preferences, so a day begun under the old strategy is known to the new
    // one.
    _currentStrategy->Release();
    if (_currentStrategy.Get() == &*_serverStrategy) {
        _currentStrategy = *_deviceStrategy;
    } else {
        _currentStrategy = *_serverStrategy;
    }
    _currentStrategy->Initialize();
}

void TimeProvider::SetHoursOffset(int hours) {
    constexpr int64_t kSecondsPerHour = 3600;
    // Replaces the earlier offset and does not add to it: 2 gives 7200 seconds, a later -1 gives
    // -3600, and 0 ends the shift.
    _offsetSeconds = hours * kSecondsPerHour;
}

class TimeServiceInitializationCommand : public Command {
    void Execute() override {
        // Held before the check is asked for, so that `Release` in `StartClock` always has a hold
        // to end.
        Retain();
        _networkService->CheckInternetConnection({this, &TimeServiceInitializationCommand::StartClock}, true);
    }

    void StartClock() {
        _timeProvider->Initialize();
        Release();
    }

    Inject<ITimeProvider> _timeProvider{this};
    Inject<INetworkService> _networkService{this};
};

std::vector<CommandType> TimeServiceInstaller::BootSequenceCommands() const {
    return CommandTypes<TimeServiceInitializationCommand>();
}

void TimeServiceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<TimeProvider, TimeProvider, ITimeProvider>(Scope::Shared);
    injector.BindSingleton<DayLedger>(Scope::Shared);
}

// The console's page for the clock.
class TimeCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Time", .Context = cheats::kGameContext}; }

private:
    void Declare() override {
        auto general = Group("general", "General");
        general.Toggle("SetSoft", "Server time strategy:", &TimeCheats::SetSoft)
            .DependsOn("GetTimeStrategyState", "TimeStrategyListener");
        general.DataGetter("GetTimeStrategyState", "", [this] { return _isServerStrategy; }).Hidden();
        general.Listener("TimeStrategyListener", OnTimeStrategyStateChange).Hidden();
        general.Operation("SetAdditionHours", "Set offset", [this](int hours) { _timeProvider->SetHoursOffset(hours); })
            .Takes({{"hours"}});
    }

    void SetSoft() {
        _isServerStrategy = !_isServerStrategy;
        // The flag is flipped before the event, so a listener that reads the getter sees the new
        // state.
        _timeProvider->ChangeStrategy();
        OnTimeStrategyStateChange.Invoke();
    }

    Inject<TimeProvider> _timeProvider{this};
    // The page's own copy of the choice, which starts as `OnInjected` sets it. It stays true only
    // while strategies are swapped through this page.
    bool _isServerStrategy = true;
    Event<> OnTimeStrategyStateChange;
};

void RegisterTimeCheats() { cheats::RegisterCheatClass<TimeCheats>(); }

}  // namespace orbika::persistence
