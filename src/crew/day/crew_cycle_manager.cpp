#include "crew/day/crew_cycle_manager.h"

#include <cmath>
#include <limits>

#include "crew/api/beds_assignment_manager.h"
#include "crew/day/day_planner.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "framework/boot/boot_signals.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/save_service.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_signals.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::crew {
namespace {

constexpr float kSecondsInMinute = 60;
constexpr float kMinutesInDay = 1440;
constexpr float kDayLengthTolerance = 0.01f;

}  // namespace

// Setting up

void CrewCycleManager::Initialize(const CrewCycleConfig& plainConfig, const CrewCycleConfig& fullConfig) {
    _fullCycleConfig = fullConfig;

    _beds->OnBedAdded.Add(
        this, [this](Ref<ISleepPhaseLocation> berth) { berth->Enable(_currentPhase == ECrewMemberCyclePhase::Sleep); });
    _beds->EnableAllSleepLocations(false);
    _createModuleSignal->AddListener(this, [this](const station::ModulePtr& module) {
        if (module->ModuleType() == station::EModuleType::HygieneModule) _updateConfigOnNextDay = true;
    });
    // Until the boot is over the station may be empty, and the main tutorial counts as unfinished.
    _bootedSignal->AddOnce(this, [this, plainConfig] { StartDay(plainConfig); });
}

void CrewCycleManager::StartDay(const CrewCycleConfig& plainConfig) {
    if (std::abs(plainConfig.DayDuration() - _fullCycleConfig.DayDuration()) > kDayLengthTolerance) {
        _logger->PrintLog("Day duration in configs does not match", LogType::Error);
    }
    const bool hasHygiene = _stationConfig->ModuleRegister().NumberOfModules(station::EModuleType::HygieneModule) > 0;
    InitConfig(hasHygiene ? _fullCycleConfig : plainConfig);

    _appEvents->OnApplicationFocusEvent.Add(this, [this](bool hasFocus) {
        if (!hasFocus) SaveCrewTime();
    });
    _appEvents->OnApplicationQuitEvent.Add(this, &CrewCycleManager::SaveCrewTime);
    _saves->OnSaveAll.Add(this, &CrewCycleManager::SaveCrewTime);
    _offlineTime->OnSoftStart.Add(this, &CrewCycleManager::LoadCrewTime);
    LoadCrewTime(_offlineTime->GetOfflineTimeSpan());
}

void CrewCycleManager::InitConfig(const CrewCycleConfig& config) {
    _secondDayDuration = ToInt(config.DayDuration());
    _phases.clear();
    float start = config.StartSleepPhase;
    for (const CrewCycleConfig::PhaseLength& phase : config.InTheirOrder()) {
        _phases.push_back({phase.Cycle, start, phase.Duration});
        start += phase.Duration;
    }
    OnUpdateCrewCycle.Invoke(_phases);
}

void CrewCycleManager::AddCrewMember(const CrewMemberPtr& model, Ref<CrewAgent> view) { _planner->Add(model, view); }

void CrewCycleManager::Unregister(const CrewMemberPtr& crewMember) { _planner->Remove(crewMember); }

// The clock

float CrewCycleManager::RealMinuteInGameDay() const {
    return static_cast<float>(_secondDayDuration) / kSecondsInMinute;
}

float CrewCycleManager::Multiplier() const {
    return _secondDayDuration > 0 ? kMinutesInDay / RealMinuteInGameDay() : 1;
}

void CrewCycleManager::LoadCrewTime(TimeSpan offline) {
    if (!_tutorials->IsMainTutorialsCompleted()) {
        if (!_tutorialWait.IsRunning()) _tutorialWait = _routines->StartCoroutine(StartAfterMainTutorial());
        return;
    }

    // A running clock knows better than the save, which is not written while a tutorial runs.
    const bool running = _clock.IsRunning();
    std::optional<double> leftAt = running ? _time : _saves->Load<double>(kSaveKey);
    if (!leftAt) return StartClock(std::trunc(FindPhase(ECrewMemberCyclePhase::Work)->StartTime));

    // The clock writes a second of the day, and no day is longer than an int of seconds: a day's length published
    // since is told by the day's turn below, but a second outside every day (-5, 1e308) is spoilt, and is held with a
    // warning and written back sound.
    const bool held = !running && HoldToRange(*leftAt, Range{0.0, double{std::numeric_limits<int>::max()}},
                                              _saves->FileName(kSaveKey, {}));
    const int64_t seconds = ToInt64(RoundHalfEven(*leftAt) + std::max(offline.TotalSeconds(), 0.0));
    StartClock(static_cast<double>(_secondDayDuration > 0 ? seconds % _secondDayDuration : seconds));
    if (held) SaveCrewTime();
}

void CrewCycleManager::SaveCrewTime() {
    if (_clock.IsRunning()) _saves->Save(static_cast<double>(_time), kSaveKey);
}

Routine CrewCycleManager::StartAfterMainTutorial() {
    co_await WaitUntil([&] { return _tutorials->IsMainTutorialsCompleted(); });
    SetPhase(ECrewMemberCyclePhase::Work);
}

void CrewCycleManager::SetPhase(ECrewMemberCyclePhase phase) {
    const Phase* record = FindPhase(phase);
    if (!record) return;
    _planner->HandOutBeds();
    StartClock(record->StartTime);
}

void CrewCycleManager::StartClock(double startTime) {
    _clock.Stop();
    _time = startTime;
    _clock = _routines->StartCoroutine(ProcessCycle(_secondDayDuration));
}

Routine CrewCycleManager::ProcessCycle(double duration) {
    while (true) {
        // A new day starts at 0, whatever the last frame overshot.
        if (_time > duration) _time = 0;
        co_await EndOfFrame();
        HandlePhase();
        co_await NextFrame();
        RaiseTicks(duration);
        _time += Time::Delta();
    }
}

void CrewCycleManager::RaiseTicks(double duration) {
    _inGameTime = TimeSpan::FromSeconds(_time * Multiplier());
    OnTickInGameTimer.Invoke(_inGameTime);

    // After-hours may run on past midnight.
    const Phase phase = GetCurrState();
    const double elapsed = (_time < phase.StartTime ? _time + duration : _time) - phase.StartTime;
    OnTickPhaseProgress.Invoke(duration > 0 && phase.Duration > 0 ? static_cast<float>(elapsed / phase.Duration) : 0);
    OnTickInSeconds.Invoke(static_cast<float>(_time), static_cast<float>(_secondDayDuration));
}

// Phases

Phase CrewCycleManager::GetCurrState() const {
    const Phase* record =
        FindPhase(_currentPhase == ECrewMemberCyclePhase::None ? ECrewMemberCyclePhase::Eat : _currentPhase);
    return record ? *record : Phase();
}

const Phase* CrewCycleManager::FindPhase(ECrewMemberCyclePhase cycle) const {
    for (const Phase& phase : _phases) {
        if (phase.Cycle == cycle) return &phase;
    }
    return nullptr;
}

// The last phase to have started holds the time, so one without length never does. Before the first, nothing changes.
void CrewCycleManager::HandlePhase() {
    ECrewMemberCyclePhase due = _currentPhase;
    for (const Phase& phase : _phases) {
        if (phase.StartTime <= _time) due = phase.Cycle;
    }
    if (due != _currentPhase) StartPhase(due);
}

void CrewCycleManager::StartPhase(ECrewMemberCyclePhase phase) {
    const bool isNewDay = phase == ECrewMemberCyclePhase::Sleep;
    if (isNewDay && std::exchange(_updateConfigOnNextDay, false)) InitConfig(_fullCycleConfig);
    _planner->Prepare(phase);
    ChangePhase(phase);
    if (isNewDay) OfferNeedsTutorial();
}

void CrewCycleManager::ChangePhase(ECrewMemberCyclePhase phase) {
    _logger->PrintLog("Activate state: " + EnumName(phase), "Phase");

    // A listener's fault must not stop the clock for good.
    const Phase* old = FindPhase(_currentPhase);
    if (old) OnEndState.InvokeGuarded(*old);
    _currentPhase = phase;
    _planner->MoveCrew(phase);
    _beds->EnableAllSleepLocations(phase == ECrewMemberCyclePhase::Sleep);
    if (old) OnFinishState.InvokeGuarded(*old);
    OnStateChanged.InvokeGuarded(*FindPhase(phase));
}

void CrewCycleManager::OfferNeedsTutorial() {
    if (!CanOfferNeedsTutorial() || _needsTutorialOffer.IsRunning()) return;
    if (!_tutorials->IsRVInProgress()) return _needsTutorialSignal->Dispatch();
    _needsTutorialOffer = _routines->StartCoroutine(OfferNeedsTutorialInItsTurn());
}

bool CrewCycleManager::CanOfferNeedsTutorial() const {
    if (!_needsTutorialSignal || (_critEvents && _critEvents->InProgress())) return false;
    return _tutorials->IsAdditionalConditionsPassed();
}

// A welcome back on its way or in sight goes first, as for a return whose catch-up began the night: the lesson waits
// until it is paid, where it began in the return's frame and the welcome back that came a moment later was refused.
Routine CrewCycleManager::OfferNeedsTutorialInItsTurn() {
    co_await WaitUntil([&] { return !_tutorials->IsRVInProgress(); });
    if (CanOfferNeedsTutorial()) _needsTutorialSignal->Dispatch();
}

}  // namespace orbika::crew
