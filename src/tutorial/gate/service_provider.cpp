/*
 * Answers the game's questions about tutorials out of the tutorial service and requests the main
 * tutorial at boot. Initialize stores the references that the other methods use, starts the wait
 * for the main tutorial's end, puts the marked HUD parts into their starting state and then makes
 * the request. UnlockAllLocked later switches on the parts cached there. The conditional queue
 * works apart from this: ids gather in shared state, and DrainQueue sends the start signal of the
 * front one when no tutorial runs.
 */
#include "tutorial/gate/service_provider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/scene/scene.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_ids.h"
#include "ui/api/window_services.h"
#include "ui/kit/buttons/button_extended.h"
#include "ui/windows/window.h"

namespace orbika::tutorial {
namespace {

constexpr const char* kTutorialLogTag = "TUTORIAL";
constexpr float kWaitDelay = 0.5f;

// The queue sits in the shared state and not in a member, so its ids are not tied to one provider.
std::deque<std::string>& TutorialQueue() { return Global<SharedTutorialState>().TutorialQueue; }

}  // namespace

// These names are the keys read from the HUD config's JSON, so a name changed here has to change
// there too.
void UiComponentInitialStateConfig::UiComponent::Fields(Archive& archive) {
    archive("Id", Id);
    archive("InitialState", InitialState);
}

void UiComponentInitialStateConfig::Fields(Archive& archive) { archive("Components", Components); }

void TutorialServiceProvider::Initialize(framework::ITutorialService& service, StartSignals startSignals,
                                         const UiComponentInitialStateConfig& hudConfig,
                                         framework::ICoroutineProvider& routines, ui::IWindowsModel& windows,
                                         framework::ILoggerService& logger) {
    Global<SharedTutorialState>().Instance = this;
    _service = service;
    _windowsModel = windows;
    _loggerService = logger;
    ui::UserInputTimedLock::UnLock();

    // This needs _service, which is set above: without it the main tutorial counts as not done. It
    // also has to start ahead of the return below, so that listeners hear of the main tutorial
    // even when the first-run tutorials are over.
    routines.StartCoroutine(AnnounceMainTutorial());
    if (HaveAllTutorialsBeenCompleted()) return;

    _tutorialInitSignalCollection = std::move(startSignals);
    // The main tutorial hands the whole HUD over as it ends. A run that finds it done without the preference that
    // records so (lost with a damaged preference file, or not yet written when the game stopped) keeps the HUD too.
    if (!IsMainTutorialsCompleted()) CacheHud(hudConfig);
    // Comes last, so that the HUD parts are cached and set before the tutorial can start.
    TryStartTutorial(kGreetingsTutorialId, true);
}

// Inside the call, when the main tutorial is done already.
Routine TutorialServiceProvider::AnnounceMainTutorial() {
    while (!IsMainTutorialsCompleted()) co_await NextFrame();
    _onMainTutorialComplete.Invoke();
}

void TutorialServiceProvider::CacheHud(const UiComponentInitialStateConfig& config) {
    using Entry = UiComponentInitialStateConfig::UiComponent;
    // Inactive objects are searched too; a part that starts switched off would otherwise never
    // reach the cache, and UnlockAllLocked would miss it.
    for (const auto& marker : FindComponents<PointerMarkerView>(Search::IncludeInactive)) {
        const auto entry = std::ranges::find(config.Components, marker->Tag, &Entry::Id);
        // Markers that the config does not name stay as they are. Of several markers with the same
        // tag, the first one found is cached and the others are left alone.
        if (entry == config.Components.end() || _uiComponentsCache.contains(entry->Id)) continue;

        _uiComponentsCache.Set(entry->Id, marker->GetObject());
        marker->GetObject().SetActive(entry->InitialState == EUiElementInitialState::Shown);
    }
}

void TutorialServiceProvider::UnlockAllLocked() {
    for (const auto& [tag, element] : _uiComponentsCache) {
        if (element) element->SetActive(true);
    }
}

// Read from a preference and not from the service, so the answer does not depend on Initialize.
bool TutorialServiceProvider::HaveAllTutorialsBeenCompleted() const {
    return CurrentHost().Preferences().GetInt(kFtuePreference) > 0;
}

bool TutorialServiceProvider::IsMainTutorialsCompleted() const { return IsTutorialDone(kGreetingsTutorialId); }

// True as long as neither of these two tutorials runs, so also when none runs at all; false
// without a service.
bool TutorialServiceProvider::IsTutorialHoldCamera() const {
    return _service && !_service->IsRunningAny({kResourceCollectionId, kDeathTutorialId});
}

bool TutorialServiceProvider::IsRVInProgress() const {
    if (_welcomeBackOffer && _welcomeBackOffer->IsOffered()) return true;
    // The window type is looked up by name, and a name that finds no type counts as not opened.
    const TypeId welcomeBack = ui::FindWindowType("WelcomeBackPopupView");
    return _windowsModel && welcomeBack && _windowsModel->IsWindowOpened(welcomeBack);
}

void TutorialServiceProvider::TryStartTutorial(const std::string& id, bool addToQueue) {
    _service->TryStartTutorial(id, addToQueue);
}

// With no condition added this is true, and an empty reference in the list counts as passed.
bool TutorialServiceProvider::IsAdditionalConditionsPassed() const {
    return std::ranges::all_of(_tutorialAdditionalConditions,
                               [](const auto& condition) { return !condition || condition->CanStartTutorial(); });
}

void TutorialServiceProvider::AddTutorialStartCondition(Ref<ITutorialStartCondition> condition) {
    if (std::ranges::count(_tutorialAdditionalConditions, condition) > 0) return;
    _tutorialAdditionalConditions.push_back(condition);
}

void TutorialServiceProvider::RemoveTutorialStartCondition(Ref<ITutorialStartCondition> condition) {
    std::erase(_tutorialAdditionalConditions, condition);
}

int TutorialServiceProvider::QueueSize() const { return static_cast<int>(TutorialQueue().size()); }

// More than a question, since it queues the id. From an empty queue, a first id gives true; the
// same id again gives false, as it already waits; a second id gives false with a size of 2, yet
// stays queued.
bool TutorialServiceProvider::IsTutorialRunning(const std::string& id) { return Enqueue(id) && QueueSize() == 1; }

bool TutorialServiceProvider::PutTutorialInQueue(const std::string& id) {
    if (!Enqueue(id)) return false;
    Trace(id + " added into queue");
    return true;
}

bool TutorialServiceProvider::Enqueue(const std::string& id) {
    if (std::ranges::count(TutorialQueue(), id) > 0) return false;
    TutorialQueue().push_back(id);
    return true;
}

Routine TutorialServiceProvider::DrainQueue() {
    while (true) {
        co_await WaitSeconds(kWaitDelay);
        // Each turn handles one id at most, so a tutorial started by the last signal is noticed
        // before the next id is taken.
        if (IsAnyTutorialInProgress() || TutorialQueue().empty()) continue;

        // A copy, because pop_front destroys the element that a reference would point to, and the
        // id is still needed for the dispatch.
        const std::string id = TutorialQueue().front();
        if (!_tutorialInitSignalCollection.contains(id)) continue;
        Trace(id + " removed from the queue");
        TutorialQueue().pop_front();

        co_await EndOfFrame();
        _tutorialInitSignalCollection.at(id)->Dispatch();
    }
}

void TutorialServiceProvider::Trace(const std::string& message) {
    // The queue can be filled before Initialize has set the logger; such messages are dropped.
    if (_loggerService) _loggerService->PrintLog(message, kTutorialLogTag);
}

}  // namespace orbika::tutorial
