/*
 * Moves skins when they appear or are upgraded, with short tweens. A method reports through its
 * callback, either when its tween completes or at once when there is nothing to play, so a caller
 * that waits for it can go on. Running tweens are completed before a new one starts, so that it
 * sets out from a resting pose.
 */
#include "samples/balance/skin_animations.h"

#include "engine/tweens/tweens.h"

namespace orbika::samples {
namespace {

constexpr float kSeconds = 0.25f;
constexpr float kSlideDistance = 12;

// The callback is optional, and an empty one must not be called.
void CallBack(const Callback<>& onFinished) {
    if (onFinished) onFinished();
}

// Completes whatever runs on the object, then pops it up from nothing.
void PopUp(SceneObject& object, float delay, const Callback<>& onFinished) {
    Tweens::Kill(object, true);
    object.SetLocalScale(0);
    Tweens::Scale(object, 1, kSeconds).SetEase(Ease::OutBack).SetDelay(delay).OnComplete(onFinished);
}

}  // namespace

void RoboticArmSkinAnimation::PlayActivate(Callback<> onFinished) {
    if (!IsActive()) return CallBack(onFinished);
    PopUp(GetObject(), _activationDelay, onFinished);
}

void RoboticArmSkinAnimation::PlayUpgrade(Callback<> onFinished) {
    if (!IsActive() || !_animateOnUpgrade) return CallBack(onFinished);
    SceneObject& object = GetObject();
    Tweens::Kill(object, true);
    // A quarter turn about the object's up axis: an upright skin at (0, 0, 0) goes to (0, 90, 0).
    // Completing the previous turn first keeps quick upgrades in whole steps of 90.
    const Vec3 target = object.LocalEulerAngles() + 90.f * object.Up();
    Tweens::LocalRotate(object, target, kSeconds).SetEase(Ease::OutQuad).OnComplete(onFinished);
}

void RoboticTubeSkinAnimation::PlayActivate(Callback<> onFinished) {
    if (!IsActive()) return CallBack(onFinished);
    PopUp(GetObject(), _activationDelay, onFinished);
}

void TrainPieceAnimation::PlayDeactivate(Callback<> onFinished) { CallBack(onFinished); }

SceneObject& TrainPieceAnimation::MoveToStart(Vec3 offset) {
    SceneObject& object = GetObject();
    // Must come before the position is read. A piece caught halfway through its slide would
    // otherwise take that point for its home and end up there.
    Tweens::Kill(object, true);
    _initialLocalPos = object.LocalPosition();
    // With its home at z 0, a wagon starts at -12 and slides back to 0.
    _startLocalPos = _initialLocalPos + offset;
    object.SetLocalPosition(_startLocalPos);
    return object;
}

void TrainCarriageAnimation::PlayActivate(Callback<> onFinished) {
    if (!IsActive()) return CallBack(onFinished);
    SceneObject& object = MoveToStart(Vec3(0, 0, -kSlideDistance));
    Tweens::LocalMoveZ(object, _initialLocalPos.z, kSeconds).SetEase(Ease::OutBounce).OnComplete(onFinished);
}

// The engine starts 12 above its home and drops along y alone.
void TrainHeadAnimation::PlayActivate(Callback<> onFinished) {
    if (!IsActive()) return CallBack(onFinished);
    SceneObject& object = MoveToStart(Vec3(0, kSlideDistance, 0));
    Tweens::LocalMoveY(object, _initialLocalPos.y, kSeconds).SetEase(Ease::OutBounce).OnComplete(onFinished);
}

}  // namespace orbika::samples
