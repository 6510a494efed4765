/*
 * Turns a press and release into a module selection signal, if the pointer moved no more than 20
 * units and came up in under half a second.
 */
#include "engine/core/world.h"
#include "station/api/module_view.h"
#include "ui/api/navigation.h"

namespace orbika::ui {

void SelectableModule::OnPointerDown(const PointerEvent& event) {
    _pressPosition = event.Position;
    _pressTime = Time::Now();
}

void SelectableModule::OnPointerUp(const PointerEvent& event) {
    constexpr float kMinDragDelta = 20;
    constexpr float kMaxClickTime = 0.5f;
    // Exactly 20 units still counts as a tap.
    if (glm::distance(event.Position, _pressPosition) > kMinDragDelta) return;
    if (Time::Now() - _pressTime >= kMaxClickTime) return;
    OnModuleSelection.Invoke(
        {GetObject().GetComponentInParent<station::AStationModuleView>()->ModuleData, GetObject()});
}

}  // namespace orbika::ui
