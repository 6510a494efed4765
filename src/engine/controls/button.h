#pragma once

#include "engine/controls/selectable.h"

namespace orbika {

// A control that raises `OnClick`. It is hit through the graphics at and below its object.
class Button : public Selectable, public IPointerClickHandler {
public:
    // `OnClick.Invoke()` clicks it from code, whatever its state. A clone has no listeners.
    Event<> OnClick;

    void OnPointerClick(const PointerEvent& event) override {
        if (Accepts(event)) OnClick.Invoke();
    }

protected:
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override {
        CopySelectableTo(AddCopy<Button>(clone), clones);
    }
};

}  // namespace orbika
