#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/injection/inject.h"
#include "engine/steps/step_action.h"
#include "framework/services/logging.h"
#include "framework/services/tutorial.h"

namespace orbika::tutorial {

// The base of the actions that drive an overlay.
class BaseTutorialAction : public StepAction {
protected:
    template <class T>
    bool TrySetupComponent(Ref<T>& component) {
        if (_components->TryGetComponent(component)) return true;
        _log->LogError(fmt::format("Can't find and initialize {}", TypeId::Of<T>().FullName()));
        return false;
    }

    Inject<framework::ILogService> _log{this};
    Inject<framework::ITutorialComponentsService> _components{this};
};

// The base of the actions that name a signal or a window class: a list of class names, and the index of one.
class TypeChoosingAction : public StepAction {
protected:
    void ChoiceFields(Archive& archive, std::string_view listName);
    bool HasChoices() const { return !_typeNames.empty(); }
    // Empty when the index is out of range.
    std::string ChosenName() const;

private:
    std::vector<std::string> _typeNames;
    StepInt _index;
};

// The base of the actions that wait for a signal.
class SignalAction : public TypeChoosingAction {
public:
    void Fields(Archive& archive) override { ChoiceFields(archive, "SignalTypesArray"); }

protected:
    TypeId ChosenType() const;
    // Null when the signal is not bound, or carries a payload.
    Signal<>* ChosenSignal() const;

private:
    Inject<Injector> _injector{this};
};

// Whether exactly one finger is on the screen and came down in this frame, on the tutorial or the game rather than on
// interface drawn above the tutorial's overlays.
bool IsSingleTouchBeginning();

// "Action:[state] Log:message"
std::string ActionLogLine(const StepAction& action, std::string_view message);

}  // namespace orbika::tutorial
