/*
 * Flips a flag on an accepted click and keeps the check mark's active state in step with it.
 */
#include "engine/controls/toggle.h"

#include "engine/scene/template.h"

namespace orbika {

Toggle::Toggle(Ref<SceneObject> checkmark, bool isOn) : _checkmark(std::move(checkmark)), _isOn(isOn) {}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the check mark in line with the stored flag without raising the event.
    SetIsOnWithoutNotify(_isOn);
}

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    SetIsOnWithoutNotify(isOn);
    // The flag is already stored here, so a listener that sets the same value again ends at the
    // early return.
    OnValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    if (_checkmark) _checkmark->SetActive(isOn);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) SetIsOn(!_isOn);
}

void Toggle::CopyTo(SceneObject& clone, const CloneMap& clones) const {
    CopySelectableTo(AddCopy<Toggle>(clone, clones.Of(_checkmark), _isOn), clones);
}

}  // namespace orbika
