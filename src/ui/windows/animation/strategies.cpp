/*
 * Animates windows in and out with sets of delayed tweens, and returns the one whose end counts as
 * shown or hidden. Tweens started through `Play` are kept in `_running`. The window strategies'
 * `Show` and `ShowInstant` first complete them with `FinishLeftovers`, so that old tweens do not
 * write over new start values; `Hide` adds to the list without clearing it. Equipment items run
 * tweens outside this list, started by a delayed call from the module window.
 */
#include "ui/windows/animation/strategies.h"

#include "engine/tweens/ui_tweens.h"
#include "ui/windows/animation/unseen_preparation.h"

// Each animation reads as a timeline: `Play(delay, tween)`, with all times in seconds from its start.
namespace orbika::ui {
namespace {

constexpr Color kClearWhite = Color::White().WithAlpha(0);

Tween FadeBetween(const Ref<CanvasGroup>& group, float from, float to, float seconds) {
    // Set at once, not after the delay that `Play` adds, so a group that will fade in is unseen
    // from this call on.
    group->SetAlpha(from);
    return Tweens::Fade(group, to, seconds);
}

}  // namespace

Tween AnimationUtilities::GenericCloseButtonAnimation(SceneObject& button) {
    constexpr float kHalf = kCloseButtonAnimationDuration / 2;
    return Tweens::Sequence(button).Append(Tweens::Scale(button, 0.5f, kHalf)).Append(Tweens::Scale(button, 1, kHalf));
}

void WindowAnimationStrategy::OnCloseButtonPressed() {
    // Kept so that the popup's `Hide` can time its fade by the bounce.
    if (_closeButtonView) _closeButtonAnimation = AnimationUtilities::GenericCloseButtonAnimation(*_closeButtonView);
}

Tween WindowAnimationStrategy::Play(float delay, Tween tween) {
    _running.push_back(tween.SetDelay(delay));
    return tween;
}

void WindowAnimationStrategy::FinishLeftovers() {
    // The list is emptied first, so a tween added by a completion callback lands in a fresh list.
    for (const Tween& tween : std::exchange(_running, {})) tween.Complete();
}

void WindowAnimationStrategy::PrepareWhileUnseen(std::initializer_list<Ref<CanvasGroup>> groups) {
    for (RoutineHandle& routine : std::exchange(_preparing, {})) routine.Stop();
    for (const Ref<CanvasGroup>& group : groups) _preparing.push_back(StartRoutine(PrepareUnseen(group)));
}

void WindowAnimationStrategy::HideMainButtons() {
    if (_mainButtonFadeSignal) _mainButtonFadeSignal->HideAllMainButtons();
}

void WindowAnimationStrategy::ShowMainButtonsSoon() {
    if (!_mainButtonFadeSignal) return;
    const Tween call = Tweens::After(0.15f, _mainButtonFadeSignal.Get(), &UIMainButtonFadeSignal::ShowAllMainButtons);
    // Remembered like any tween: a window that shows again within 0.15 seconds completes this call
    // first and then hides the buttons, so they do not come back over it.
    _running.push_back(call.InRealTime());
}

PopupAnimationStrategy::PopupAnimationStrategy(Settings settings)
    : WindowAnimationStrategy(settings.CloseButtonView), _settings(std::move(settings)) {}

Tween PopupAnimationStrategy::Show() {
    FinishLeftovers();
    SceneObject& popup = GetObject();
    // Must follow `FinishLeftovers`, as completing the fade of an earlier hide can switch the
    // object off.
    if (_settings.ControlActiveState) popup.SetActive(true);
    // Takes no time: it undoes the 0.8 left by the last hide, before the fade-in starts at 0.15.
    Play(0.1f, Tweens::Scale(popup, 1, 0));
    Play(0.15f, FadeBetween(Group(), 0, 1, 0.05f));
    PrepareWhileUnseen({Ref<CanvasGroup>(Group())});
    Play(0.2f, Tweens::Scale(popup, 1.02f, 0.1f));
    Play(0.3f, Tweens::Scale(popup, 0.99f, 0.1f));
    // Ends at 0.5 seconds, so the popup counts as shown only after the last wobble.
    return Play(0.4f, Tweens::Scale(popup, 1, 0.1f));
}

Tween PopupAnimationStrategy::Hide() {
    const float pace = _settings.FadeOutDurationScale;
    // With a bounce of 0.14 seconds and the default blend of 0.4, the fade starts at 0.1 + 0.056 =
    // 0.156 seconds; with no bounce running, at 0.1.
    const float bounce = _closeButtonAnimation.IsActive() ? _closeButtonAnimation.Duration() : 0;
    Play(0.1f, Tweens::Scale(GetObject(), 0.8f, 0.2f * pace));
    const Tween fade =
        Play(0.1f + bounce * _settings.BlendWithButtonAnimation, FadeBetween(Group(), 1, 0, 0.05f * pace));
    if (_settings.ControlActiveState) fade.OnComplete(this, [this] { GetObject().SetActive(false); });
    // At the default scale the fade ends by about 0.2 seconds and the shrink at 0.3, so the popup
    // counts as hidden as soon as it is out of sight.
    return fade;
}

void PopupAnimationStrategy::ShowInstant() {
    FinishLeftovers();
    GetObject().SetLocalScale(1);
    Group().SetAlpha(1);
}

void ModuleWindowEquipmentAnimation::Show() {
    constexpr float kDelayPerSlot = 0.16f;
    SceneObject& item = GetObject();
    // The slot's place among its siblings sets the wait: index 2 starts after 0.32 seconds.
    const float delay = kDelayPerSlot * static_cast<float>(item.Parent()->SiblingIndex());
    item.SetLocalScale(0.7f);
    Tweens::Scale(item, 1.1f, 0.24f).SetEase(Ease::InOutSine).SetDelay(delay);
    Tweens::Scale(item, 1, 0.1f).SetEase(Ease::InOutSine).SetDelay(delay + 0.24f);
    FadeBetween(Group(), 0, 1, 0.12f).SetEase(Ease::Linear).SetDelay(delay);
}

void ModuleWindowEquipmentAnimation::Hide() { Tweens::Fade(Ref<CanvasGroup>(Group()), 0, 0.08f); }

ModuleWindowAnimationStrategy::ModuleWindowAnimationStrategy(Widgets widgets)
    : WindowAnimationStrategy(widgets.CloseButtonView), _widgets(std::move(widgets)) {}

void ModuleWindowAnimationStrategy::OnCreate() {
    for (const auto& group : {_widgets.Window, _widgets.CommonPanel, _widgets.MainPanel}) group->SetAlpha(0);
}

Tween ModuleWindowAnimationStrategy::Show() {
    FinishLeftovers();
    HideMainButtons();
    RectTransform& window = RectTransform::Of(GetObject());
    GetObject().SetLocalScale(1);
    // Starts 35% of its height below its place, passes it by 50 at 0.36 seconds and settles at
    // 0.5.
    window.SetAnchoredPosition({0, -0.35f * window.Height()});
    // Items made for this opening wait unseen for their turn, as the last hide left those of the last one.
    for (const auto& item : GetObject().GetComponentsInChildren<ModuleWindowEquipmentAnimation>()) item->HideInstant();

    Play(0.1f, Tweens::AnchoredMove(window, {0, 50}, 0.26f).SetEase(Ease::OutQuad));
    CallEquipment(0.28f, &ModuleWindowEquipmentAnimation::Show);
    Play(0.36f, Tweens::AnchoredMove(window, {0, 0}, 0.14f).SetEase(Ease::OutQuad));
    Play(0.1f, FadeBetween(_widgets.Window, 0.1f, 1, 0.24f).SetEase(Ease::OutCubic));
    // `From` turns the tween round: the block starts at 0 and ends at the y it has now. Leftovers
    // must be completed before this, or a half-done move would become its new resting place.
    Play(0.14f,
         Tweens::AnchoredMoveY(_widgets.MainPanelTopBlock, 0, 0.56f).From().SetEase(_widgets.CurveInOutBackCustom));
    Play(0.17f, FadeBetween(_widgets.MainPanel, 0, 1, 0.072f).SetEase(Ease::OutCubic));
    // The window counts as shown at 0.242 seconds, while the slide runs on to 0.5 and the top
    // block to 0.7.
    const Tween shown = Play(0.17f, FadeBetween(_widgets.CommonPanel, 0, 1, 0.072f).SetEase(Ease::OutCubic));
    // Both panels stay at zero alpha until 0.17 seconds, which leaves time to build their
    // graphics.
    PrepareWhileUnseen({_widgets.MainPanel, _widgets.CommonPanel});
    return shown;
}

Tween ModuleWindowAnimationStrategy::Hide() {
    ShowMainButtonsSoon();
    RectTransform& window = RectTransform::Of(GetObject());
    GetObject().SetLocalScale(1);

    Play(0.05f, FadeBetween(_widgets.MainPanel, 1, 0, 0.08f));
    Play(0.05f, FadeBetween(_widgets.CommonPanel, 1, 0, 0.08f));
    CallEquipment(0.05f, &ModuleWindowEquipmentAnimation::Hide);
    Play(0.1f, FadeBetween(_widgets.Window, 1, 0, 0.2f));
    return Play(0.1f, Tweens::AnchoredMove(window, {0, -0.3f * window.Height()}, 0.2f));
}

void ModuleWindowAnimationStrategy::ShowInstant() {
    FinishLeftovers();
    RectTransform::Of(GetObject()).SetAnchoredPosition({0, 0});
    for (const auto& group : {_widgets.Window, _widgets.CommonPanel, _widgets.MainPanel}) group->SetAlpha(1);
}

void ModuleWindowAnimationStrategy::CallEquipment(float delay, void (ModuleWindowEquipmentAnimation::*step)()) {
    // This call is not in `_running`, so it is stopped here; otherwise a hide soon after a show
    // would be followed by the items popping in.
    _equipmentCall.Kill();
    // The items are looked up when the call fires, so those added during the delay take part.
    _equipmentCall = Tweens::After(delay, this, [this, step] {
        for (const auto& item : GetObject().GetComponentsInChildren<ModuleWindowEquipmentAnimation>())
            ((*item).*step)();
    });
}

MissionWindowAnimationStrategy::MissionWindowAnimationStrategy(Widgets widgets)
    : WindowAnimationStrategy(widgets.CloseButtonView), _widgets(std::move(widgets)) {}

void MissionWindowAnimationStrategy::OnCreate() {
    LowerBody();
    _widgets.Content->SetAlpha(0);
}

void MissionWindowAnimationStrategy::LowerBody() {
    _widgets.Body->SetAnchoredPosition({0, -0.15f * _widgets.Body->Height()});
}

Tween MissionWindowAnimationStrategy::Show() {
    FinishLeftovers();
    HideMainButtons();
    GetObject().SetLocalScale(1);
    LowerBody();

    Play(0.08f, Tweens::AnchoredMove(_widgets.Body, {0, 0}, 0.3f));
    // The button turns from 80 degrees, and grows from 0.3, to the pose it has now.
    Play(0.18f, Tweens::LocalRotate(_widgets.CloseButtonAnim, Vec3(0, 0, 80), 0.3f).From());
    Play(0.18f, Tweens::Scale(_widgets.CloseButtonAnim, 0.3f, 0.3f).From());
    for (const Ref<Image>& image : {_widgets.MainBg, _widgets.CloseImage}) {
        if (!image) continue;
        // White without alpha, so only the opacity changes on the way to full white.
        image->SetColor(kClearWhite);
        Play(0, Tweens::Recolor(image, Color::White(), 0.45f));
    }
    // Ends at 0.53 seconds, after the body at 0.38, the images at 0.45 and the button at 0.48.
    const Tween shown = Play(0.08f, FadeBetween(_widgets.Content, 0, 1, 0.45f));
    PrepareWhileUnseen({_widgets.Content});
    return shown;
}

Tween MissionWindowAnimationStrategy::Hide() {
    ShowMainButtonsSoon();
    GetObject().SetLocalScale(1);

    Play(0.08f, FadeBetween(_widgets.Content, 1, 0, 0.24f));
    if (_widgets.CloseImage) Play(0.08f, Tweens::Recolor(_widgets.CloseImage, kClearWhite, 0.45f));
    // The content is gone at 0.32 seconds, but the window counts as hidden only when its
    // background is, at 0.53.
    return Play(0.08f, Tweens::Recolor(_widgets.MainBg, kClearWhite, 0.45f));
}

void MissionWindowAnimationStrategy::ShowInstant() {
    FinishLeftovers();
    _widgets.Body->SetAnchoredPosition({0, 0});
    _widgets.Content->SetAlpha(1);
    // An earlier hide leaves these images clear, so their colour must be restored along with the
    // content's alpha.
    for (const Ref<Image>& image : {_widgets.MainBg, _widgets.CloseImage}) {
        if (image) image->SetColor(Color::White());
    }
}

}  // namespace orbika::ui
