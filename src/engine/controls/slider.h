#pragma once

#include "engine/canvas/image.h"
#include "engine/controls/selectable.h"

namespace orbika {

// A value within a range, shown from left to right. Without a handle it is a bar, and takes no pointers.
class Slider : public UiComponent {
public:
    // All are optional. `Fill` and `Handle` are anchored along their parents; `FillImage` gets a fill amount.
    struct Widgets {
        Ref<RectTransform> Fill;
        Ref<Image> FillImage;
        Ref<RectTransform> Handle;
    };

    Slider() = default;
    explicit Slider(Widgets widgets, float min = 0, float max = 1);

    // The value is kept within the range; not a number counts as the minimum.
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return InverseLerp(_min, _max, _value); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(_min, _max, fraction)); }
    // Raised for every change, also one made by code or by a new range.
    Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, _max); }
    void SetMaxValue(float max) { SetRange(_min, max); }
    void SetWholeNumbers(bool wholeNumbers);

    const Widgets& GetWidgets() const { return _widgets; }

protected:
    void OnCreate() override;
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;

private:
    void ShowValue();

    Widgets _widgets;
    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
};

// Lets the player move the slider on its object. A slider with a handle adds one itself.
class SliderGrip final : public Selectable, public IDragHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
};

}  // namespace orbika
