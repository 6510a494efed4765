/*
 * Loads the step graphs of the tutorials not yet done, builds a StepMachine for each and lets one
 * at a time be the current tutorial, with saving off and the windows blocked until Complete
 * releases them. Requests come in through TryStartTutorial, which starts, defers or drops them.
 * Complete ends the current tutorial, writes the completed list and serves the queue. That list
 * decides what loads and what may start, so it has to be read on injection, before
 * InitializeTutorials uses it.
 */
#include "tutorial/core/tutorial_service.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "engine/steps/step_graph.h"
#include "persistence/api/save_service.h"
#include "tutorial/api/completed_tutorials.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/installers.h"
#include "ui/api/window_services.h"

namespace orbika::tutorial {

void TutorialService::OnInjected() {
    std::string unused;
    const bool lost = !_saves->TryReadJson(kTutorialSaveName, unused, {});
    _tutorialsCompletedList = LoadCompletedTutorials(*_saves, _configs.Get());
    // A list lost from a played game counts the main tutorial as completed, and is written so at once, so that the
    // next start reads it.
    if (lost && !_tutorialsCompletedList.empty()) SaveCompletedList();
    _appEvents->OnApplicationQuitEvent.AddOnce(this, &TutorialService::OnQuit);
    _completeSignal->AddListener(this, [this](const std::string& id) { Complete(id, true); });
}

void TutorialService::OnQuit() {
    if (IsRunning()) OnTutorialAbortEvent.Invoke(CurrentTutorialId());
}

void TutorialService::InitializeTutorials() {
    // Set before the work, so a repeated call can't build a second machine for the same tutorial.
    if (std::exchange(_isTutorialsInitialized, true)) return;

    std::vector<StepGraph> graphs = StepGraph::LoadAll(kFolder);
    std::erase_if(graphs, [this](const StepGraph& graph) { return IsTutorialDone(graph.Name); });
    if (graphs.empty()) return _log->LogDebug("Tutorials list is empty");

    const Ref<SceneObject> parent = FindTutorialsParent();
    if (!parent) {
        return _log->LogError(
            fmt::format("Can't find {} transform for tutorial", TypeId::Of<TutorialSystemInstaller>().FullName()));
    }
    for (const StepGraph& graph : graphs) {
        StepMachine& tutorial = StepMachine::Create(graph, parent.Get());
        for (StepAction* action : tutorial.AllActions()) _injector->InjectInto(*action);
        // The actions get their injected members before Begin runs below. Begin goes over a copy
        // of the list, since a tutorial that completed there would be erased from _tutorials.
        _tutorials.emplace_back(tutorial);
    }
    // At once, because a tutorial only leaves its start state if that is listening when the start comes.
    for (const Ref<StepMachine>& tutorial : std::vector(_tutorials)) tutorial->Begin();
}

Ref<SceneObject> TutorialService::FindTutorialsParent() const {
    const auto installer = FindComponent<TutorialSystemInstaller>();
    const auto canvas = installer ? installer->GetObject().GetComponentInChildren<Canvas>() : nullptr;
    return canvas ? &canvas->GetObject() : nullptr;
}

bool TutorialService::IsRunningAny(const std::vector<std::string>& tutorialIds) const {
    return IsRunning() && std::ranges::count(tutorialIds, CurrentTutorialId()) > 0;
}

bool TutorialService::IsTutorialDone(const std::string& tutorialId) const {
    return std::ranges::count(_tutorialsCompletedList, tutorialId) > 0;
}

// A deferred request is kept only with addToQueue; otherwise it is logged and dropped. Asking for
// a done tutorial serves the queue, so the requests that wait there get their turn.
void TutorialService::TryStartTutorial(const std::string& tutorialId, bool addToQueue) {
    if (_isTutorialStarting) {
        Defer(tutorialId, addToQueue, "another is starting now");
    } else if (_tutorials.empty()) {
        _log->LogWarning("Tutorials data in scriptable object is empty");
    } else if (IsRunning()) {
        Defer(tutorialId, addToQueue, "another is running now: " + CurrentTutorialId());
    } else if (IsTutorialDone(tutorialId)) {
        _log->LogDebug("Requested tutorial is done: " + tutorialId);
        ServeQueue();
    } else {
        Begin(tutorialId);
    }
}

void TutorialService::Defer(const std::string& id, bool addToQueue, const std::string& reason) {
    if (addToQueue) _tutorialsQueue.push_back(id);
    const char* outcome = addToQueue ? ", adding request to queue..." : "";
    _log->LogDebug(fmt::format("Tutorial {} was requested but {}{}", id, reason, outcome));
}

void TutorialService::Begin(const std::string& id) {
    _isTutorialStarting = true;
    // A standard exception ends in the log, so that the flag is cleared below; left set, it would
    // make later requests be deferred.
    try {
        const auto found = std::ranges::find(_tutorials, id, [](const auto& tutorial) { return tutorial->Name(); });
        if (found == _tutorials.end()) throw std::invalid_argument("no tutorial is named " + id);

        _windows->WindowsBlocked(true);
        _currentTutorial = *found;
        _saves->SetSaveState(false);
        _windows->BlockAll();
        _windows->TutorialRunning(true);
        // Listeners run while _isTutorialStarting is still set. If one completes A here with B
        // queued, ServeQueue only sets _isQueueWaitingForStart; the lines below then clear the
        // start flag and serve B.
        OnTutorialBeginEvent.Invoke(id);
    } catch (const std::exception& error) {
        _log->LogError(fmt::format("Error while initializing tutorial. Error: {}", error.what()));
    }
    _isTutorialStarting = false;
    if (std::exchange(_isQueueWaitingForStart, false)) ServeQueue();
}

bool TutorialService::TryCompleteTutorial(const std::string& tutorialId, bool markAsCompleted, bool forceComplete) {
    // When nothing runs, CurrentTutorialId is empty as well, so an empty id would pass the running
    // check below and could land on the list.
    if (tutorialId.empty()) {
        _log->LogError("Tutorial id is empty");
        return false;
    }
    if (IsTutorialDone(tutorialId)) {
        _log->LogDebug("Current tutorial " + tutorialId + " is completed");
        return false;
    }
    if (!forceComplete && tutorialId != CurrentTutorialId()) {
        _log->LogDebug("Tutorial " + tutorialId + " isn't running yet");
        return false;
    }
    Complete(tutorialId, markAsCompleted);
    return true;
}

// The time scale is reset even for an id that is already done. Further down, _currentTutorial is
// cleared and the list saved before the event, so listeners find the service idle and the list up
// to date.
void TutorialService::Complete(std::string id, bool markAsCompleted) {
    Time::SetScale(1);
    if (IsTutorialDone(id)) return;

    if (const Ref<StepMachine> tutorial = _currentTutorial) {
        tutorial->Stop();
        std::erase(_tutorials, tutorial);
        tutorial->GetObject().Destroy();
    }
    // Without the mark the machine is still gone for this session, but the id stays off the list,
    // so the next start of the game loads the tutorial again.
    if (markAsCompleted) _tutorialsCompletedList.push_back(id);
    _currentTutorial = nullptr;
    _components->HideAllComponents();
    _log->LogDebug("Tutorial " + id + " finished");

    _windows->WindowsBlocked(false);
    _windows->TutorialRunning(false);
    _saves->SetSaveState(true);
    SaveCompletedList();

    OnTutorialCompleteEvent.Invoke(id);
    ServeQueue();
}

void TutorialService::ServeQueue() {
    if (IsRunning()) return;
    // A start in progress would refuse the request, and it would be lost.
    if (_isTutorialStarting) {
        _isQueueWaitingForStart = true;
        return;
    }
    // With A done, B new and C behind them, A is dropped, B is requested and C waits for the next
    // call. The id is copied first because pop_front destroys the element.
    while (!_tutorialsQueue.empty()) {
        const std::string id = _tutorialsQueue.front();
        _tutorialsQueue.pop_front();
        if (!IsTutorialDone(id)) return TryStartTutorial(id, false);
        _log->LogDebug("Queued tutorial " + id + " is done, skipping...");
    }
}

// Lets this one write through while a tutorial holds the saves, then puts the previous state back.
// Complete has already turned saving on, so there it stays on.
void TutorialService::SaveCompletedList() {
    const bool wasAllowed = _saves->IsSaveAllowed();
    _saves->SetSaveState(true);
    _saves->Save(_tutorialsCompletedList, kTutorialSaveName);
    _saves->SetSaveState(wasAllowed);
}

Ref<StepMachine> TutorialService::FindLoaded(const std::string& id) const {
    const auto found = std::ranges::find(_tutorials, id, [](const auto& tutorial) { return tutorial->Name(); });
    return found == _tutorials.end() ? nullptr : *found;
}

// A running tutorial goes through Complete, which also frees the windows. Another one loses its
// machine and its place in the queue, so no waiting request can start it.
void TutorialService::MarkCompleted(const std::string& tutorialId) {
    if (tutorialId.empty() || IsTutorialDone(tutorialId)) return;
    if (tutorialId == CurrentTutorialId()) return Complete(tutorialId, true);

    if (const Ref<StepMachine> tutorial = FindLoaded(tutorialId)) {
        tutorial->Stop();
        std::erase(_tutorials, tutorial);
        tutorial->GetObject().Destroy();
    }
    std::erase(_tutorialsQueue, tutorialId);
    _tutorialsCompletedList.push_back(tutorialId);
    SaveCompletedList();
}

void TutorialService::MarkNotCompleted(const std::string& tutorialId) {
    if (tutorialId.empty()) return;
    if (IsTutorialDone(tutorialId)) {
        std::erase(_tutorialsCompletedList, tutorialId);
        SaveCompletedList();
    }
    if (!FindLoaded(tutorialId)) {
        const auto parent = FindTutorialsParent();
        std::vector<StepGraph> graphs = StepGraph::LoadAll(kFolder);
        const auto graph = std::ranges::find(graphs, tutorialId, &StepGraph::Name);
        if (!parent || graph == graphs.end()) return _log->LogError("Can't find tutorial " + tutorialId);
        StepMachine& tutorial = StepMachine::Create(*graph, parent.Get());
        for (StepAction* action : tutorial.AllActions()) _injector->InjectInto(*action);
        _tutorials.emplace_back(tutorial);
        tutorial.Begin();
    }
    // The request isn't queued: if another tutorial runs, it is only logged, and this one stays
    // loaded for a later request.
    TryStartTutorial(tutorialId, false);
}

}  // namespace orbika::tutorial
