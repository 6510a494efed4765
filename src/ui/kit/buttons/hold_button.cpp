/*
 * Repeats clicks while the left pointer button is held. A press starts a routine that plays the
 * optional flourish and then clicks at a fixed interval until the pointer lifts or leaves, or the
 * component is disabled.
 */
#include "ui/kit/buttons/hold_button.h"

#include "engine/tweens/ui_tweens.h"
#include "platform/host.h"
#include "platform/services/services.h"

namespace orbika::ui {

void UiButtonHoldHaptics::OnPointerDown(const PointerEvent& event) {
    if (event.Button != PointerButton::Left) return;
    _isFirstClick = true;
    // Ends any earlier repeat first, so that two never click side by side.
    Stop();
    _repeating = StartRoutine(Repeat());
}

void UiButtonHoldHaptics::OnPointerUp(const PointerEvent& event) {
    if (event.Button == PointerButton::Left) Stop();
}

void UiButtonHoldHaptics::OnDisable() {
    _repeating.Stop();
    if (_settings.Behavior != HapticBehavior::None) CurrentHost().Services().Haptics.Stop();
}

Routine UiButtonHoldHaptics::Repeat() {
    if (_settings.FillImage) {
        _fillImageAnimation = Flourish();
        co_await _fillImageAnimation;
    }
    // Has no end of its own; stopping `_repeating` ends it.
    while (true) {
        Click();
        co_await WaitRealSeconds(_settings.HapticsDelay);
    }
}

Tween UiButtonHoldHaptics::Flourish() const {
    constexpr float kFlashSeconds = 0.15f;
    Image& fill = *_settings.FillImage;
    fill.SetAlpha(0);
    // The fade in runs alongside the growth, and the fade out follows. By default the first click
    // thus comes after 0.5 + 0.15 = 0.65 seconds.
    return Tweens::Sequence(this)
        .Append(Tweens::Scale(fill.GetObject(), 3.0f, _settings.FirstTouchDuration).SetEase(Ease::InQuart))
        .Join(Tweens::Fade(_settings.FillImage, 1, kFlashSeconds))
        .Append(Tweens::Fade(_settings.FillImage, 0, kFlashSeconds));
}

void UiButtonHoldHaptics::Click() {
    // Checked at each click, since `ClickInvoke` does not. The first click is not used up while
    // the button is off.
    if (!_button->Interactable()) return;
    const bool isFirst = std::exchange(_isFirstClick, false);
    const bool vibrates = _settings.Behavior == HapticBehavior::EachClick ||
                          (_settings.Behavior == HapticBehavior::FirstClick && isFirst);
    if (vibrates && _settings.HapticType) CurrentHost().Services().Haptics.Play(*_settings.HapticType);
    _button->ClickInvoke();
}

void UiButtonHoldHaptics::Stop() {
    // The routine goes first, as it may be waiting for the tween that is killed below.
    _repeating.Stop();
    if (!_fillImageAnimation) return;
    std::exchange(_fillImageAnimation, nullptr).Kill();
    _settings.FillImage->SetAlpha(0);
    // `Flourish` sets the alpha but not the scale, so the next one grows from the 0 set here.
    _settings.FillImage->GetObject().SetLocalScale(0);
}

}  // namespace orbika::ui
