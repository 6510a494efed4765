#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/data/enums.h"
#include "engine/data/ordered_map.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "framework/services/tutorial.h"
#include "tutorial/api/conditional_tutorials.h"

namespace orbika {
class Archive;
}
namespace orbika::ui {
class IWindowsModel;
}

namespace orbika::tutorial {

enum class EUiElementInitialState { Hidden, Shown };
ORBIKA_ENUM(EUiElementInitialState, Hidden, Shown)

// Which marked HUD elements a new player sees before the main tutorial introduces them.
struct UiComponentInitialStateConfig {
    struct UiComponent {
        // A marker's tag.
        std::string Id;
        EUiElementInitialState InitialState = EUiElementInitialState::Hidden;

        void Fields(Archive& archive);
    };
    std::vector<UiComponent> Components;

    void Fields(Archive& archive);
};

// The game's face of the tutorial service. Until `Initialize` it says that nothing runs and nothing is done.
class TutorialServiceProvider : public Object, public ITutorialServiceProvider, public IConditionalTutorialManager {
public:
    using StartSignals = OrderedMap<std::string, Ref<Signal<>>>;

    // Requests the main tutorial, unless the first-run tutorials are over.
    void Initialize(framework::ITutorialService& service, StartSignals startSignals,
                    const UiComponentInitialStateConfig& hudConfig, framework::ICoroutineProvider& routines,
                    ui::IWindowsModel& windows, framework::ILoggerService& logger);

    // Progress
    Event<>& OnMainTutorialComplete() override { return _onMainTutorialComplete; }
    bool HaveAllTutorialsBeenCompleted() const override;
    bool IsMainTutorialsCompleted() const override;
    bool IsTutorialDone(const std::string& id) const override { return _service && _service->IsTutorialDone(id); }

    // What is going on
    bool IsTutorialInProgress() const override { return _service && _service->IsRunning(); }
    bool IsAnyTutorialInProgress() const override { return _service && _service->IsRunningAny({}); }
    bool IsTutorialHoldCamera() const override;
    bool IsRVInProgress() const override;
    void SetWelcomeBackOffer(Ref<IWelcomeBackOffer> offer) override { _welcomeBackOffer = offer; }

    // What the player may do
    bool IsResourceCollectionAllowed() const override { return _isResourceCollectionAllowed; }
    void ResourceCollectionAllowed() override { _isResourceCollectionAllowed = true; }
    void ResourceCollectionDeny() override { _isResourceCollectionAllowed = false; }
    bool IsGameProgressSaveAllowed() const override { return false; }
    void UnlockAllLocked() override;

    // Starting and ending
    void TryStartTutorial(const std::string& id, bool addToQueue) override;
    bool TryCompleteTutorial(const std::string& id) override { return _service->TryCompleteTutorial(id, true, false); }
    bool IsAdditionalConditionsPassed() const override;
    void AddTutorialStartCondition(Ref<ITutorialStartCondition> condition) override;
    void RemoveTutorialStartCondition(Ref<ITutorialStartCondition> condition) override;

    // The conditional queue
    int QueueSize() const override;
    bool IsTutorialRunning(const std::string& id) override;
    bool PutTutorialInQueue(const std::string& id) override;
    // Dispatches the start signals of the queued ids in turn. The game does not run it: its triggers start tutorials.
    Routine DrainQueue();

private:
    Routine AnnounceMainTutorial();
    void CacheHud(const UiComponentInitialStateConfig& config);
    bool Enqueue(const std::string& id);
    void Trace(const std::string& message);

    Ref<framework::ITutorialService> _service;
    Ref<ui::IWindowsModel> _windowsModel;
    Ref<framework::ILoggerService> _loggerService;

    StartSignals _tutorialInitSignalCollection;
    std::vector<Ref<ITutorialStartCondition>> _tutorialAdditionalConditions;
    Ref<IWelcomeBackOffer> _welcomeBackOffer;
    OrderedMap<std::string, Ref<SceneObject>> _uiComponentsCache;
    Event<> _onMainTutorialComplete;
    bool _isResourceCollectionAllowed = false;
};

}  // namespace orbika::tutorial
