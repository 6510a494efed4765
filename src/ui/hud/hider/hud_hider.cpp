/*
 * Lets a set of conditions vote on whether a HUD element shows, and hands the result to one
 * behaviour that fades, slides or switches it. A change in any condition leads to Evaluate, which
 * asks them all again and calls Switch; listeners of StateChanged hear of it after the behaviour
 * has taken the new state. Direct calls to Show and Hide skip the vote.
 */
#include "ui/hud/hider/hud_hider.h"

#include <algorithm>

#include "engine/tweens/ui_tweens.h"

namespace orbika::ui {
namespace {

void SetTouchable(CanvasGroup& group, bool isTouchable) {
    group.SetInteractable(isTouchable);
    group.SetBlocksRaycasts(isTouchable);
}

}  // namespace

// At first need rather than at creation, since a mediator adds its condition before that.
void HUDHider::FindParts() {
    // A found behaviour marks the search as done. Until there is one, each call searches again,
    // and the set in Watch prevents double subscriptions.
    if (_hiderBehavior) return;
    for (const auto& condition : GetObject().GetComponents<IHUDHiderDataSource>()) Watch(*condition);
    for (const auto& behavior : GetObject().GetComponents<IHUDHiderBehavior>()) {
        // The first other behaviour wins. Hiders are passed over, or this one could pick itself
        // and call its own Show without end.
        if (!_hiderBehavior && !behavior.As<HUDHider>()) _hiderBehavior = behavior;
    }
}

void HUDHider::Watch(IHUDHiderDataSource& condition) {
    if (_hiders.insert(condition)) condition.OnValueChanged.Add(this, &HUDHider::Evaluate);
}

bool HUDHider::CheckCanBeShow() {
    FindParts();
    // One refusal is enough to hide. Conditions that no longer exist are skipped, and an empty set
    // shows the element.
    return std::ranges::all_of(_hiders, [](const auto& condition) { return !condition || condition->CanShow(); });
}

void HUDHider::AddHiderCondition(IHUDHiderDataSource& condition) {
    Watch(condition);
    Evaluate(&condition, false);
}

void HUDHider::RemoveHiderCondition(IHUDHiderDataSource& condition) {
    _hiders.erase(condition);
    condition.OnValueChanged.Remove(this, &HUDHider::Evaluate);
    Evaluate(nullptr, false);
}

void HUDHider::Evaluate(IHUDHiderDataSource* source, bool animated) {
    const bool canShow = CheckCanBeShow();
    // Without a source the state is applied even if it seems unchanged, as on enabling or after a
    // removal. With one, a vote that matches the present state does nothing.
    if (!source || canShow != IsVisible()) Switch(canShow, animated);
}

Tween HUDHider::Switch(bool visible, bool animated) {
    FindParts();
    if (!_hiderBehavior) return {};
    const Tween tween = visible ? _hiderBehavior->Show(animated) : _hiderBehavior->Hide(animated);
    StateChanged.Invoke(IsVisible());
    return tween;
}

Tween HUDHiderAnimationBehavior::Animate(bool visible, bool animated) {
    CanvasGroup& group = *_settings.Group;
    // Set before the tween runs, so IsVisible tells where the element is heading. Touch follows at
    // once too: a hiding element stops reacting before it has faded.
    _isVisible = visible;
    SetTouchable(group, visible);
    _animation.Kill();
    // Hiding starts from full alpha, even when it cuts a fade-in short.
    if (!visible) group.SetAlpha(1);

    if (!_settings.Holder) _settings.Holder = RectTransform::Of(group.GetObject());
    // Taken once, before the first move. Read again in mid-slide, it would make the element drift.
    // From (0, 0) with an offset of (0, 100), hiding ends at (0, 100) and showing returns to (0,
    // 0).
    if (!_defaultPosition) _defaultPosition = _settings.Holder->AnchoredPosition();
    const Vec2 end = visible ? *_defaultPosition : *_defaultPosition + _settings.HideOffset;

    _animation = Tweens::Sequence(this)
                     .Append(Tweens::Fade(_settings.Group, visible ? 1.0f : 0.0f, _settings.Duration))
                     .Join(Tweens::AnchoredMove(_settings.Holder, end, _settings.Duration));
    // Jumps to the end values, so an instant change takes the same path as an animated one.
    if (!animated || _settings.Instant) _animation.Complete();
    return _animation;
}

Tween HUDHiderInstantBehavior::Switch(bool visible) {
    // The group counts as visible from the beginning, so a first Show changes nothing.
    if (visible == _isVisible) return {};
    _isVisible = visible;
    _hideCanvas->SetAlpha(visible ? 1 : 0);
    SetTouchable(*_hideCanvas, visible);
    _hideCanvas->GetObject().SetActive(visible);
    return {};
}

}  // namespace orbika::ui
