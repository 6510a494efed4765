#pragma once

#include <deque>

#include "engine/injection/inject.h"
#include "engine/steps/step_machine.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "framework/services/tutorial.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::persistence {
class IRemoteConfigService;
class ISaveService;
}  // namespace orbika::persistence
namespace orbika::ui {
class IWindowsTutorialModel;
}

namespace orbika::tutorial {

// Runs the tutorials, one at a time. While one runs, saving is off and only the windows that it unlocks may open.
class TutorialService : public Object, public framework::ITutorialService {
public:
    static constexpr const char* kFolder = kTutorialsFolder;

    void InitializeTutorials() override;

    std::string CurrentTutorialId() const override { return _currentTutorial ? _currentTutorial->Name() : ""; }
    bool IsRunning() const override { return static_cast<bool>(_currentTutorial); }
    bool IsRunningAny(const std::vector<std::string>& tutorialIds) const override;
    bool IsTutorialDone(const std::string& tutorialId) const override;
    int AvailableTutorialsLength() const override { return static_cast<int>(_tutorials.size()); }
    int TutorialQueueLength() const override { return static_cast<int>(_tutorialsQueue.size()); }

    void TryStartTutorial(const std::string& tutorialId, bool addToQueue) override;
    bool TryCompleteTutorial(const std::string& tutorialId, bool markAsCompleted, bool forceComplete) override;

    bool IsWaitForClick() const override { return _isWaitForClickActive; }
    void UpdateWaitForClick(bool isClickable) override { _isWaitForClickActive = isClickable; }

    // For the console. Both write the list at once, even while a tutorial holds the saves.
    // Completes the tutorial, running or not.
    void MarkCompleted(const std::string& tutorialId);
    // Makes the tutorial new again, and starts it.
    void MarkNotCompleted(const std::string& tutorialId);

private:
    void OnInjected() override;
    void OnQuit();

    Ref<SceneObject> FindTutorialsParent() const;
    void Defer(const std::string& id, bool addToQueue, const std::string& reason);
    void Begin(const std::string& id);
    void Complete(std::string id, bool markAsCompleted);
    void ServeQueue();
    void SaveCompletedList();
    Ref<StepMachine> FindLoaded(const std::string& id) const;

    Inject<framework::ILogService> _log{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<persistence::ISaveService> _saves{this};
    InjectOptional<persistence::IRemoteConfigService> _configs{this};
    Inject<ui::IWindowsTutorialModel> _windows{this};
    Inject<framework::ITutorialComponentsService> _components{this};
    Inject<TutorialCompleteSignal> _completeSignal{this};
    Inject<Injector> _injector{this};

    std::vector<Ref<StepMachine>> _tutorials;
    std::deque<std::string> _tutorialsQueue;
    std::vector<std::string> _tutorialsCompletedList;
    Ref<StepMachine> _currentTutorial;
    bool _isTutorialStarting = false;
    // A tutorial that ended while it was starting left the queue to be served once the start is over.
    bool _isQueueWaitingForStart = false;
    bool _isTutorialsInitialized = false;
    bool _isWaitForClickActive = true;
};

}  // namespace orbika::tutorial
