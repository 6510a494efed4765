#pragma once

#include "engine/canvas/graphic.h"
#include "engine/tweens/tween.h"

// How a counter answers what flies into it.
namespace orbika::ui {

// Rises smoothly from 0 to 1 at half-way, and back.
float Swell(float progress);

// Makes the graphic on its object pulse and blink.
class UIEffectResourceIconAnimation : public Component {
public:
    void PingAnimation();

private:
    std::shared_ptr<Material> _tintMaterial;
    Tween _blinkTween;
};

// Bounces a counter's button, and its parent a little.
class UIEffectCollectResourceButtonAnimation : public Component {
public:
    explicit UIEffectCollectResourceButtonAnimation(Ref<SceneObject> button) : _button(std::move(button)) {}
    void BounceAnimation();

private:
    Ref<SceneObject> _button;
};

// Swells its object once and lets it go back.
class UIEffectsResourceIconAnimationView : public Component {
public:
    void PlayImpulseAnimation();
    Vec3 TargetPosition() const;

    float ResourceIconScale = 1.2f;
    float ImpulseAnimationTime = 0.1f;
    Ease EaseType = Ease::InBack;

private:
    void OnCreate() override;

    Vec3 _startScale{1};
};

}  // namespace orbika::ui
