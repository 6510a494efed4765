/*
 * Animates a reward card made of a body and an info panel: its entrance, its exit, and the pair of
 * moves around a change of content. The positions and the panel size found in OnCreate are the
 * rest state that the animations start from, aim at or are offset from. Apart from the instant
 * variants, which apply their state at once and return an empty sequence, each method returns a
 * tween sequence. HideForRedraw and ShowAfterRedraw belong together, the second undoing what the
 * first leaves behind.
 */
#include "shop/ui/reward_cards.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace orbika::shop {
namespace {

constexpr Ease EASE = Ease::OutExpo;

}  // namespace

// Has to run before any animation, or a displaced card would be recorded as the rest state.
void CardAnimationStrategy::OnCreate() {
    _restPosition = _widgets.CardRect->AnchoredPosition();
    _infoRestPosition = _widgets.CardInfoRect->AnchoredPosition();
    _cardInfoInitialSizeDelta = _widgets.CardInfoRect->SizeDelta();
}

void CardAnimationStrategy::ResetPlace() {
    _widgets.CardInfoRect->SetSizeDelta(_cardInfoInitialSizeDelta);
    _widgets.CardInfoRect->SetAnchoredPosition(_infoRestPosition);
    _widgets.CardRect->SetAnchoredPosition(_restPosition);
}

// Gives the height of the card's anchor above its parent's middle: an anchor at 0.8 in a parent
// 1000 high gives 300. Without a parent it is 0 and the vertical move disappears.
float CardAnimationStrategy::Rise() const {
    const RectTransform* parent = _widgets.CardRect->ParentRect();
    return parent ? (_widgets.CardRect->AnchorMin().y - 0.5f) * parent->Height() : 0;
}

Tween CardAnimationStrategy::Show(bool instant) {
    ResetPlace();
    Tween sequence = Tweens::Sequence(this);
    if (instant) {
        _widgets.BodyGroup->SetAlpha(1);
        _widgets.CardInfoGroup->SetAlpha(1);
        return sequence;
    }
    // The body rises alone to the middle, then makes room for its info panel.
    const float centred = _restPosition.x + _widgets.CardInfoRect->SizeDelta().x / 2;
    // The body starts half a panel width to the right, so that it looks centred while the panel is
    // invisible: with rest x at 0 and a panel 400 wide, it starts at 200.
    _widgets.CardRect->SetAnchoredPosition({centred, _restPosition.y - Rise()});
    _widgets.BodyGroup->SetAlpha(0);
    _widgets.CardInfoGroup->SetAlpha(0);
    _widgets.CardInfoRect->SetAnchoredPosition({_infoRestPosition.x, _infoRestPosition.y - kShift});
    // The two Append calls run one after the other, and each Join runs alongside the step before
    // it.
    return sequence.Append(Tweens::AnchoredMove(_widgets.CardRect, {centred, _restPosition.y}, 0.5f).SetEase(EASE))
        .Join(Tweens::Fade(_widgets.BodyGroup, 1, 0.5f).SetEase(EASE))
        .Append(Tweens::AnchoredMove(_widgets.CardRect, _restPosition, 0.35f).SetEase(EASE))
        .Join(Tweens::Fade(_widgets.CardInfoGroup, 1, 0.35f).SetDelay(0.15f).SetEase(EASE))
        .Join(Tweens::AnchoredMoveY(_widgets.CardInfoRect, _infoRestPosition.y, 0.35f).SetEase(EASE));
}

Tween CardAnimationStrategy::Hide() {
    return Tweens::Sequence(this)
        .Append(Tweens::Fade(_widgets.BodyGroup, 0, 0.35f).SetEase(EASE))
        .Join(Tweens::Fade(_widgets.CardInfoGroup, 0, 0.35f).SetEase(EASE))
        .Join(Tweens::AnchoredMoveY(_widgets.CardRect, _restPosition.y - Rise(), 0.5f).SetEase(EASE));
}

Tween CardAnimationStrategy::HideForRedraw(bool instant) {
    const Vec2 widened = _cardInfoInitialSizeDelta + Vec2(kWiden, 0);
    Tween sequence = Tweens::Sequence(this);
    if (instant) {
        _widgets.BodyGroup->SetAlpha(0);
        _widgets.CardInfoGroup->SetAlpha(0);
        // Just x is shifted; the card keeps the height it has now.
        _widgets.CardRect->SetAnchoredPosition({_restPosition.x - kShift, _widgets.CardRect->AnchoredPosition().y});
        _widgets.CardInfoRect->SetSizeDelta(widened);
        return sequence;
    }
    // Puts the card at rest first, so the slide covers the full kShift even if an earlier
    // animation was cut short.
    ResetPlace();
    return sequence.Append(Tweens::Fade(_widgets.BodyGroup, 0, 0.35f).SetEase(EASE))
        .Join(Tweens::Fade(_widgets.CardInfoGroup, 0, 0.35f).SetEase(EASE))
        .Join(Tweens::AnchoredMoveX(_widgets.CardRect, _restPosition.x - kShift, 0.35f).SetEase(EASE))
        .Join(Tweens::SizeDelta(_widgets.CardInfoRect, widened, 0.35f).SetEase(EASE));
}

// Sets no starting values of its own: it begins from the faded, shifted and widened state that
// HideForRedraw leaves. Height isn't restored here.
Tween CardAnimationStrategy::ShowAfterRedraw() {
    return Tweens::Sequence(this)
        .Append(Tweens::Fade(_widgets.BodyGroup, 1, 0.35f).SetEase(EASE))
        .Join(Tweens::Fade(_widgets.CardInfoGroup, 1, 0.35f).SetEase(EASE))
        .Join(Tweens::AnchoredMoveX(_widgets.CardRect, _restPosition.x, 0.35f).SetEase(EASE))
        .Join(Tweens::SizeDelta(_widgets.CardInfoRect, _cardInfoInitialSizeDelta, 0.35f).SetEase(EASE));
}

}  // namespace orbika::shop
