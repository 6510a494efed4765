/*
 * Moves a shuttle and drives what is seen on it: flight, the process bar, the segmented bar, the
 * cloud bubbles and the effects. A flight is a move tween and a turn tween on one object; the
 * arrival starts a second turn, and the end of that turn calls the caller back. The process bar
 * runs a routine that counts its remaining time down, and a boost restarts that routine with the
 * finished share kept. The process bar and the bubble prime themselves before they act, so that
 * their own colour or scale is read before anything changes it.
 */
#include "mining/shuttles/shuttle_parts.h"

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "mining/api/fleet.h"

namespace orbika::mining {
namespace {

// Keeps the heading level, so a climb or descent does not pitch the shuttle. Normalizing a vector
// of almost no length would give no usable direction, hence the identity rotation when the target
// is straight above, below or right here.
Quat Facing(Vec3 direction) {
    direction.y = 0;
    if (glm::length(direction) < 1e-4f) return Quat(1, 0, 0, 0);
    return LookRotation(glm::normalize(direction));
}

}  // namespace

void Mover::MoveTo(Vec3 position, Vec3 forward, Callback<> onComplete) {
    SceneObject& self = GetObject();
    // The tweens of an earlier flight go first; left alive, they would drive the same position and
    // rotation as the new ones.
    Tweens::Kill(self);
    _moveTween = Tweens::Move(self, position, _moveSpeed)
                     .SetSpeedBased()
                     .SetEase(Ease::Linear)
                     .OnComplete(this, [this, forward, onComplete] { TurnOnArrival(forward, onComplete); });
    _rotationTween = Tweens::Rotate(self, Facing(position - self.Position()), _rotationSpeed).SetSpeedBased();
    if (_isAccelerated) _rotationTween.SetTimeScale(_currentSpeedRatio);
}

void Mover::Stop() {
    Tweens::Kill(GetObject());
    _moveTween = nullptr;
    _rotationTween = nullptr;
}

// Runs when the move tween ends, so onComplete comes only after the final turn. The turn towards
// the flight direction may still be going and is killed before the new one starts.
void Mover::TurnOnArrival(Vec3 forward, Callback<> onComplete) {
    Tweens::Kill(GetObject());
    _moveTween = nullptr;
    _rotationTween = Tweens::Rotate(GetObject(), Facing(forward), _rotationSpeed)
                         .SetSpeedBased()
                         .SetEase(Ease::Linear)
                         .OnComplete(this, [onComplete] {
                             if (onComplete) onComplete();
                         });
    if (_isAccelerated) _rotationTween.SetTimeScale(_currentSpeedRatio);
}

void Mover::SpeedUp(float speedRatio) {
    _moveTween.SetTimeScale(speedRatio);
    _rotationTween.SetTimeScale(speedRatio);
    _currentSpeedRatio = speedRatio;
    _isAccelerated = true;
}

void Mover::ResetSpeedToDefault() {
    _moveTween.SetTimeScale(1);
    _rotationTween.SetTimeScale(1);
    _currentSpeedRatio = 1;
    _isAccelerated = false;
}

void Mover::SetMovementSpeed(float speed) {
    if (speed <= 0 || speed == _moveSpeed) return;
    // A tween under way was built for the old speed, so its time scale makes up the difference:
    // going from 10 to 15 turns a ratio of 1 into 1.5, and a boosted ratio of 2 into 3.
    _currentSpeedRatio = _currentSpeedRatio * speed / _moveSpeed;
    _moveTween.SetTimeScale(_currentSpeedRatio);
    _rotationTween.SetTimeScale(_currentSpeedRatio);
    _moveSpeed = speed;
}

void LoaderBar::Prime() {
    if (std::exchange(_isPrimed, true)) return;
    if (_graphics) _graphics->SetActive(false);
    // Has to be read before SpeedUp can tint the fill, or the boost colour would become the
    // default.
    if (_fill) _defaultColor = _fill->GetColor();
}

void LoaderBar::Activate() {
    Prime();
    _isActive = true;
    if (_graphics) _graphics->SetActive(true);
    SetFill(0);
    Restart(0);
}

void LoaderBar::Deactivate() {
    _routine.Stop();
    if (_graphics) _graphics->SetActive(false);
    _isActive = false;
}

void LoaderBar::SpeedUp(float value) {
    if (!_isActive || _isAccelerated || value <= 0) return;
    _routine.Stop();
    _isAccelerated = true;
    _durationBeforeSpeedUp = _duration;
    // The share already done survives the change of length: with 4 of 10 seconds left it is 0.6, a
    // value of 2 makes the duration 5, and Restart leaves 2 seconds, so the fill does not jump.
    const float done = _duration > 0 ? 1 - _time / _duration : 1;
    _duration /= value;
    if (_fill) _fill->SetColor(_speedUpColor);
    Restart(done);
}

void LoaderBar::ResetDuration() {
    if (!_isActive || !_isAccelerated) return;
    _routine.Stop();
    // The same sum the other way: 1 of 5 boosted seconds left means 0.8 done, which leaves 2 of
    // the original 10.
    const float done = _duration > 0 ? 1 - _time / _duration : 1;
    _duration = _durationBeforeSpeedUp;
    if (_fill) _fill->SetColor(_defaultColor);
    _isAccelerated = false;
    Restart(done);
}

void LoaderBar::Restart(float doneFraction) {
    _time = (1 - doneFraction) * _duration;
    _routine = StartRoutine(Progress(doneFraction));
}

Routine LoaderBar::Progress(float) {
    // A duration of zero skips the loop, and the process counts as complete at once.
    while (_time > 0) {
        SetFill(_duration > 0 ? (_duration - _time) / _duration : 1);
        co_await NextFrame();
        _time -= Time::Delta();
    }
    if (_graphics) _graphics->SetActive(false);
    // Cleared before the callback, which therefore finds the bar inactive and whose own changes
    // are not undone here.
    _isActive = false;
    _isAccelerated = false;
    if (_fill) _fill->SetColor(_defaultColor);
    if (OnComplete) OnComplete();
}

void LoaderBar::SetFill(float amount) {
    if (_fill) _fill->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

void CapacityBarView::Show() { GetObject().SetActive(true); }

void CapacityBarView::Hide() { GetObject().SetActive(false); }

void CapacityBarView::FillBar(float percentage) {
    if (_bars.empty()) return;
    const float share = 1.0f / static_cast<float>(_bars.size());
    for (int i = 0; i < std::ssize(_bars); ++i) {
        // Segments fill from the first on, with percentage running from 0 to 1. Four segments have
        // a share of 0.25 each, so 0.6 gives alphas of 1, 1, 0.4 and 0. An empty entry still takes
        // up its share.
        if (_bars[i]) _bars[i]->SetAlpha(std::clamp((percentage - share * static_cast<float>(i)) / share, 0.0f, 1.0f));
    }
}

void ShuttleUIBubble::Prime() {
    if (std::exchange(_isPrimed, true) || !_graphics) return;
    // Read before the scale is zeroed below; Activate grows the graphics back to this value.
    _initialScale = _graphics->LocalScale();
    _graphics->SetActive(false);
    _graphics->SetLocalScale(Vec3(0));
}

bool ShuttleUIBubble::CanRun() const { return IsActiveAndEnabled() && _graphics; }

void ShuttleUIBubble::Activate() {
    Prime();
    // Noted before the check, so that a bubble that cannot run now catches up in OnEnable.
    // Activate and Deactivate clear each other's flag, so the latest request wins.
    _activatePending = true;
    _deactivatePending = false;
    if (!CanRun()) return;
    _isHiding = false;
    _graphics->SetActive(true);
    // Ends a shrink in progress, whose completion would switch the graphics off again.
    Tweens::Kill(_graphics);
    Tweens::Scale(_graphics, _initialScale, 0.5f);
    _activatePending = false;
}

void ShuttleUIBubble::Deactivate() {
    Prime();
    _deactivatePending = true;
    _activatePending = false;
    if (!CanRun()) return;
    // IsShown turns false from here on, though the graphics stay active until the shrink ends.
    _isHiding = true;
    Tweens::Kill(_graphics);
    Tweens::Scale(_graphics, Vec3(0), 0.5f).OnComplete(this, [this] {
        if (_graphics) _graphics->SetActive(false);
        _isHiding = false;
    });
    _deactivatePending = false;
}

void ShuttleUIBubble::SetGraphicsActive(bool active) {
    if (_graphics) _graphics->SetActive(active);
}

void ShuttleUIBubble::OnEnable() {
    Prime();
    if (_activatePending) {
        Activate();
    } else if (_deactivatePending) {
        Deactivate();
    }
}

void ScaleUpAnimation::OnCreate() {
    // Read once at creation, so that enabling the object again in mid-growth does not take a
    // half-grown height for the full one.
    _targetScale = RectTransform::Of(GetObject()).SizeDelta();
    _hasTarget = true;
}

void ScaleUpAnimation::OnEnable() {
    if (!_hasTarget) return;
    RectTransform& rect = RectTransform::Of(GetObject());
    rect.SetSizeDelta({_targetScale.x, 0});
    Tweens::SizeDelta(rect, _targetScale, _duration);
}

void ShuttleProcessingVFX::ClearVFX() {
    for (const Ref<SceneObject>& object : _objects) {
        if (object) object->SetActive(false);
    }
}

// The index follows the constructor's order: boosted processing, normal processing, boosted
// mining, normal mining. Reordering those arguments means changing the numbers in the header too.
void ShuttleProcessingVFX::ShowOnly(int index) {
    ClearVFX();
    if (_objects[index]) _objects[index]->SetActive(true);
}

void MiningModuleVfxManager::OnCreate() {
    _fleet = GetObject().GetComponent<ISpaceShuttlesManager>();
    if (_fleet) _fleet->OnShuttleAddedEventHandler.Add(this, [this](auto&, const auto&) { RecalculateInterval(); });
    RecalculateInterval();
}

void MiningModuleVfxManager::RecalculateInterval() {
    const int shuttles = _fleet ? _fleet->ActiveShuttlesCount() : 0;
    // With a base of 30, three active shuttles give an effect every 10 seconds. Zero shuttles give
    // an interval of 0, which Update takes as off.
    _interval = shuttles > 0 ? _baseVfxPlaybackInterval / static_cast<float>(shuttles) : 0;
}

void MiningModuleVfxManager::Update() {
    if (_interval <= 0) return;
    _elapsedTime += Time::Delta();
    if (_elapsedTime < _interval) return;
    _elapsedTime = 0;
    if (_vfx) _vfx->Play();
}

void ToCameraAligner::LateUpdate() {
    // The search is repeated each frame until there is a main camera.
    if (!_camera) _camera = Camera::Main();
    if (_camera) GetObject().SetRotation(_camera->GetObject().Rotation());
}

}  // namespace orbika::mining
