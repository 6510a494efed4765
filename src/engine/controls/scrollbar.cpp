/*
 * Places the handle by its anchors from a value and a size, and turns pointer positions back into
 * a value while dragging. `Show` only draws, whereas `OnDrag` also raises `OnMoved`.
 */
#include "engine/controls/scrollbar.h"

namespace orbika {
namespace {

constexpr float kShortestScrollHandle = 0.08f;

}  // namespace

void Scrollbar::Show(float value, float size) {
    _value = Clamp01(value);
    _size = std::clamp(size, kShortestScrollHandle, 1.0f);
    _handle->GetObject().SetActive(_size < 1);

    Vec2 min = _handle->AnchorMin();
    Vec2 max = _handle->AnchorMax();
    // The handle's start travels over what its size leaves free: size 0.25 at value 1 spans 0.75
    // to 1.
    min[_axis] = _value * (1 - _size);
    max[_axis] = min[_axis] + _size;
    _handle->SetAnchors(min, max);
}

float Scrollbar::PlaceInTrack(const PointerEvent& event) const {
    const RectTransform& track = *_handle->ParentRect();
    const Rect& rect = track.GetRect();
    return InverseLerp(rect.Min[_axis], rect.Max[_axis], track.ScreenToLocal(event.Position)[_axis]);
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    _grip = PlaceInTrack(event) - _value * (1 - _size);
    if (_grip >= 0 && _grip <= _size) return;
    // A press beside the handle takes it by its middle and brings it to the pointer at once.
    _grip = _size / 2;
    OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    // At size 1 there is no travel, and the division below would be by zero.
    if (!Accepts(event) || _size >= 1) return;
    Show((PlaceInTrack(event) - _grip) / (1 - _size), _size);
    OnMoved.Invoke(_value);
}

}  // namespace orbika
