/*
 * Moves, scales and shades buttons in answer to the presses that `ButtonExtended` passes on.
 * `OrbikaButtonDefaultAnimation` runs one tween at a time for scale and brightness, and puts
 * everything back when it is disabled or the application's focus changes. The other two remember
 * their resting position on creation and aim their moves at it, so that repeated presses do not
 * make them drift.
 */
#include "ui/kit/buttons/button_animations.h"

#include "engine/tweens/ui_tweens.h"

namespace orbika::ui {
namespace {

constexpr float kPressSeconds = 0.2f;

// The last factor is 1, so the alpha stays as it was.
Color Dimmed(Color color, float brightness) { return color * Color{brightness, brightness, brightness, 1}; }

}  // namespace

void OrbikaButtonDefaultAnimation::AdditionalGraphicTarget::SetTint(float tint, float intensity) const {
    // The blend starts from the initial colour, not from the current one. An intensity of 0
    // therefore restores it, which is what `ResetColor` relies on.
    if (Target) Target->SetColor(Lerp(InitialColor, Dimmed(InitialColor, tint), intensity));
}

void OrbikaButtonDefaultAnimation::ClickInvoke() {
    if (!IsInteractable()) return;
    Press();
    // A click from code has no pointer to lift, so the end of the press starts the release.
    // `Press` has to come first, since it creates this tween.
    _activeTween.OnComplete(this, &OrbikaButtonDefaultAnimation::Release);
}

// Takes the present colours as the resting ones, replacing any set by `SetTintColor`. `OnDisable`
// has restored them before a second enabling, so a darkened colour is not picked up.
void OrbikaButtonDefaultAnimation::OnEnable() {
    if (_settings.Tint) _initialTintColor = _settings.Tint->GetColor();
    _additionalGraphicTargets.clear();
    for (const Ref<Graphic>& graphic : _settings.AdditionalShading) {
        _additionalGraphicTargets.push_back({graphic, graphic->GetColor()});
    }
}

// Gaining and losing focus both reset the look, as the release of a press may not arrive across
// such a change.
void OrbikaButtonDefaultAnimation::OnApplicationFocus(bool) {
    if (IsInteractable() && IsActiveAndEnabled()) Reset();
}

// Every step blends from where things are, so that a release takes over smoothly from an unfinished press.
void OrbikaButtonDefaultAnimation::Play(const Curve& scale, const Curve& shading) {
    // The curves are captured by reference and must outlive the tween. Those passed in are members
    // of `_settings`.
    const auto step = [this, &scale, &shading](float progress) {
        // The curve gives the goal and the progress says how far to go towards it. At 0.45 of a
        // release, a scale of 0.92 goes 45% of the way to 1.06, to 0.983; at 1 it lands on the
        // curve's last value.
        Root().SetLocalScale(Lerp(Root().LocalScale(), Vec3{scale.Evaluate(progress)}, progress));
        if (_settings.Tint) Shade(shading.Evaluate(progress), progress);
    };
    _activeTween.Kill();
    // Linear, because the curves already hold the shape of the motion.
    _activeTween = Tweens::Value(0.0f, 1.0f, _settings.Duration, this, step).SetEase(Ease::Linear);
}

// Needs a tint, which `Play` checks before it calls this.
void OrbikaButtonDefaultAnimation::Shade(float brightness, float progress) {
    Image& tint = *_settings.Tint;
    tint.SetColor(Lerp(tint.GetColor(), Dimmed(_initialTintColor, brightness), progress));
    for (const AdditionalGraphicTarget& target : _additionalGraphicTargets) target.SetTint(brightness, progress);
}

void OrbikaButtonDefaultAnimation::Reset() {
    // The tween ends first, or its next step would overwrite the values restored below.
    _activeTween.Kill();
    if (_settings.Tint) _settings.Tint->SetColor(_initialTintColor);
    for (const AdditionalGraphicTarget& target : _additionalGraphicTargets) target.ResetColor();
    Root().SetLocalScale(1);
}

void DefaultButtonAnimation::OnCreate() {
    ExtendedUIAnimation::OnCreate();
    _defaultPos = _rect->AnchoredPosition();
}

void DefaultButtonAnimation::OnPointerDown(const PointerEvent&) {
    Tweens::Kill(_rect);
    if (IsInteractable()) {
        Tweens::Scale(GetObject(), 0.85f, kPressSeconds);
        return;
    }
    const Shake refusal{.Vibrato = 100, .Randomness = 0, .Snapping = true, .FadeOut = false};
    // The shake is followed by a short move to the remembered position, so the button ends at rest
    // wherever the shake left it.
    Tweens::Sequence(_rect)
        .Append(Tweens::ShakePosition(GetObject(), {10, 2, 0}, 0.35f, refusal))
        .Append(Tweens::AnchoredMove(_rect, _defaultPos, 0.05f).SetEase(Ease::InOutBounce));
}

void DefaultButtonAnimation::OnPointerUp(const PointerEvent&) {
    if (!IsInteractable()) return;
    Tweens::Kill(_rect);
    Tweens::Scale(GetObject(), 1.0f, kPressSeconds);
}

void RotationOffsetAnimation::OnCreate() {
    ExtendedUIAnimation::OnCreate();
    _defaultPosY = _rect->AnchoredPosition().y;
}

void RotationOffsetAnimation::OnPointerDown(const PointerEvent&) { MoveTo(_offset, _rotation, 1.2f); }

void RotationOffsetAnimation::OnPointerUp(const PointerEvent&) { MoveTo(0, 0, 1); }

// Offsets count from the resting height, and rotation and scale are absolute. `MoveTo(0, 0, 1)`
// thus returns to rest from any point of an unfinished press.
void RotationOffsetAnimation::MoveTo(float offset, float rotation, float scale) {
    if (!IsInteractable()) return;
    Tweens::AnchoredMoveY(_rect, _defaultPosY + offset, _duration);
    Tweens::Rotate(GetObject(), Vec3{0, 0, rotation}, _duration);
    Tweens::Scale(GetObject(), scale, _duration);
}

}  // namespace orbika::ui
