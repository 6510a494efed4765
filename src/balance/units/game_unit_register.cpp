#include "balance/units/game_unit_register.h"

#include "balance/api/save_names.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"

namespace orbika::balance {
namespace {

// A float on purpose: it is a shade over a tenth, so that ten steps do use up a second.
constexpr float kUnlockTimeStep = 0.1f;

}  // namespace

void GameUnitRegister::OnInjected() {
    _appEvents->OnApplicationQuitEvent.Add(this, &GameUnitRegister::SaveEveryUnit);
    _appEvents->OnApplicationFocusEvent.Add(this, [this](bool hasFocus) {
        if (!hasFocus) SaveEveryUnit();
    });
    // The running unlocks count down without the player, and are written at each save point.
    _saves->OnSaveAll.Add(this, &GameUnitRegister::SaveRunningUnlocks);
}

void GameUnitRegister::RegisterUnit(std::shared_ptr<UnitModel> unit) {
    const std::string& id = unit->Id();
    if (id.empty()) return ReportError("RegisterUnit: unit id cannot be empty!");
    if (!IsSafeSaveName(id)) return Log::Error("GameUnitRegister.RegisterUnit: unit id '{}' cannot name a save!", id);
    if (std::ranges::count(_register, unit) > 0) return ReportError("RegisterUnit: " + id + " is already registered!");
    if (const auto replaced = _unitById.find(id); replaced != _unitById.end()) Drop(*replaced->second);

    _register.push_back(unit);
    _unitById[id] = unit;

    UnitModel* model = unit.get();
    model->OnLevelChange.Add(this, [this, model] { Save(*model); });
    model->OnUnlockStarted.Add(this, [this, model] { OnUnlockStarted(*model); });
    model->OnUnlockFinished.Add(this, [this, model] { OnUnlockFinished(*model); });
    // What the player paid gems or watched a video for is written in that frame, not at the next tick.
    model->OnUnlockCut.Add(this, [this, model] { Save(*model); });
    Resume(*model);
    SaveRunningUnlocks();
}

// A unit made again under its id, as each look at the catalogue does, takes the place of the one before.
void GameUnitRegister::Drop(UnitModel& unit) {
    unit.OnLevelChange.RemoveAll(this);
    unit.OnUnlockStarted.RemoveAll(this);
    unit.OnUnlockFinished.RemoveAll(this);
    unit.OnUnlockCut.RemoveAll(this);
    std::erase(_unlockables, &unit);
    std::erase_if(_register, [&unit](const std::shared_ptr<UnitModel>& kept) { return kept.get() == &unit; });
}

std::shared_ptr<UnitModel> GameUnitRegister::GetUnitById(const std::string& id) const {
    if (const auto found = _unitById.find(id); found != _unitById.end()) return found->second;
    ReportError(id.empty() ? "GetUnitById: requested id cannot be empty!" : "GetUnitById: no unit has the id " + id);
    return nullptr;
}

void GameUnitRegister::ReportError(std::string_view message) const {
    _logger->PrintLog(fmt::format("GameUnitRegister.{}", message), LogType::Error);
}

// The timer

void GameUnitRegister::Resume(UnitModel& unit) {
    const bool running = unit.LockStatus() == LockStatuses::InProgress;
    if (running && unit.TimeToUnlock() > kUnlockTimeStep) return OnUnlockStarted(unit);
    if (!running && !unit.IsLevelStepPending()) return;

    // The game was closed between a skip and its tick, or with no more of the wait left than a step, as a save point
    // just before its end writes it. The step waits, so that the unit's owner, which listens once the unit is
    // registered, hears of it: the end of a construction or an upgrade that the start finds over is told at that start.
    _unlockables.push_back(&unit);
    if (_unlockables.size() == 1) RestartTimer(false);
}

void GameUnitRegister::OnUnlockStarted(UnitModel& unit) {
    if (!IsInTimer(unit)) _unlockables.push_back(&unit);
    RestartTimer(true);
    SaveRunningUnlocks();
}

void GameUnitRegister::OnUnlockFinished(UnitModel& unit) {
    // An earlier listener may have started the next unlock already.
    if (unit.LockStatus() != LockStatuses::InProgress) std::erase(_unlockables, &unit);
}

void GameUnitRegister::RestartTimer(bool stepAtOnce) { _coroutines->StartCoroutine(RunTimer(++_timerRun, stepAtOnce)); }

Routine GameUnitRegister::RunTimer(int run, bool stepAtOnce) {
    if (!stepAtOnce) co_await WaitSeconds(kUnlockTimeStep);
    while (run == _timerRun && !_unlockables.empty()) {
        Step();
        co_await WaitSeconds(kUnlockTimeStep);
    }
}

void GameUnitRegister::Step() {
    for (UnitModel* unit : std::vector(_unlockables)) {
        if (!IsInTimer(*unit)) continue;
        // A skipped level can be bought past before its tick, which leaves the unit on a lock that has not started.
        if (unit->LockStatus() == LockStatuses::Locked) {
            std::erase(_unlockables, unit);
            continue;
        }
        if (unit->TimeToUnlock() <= kUnlockTimeStep) std::erase(_unlockables, unit);
        try {
            unit->EvaluateUnlockTime(kUnlockTimeStep);
        } catch (...) {
            // One unit's listener must not stop every other unit's timer.
            Log::CurrentException("the unlock of " + unit->Id());
        }
    }
}

bool GameUnitRegister::IsInTimer(const UnitModel& unit) const {
    return std::ranges::find(_unlockables, &unit) != _unlockables.end();
}

// Saving

void GameUnitRegister::Save(const UnitModel& unit) { _saves->Save(unit.ToRecord(), unit.Id()); }

void GameUnitRegister::SaveRunningUnlocks() {
    for (const UnitModel* unit : _unlockables) Save(*unit);
}

// Not only the running ones: a level gained while saving was off, as in a tutorial, has never been written.
void GameUnitRegister::SaveEveryUnit() {
    for (const auto& [id, unit] : _unitById) Save(*unit);
}

}  // namespace orbika::balance
