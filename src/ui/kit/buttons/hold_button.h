#pragma once

#include <optional>

#include "engine/tweens/tween.h"
#include "platform/services/haptics.h"
#include "ui/kit/buttons/button_extended.h"

namespace orbika::ui {

// Clicks the extended button on its object again and again while it is held, and vibrates.
class UiButtonHoldHaptics : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerExitHandler,
                            public IPointerClickHandler,
                            public IDragHandler {
public:
    enum class HapticBehavior { None, FirstClick, EachClick };

    struct Settings {
        // Grows and flashes before the first click.
        Ref<Image> FillImage;
        std::optional<platform::HapticPreset> HapticType;
        // Real seconds between clicks.
        float HapticsDelay = 0.125f;
        float FirstTouchDuration = 0.5f;
        HapticBehavior Behavior = HapticBehavior::EachClick;
    };

    UiButtonHoldHaptics() = default;
    explicit UiButtonHoldHaptics(Settings settings) : _settings(std::move(settings)) {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override { OnPointerUp(event); }
    // Clicks and drags stop here, so that a list does not scroll away from under the finger.
    void OnPointerClick(const PointerEvent&) override {}
    void OnDrag(const PointerEvent&) override {}

private:
    void OnCreate() override { _button = GetObject().GetComponent<ButtonExtended>(); }
    void OnDisable() override;

    Routine Repeat();
    Tween Flourish() const;
    void Click();
    void Stop();

    Settings _settings;
    Ref<ButtonExtended> _button;
    RoutineHandle _repeating;
    Tween _fillImageAnimation;
    bool _isFirstClick = false;
};

}  // namespace orbika::ui
