/*
 * Copies the service's fire, countdown and boost state into records and reads them back. Three
 * records are kept: the fire, the boost or penalty after one, and what waits for its module. Save
 * gathers the first from the service and the timer at each call, while the boost falls back on the
 * record last loaded or set. Without a save service the loads give nothing and no record is
 * written.
 */
#include "critical_events/service/save_service.h"

#include "critical_events/service/crit_event_service.h"
#include "critical_events/service/timer.h"
#include "persistence/api/save_service.h"

namespace orbika::critical_events {

void CritEventSaveService::Save() {
    _data.MinigameProgress = _service->MinigameProgress();
    // With no module chosen, `_data` keeps the type and index of the last Save that had one.
    if (const CritEventModulePtr& module = _service->Module()) {
        _data.ModuleType = module->ModuleType;
        _data.ModuleIndex = module->ModuleIndex;
    }
    // A fire that has ended is over for good, even while its result is still on screen.
    _data.InProgress = _service->EventInProgress && !_service->EventEndInProgress;
    _data.IsPaused = _service->TimerPause;
    // The length that the fire under way broke out with, which alone bounds its countdown at the next start.
    _data.TotalDuration =
        _service->EventInProgress && _service->FireLength > 0 ? _service->FireLength : _service->Config.TimeDuration;
    _data.TimeLeft = _service->TimerTime;
    _data.Time = _timer->CurrentValue();
    if (!_saveService) return;
    _saveService->Save(_data, kSavePath);
    SaveWaiting();

    // At 0 nothing runs any more, so the record is deleted, or a later load would bring the boost
    // back.
    if (_service->BonusTimeLeft <= 0) {
        DeleteBonusKey();
        return;
    }
    // Without a bonus module the loaded record keeps its module, outcome and length, and only its
    // time is renewed: one read with 300 seconds left is written with 120 once 120 remain.
    CritEventBonusData bonus = _loadDataBonus.value_or(CritEventBonusData{});
    // A fire that broke out during the boost does not take it over.
    if (const CritEventModulePtr& module = _service->BonusModule()) {
        bonus = {.ModuleType = module->ModuleType,
                 .ModuleIndex = module->ModuleIndex,
                 .Success = _service->Success,
                 .ProductionDuration = _service->BonusLength};
    }
    bonus.TimeLeft = _service->BonusTimeLeft;
    _saveService->Save(bonus, kSaveBonusPath);
}

std::optional<CritEventSaveData> CritEventSaveService::Load() {
    if (!_saveService) return std::nullopt;
    return _saveService->Load<CritEventSaveData>(kSavePath);
}

std::optional<CritEventBonusData> CritEventSaveService::LoadBonusData() {
    // Kept as well as returned, because Save builds on it.
    _loadDataBonus = _saveService ? _saveService->Load<CritEventBonusData>(kSaveBonusPath) : std::nullopt;
    return _loadDataBonus;
}

void CritEventSaveService::SaveBonus(const CritEventBonusData& bonus) {
    _loadDataBonus = bonus;
    if (_saveService) _saveService->Save(bonus, kSaveBonusPath);
}

void CritEventSaveService::LoadWaiting() {
    _waiting = _saveService ? _saveService->Load<CritEventsWaiting>(kWaitingPath).value_or(CritEventsWaiting{})
                            : CritEventsWaiting{};
}

void CritEventSaveService::SaveWaiting() {
    if (!_saveService) return;
    if (_waiting.Empty()) {
        _saveService->DeleteSave(kWaitingPath);
    } else {
        _saveService->Save(_waiting, kWaitingPath);
    }
}

void CritEventSaveService::LandTheStart(const std::optional<CritEventSaveData>& fire,
                                        const std::optional<CritEventBonusData>& bonus) {
    if (!_saveService) return;
    // No fire leaves the stored one as it was, whereas no boost deletes the stored boost.
    if (fire) _saveService->Save(*fire, kSavePath);
    if (bonus) {
        SaveBonus(*bonus);
    } else {
        DeleteBonusKey();
    }
    SaveWaiting();
}

void CritEventSaveService::DeleteBonusKey() {
    if (_saveService) _saveService->DeleteSave(kSaveBonusPath);
}

}  // namespace orbika::critical_events
