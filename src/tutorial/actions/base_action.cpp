#include "tutorial/actions/base_action.h"

#include "engine/core/world.h"
#include "engine/injection/injector.h"
#include "engine/input/input.h"
#include "engine/records/archive.h"
#include "engine/steps/step_registry.h"

namespace orbika::tutorial {

void TypeChoosingAction::ChoiceFields(Archive& archive, std::string_view listName) {
    archive(listName, _typeNames);
    archive("Index", _index);
}

std::string TypeChoosingAction::ChosenName() const {
    const int index = ValueOf(_index);
    return index >= 0 && index < std::ssize(_typeNames) ? _typeNames[index] : "";
}

TypeId SignalAction::ChosenType() const { return Global<StepRegistry>().FindSignal(ChosenName()); }

Signal<>* SignalAction::ChosenSignal() const { return dynamic_cast<Signal<>*>(_injector->FindObject(ChosenType())); }

bool IsSingleTouchBeginning() {
    const Input& input = Input::Current();
    return input.TouchCount() == 1 && input.GetTouch(0).Phase == TouchPhase::Began;
}

std::string ActionLogLine(const StepAction& action, std::string_view message) {
    return fmt::format("Action:[{}] Log:{}", action.StateName(), message);
}

}  // namespace orbika::tutorial
