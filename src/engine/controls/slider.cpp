/*
 * Holds a number within a range and positions the widgets to match it. SetValueWithoutNotify
 * rounds, clamps and redraws, and SetValue wraps it to raise the event. Pointer input runs the
 * other way: the grip turns a screen position into a fraction of the track and passes it to the
 * slider on its own object.
 */
#include "engine/controls/slider.h"

#include "engine/scene/template.h"

namespace orbika {

Slider::Slider(Widgets widgets, float min, float max)
    : _widgets(std::move(widgets)), _min(min), _max(max), _value(min) {}

void Slider::OnCreate() {
    if (_widgets.Handle) {
        GetObject().GetOrAddComponent<SliderGrip>().SetTargetGraphic(
            _widgets.Handle->GetObject().GetComponent<Graphic>());
    }
    ShowValue();
}

// Compares the stored values, so a slider already at its maximum of 1 raises nothing when set to
// 5.
void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) OnValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    if (_wholeNumbers) value = std::nearbyint(value);
    _value = std::isnan(value) ? _min : std::max(_min, std::min(value, _max));
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // A value of 5 survives a change from 0..10 to 0..20 without an event, but the redraw moves
    // its fraction from 0.5 to 0.25.
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    SetValue(_value);
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (_widgets.FillImage) _widgets.FillImage->SetFillAmount(fraction);
    if (RectTransform* fill = _widgets.Fill.Get()) {
        fill->SetAnchors({0, fill->AnchorMin().y}, {fraction, fill->AnchorMax().y});
    }
    if (RectTransform* handle = _widgets.Handle.Get()) {
        handle->SetAnchors({fraction, handle->AnchorMin().y}, {fraction, handle->AnchorMax().y});
    }
}

void Slider::CopyTo(SceneObject& clone, const CloneMap& clones) const {
    const Widgets widgets{clones.Of(_widgets.Fill), clones.Of(_widgets.FillImage), clones.Of(_widgets.Handle)};
    Slider& copy = AddCopy<Slider>(clone, widgets, _min, _max);
    copy._wholeNumbers = _wholeNumbers;
    // The constructor left the copy at its minimum; writing the field raises no event.
    copy._value = _value;
}

void SliderGrip::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void SliderGrip::OnDrag(const PointerEvent& event) {
    if (!Accepts(event)) return;
    Slider& slider = *GetObject().GetComponent<Slider>();
    const RectTransform& track = *slider.GetWidgets().Handle->ParentRect();
    const Rect& rect = track.GetRect();
    // On a track from -50 to 50, local x 25 gives 0.75, which is 7.5 in a range of 0..10.
    slider.SetNormalizedValue(InverseLerp(rect.Min.x, rect.Max.x, track.ScreenToLocal(event.Position).x));
}

}  // namespace orbika
