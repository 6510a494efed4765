/*
 * Holds what tutorial actions share: a chosen class name, resolved through the step registry to a
 * type and through the injector to a signal; the test for a fresh tap; and the format of log
 * lines.
 */
#include "tutorial/actions/base_action.h"

#include "engine/canvas/raycaster.h"
#include "engine/core/world.h"
#include "engine/injection/injector.h"
#include "engine/input/input.h"
#include "engine/records/archive.h"
#include "engine/steps/step_registry.h"
#include "tutorial/views/layouts.h"

namespace orbika::tutorial {

void TypeChoosingAction::ChoiceFields(Archive& archive, std::string_view listName) {
    // These names are the keys of the stored fields; renaming one cuts off existing graphs.
    archive(listName, _typeNames);
    archive("Index", _index);
}

std::string TypeChoosingAction::ChosenName() const {
    const int index = ValueOf(_index);
    // With two names, indices 0 and 1 are valid, while -1 and 2 give an empty name.
    return index >= 0 && index < std::ssize(_typeNames) ? _typeNames[index] : "";
}

TypeId SignalAction::ChosenType() const { return Global<StepRegistry>().FindSignal(ChosenName()); }

Signal<>* SignalAction::ChosenSignal() const { return dynamic_cast<Signal<>*>(_injector->FindObject(ChosenType())); }

namespace {

// Interface drawn over every overlay, such as the cheat console or the reconnect screen, takes its taps for itself.
bool IsOverInterfaceAboveTutorials(Vec2 screenPoint) {
    const std::vector<UiHit> hits = GraphicRaycaster::RaycastAll(screenPoint);
    // Only the first hit counts, and an order equal to kPointerOrder does not block the tap.
    return !hits.empty() && !hits.front().InWorld && hits.front().SortingOrder > kPointerOrder;
}

}  // namespace

bool IsSingleTouchBeginning() {
    const Input& input = Input::Current();
    if (input.TouchCount() != 1) return false;
    const Touch& touch = input.GetTouch(0);
    // A finger held down counts only in the frame it lands.
    return touch.Phase == TouchPhase::Began && !IsOverInterfaceAboveTutorials(touch.Position);
}

std::string ActionLogLine(const StepAction& action, std::string_view message) {
    return fmt::format("Action:[{}] Log:{}", action.StateName(), message);
}

}  // namespace orbika::tutorial
