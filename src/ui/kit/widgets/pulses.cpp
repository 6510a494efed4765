/*
 * Runs endless scale tweens that draw the eye, each tied to its object's life in its own way: by
 * explicit calls, from the start, or while enabled.
 */
#include "ui/kit/widgets/pulses.h"

#include "engine/tweens/tweens.h"

namespace orbika::ui {

void AlertView::Enable() {
    GetObject().SetActive(true);
    PlayAnimation();
}

void AlertView::Disable() {
    GetObject().SetActive(false);
    _animation.Kill();
}

void AlertView::PlayAnimation() {
    // Ends the earlier loop so that two never drive the scale together. Starting from the low size
    // lets rounds join without a jump.
    _animation.Kill();
    GetObject().SetLocalScale(_low.Size);
    _animation = Tweens::Sequence(this)
                     .Append(Tweens::Scale(GetObject(), _height.Size, _height.Duration))
                     .Append(Tweens::Scale(GetObject(), _low.Size, _low.Duration))
                     .SetLoops(kEndlessLoops);
}

void NotificationPulseView::Flash() {
    // The default curve returns to 0 by itself, so a plain restart is smooth.
    Tweens::Scale(_pulseImage->GetObject(), 1.25f, kAnimationTime).SetEase(_ease).SetLoops(kEndlessLoops);
}

void PulsatingBounceAnimation::OnEnable() {
    GetObject().SetLocalScale(1);
    Tweens::Scale(GetObject(), _maxSize, _cycleDuration)
        .SetEase(_ease)
        .SetLoops(kEndlessLoops, LoopType::Yoyo)
        .SetDelay(_cycleDelay);
}

void PulsatingBounceAnimation::OnDisable() {
    // Killed first, so the tween cannot overwrite the reset scale.
    Tweens::Kill(GetObject());
    GetObject().SetLocalScale(1);
}

}  // namespace orbika::ui
