#pragma once

#include "engine/canvas/image.h"
#include "engine/injection/view.h"
#include "engine/tweens/curve.h"
#include "engine/tweens/tween.h"

// Small things that throb to catch the eye.
namespace orbika::ui {

struct AnimationPreferences {
    Vec3 Size{1};
    float Duration = 0;
};

// A pin that swells and shrinks for as long as it is shown.
class AlertView : public Component {
public:
    explicit AlertView(AnimationPreferences height = {Vec3{1.18f}, 0.35f}, AnimationPreferences low = {Vec3{1}, 0.55f})
        : _height(height), _low(low) {}

    void Enable();
    void Disable();
    void PlayAnimation();

private:
    AnimationPreferences _height;
    AnimationPreferences _low;
    Tween _animation;
};

// Pulses an image once a second, from its start on.
class NotificationPulseView : public View {
public:
    static constexpr float kAnimationTime = 1;

    explicit NotificationPulseView(Ref<Image> pulseImage, Curve ease = Curve::Smooth({{0, 0}, {0.3f, 1}, {1, 0}}))
        : _pulseImage(std::move(pulseImage)), _ease(std::move(ease)) {}

    void Flash();

private:
    void Start() override { Flash(); }

    Ref<Image> _pulseImage;
    Curve _ease;
};

// Slowly grows and shrinks its object while it is enabled.
class PulsatingBounceAnimation : public Component {
public:
    explicit PulsatingBounceAnimation(float maxSize, float cycleDuration = 5, float cycleDelay = 1,
                                      Ease ease = Ease::InOutSine)
        : _maxSize(maxSize), _cycleDuration(cycleDuration), _cycleDelay(cycleDelay), _ease(ease) {}

private:
    void OnEnable() override;
    void OnDisable() override;

    float _maxSize;
    float _cycleDuration;
    float _cycleDelay;
    Ease _ease;
};

}  // namespace orbika::ui
