#pragma once

#include "engine/controls/selectable.h"

namespace orbika {

// A control that a click switches on and off. Its check mark is active while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    explicit Toggle(Ref<SceneObject> checkmark = nullptr, bool isOn = false);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    // Raised for every change, also one made by code.
    Event<bool> OnValueChanged;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;

private:
    Ref<SceneObject> _checkmark;
    bool _isOn;
};

}  // namespace orbika
