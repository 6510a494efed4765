#pragma once

#include "engine/tweens/tween.h"
#include "module_window/widgets/layout.h"

// Effects that items of the window's panels carry.
namespace orbika::module_window {

// Slides its item up into place whenever the item is shown.
class UIItemAppearAnimation : public Component {
public:
    explicit UIItemAppearAnimation(float destinationPositionY = 40, float animationDuration = 0.5f)
        : _destinationPositionY(destinationPositionY), _animationDuration(animationDuration) {}

private:
    void OnEnable() override;

    float _destinationPositionY;
    float _animationDuration;
    Tween _slide;
};

// Two outlines that swell and fade around a button, the second a little later.
class AlertNotificationView : public Component {
public:
    struct Settings {
        Ref<Image> Outline;
        Ref<Image> Outline2;
        Color DefaultColor = Color::White();
        bool ActivateFromStart = true;
        int LoopCount = -1;
        float FadeAnimationTime = 0.2f;
        float ScaleAnimationTime = 0.8f;
        Vec2 MaxAlertOutlineScale{1.05f, 1.3f};
    };
    explicit AlertNotificationView(Settings settings) : _settings(std::move(settings)) {}
    // Two outlines over `button`, hidden until they are launched.
    static UiNode<AlertNotificationView> AddTo(kit::ChunkyButton& button, bool activateFromStart);

    void LaunchAnimation();

private:
    void Start() override;
    Tween Pulse(const Ref<Image>& outline, int loops) const;

    Settings _settings;
    Tween _first;
    Tween _second;
};

// The same pulse for an alert panel, a set number of times each time the panel is shown.
class AlertNotificationPanelAnimation : public Component {
public:
    struct Settings {
        Ref<Image> Outline;
        Ref<Image> Outline2;
        Color DefaultColor = Color::White();
        Vec3 MinScale{1};
        Vec3 MaxScale{1.08f, 1.3f, 1};
        int QuantityOfCycles = 2;
    };
    static constexpr float kFadeAnimationTime = 0.2f;
    static constexpr float kScaleAnimationTime = 0.5f;
    static constexpr float kFullAnimationTime = 0.7f;

    explicit AlertNotificationPanelAnimation(Settings settings) : _settings(std::move(settings)) {}

private:
    void OnEnable() override;
    Tween Pulse(const Ref<Image>& outline) const;

    Settings _settings;
    Tween _first;
    Tween _second;
};

}  // namespace orbika::module_window
