#include "critical_events/commands/boot_commands.h"

#include <algorithm>
#include <cmath>

#include "critical_events/api/crit_event_module.h"
#include "critical_events/api/critical_event_helper.h"
#include "critical_events/commands/fire_commands.h"
#include "critical_events/service/crit_event_service.h"
#include "critical_events/service/save_service.h"
#include "critical_events/service/timer.h"
#include "critical_events/views/fire_view.h"
#include "engine/data/numbers.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "resources/api/deactivation.h"
#include "station/api/module.h"
#include "station/api/module_register.h"
#include "station/api/module_view.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_signals.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::critical_events {
namespace {

constexpr float kDelay = 0.1f;

}  // namespace

void LoadCriticalEventsConfigCmd::Execute() {
    persistence::ConfigSource source = persistence::ConfigSource::None;
    _service->Config = _remoteConfig->GetCachedOrBuiltIn<CriticalEventConfig>(kConfigKey, kConfigPath, &source);
    if (source == persistence::ConfigSource::Published)
        framework::Logger::LogRcConfigSplitted(kConfigKey, _service->Config);
}

void ActivationCountCmd::Execute() {
    // A count below nothing, which the game never writes, is none.
    _service->ActivationCount = std::max(CurrentHost().Preferences().GetInt(kPreferenceKey, 0), 0);
    _fireStartSignal->AddListener(this, &ActivationCountCmd::OnFireStart);
    _events->OnApplicationQuitEvent.Add(this, &ActivationCountCmd::Store);
}

void ActivationCountCmd::OnFireStart(const CritEventFireStartArgs& args) {
    // A start that is held back is no fire, and one taken up again after a restart is the fire that broke out, counted
    // then.
    if (args.critEventModule && args.BrokeOutWith <= 0 && !IsFireStartHeld(_tutorial.Get())) {
        CountUp(_service->ActivationCount);
        // The first fire's help is shown once, and a kill must not show it again.
        Store();
    }
}

void ActivationCountCmd::Store() { CurrentHost().Preferences().SetInt(kPreferenceKey, _service->ActivationCount); }

// The boot

void InitCriticalEventsCmd::Execute() {
    _events->OnApplicationQuitEvent.Add(this, &InitCriticalEventsCmd::Pause);
    _events->OnApplicationFocusEvent.Add(this, &InitCriticalEventsCmd::OnFocus);
    _events->OnApplicationPauseEvent.Add(this, [this](bool paused) {
        if (paused) Pause();
    });
    // The countdowns run on, so the fire and its boost are written at each save point, without pausing them.
    _saveService->OnSaveAll.Add(this, [this] { _saves->Save(); });
    if (_offlineTime) _offlineTime->OnSoftStart.Add(this, [this](TimeSpan) { _timer->Run(); });

    _helper->Init();
    _service->RunService();
    if (_offlineTime) _offlineTime->OnSoftStart.Add(this, &InitCriticalEventsCmd::CheckOfflineTime);

    std::optional<CritEventSaveData> record = _saves->Load();
    std::optional<CritEventBonusData> bonus = _saves->LoadBonusData();
    _saves->LoadWaiting();
    const double offline = _offlineTime ? _offlineTime->GetOfflineTimeSpan().TotalSeconds() : 0;
    // One taken up is written as it waited, with the fire's and the waiting records in one frame, so that a kill before
    // the next save point counts the time away on it once, as on any boost that the start reads.
    SetAsideAndTakeUp(record, bonus, offline);
    if (!record && !bonus) return;
    if (record) HoldToItsLength(*record);
    const bool changed = bonus && HoldToItsLength(*bonus);

    if (bonus && bonus->TimeLeft > 0 && LoadBonus(*bonus, offline, changed)) return;
    if (!record) return;
    _timer->SetCurrentValue(record->Time);

    const CritEventModulePtr module = _station->GetModule(record->ModuleType, record->ModuleIndex);
    if (!record->InProgress) return;
    if (!module) {
        Log::Warning("{}: the fire on {} {} is left out: the station has no such module",
                     _saveService->FileName(CritEventSaveService::kSavePath, {}), EnumName(record->ModuleType),
                     record->ModuleIndex);
        return;
    }
    if (record->IsPaused || offline < record->TimeLeft) {
        _routines->StartCoroutine(TakeUpLater(module, record->TotalDuration));
        return;
    }
    // It burnt out while the game was closed.
    _service->AwaitOfflineResult(module);
    _routines->StartCoroutine(DispatchLater({.critEventModule = module,
                                             .Success = false,
                                             .ProductionDuration = _service->Config.ProductionDuration,
                                             .ShowPopup = true}));
}

// A fire burns the time that it broke out with at most: a published length bounds the fires to come, never one under
// way, as it does the boost that follows, so the record keeps the length that the fire broke out with, which alone caps
// its time left. One that tells none, as a spoilt one, takes the longer of the config in use and the game's own, which
// also bound the time left there.
void InitCriticalEventsCmd::HoldToItsLength(CritEventSaveData& fire) const {
    const bool told = fire.TotalDuration > 0 && std::isfinite(fire.TotalDuration);
    if (!told) {
        const float builtIn =
            persistence::ReadBuiltInConfig<CriticalEventConfig>(LoadCriticalEventsConfigCmd::kConfigPath).TimeDuration;
        fire.TotalDuration = std::max(_service->Config.TimeDuration, builtIn);
    }
    persistence::CapTimeLeft(fire.TimeLeft, fire.TotalDuration,
                             fmt::format("{}: TimeLeft", _saveService->FileName(CritEventSaveService::kSavePath, {})),
                             told ? persistence::LengthOf::Record : persistence::LengthOf::Config);
}

// A boost is what the player earned, and keeps the length that it was earned at, whatever length is published since;
// a record of an earlier build, which carries none, takes the longer of the config in use and the game's own, which
// also bound a spoilt time there. A penalty costs the player, and lasts the length in use at most: a shorter published
// one shortens it, and a longer one never lengthens it. Returns whether the record changed, to be written.
bool InitCriticalEventsCmd::HoldToItsLength(CritEventBonusData& bonus) const {
    const float inUse = _service->Config.ProductionDuration;
    bool changed = false;
    const auto whose = bonus.ProductionDuration > 0 ? persistence::LengthOf::Record : persistence::LengthOf::Config;
    if (bonus.ProductionDuration <= 0) {
        const float builtIn =
            persistence::ReadBuiltInConfig<CriticalEventConfig>(LoadCriticalEventsConfigCmd::kConfigPath)
                .ProductionDuration;
        bonus.ProductionDuration = std::max(inUse, builtIn);
        changed = true;
    }
    changed |= persistence::CapTimeLeft(
        bonus.TimeLeft, bonus.ProductionDuration,
        fmt::format("{}: TimeLeft", _saveService->FileName(CritEventSaveService::kSaveBonusPath, {})), whose);
    if (bonus.Success || bonus.TimeLeft <= inUse) return changed;
    bonus.TimeLeft = inUse;
    return true;
}

bool InitCriticalEventsCmd::LoadBonus(const CritEventBonusData& bonus, double offlineSeconds, bool changed) {
    const CritEventModulePtr module = _station->GetModule(bonus.ModuleType, bonus.ModuleIndex);
    const float remaining = bonus.TimeLeft - static_cast<float>(offlineSeconds);
    if (remaining <= 0) {
        _saves->DeleteBonusKey();
        return false;
    }
    // Written so at once: a kill before the next save point must not bring a shortened penalty's old length back.
    if (changed) {
        CritEventBonusData left = bonus;
        left.TimeLeft = remaining;
        _saves->SaveBonus(left);
    }
    if (!module) {
        Log::Warning("{}: the bonus after a fire on {} {} is left out: the station has no such module",
                     _saveService->FileName(CritEventSaveService::kSaveBonusPath, {}), EnumName(bonus.ModuleType),
                     bonus.ModuleIndex);
    } else {
        _routines->StartCoroutine(DispatchLater({.critEventModule = module,
                                                 .Success = bonus.Success,
                                                 .ProductionDuration = remaining,
                                                 .ShowPopup = false,
                                                 .EarnedLength = bonus.ProductionDuration}));
    }
    return true;
}

bool InitCriticalEventsCmd::IsLeftOutWithItsSaves(station::EModuleType type, int index) const {
    if (!_stationConfig) return false;
    const std::vector<station::ModulePtr>& standing = _stationConfig->ModuleRegister().GetModulesOfType(type);
    return std::ranges::find(standing, index, &station::IModule::Idx) == standing.end() &&
           _stationConfig->MayHoldABuiltModuleAt(type, index);
}

// A fire under way or a boost or penalty on a module that the start leaves out waits for it, as its other saves do,
// whatever is earned or breaks out meanwhile. The start that stands it again takes up what waits, one fire and one
// boost or penalty at a time as ever: a fire or a penalty, which costs the player, is not taken up beside one that
// burns or runs, and a boost, which the player earned, waits on until none runs.
void InitCriticalEventsCmd::SetAsideAndTakeUp(std::optional<CritEventSaveData>& record,
                                              std::optional<CritEventBonusData>& bonus, double offline) {
    CritEventsWaiting& waiting = _saves->Waiting();
    const auto stands = [&](station::EModuleType type, int index) {
        return static_cast<bool>(_station->GetModule(type, index));
    };
    bool moved = false;
    if (bonus && bonus->TimeLeft > 0 && !stands(bonus->ModuleType, bonus->ModuleIndex) &&
        IsLeftOutWithItsSaves(bonus->ModuleType, bonus->ModuleIndex)) {
        waiting.Bonuses.push_back(*bonus);
        bonus.reset();
        moved = true;
    }
    if (record && record->InProgress && !stands(record->ModuleType, record->ModuleIndex) &&
        IsLeftOutWithItsSaves(record->ModuleType, record->ModuleIndex)) {
        waiting.Fires.push_back(*record);
        record->InProgress = false;
        moved = true;
    }
    if (waiting.Empty()) return;

    const std::string file = _saveService->FileName(CritEventSaveService::kWaitingPath, {});
    // Whether it still waits, told so; one whose module's saves are gone is left out.
    const auto waitsOn = [&](station::EModuleType type, int index, const char* what) {
        if (IsLeftOutWithItsSaves(type, index)) {
            Log::Warning("{}: {} on {} {} waits for its module, which this start leaves out; it is kept as it was",
                         file, what, EnumName(type), index);
            return true;
        }
        Log::Warning("{}: {} on {} {} is left out: the station has no such module", file, what, EnumName(type), index);
        moved = true;
        return false;
    };
    for (auto waits = waiting.Bonuses.begin(); waits != waiting.Bonuses.end();) {
        const char* what = waits->Success ? "the bonus after a fire" : "the penalty after a fire";
        if (!stands(waits->ModuleType, waits->ModuleIndex)) {
            if (waitsOn(waits->ModuleType, waits->ModuleIndex, what)) {
                ++waits;
            } else {
                waits = waiting.Bonuses.erase(waits);
            }
            continue;
        }
        if (bonus && bonus->TimeLeft - offline > 0 && stands(bonus->ModuleType, bonus->ModuleIndex)) {
            if (waits->Success) {
                Log::Warning("{}: {} on {} {} waits until the boost or penalty under way has ended", file, what,
                             EnumName(waits->ModuleType), waits->ModuleIndex);
                ++waits;
                continue;
            }
            Log::Warning("{}: {} on {} {} is not taken up: another boost or penalty runs", file, what,
                         EnumName(waits->ModuleType), waits->ModuleIndex);
        } else {
            bonus = *waits;
        }
        waits = waiting.Bonuses.erase(waits);
        moved = true;
    }
    // A fire gives way to a boost or penalty that goes on, as one saved beside it does.
    const bool bonusRuns = bonus && bonus->TimeLeft - offline > 0 && stands(bonus->ModuleType, bonus->ModuleIndex);
    for (auto waits = waiting.Fires.begin(); waits != waiting.Fires.end();) {
        if (!stands(waits->ModuleType, waits->ModuleIndex)) {
            if (waitsOn(waits->ModuleType, waits->ModuleIndex, "the fire")) {
                ++waits;
            } else {
                waits = waiting.Fires.erase(waits);
            }
            continue;
        }
        if (record && record->InProgress && stands(record->ModuleType, record->ModuleIndex)) {
            Log::Warning("{}: the fire on {} {} is not taken up: another fire burns", file, EnumName(waits->ModuleType),
                         waits->ModuleIndex);
        } else if (bonusRuns) {
            Log::Warning("{}: the fire on {} {} is not taken up: a boost or penalty runs, to which a fire gives way",
                         file, EnumName(waits->ModuleType), waits->ModuleIndex);
        } else {
            CritEventSaveData fire = *waits;
            if (record) fire.Time = record->Time;
            record = fire;
        }
        waits = waiting.Fires.erase(waits);
        moved = true;
    }
    if (moved) _saves->LandTheStart(record, bonus);
}

Routine InitCriticalEventsCmd::DispatchLater(CritEventFireEndSignalArgs args) {
    co_await WaitSeconds(kDelay);
    _offlineEndSignal->Dispatch(args);
}

Routine InitCriticalEventsCmd::TakeUpLater(CritEventModulePtr module, float length) {
    co_await WaitSeconds(kDelay);
    // A restored fire is announced as every other, with the length that it broke out with.
    _service->RaiseFireStart(module, length);
}

void InitCriticalEventsCmd::Pause() {
    _timer->Pause();
    _saves->Save();
}

void InitCriticalEventsCmd::OnFocus(bool hasFocus) {
    if (!hasFocus) Pause();
}

void InitCriticalEventsCmd::CheckOfflineTime(TimeSpan offline) {
    if (!_service->IsActive || !_service->Module()) return;
    // Only a countdown that really runs can run out while away.
    if (!_service->IsCountingDown()) return;
    if (offline.TotalSeconds() < _service->TimerTime) return;
    const CritEventModulePtr module =
        _station->GetModule(_service->Module()->ModuleType, _service->Module()->ModuleIndex);
    if (!module) return;
    _eventEndSignal->Dispatch({.critEventModule = module,
                               .Success = false,
                               .ProductionDuration = _service->Config.ProductionDuration,
                               .ShowPopup = true});
}

// Modules

void OnModuleAddedCmd::Execute() {
    const station::StationModuleAddedSignalArgs& args = *_args;
    if (args.IsInUnlockProcess() && !args.IsInUpgradeProcess()) return;
    if (!args.ModuleInstance) return;
    SceneObject& object = *args.ModuleInstance;

    const bool known = std::ranges::any_of(
        _station->Modules, [&](const CritEventModulePtr& module) { return module->ModuleInstance.Get() == &object; });
    if (known) {
        _logger->PrintLog(object.Name() + ": module found", ACritEventService::kLogTag);
    } else if (const auto view = object.GetComponentInChildren<FireCritEventsManager>(Search::IncludeInactive)) {
        auto module = std::make_shared<CritEventModule>();
        module->ModuleInstance = object;
        module->Manager = view;
        if (const auto moduleView =
                object.GetComponentInChildren<station::AStationModuleView>(Search::IncludeInactive)) {
            module->ModuleData = moduleView->ModuleData;
        }
        if (!module->ModuleData) {
            _logger->PrintLog(object.Name() + ": no module data found", ACritEventService::kLogTag, LogType::Error);
        }
        module->ModuleType = args.ModuleType();
        module->ModuleIndex = args.ModuleInstanceNumber();
        _station->Modules.push_back(std::move(module));
    } else {
        _logger->PrintLog(object.Name() + ": no fire view found", ACritEventService::kLogTag, LogType::Error);
    }

    // A module added while no fire can burn it is switched on for fires; during the main tutorial, off for that.
    if (_service->IsActive || !_deactivator) return;
    ActivateForFires(*_deactivator, args.ModuleType(), args.ModuleInstanceNumber(), _tutorial.Get(), *this);
}

}  // namespace orbika::critical_events
