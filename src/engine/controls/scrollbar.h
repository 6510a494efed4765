#pragma once

#include "engine/controls/selectable.h"

namespace orbika {

// A handle in a track that shows which part of a scroll view is seen, and that can be dragged.
class Scrollbar final : public Selectable, public IDragHandler {
public:
    // The handle is anchored along its parent.
    Scrollbar(Axis axis, Ref<RectTransform> handle) : _axis(axis), _handle(std::move(handle)) {}

    Axis GetAxis() const { return _axis; }
    // 0 at the left or the bottom.
    float Value() const { return _value; }
    // `size` is the fraction of the content that is seen. The handle hides when that is all of it.
    void Show(float value, float size);
    // Raised when the player moves it.
    Event<float> OnMoved;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float PlaceInTrack(const PointerEvent& event) const;

    Axis _axis;
    Ref<RectTransform> _handle;
    float _value = 0;
    float _size = 1;
    // How far along the track the pointer is from the handle's start.
    float _grip = 0;
};

}  // namespace orbika
