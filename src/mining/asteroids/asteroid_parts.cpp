/*
 * Turns models steadily and makes taps out of raw presses. The two rotators apply a frame's share
 * of their speed on each update. The two press components note where and when the pointer went
 * down, and judge the press at its release by time and distance.
 */
#include "mining/asteroids/asteroid_parts.h"

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"
#include "mining/asteroids/mining_random.h"

namespace orbika::mining {

void RandomRotator::OnCreate() {
    _speed = MiningChance().Range(-_rotationSpeed, _rotationSpeed);
    // A slow draw is pushed out to the minimum with its direction kept: with limits of 10 and 3,
    // -1 becomes -3 and 0 becomes 3.
    if (std::abs(_speed) < _minRotationSpeed) _speed = _speed < 0 ? -_minRotationSpeed : _minRotationSpeed;
}

void RandomRotator::Update() {
    if (IsOn) GetObject().Rotate({0, _speed * Time::Delta(), 0});
}

void TransformRotator::Start() { _axis = glm::length(_axis) <= 1e-5f ? Vec3(0) : glm::normalize(_axis); }

void TransformRotator::Update() {
    if (!Enabled) return;
    const float degrees = _degreesPerSecond * Time::Delta() * (_counterClockwise ? -1.0f : 1.0f);
    GetObject().Rotate(_axis * degrees);
}

void ClickListener::OnPointerDown(const PointerEvent& event) {
    _downPosition = event.Position;
    _downTime = Time::Unscaled();
    _isDown = true;
}

void ClickListener::OnPointerUp(const PointerEvent& event) {
    if (!std::exchange(_isDown, false)) return;
    if (Time::Unscaled() - _downTime > _clickTimeThreshold) return;
    if (glm::distance(event.Position, _downPosition) > _clickDistance) return;
    OnClick.Invoke();
}

void ClickableObject::OnPointerDown(const PointerEvent& event) {
    _downPosition = event.Position;
    _downTime = Time::Now();
}

void ClickableObject::OnPointerUp(const PointerEvent& event) {
    if (glm::distance(event.Position, _downPosition) > _settings.MinDragDelta) return;
    if (Time::Now() - _downTime >= _settings.MaxClickTime) return;
    // The second tap stops the routine before it can raise the single one. A single tap is
    // therefore told only once the interval has run out.
    if (_isWaiting) {
        _wait.Stop();
        _isWaiting = false;
        OnDoubleClick.Invoke();
        return;
    }
    _isWaiting = true;
    _wait = StartRoutine(WaitForSecondTap());
}

Routine ClickableObject::WaitForSecondTap() {
    co_await WaitSeconds(_settings.IntervalBetweenClicks);
    _isWaiting = false;
    OnClick.Invoke();
}

}  // namespace orbika::mining
