/*
 * Plays the window's small interface effects: an item that slides in when enabled, and outlines
 * that flash and grow to draw attention. Both alert classes run the same pattern, one pulse on a
 * first outline and a delayed one on a second. Their tweens are kept in fields and killed before a
 * restart, so that old and new ones never drive the same object at once.
 */
#include "module_window/widgets/effects.h"

#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace orbika::module_window {

void UIItemAppearAnimation::OnEnable() {
    RectTransform& rect = RectTransform::Of(GetObject());
    rect.SetPivot({0.5f, 0});
    GetObject().SetLocalScale(Vec3(1));
    // Back to the start on each enabling, so the slide covers the full way even if the last one
    // was cut short.
    rect.SetAnchoredPosition({0, 0});
    _slide.Kill();
    _slide = Tweens::AnchoredMove(rect, {0, _destinationPositionY}, _animationDuration);
}

UiNode<AlertNotificationView> AlertNotificationView::AddTo(kit::ChunkyButton& button, bool activateFromStart) {
    const Ui face = Ui(button.GetObject());
    // Both outlines start hidden and transparent; Pulse switches each one on when its turn comes.
    const auto outline =
        face.Picture("UI/Kit/outline", Color::White().WithAlpha(0)).Named("AlertOutline").Stretch().Hidden();
    const auto outline2 =
        face.Picture("UI/Kit/outline", Color::White().WithAlpha(0)).Named("AlertOutline2").Stretch().Hidden();
    return face.Add<AlertNotificationView>(
        Settings{.Outline = outline, .Outline2 = outline2, .ActivateFromStart = activateFromStart, .LoopCount = 1});
}

void AlertNotificationView::Start() {
    Component::Start();
    if (_settings.ActivateFromStart) LaunchAnimation();
}

// Resets the outline first, since a killed pulse may have left it enlarged or half faded. It then
// fades in, and grows while fading out: with a fade time of 0.2 and a scale time of 0.5, one loop
// lasts 0.7.
Tween AlertNotificationView::Pulse(const Ref<Image>& outline, int loops) const {
    outline->GetObject().SetActive(true);
    outline->GetObject().SetLocalScale(Vec3(1));
    outline->SetColor(_settings.DefaultColor.WithAlpha(0));
    const Vec3 end{_settings.MaxAlertOutlineScale.x, _settings.MaxAlertOutlineScale.y, 0};
    return Tweens::Sequence(outline.Get())
        .Append(Tweens::Fade(outline, 1, _settings.FadeAnimationTime))
        .Insert(_settings.FadeAnimationTime,
                Tweens::Scale(outline->GetObject(), end, _settings.ScaleAnimationTime).SetEase(Ease::OutCubic))
        .Insert(_settings.FadeAnimationTime, Tweens::Fade(outline, 0, _settings.ScaleAnimationTime))
        .SetLoops(loops);
}

void AlertNotificationView::LaunchAnimation() {
    _first.Kill();
    _second.Kill();
    _first = Pulse(_settings.Outline, _settings.LoopCount);
    // The field first holds the delay and then, from inside the callback, the pulse itself.
    // Killing _second therefore stops whichever of the two is under way.
    _second = Tweens::After(_settings.ScaleAnimationTime * 0.5f, this,
                            [this] { _second = Pulse(_settings.Outline2, _settings.LoopCount); });
}

// Unlike the pulse above, this doesn't switch the outline's object on, so it must already be
// active. It also starts from the default colour's own alpha, not from zero.
Tween AlertNotificationPanelAnimation::Pulse(const Ref<Image>& outline) const {
    outline->SetColor(_settings.DefaultColor);
    outline->GetObject().SetLocalScale(_settings.MinScale);
    return Tweens::Sequence(outline.Get())
        .Append(Tweens::Fade(outline, 1, kFadeAnimationTime))
        .Insert(kFadeAnimationTime,
                Tweens::Scale(outline->GetObject(), _settings.MaxScale, kScaleAnimationTime).SetEase(Ease::OutCubic))
        .Insert(kFadeAnimationTime, Tweens::Fade(outline, 0, kScaleAnimationTime))
        .SetLoops(_settings.QuantityOfCycles);
}

// Restarts both pulses at each enabling, the second 0.35 after the first.
void AlertNotificationPanelAnimation::OnEnable() {
    _first.Kill();
    _second.Kill();
    _first = Pulse(_settings.Outline);
    _second = Tweens::After(0.35f, this, [this] { _second = Pulse(_settings.Outline2); });
}

}  // namespace orbika::module_window
