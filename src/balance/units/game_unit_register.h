#pragma once

#include "balance/api/unit_model.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
}  // namespace orbika::framework

namespace orbika::balance {

// Holds and saves the game's units, and runs the one timer behind all their unlocks.
class GameUnitRegister : public Object, public IGameUnitRegister {
public:
    void RegisterUnit(std::shared_ptr<UnitModel> unit) override;
    std::shared_ptr<UnitModel> GetUnitById(const std::string& id) const override;

private:
    void OnInjected() override;
    void Drop(UnitModel& unit);
    void ReportError(std::string_view message) const;

    // The timer
    void Resume(UnitModel& unit);
    void OnUnlockStarted(UnitModel& unit);
    void OnUnlockFinished(UnitModel& unit);
    void RestartTimer(bool stepAtOnce);
    Routine RunTimer(int run, bool stepAtOnce);
    void Step();
    bool IsInTimer(const UnitModel& unit) const;

    // Saving
    void Save(const UnitModel& unit);
    void SaveRunningUnlocks();
    void SaveEveryUnit();

    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::ICoroutineProvider> _coroutines{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::ILoggerService> _logger{this};

    std::vector<std::shared_ptr<UnitModel>> _register;
    std::map<std::string, std::shared_ptr<UnitModel>> _unitById;
    std::vector<UnitModel*> _unlockables;
    // Counts the timer's starts. A routine that is no longer the latest ends when it next wakes.
    int _timerRun = 0;
};

}  // namespace orbika::balance
