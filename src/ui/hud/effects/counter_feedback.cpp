/*
 * Plays the pulses, blinks and bounces with which a counter answers an arrival. Each effect first
 * ends the one still running on its object, because icons can land faster than an effect lasts,
 * and a scale effect begun from a swollen state would leave the object off its resting size.
 */
#include "ui/hud/effects/counter_feedback.h"

#include <numbers>

#include "engine/drawing/material.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"

namespace orbika::ui {
namespace {

constexpr float kPunchSeconds = 0.25f;

Tween PunchOnce(SceneObject& object, float strength) {
    Tweens::Complete(object);
    return Tweens::PunchScale(object, Vec3(strength), kPunchSeconds, {.Vibrato = 1});
}

}  // namespace

// One period of a cosine, turned over: 0.25 gives 0.5, 0.5 gives 1, 1 gives 0. The clamp catches
// rounding just outside 0 to 1.
float Swell(float progress) { return Clamp01(0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * progress)); }

void UIEffectResourceIconAnimation::PingAnimation() {
    constexpr Color kBlinkColor{0.5f, 0.5f, 0.5f, 0};
    PunchOnce(GetObject(), 0.15f);
    // Must come before the material goes on, since the old blink's completion takes it off.
    _blinkTween.Complete();

    // The material costs a draw call, so the icon wears it only while it blinks.
    const Ref<Graphic> icon = GetObject().GetComponent<Graphic>();
    if (!_tintMaterial) _tintMaterial = Material::Make("UI/Additive");
    icon->SetMaterial(_tintMaterial);
    const auto tint = [this, kBlinkColor](float progress) {
        _tintMaterial->SetColor("_Tint", Lerp(Color{0, 0, 0, 0}, kBlinkColor, Swell(progress)));
    };
    // The material is kept between blinks, so its tint is cleared before the first tween step.
    tint(0);
    _blinkTween = Tweens::Value(0.0f, 1, kPunchSeconds, this, tint).SetEase(Ease::Linear);
    _blinkTween.OnComplete(this, [icon] { icon->SetMaterial(nullptr); });
}

void UIEffectCollectResourceButtonAnimation::BounceAnimation() {
    PunchOnce(*_button, 0.3f).SetEase(Ease::InQuart).SetDelay(0.125f);
    PunchOnce(*_button->Parent(), 0.125f).SetEase(Ease::InQuart).SetDelay(0.05f);
}

void UIEffectsResourceIconAnimationView::OnCreate() { _startScale = GetObject().LocalScale(); }

Vec3 UIEffectsResourceIconAnimationView::TargetPosition() const { return GetObject().Position(); }

void UIEffectsResourceIconAnimationView::PlayImpulseAnimation() {
    Tweens::Kill(GetObject(), true);
    GetObject().SetLocalScale(_startScale);
    // Two Yoyo loops go out and back, by default 0.1 s each way.
    Tweens::Scale(GetObject(), Vec3(ResourceIconScale, ResourceIconScale, 0), ImpulseAnimationTime)
        .SetEase(EaseType)
        .SetLoops(2, LoopType::Yoyo);
}

}  // namespace orbika::ui
