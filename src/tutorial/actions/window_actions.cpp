// Letting windows open, and waiting for them.
#include "engine/records/archive.h"
#include "engine/steps/step_registry.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_services.h"
#include "ui/windows/window.h"

namespace orbika::tutorial {

// The base of the actions that wait for a window, named by its class without namespaces.
class WindowWaitingAction : public StepAction {
protected:
    // A null window is logged and counts as not awaited, so the callers keep listening.
    bool IsAwaited(const Ref<ui::IBaseWindow>& window) {
        if (!window) _log->LogError(ActionLogLine(*this, "Input window is null"));
        return window && window->WindowType().Name() == _windowTypeString;
    }

private:
    void Fields(Archive& archive) override { archive("WindowTypeString", _windowTypeString); }

    Inject<framework::ILogService> _log{this};
    std::string _windowTypeString;
};

// Waits in two stages, each with its own signal, and ignores other windows in both.
class FinishOnWindowOpened : public WindowWaitingAction {
    void OnEnter() override { _opening->AddListener(this, &FinishOnWindowOpened::OnOpening); }

    void OnOpening(const Ref<ui::IBaseWindow>& window) {
        if (!IsAwaited(window)) return;
        _opening->RemoveListener(this, &FinishOnWindowOpened::OnOpening);
        _opened->AddListener(this, &FinishOnWindowOpened::OnOpened);
        // Lets a running Unmask step drop its mask camera and texture before the window reports
        // that it is open. The next listener is already in place, so an opened signal sent during
        // this call is not missed.
        _preWindowOpen->Dispatch();
    }

    void OnOpened(const Ref<ui::IBaseWindow>& window) {
        if (!IsAwaited(window)) return;
        _opened->RemoveListener(this, &FinishOnWindowOpened::OnOpened);
        SendEvent(kFinishedEvent);
    }

    Inject<ui::HandleOpenWindowBeforeInitSignal> _opening{this};
    Inject<ui::HandleOpenWindowSignal> _opened{this};
    Inject<PreWindowOpenSignal> _preWindowOpen{this};
};

// Only a close signalled after the step is entered counts; a window closed earlier does not finish
// it.
class FinishOnWindowClosed : public WindowWaitingAction {
    void OnEnter() override { _closed->AddListener(this, &FinishOnWindowClosed::OnClosed); }

    void OnClosed(const Ref<ui::IBaseWindow>& window) {
        if (!IsAwaited(window)) return;
        _closed->RemoveListener(this, &FinishOnWindowClosed::OnClosed);
        SendEvent(kFinishedEvent);
    }

    Inject<ui::HandleCloseWindowSignal> _closed{this};
};

// The base of the actions that change which windows may open during the tutorial.
class WindowGateAction : public TypeChoosingAction {
protected:
    // Called only with a type that was found, so implementations need no check for null.
    virtual void Apply(TypeId window) = 0;
    // Lets a derived action add its own context to the warning; by default the message stays
    // unchanged.
    virtual std::string Complaint(std::string_view message) const { return std::string(message); }

    Inject<ui::IWindowsTutorialModel> _windows{this};

private:
    void Fields(Archive& archive) override { ChoiceFields(archive, "WindowTypesArray"); }

    // Finishes whether or not the type was found, so a wrong or absent name costs a warning and
    // does not hold up the tutorial.
    void OnEnter() override {
        if (const TypeId window = ui::FindWindowType(ChosenName())) {
            Apply(window);
        } else {
            // Tells two cases apart: names were configured but the chosen one matches no window
            // type, or none were configured.
            _log->LogWarning(Complaint(HasChoices() ? "Window type is null" : "Window array is empty"));
        }
        Finish();
    }

    Inject<framework::ILogService> _log{this};
};

// Uses the same windows model as UnlockAllWindows, but for the one chosen type.
class BlockWindow : public WindowGateAction {
    void Apply(TypeId window) override { _windows->BlockWindows({window}); }
    std::string Complaint(std::string_view message) const override { return ActionLogLine(*this, message); }
};

class UnlockWindow : public WindowGateAction {
    void Apply(TypeId window) override { _windows->UnlockWindows({window}); }
};

void AddWindowActions(StepRegistry& registry) {
    registry.AddActions<FinishOnWindowOpened, FinishOnWindowClosed, BlockWindow, UnlockWindow>();
}

}  // namespace orbika::tutorial
