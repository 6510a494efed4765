/*
 * Carries a fire from its start to the close of its result popup. The start rule of a derived
 * class calls ChooseModule, whose signal leads to StartFireEvent: it starts a paused countdown and
 * asks for the alert. The alert's close unpauses the time and lights the extinguishers. Enough
 * progress, or no time left, raises the end signal, and EndFireEvent then shows the result;
 * closing that calls RunEffect, which rearms the start rule. EventInProgress, EventEndInProgress
 * and TimerPause tell the stage, and the steps test them to ignore signals that come out of turn.
 */
#include "critical_events/service/crit_event_service.h"

#include <algorithm>
#include <unordered_set>

#include "camera/api/camera_signals.h"
#include "crew/api/crew_cycle.h"
#include "critical_events/service/save_service.h"
#include "critical_events/service/timer.h"
#include "critical_events/views/fire_view.h"
#include "engine/data/random.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "framework/services/tutorial.h"
#include "resources/api/deactivation.h"
#include "station/api/module.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/window_layers.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika::critical_events {

// Holds just while the main tutorials are unfinished and the tutorial holds the camera; with no
// tutorial provider nothing is held.
bool IsFireStartHeld(const tutorial::ITutorialServiceProvider* tutorial) {
    return tutorial && !tutorial->IsMainTutorialsCompleted() && tutorial->IsTutorialHoldCamera();
}

const station::IModule* ACritEventService::FireModule() const {
    return _currentCritEventModule ? _currentCritEventModule->ModuleData.get() : nullptr;
}

void ACritEventService::RunService() {
    Success = false;
    EventEndInProgress = false;
    _minigameProgress = 0;
    IsActive = true;
    EventInProgress = false;
    // The flags above must be set first, because the start rule's routine may read them as soon as
    // it runs.
    ActivateEvent();

    if (_closeResultSignal) _closeResultSignal->AddListener(this, &ACritEventService::RunEffect);
    if (_startTimerSignal) _startTimerSignal->AddListener(this, &ACritEventService::UnpauseTimer);
    if (_variant.FollowsBonus && _tickBonusSignal) {
        _tickBonusSignal->AddListener(this, &ACritEventService::TickBonusTimer);
    }
    if (_variant.FollowsBonus && _offlineEndSignal) {
        _offlineEndSignal->AddListener(this, &ACritEventService::OfflineEndHandle);
    }
    OnTimerTick.Add(this, &ACritEventService::CheckFailTimer);
}

std::vector<CritEventModulePtr> ACritEventService::CandidateModules() const {
    std::vector<CritEventModulePtr> candidates;
    // No deactivation service means no candidates, and so no fire by the start rule.
    if (!_deactivation) return candidates;
    for (const resources::DeactivatablePtr& active : _deactivation->GetAllActiveModules()) {
        const CritEventModulePtr module = _station->GetModule(active->ModuleType(), active->ModuleIndex());
        if (!module || !module->Manager || !module->Manager->MayBeCritical) continue;
        if (module->ModuleData && module->ModuleData->IsUpgradeInProcess()) continue;
        candidates.push_back(module);
    }
    return candidates;
}

// False means that nothing may burn or that the start was refused; the start rule then stays armed
// and decides whether to try again. For this reason Disable and IsActive come after the start has
// succeeded.
bool ACritEventService::ChooseModule() {
    const std::vector<CritEventModulePtr> candidates = CandidateModules();
    if (candidates.empty()) return false;
    const CritEventModulePtr chosen = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    _currentCritEventModule = chosen;
    if (!RaiseFireStart(chosen)) return false;
    Disable();
    IsActive = false;
    return true;
}

// Whether the fire began is read from the state after the dispatch: StartFireEvent must have run
// within it, for this very module. The critical start signal goes out once that test has passed.
bool ACritEventService::RaiseFireStart(const CritEventModulePtr& module, float brokeOutWith) {
    if (!module || !_fireStartSignal || IsFireStartHeld(_tutorialProvider.Get())) return false;
    _fireStartSignal->Dispatch({module, brokeOutWith});
    if (!EventInProgress || _currentCritEventModule != module) return false;
    if (_criticalStartSignal) _criticalStartSignal->Dispatch();
    return true;
}

void ACritEventService::StartFireEvent(const CritEventFireStartArgs& args) {
    const CritEventModulePtr& module = args.critEventModule;
    if (!module || !module->Manager) return;
    _currentCritEventModule = module;
    // Before the windows close, so that a prompt that their closing lets out of a queue waits too.
    HoldUnaskedWindows(true);
    if (_closeWindow) _closeWindow->Dispatch(_variant.StartCloses);

    EventInProgress = true;
    EventEndInProgress = false;
    // The countdown routine runs from now on but takes nothing off until UnpauseTimer clears this,
    // so reading the alert costs no time.
    TimerPause = true;
    FireLength = LengthOf(args);
    TimerTime = FireLength;
    _minigameProgress = 0;
    _eventTimer.Stop();
    _eventTimer = _routines->StartCoroutine(CountDown());

    module->Manager->FireInModule();
    _alert.Stop();
    _alert = _routines->StartCoroutine(OpenAlert());

    FocusOnModule();
    if (_variant.ZoomsAtStart && _zoomCamera) _zoomCamera->Dispatch(kCameraTargetZoomAfterStartEvent, Callback<>());
}

void ACritEventService::FocusOnModule() const {
    if (_focusCamera && _currentCritEventModule && _currentCritEventModule->Manager) {
        _focusCamera->Dispatch(_currentCritEventModule->Manager->CameraFocusPosition(), Callback<>());
    }
}

Routine ACritEventService::OpenAlert() {
    co_await WaitSeconds(3);
    const auto request = [options = _windowFireOptions] {
        return ui::RequestFor<FireStationPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    };
    co_await KeepAsking(TypeId::Of<FireStationPopup>(), request, &ACritEventService::IsAlertWanted);
}

// A request can go unanswered, so it is repeated after each wait of kAskAgainAfter until isWanted
// turns false. While the window is open no request goes out, but the loop stays; without a windows
// model it asks on each round.
Routine ACritEventService::KeepAsking(TypeId window, std::function<ui::WindowRequestPtr()> request,
                                      bool (ACritEventService::*isWanted)() const) {
    while (_openWindow && (this->*isWanted)()) {
        if (!_windowsModel || !_windowsModel->IsWindowOpened(window)) _openWindow->Dispatch(request());
        co_await WaitSeconds(kAskAgainAfter);
    }
}

void ACritEventService::AwaitOfflineResult(const CritEventModulePtr& module) {
    HoldUnaskedWindows(true);
    EventInProgress = true;
    // The fire is treated as ending already: progress, the fail timer and the alert's signal are
    // ignored at this stage, and just the popup's close is awaited.
    EventEndInProgress = true;
    _result.Stop();
    _result = _routines->StartCoroutine(AskForOfflineResult(module));
}

// The module comes by value, because a reference might point to nothing once the routine has
// waited.
Routine ACritEventService::AskForOfflineResult(CritEventModulePtr module) {
    // The ending's own commands queue its popup. Should that be refused, as while a tutorial holds the windows, it is
    // asked for again once nothing else is on the popups' layer, where it cannot be waiting in the queue.
    while (IsResultWanted()) {
        co_await WaitSeconds(kAskAgainAfter);
        if (!IsResultWanted() || !_openWindow || !_windowsModel) co_return;
        if (_windowsModel->GetOpenWindowsCount(ui::WindowLayers::Popup) > 0) continue;
        _windowFailOptions->ModuleIcon = module && module->Manager ? module->Manager->FailModuleIcon : Sprite();
        _openWindow->Dispatch(ui::RequestFor<CritEventFailPopup>(
            {.WindowOptions = _windowFailOptions, .QueueOptions = ui::QueueOptions::Queued}));
    }
}

// A length of 3 ticks 2, 1, 0, and the 0 makes CheckFailTimer raise the failure; 2.5 ticks 1.5,
// 0.5, -0.5, which is why that test is for 0 or below. While paused, the loop turns without a
// tick.
Routine ACritEventService::CountDown() {
    const TimedWait second = WaitSeconds(1);
    do {
        co_await second;
        if (!TimerPause) {
            TimerTime -= 1;
            OnTimerTick.Invoke(TimerTime);
        }
    } while (EventInProgress && TimerTime > 0);
}

// The TimerPause test also stops a second signal from drawing the extinguishers again.
void ACritEventService::UnpauseTimer() {
    // Only the alert of a fire that burns starts a countdown.
    if (!EventInProgress || EventEndInProgress || !TimerPause || !_currentCritEventModule) return;
    TimerPause = false;
    EnableRandomExtinguishers();
    _currentCritEventModule->Manager->FireGrownEnabled(FireLength);
}

// Gathers neighbours and their neighbours, then lights extinguishers in random ones, one per
// module. The burning module is not excluded and may come in as a neighbour of its neighbour.
void ACritEventService::EnableRandomExtinguishers() {
    const auto& burning = _currentCritEventModule->ModuleData;
    std::vector<std::shared_ptr<station::IModule>> near;
    std::unordered_set<std::string> seen;
    const auto keep = [&](const std::shared_ptr<station::IModule>& module) {
        if (module && seen.insert(module->Id()).second) near.push_back(module);
    };
    if (burning) {
        const auto neighbours = burning->Neighbors();
        for (const auto& neighbour : neighbours) keep(neighbour);
        for (const auto& neighbour : neighbours) {
            for (const auto& further : neighbour->Neighbors()) keep(further);
        }
    }

    std::vector<CritEventModulePtr> candidates;
    if (_variant.PlacesAnywhere) {
        for (const CritEventModulePtr& entry : _station->Modules) {
            if (entry->Manager) candidates.push_back(entry);
        }
        // Emptied so that the loop below adds no module a second time.
        near.clear();
    }
    for (const auto& module : near) {
        // Neighbours are plain modules; the manager that lights an extinguisher is found in the
        // station's entry with the same id.
        const auto found = std::ranges::find_if(_station->Modules, [&](const CritEventModulePtr& entry) {
            return entry->ModuleData && entry->ModuleData->Id() == module->Id();
        });
        if (found != _station->Modules.end() && (*found)->Manager) candidates.push_back(*found);
    }

    _minigameProgress = 0;
    // With a count of 0 or 1 they glow at once; from 2 on the configured delay holds.
    const float delay = ActivationCount < 2 ? 0 : Config.ExtinguisherHighlightDelay;
    for (int i = 0; i < kMinigameEndProgress; ++i) {
        if (candidates.empty()) {
            _logger->PrintLog("can`t found module to activate extinguisher", kLogTag, LogType::Error);
            return;
        }
        const int pick = Random::Range(0, static_cast<int>(candidates.size()));
        candidates[pick]->Manager->EnableRandomExtinguisher(delay);
        candidates.erase(candidates.begin() + pick);
    }
}

void ACritEventService::AddMinigameProgress() {
    if (EventEndInProgress || !EventInProgress) return;
    // Equality raises the end at one exact count; a later call would not raise it again.
    if (++_minigameProgress == kMinigameEndProgress) RaiseEnd(true);
}

void ACritEventService::CheckFailTimer(float time) {
    // The flag keeps a last tick from turning an end already under way into a failure.
    if (time <= 0 && !EventEndInProgress) RaiseEnd(false);
}

void ACritEventService::RaiseEnd(bool success) {
    if (!_fireEndSignal) return;
    _fireEndSignal->Dispatch({.neighborsModules = GetNeighborsModules(),
                              .critEventModule = _currentCritEventModule,
                              .Success = success,
                              .ProductionDuration = Config.ProductionDuration,
                              .ShowPopup = true});
}

// Here entries are matched by the module's pointer, and a neighbour with no entry or manager is
// left out.
std::vector<CritEventModulePtr> ACritEventService::GetNeighborsModules() const {
    std::vector<CritEventModulePtr> neighbours;
    if (!_currentCritEventModule || !_currentCritEventModule->ModuleData) return neighbours;
    for (const auto& neighbour : _currentCritEventModule->ModuleData->Neighbors()) {
        for (const CritEventModulePtr& entry : _station->Modules) {
            if (entry->ModuleData == neighbour && entry->Manager) {
                neighbours.push_back(entry);
                break;
            }
        }
    }
    return neighbours;
}

void ACritEventService::EndFireEvent(const CritEventFireEndSignalArgs& args) {
    if (_variant.EndDisarms) {
        Disable();
        IsActive = false;
    }
    // Set before the popups close. An alert still open reports its close as the start of the
    // countdown, and UnpauseTimer drops that because of this flag.
    EventEndInProgress = true;
    _eventTimer.Stop();
    _alert.Stop();
    _logger->PrintLog(std::string("fire event finished wish success = ") + (args.Success ? "True" : "False"), kLogTag);
    if (_closeWindow) _closeWindow->Dispatch(ui::WindowLayers::Popup);
    if (args.critEventModule) _currentCritEventModule = args.critEventModule;
    _bonusModule = _currentCritEventModule;
    BonusLength = args.LengthEarned();
    FocusOnModule();

    if (_variant.EndDisarms) Success = args.Success;
    if (!_currentCritEventModule || !_currentCritEventModule->Manager) return;
    _result.Stop();
    _result = _routines->StartCoroutine(args.Success ? RunSuccessResult() : RunFailResult(args.neighborsModules));
}

// With delays of 2 and 1 seconds, the alarm look ends after 2 and the popup is asked for after 3.
// The view may be gone after a wait, so it is tested again each time; without it the icon is
// empty.
Routine ACritEventService::RunSuccessResult() {
    const Ref<FireCritEventsManager> view = _currentCritEventModule->Manager;
    view->FireIsStopped(true, Config.SuccessFinisherDelay);
    view->SwitchMaterials(true);
    co_await WaitSeconds(Config.SuccessFinisherDelay);
    if (view) view->SwitchMaterials(false);
    co_await WaitSeconds(Config.SuccessUiDisplayDelay);
    _windowSuccessOptions->ModuleIcon = view ? view->ModuleIcon : Sprite();
    const auto request = [options = _windowSuccessOptions] {
        return ui::RequestFor<CritEventSuccessPopup>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    };
    co_await KeepAsking(TypeId::Of<CritEventSuccessPopup>(), request, &ACritEventService::IsResultWanted);
}

// The burning module goes in first, so views.front() gives the popup's icon; the neighbours share
// its look. The list comes by value because the routine outlives the call.
Routine ACritEventService::RunFailResult(std::vector<CritEventModulePtr> neighbors) {
    std::vector<Ref<FireCritEventsManager>> views{_currentCritEventModule->Manager};
    for (const CritEventModulePtr& neighbour : neighbors) {
        if (neighbour && neighbour->Manager) views.push_back(neighbour->Manager);
    }
    for (const auto& view : views) {
        view->FireIsStopped(false, Config.FailFinisherDelay);
        view->SwitchMaterials(true);
    }
    co_await WaitSeconds(Config.FailFinisherDelay);
    for (const auto& view : views) {
        if (view) view->SwitchMaterials(false);
    }
    co_await WaitSeconds(Config.FailUiDisplayDelay);
    _windowFailOptions->ModuleIcon = views.front() ? views.front()->FailModuleIcon : Sprite();
    const auto request = [options = _windowFailOptions] {
        return ui::RequestFor<CritEventFailPopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    };
    co_await KeepAsking(TypeId::Of<CritEventFailPopup>(), request, &ACritEventService::IsResultWanted);
}

// Success and failure end alike here, so the argument is unused. The flags are cleared before
// Reset, since a start rule refuses while EventInProgress is set.
void ACritEventService::RunEffect(bool /*success*/) {
    EventInProgress = false;
    EventEndInProgress = false;
    TimerPause = false;
    _minigameProgress = 0;
    Reset();
    if (_criticalEndSignal) _criticalEndSignal->Dispatch();
    // Once everything knows that the fire is over, the prompts that waited for it open.
    HoldUnaskedWindows(false);
}

void ACritEventService::ResetCritEventProgress() {
    EventInProgress = false;
    EventEndInProgress = false;
    _minigameProgress = 0;
    Reset();
    HoldUnaskedWindows(false);
}

void ACritEventService::DisableService() {
    Disable();
    IsActive = false;
}

void ACritEventService::SetLoadedData(const CritEventSaveData* record) {
    if (!record) return;
    EventInProgress = record->InProgress;
    HoldUnaskedWindows(EventInProgress);
}

void ACritEventService::HoldUnaskedWindows(bool isHeld) {
    if (_windowsHold) _windowsHold->HoldUnasked(*this, isHeld);
}

// Takes over the outcome of a fire that ended offline; unlike EndFireEvent it starts no result
// routine.
void ACritEventService::OfflineEndHandle(const CritEventFireEndSignalArgs& args) {
    _currentCritEventModule = args.critEventModule;
    _bonusModule = args.critEventModule;
    BonusLength = args.LengthEarned();
    Success = args.Success;
}

// The timer's rule

bool TimerCritEventService::IsAdditionalConditionsPassed() const {
    // An empty list passes, and a null condition does not hold a fire back.
    return std::ranges::all_of(_additionalConditions, [](const Ref<ICriticalEventStartCondition>& condition) {
        return !condition || condition->CanStartCriticalEvent();
    });
}

void TimerCritEventService::AddCriticalEventStartCondition(Ref<ICriticalEventStartCondition> condition) {
    if (std::ranges::find(_additionalConditions, condition) == _additionalConditions.end()) {
        _additionalConditions.push_back(std::move(condition));
    }
}

void TimerCritEventService::RemoveCriticalEventStartCondition(Ref<ICriticalEventStartCondition> condition) {
    std::erase(_additionalConditions, condition);
}

bool TimerCritEventService::Condition() const {
    if (EventInProgress) return false;
    if (_tutorial && _tutorial->IsRunning()) return false;
    // Drawn anew at each test. If the limits were 100 and 200, a timer at 90 would not pass, one
    // at 150 would in about half of the tests and one at 250 at every test.
    const float threshold = Random::Shared().Range(kMinRestartTime, kMaxRestartTime);
    if (!_timer || _timer->CurrentValue() <= threshold) return false;
    if (!_cycle || _cycle->CurrentPhase() != crew::ECrewMemberCyclePhase::Work) return false;
    return IsAdditionalConditionsPassed();
}

void TimerCritEventService::ActivateEvent() {
    if (_timer) _timer->Run();
    // A second watcher could choose a second module.
    _watcher.Stop();
    _watcher = _routines->StartCoroutine(Process());
}

Routine TimerCritEventService::Process() {
    // With nothing that may burn at the moment, it goes on waiting.
    while (true) {
        co_await WaitUntil([this] { return Condition(); });
        if (ChooseModule()) co_return;
        // Without this pause, a condition that still holds would bring the next try at once.
        co_await WaitSeconds(1);
    }
}

void TimerCritEventService::Reset() {
    if (_timer) _timer->Reset();
    ActivateEvent();
}

// ChooseModule calls this from inside the watcher, which then ends by its own co_return, so the
// routine is not stopped here.
void TimerCritEventService::Disable() {
    if (_timer) _timer->Reset();
}

}  // namespace orbika::critical_events
