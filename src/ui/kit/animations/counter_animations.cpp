/*
 * Builds the tween sequences for three motions and keeps each in `_sequence`, so that a later call
 * can reach it. The flip and the tap kill a running sequence and start afresh, while the endless
 * hop ignores a second `Play` and runs until `Kill`. The moves last shares of `_animationTime`,
 * but the flip's steps start at fixed seconds.
 */
#include "ui/kit/animations/counter_animations.h"

#include "engine/drawing/effects/particle_system.h"
#include "engine/tweens/ui_tweens.h"

namespace orbika::ui {
namespace {

constexpr float kHighlightReach = 2.5f;

}  // namespace

void RotateAnimation::Play(Callback<> onComplete) {
    constexpr float kEdgeOn = 0.3f;
    const auto squeeze = [this](float width) {
        return Tweens::ScaleX(_scaledBody, width, _animationTime * 0.2f).SetEase(Ease::InOutBack);
    };
    _sequence.Kill();
    // Each squeeze lasts a fifth of `_animationTime`, while the starts are 0.1 seconds apart. At
    // 0.5 the four steps meet end to end, and a longer time makes them overlap.
    _sequence = Tweens::Sequence(_scaledBody)
                    .AppendCallback(this, &RotateAnimation::Begin)
                    .Insert(0.1f, squeeze(kEdgeOn).OnComplete(std::move(onComplete)))
                    .Insert(0.2f, squeeze(1))
                    .Insert(0.3f, squeeze(kEdgeOn))
                    .Insert(0.4f, squeeze(1));
}

void RotateAnimation::Begin() {
    // A replay may have cut the last flip short, so the width goes back to full before the first
    // squeeze.
    _scaledBody->SetLocalScale(Vec3{1, 1, 0});
    _particles->Clear();
    _particles->Play();
}

void TapButtonAnimation::Play() {
    // Press and release together take three quarters of the time: for 0.4 seconds, 0.1 down and
    // 0.2 back.
    const float press = _animationTime * 0.25f;
    const float release = _animationTime * 0.5f;
    _sequence.Kill();
    _sequence = Tweens::Sequence(_body)
                    .AppendCallback(this, [this] { _shadow->SetAlpha(0); })
                    .Append(Tweens::Scale(_body, 0.75f, press).SetEase(Ease::InCubic))
                    .Join(Tweens::Fade(_shadow, 0.5f, press))
                    .Append(Tweens::Scale(_body, 1.0f, release).SetEase(Ease::OutBack))
                    .Join(Tweens::Fade(_shadow, 0, release));
}

void ScaleAndHighlightAnimation::Play() {
    if (_sequence.IsActive()) return;
    Reset();
    const float time = _animationTime;
    const auto hop = [&](float height, float share) {
        return Tweens::LocalMoveY(_body, height, time * share).SetEase(Ease::InCubic);
    };
    const auto stretch = [&](Vec2 scale) {
        return Tweens::Scale(_scaledBody, Vec3{scale, 1}, time * 0.5f).SetEase(Ease::InCubic);
    };
    // One round takes 2.1 times `_animationTime` plus the delay: 0.5 up, 0.5 down, as the stretch
    // outlasts the 0.4 of the fall, 0.2 and 0.1 for the small bounce, and 0.8 for the sweep. The
    // sweep is appended, so it waits until the body has landed.
    _sequence = Tweens::Sequence(_body)
                    .AppendCallback(this, &ScaleAndHighlightAnimation::Reset)
                    .Append(hop(0.6f, 0.5f))
                    .Join(stretch({0.98f, 1.02f}))
                    .Append(hop(0, 0.4f))
                    .Join(stretch({1.03f, 0.97f}))
                    .Append(Tweens::Scale(_scaledBody, 1.0f, time * 0.1f).SetEase(Ease::InCubic))
                    .Join(hop(0.1f, 0.2f))
                    .Append(hop(0, 0.1f))
                    .Append(Tweens::LocalMoveX(_highlight, kHighlightReach, time * 0.8f))
                    .AppendInterval(_delayBetweenLoops)
                    .SetLoops(kEndlessLoops);
}

void ScaleAndHighlightAnimation::Kill(bool complete) { _sequence.Kill(complete); }

void ScaleAndHighlightAnimation::Reset() {
    _body->SetLocalPosition({});
    _body->SetLocalScale(1);
    _scaledBody->SetLocalScale(1);
    _highlight->SetLocalPosition({-kHighlightReach, 0, 0});
}

}  // namespace orbika::ui
