#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tween.h"

namespace orbika {
class Camera;
class Image;
class ParticleSystem;
}  // namespace orbika

namespace orbika::mining {

class ISpaceShuttlesManager;

// Flies its object to a place and turns it to face the place's way.
class IMover {
public:
    virtual ~IMover() = default;

    virtual void MoveTo(Vec3 position, Vec3 forward, Callback<> onComplete) = 0;
    // Ends a flight where it is, without its arrival.
    virtual void Stop() = 0;
    // Also for the rest of a flight that is under way.
    virtual void SpeedUp(float speedRatio) = 0;
    virtual float MovementSpeed() const = 0;
    virtual void SetMovementSpeed(float speed) = 0;
    virtual void ResetSpeedToDefault() = 0;
};

class Mover : public Component, public IMover {
public:
    explicit Mover(float moveSpeed = 10, float rotationSpeed = 15)
        : _moveSpeed(moveSpeed), _rotationSpeed(rotationSpeed) {}

    void MoveTo(Vec3 position, Vec3 forward, Callback<> onComplete) override;
    void Stop() override;
    void SpeedUp(float speedRatio) override;
    float MovementSpeed() const override { return _moveSpeed; }
    void SetMovementSpeed(float speed) override;
    void ResetSpeedToDefault() override;

    bool IsAccelerated() const { return _isAccelerated; }

private:
    void TurnOnArrival(Vec3 forward, Callback<> onComplete);

    float _moveSpeed;
    float _rotationSpeed;
    Tween _moveTween;
    Tween _rotationTween;
    bool _isAccelerated = false;
    float _currentSpeedRatio = 1;
};

// The bar over a shuttle that fills while it mines or unloads.
class LoaderBar : public Component {
public:
    LoaderBar(Ref<SceneObject> graphics, Ref<Image> fill, Color speedUpColor)
        : _graphics(std::move(graphics)), _fill(std::move(fill)), _speedUpColor(speedUpColor) {}

    void Activate();
    void Deactivate();
    void SpeedUp(float value);
    void ResetDuration();
    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    bool IsActive() const { return _isActive; }
    bool IsAccelerated() const { return _isAccelerated; }
    float TimeLeft() const { return _time; }

    Callback<> OnComplete;

private:
    void OnCreate() override { Prime(); }
    void Prime();
    void Restart(float doneFraction);
    Routine Progress(float doneFraction);
    void SetFill(float amount);

    Ref<SceneObject> _graphics;
    Ref<Image> _fill;
    Color _speedUpColor;
    Color _defaultColor = Color::White();
    bool _isPrimed = false;
    float _duration = 1;
    float _durationBeforeSpeedUp = 1;
    float _time = 0;
    bool _isActive = false;
    bool _isAccelerated = false;
    RoutineHandle _routine;
};

// A bar of equal segments.
class CapacityBarView : public Component {
public:
    explicit CapacityBarView(std::vector<Ref<Image>> bars) : _bars(std::move(bars)) {}

    void Show();
    void Hide();
    void FillBar(float percentage);

private:
    std::vector<Ref<Image>> _bars;
};

// The clock or idle cloud over a shuttle, which grows in and shrinks away.
class ShuttleUIBubble : public Component {
public:
    explicit ShuttleUIBubble(Ref<SceneObject> graphics) : _graphics(std::move(graphics)) {}

    void Activate();
    void Deactivate();
    void SetGraphicsActive(bool active);
    bool IsShown() const { return _graphics && _graphics->IsActiveSelf() && !_isHiding; }

private:
    void OnCreate() override { Prime(); }
    void OnEnable() override;
    void Prime();
    bool CanRun() const;

    Ref<SceneObject> _graphics;
    Vec3 _initialScale{1};
    bool _isPrimed = false;
    bool _activatePending = false;
    bool _deactivatePending = false;
    bool _isHiding = false;
};

// Grows a rectangle in from no height whenever it is enabled.
class ScaleUpAnimation : public Component {
public:
    explicit ScaleUpAnimation(float duration = 0.3f) : _duration(duration) {}

private:
    void OnCreate() override;
    void OnEnable() override;

    float _duration;
    Vec2 _targetScale{0};
    bool _hasTarget = false;
};

// The four looks of a shuttle at work: mining or unloading, with or without a boost.
class ShuttleProcessingVFX : public Component {
public:
    ShuttleProcessingVFX(Ref<SceneObject> boostedProcessing, Ref<SceneObject> normalProcessing,
                         Ref<SceneObject> boostedMining, Ref<SceneObject> normalMining)
        : _objects{std::move(boostedProcessing), std::move(normalProcessing), std::move(boostedMining),
                   std::move(normalMining)} {}

    void ClearVFX();
    void OnProcessing() { ShowOnly(1); }
    void OnProcessingBoost() { ShowOnly(0); }
    void OnMining() { ShowOnly(3); }
    void OnMiningBoost() { ShowOnly(2); }
    void OnCancelBoost() { ClearVFX(); }

private:
    void OnCreate() override { ClearVFX(); }
    void ShowOnly(int index);

    Ref<SceneObject> _objects[4];
};

// Plays the module's effect now and then: the more shuttles it has, the more often.
class MiningModuleVfxManager : public Component {
public:
    explicit MiningModuleVfxManager(Ref<ParticleSystem> vfx, float baseVfxPlaybackInterval = 30)
        : _vfx(std::move(vfx)), _baseVfxPlaybackInterval(baseVfxPlaybackInterval) {}

    float VfxPlaybackInterval() const { return _interval; }

private:
    void OnCreate() override;
    void Update() override;
    void RecalculateInterval();

    Ref<ParticleSystem> _vfx;
    float _baseVfxPlaybackInterval;
    Ref<ISpaceShuttlesManager> _fleet;
    float _elapsedTime = 0;
    float _interval = 0;
};

// Takes the main camera's orientation, every frame. It finds the camera once.
class ToCameraAligner : public Component {
private:
    void LateUpdate() override;

    Ref<Camera> _camera;
};

}  // namespace orbika::mining
