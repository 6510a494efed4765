/*
 * Starts a loop in each component's `OnEnable`, and in `OnDisable` stops it and sets a resting
 * state. The scaling and the sweep build one cycle, let `Repeated` add the waits, and keep the
 * sequence to kill it later. The levitation and the glow kill by target instead. On disabling, the
 * parts are checked first, since they may be gone by then.
 */
#include "ui/kit/animations/looping_effects.h"

#include "engine/tweens/ui_tweens.h"

namespace orbika::ui {
namespace {

// `Interval` covers both waits but not the cycle: a delay of 0.5, a cycle of 1 and an interval of
// 2 rest for 1.5 and repeat every 3 seconds. A delay longer than the interval leaves no rest.
Tween Repeated(TweenTarget owner, const CycleTiming& timing, const Tween& cycle) {
    return Tweens::Sequence(owner)
        .AppendInterval(timing.Delay)
        .Append(cycle)
        .AppendInterval(std::max(timing.Interval - timing.Delay, 0.0f))
        .SetLoops(timing.QuantityOfCycles);
}

}  // namespace

void ItemLevitationAnimation::OnEnable() {
    _settings.Item->GetObject().SetActive(true);
    _settings.Item->SetAnchoredPosition(_settings.StartPosition);
    Tweens::AnchoredMove(_settings.Item, _settings.FinishPosition, _settings.OneCycleTime)
        .SetEase(_settings.Easing)
        .SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void ItemLevitationAnimation::OnDisable() {
    if (!_settings.Item) return;
    Tweens::Kill(_settings.Item);
    _settings.Item->SetAnchoredPosition(_settings.StartPosition);
    _settings.Item->GetObject().SetActive(false);
}

void ItemScalingEffect::OnEnable() {
    const auto scaleTo = [this](Vec3 scale) {
        // Each way takes half the cycle, so growing and shrinking together last `OneCycleTime`.
        return Tweens::Scale(_settings.Item, scale, _settings.Timing.OneCycleTime / 2).SetEase(_settings.Easing);
    };
    _settings.Item->SetLocalScale(_settings.MinScale);
    const Tween cycle = Tweens::Sequence(this).Append(scaleTo(_settings.MaxScale)).Append(scaleTo(_settings.MinScale));
    _sequence = Repeated(this, _settings.Timing, cycle);
}

void ItemScalingEffect::OnDisable() {
    _sequence.Kill();
    if (_settings.Item) _settings.Item->SetLocalScale(_settings.MinScale);
}

void ScrollingTexture::OnEnable() {
    // Returning here leaves the container as it is, but `OnDisable` still rewinds and hides it.
    if (!AllowAnimation) return;
    _container->GetObject().SetActive(true);
    // The sweep starts from the container's width, which a layout may be about to set.
    Layout::Flush();
    Rewind();
    _sequence =
        Repeated(this, _timing, Tweens::AnchoredMoveX(_highlight, 0, _timing.OneCycleTime).SetEase(Ease::Linear));
}

void ScrollingTexture::OnDisable() {
    _sequence.Kill();
    if (!_highlight || !_container) return;
    Rewind();
    _container->GetObject().SetActive(false);
}

// At 0 the highlight lies just past the right edge, so it must go back by both widths to lie just
// before the left one: -400 for a highlight of 100 in a container of 300.
void ScrollingTexture::Rewind() {
    _highlight->SetAnchoredPosition({-_highlight->Width() - _container->Width(), _highlight->AnchoredPosition().y});
}

void CycledOpacityChange::OnEnable() {
    Tweens::Fade(_glow, _maxOpacity, _oneCycleTime).SetEase(Ease::InOutSine).SetLoops(kEndlessLoops, LoopType::Yoyo);
}

void CycledOpacityChange::OnDisable() {
    if (!_glow) return;
    Tweens::Kill(_glow);
    // The glow rests at full opacity, so the next enabling fades between 1 and `_maxOpacity`.
    _glow->SetAlpha(1);
}

}  // namespace orbika::ui
