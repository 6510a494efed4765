// Recording how far the main tutorial has come.
#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/steps/step_registry.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/tutorial_analytics.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_signals.h"

namespace orbika::tutorial {

// Sets the preference that has its class's name, which other features read, and lets the game save again. It never
// finishes: another action of the state ends the step.
class FinishTutorialBaseAction : public StepAction {
protected:
    // A graph may name a key, but the class's own name is the one written.
    void Fields(Archive& archive) override { archive("SavableTutorialId", _savableTutorialId); }

    static void SetFlag(std::string_view key) { CurrentHost().Preferences().SetInt(key, 1); }

    virtual void SaveTutorialProgress() {
        _savableTutorialId = TypeName();
        SetFlag(_savableTutorialId);
        _saves->SetSaveState(true);
    }

private:
    void OnEnter() override { SaveTutorialProgress(); }

    Inject<persistence::ISaveService> _saves{this};
    std::string _savableTutorialId;
};

class FinishTutorialAboutGameAction : public FinishTutorialBaseAction {};
class FinishTutorialBuildingAction : public FinishTutorialBaseAction {};
class FinishTutorialCrewAction : public FinishTutorialBaseAction {};
class FinishTutorialCrewManagementAction : public FinishTutorialBaseAction {};
class FinishTutorialGreetingsAction : public FinishTutorialBaseAction {};
class FinishTutorialIncomeSourceAction : public FinishTutorialBaseAction {};
class FinishTutorialShuttleBoostAction : public FinishTutorialBaseAction {};

// Closes the module's window first.
class FinishTutorialEquipmentUpgradeAction : public FinishTutorialBaseAction {
    void SaveTutorialProgress() override {
        _closeWindow->Dispatch(ui::WindowLayers::Popup);
        FinishTutorialBaseAction::SaveTutorialProgress();
    }

    Inject<ui::CloseWindowSignal> _closeWindow{this};
};
class FinishTutorialBunkbedEquipmentUpgradeAction : public FinishTutorialEquipmentUpgradeAction {};

// Announces that the first-run tutorials are over.
class FinishTutorialAction : public FinishTutorialBaseAction {
    void SaveTutorialProgress() override {
        SetFlag(kFtuePreference);
        if (_finishFtue) _finishFtue->Dispatch();
        FinishTutorialBaseAction::SaveTutorialProgress();
    }

    InjectOptional<FinishFtueTutorialSignal> _finishFtue{this};
};

// Hands the whole HUD over to the player, and reports the main tutorial's end.
class FinishTutorialConclusionAction : public FinishTutorialBaseAction {
    void Fields(Archive& archive) override {
        FinishTutorialBaseAction::Fields(archive);
        archive("TutorialName", _tutorialName);
        archive("TutorialStepName", _tutorialStepName);
        archive("TutorialSteps", _tutorialSteps);
    }

    void SaveTutorialProgress() override {
        _gate->UnlockAllLocked();
        SetFlag(kFtuePreference);
        SetFlag(kGreetingsTutorialId);
        FinishTutorialBaseAction::SaveTutorialProgress();
        if (_finishConclusion) _finishConclusion->Dispatch();
        if (_analytics) _analytics->OnFtueTutorialEnd(_tutorialName, _tutorialStepName, _tutorialSteps);
    }

    Inject<ITutorialServiceProvider> _gate{this};
    InjectOptional<FinishConclusionTutorialSignal> _finishConclusion{this};
    InjectOptional<sdk::ITutorialAnalyticsServiceProvider> _analytics{this};
    std::string _tutorialName;
    std::string _tutorialStepName;
    int _tutorialSteps = 0;
};

void AddProgressActions(StepRegistry& registry) {
    registry.AddActions<FinishTutorialAboutGameAction, FinishTutorialBuildingAction, FinishTutorialCrewAction,
                        FinishTutorialCrewManagementAction, FinishTutorialGreetingsAction,
                        FinishTutorialIncomeSourceAction, FinishTutorialShuttleBoostAction,
                        FinishTutorialEquipmentUpgradeAction, FinishTutorialBunkbedEquipmentUpgradeAction,
                        FinishTutorialAction, FinishTutorialConclusionAction>();
}

}  // namespace orbika::tutorial
