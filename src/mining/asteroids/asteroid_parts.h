#pragma once

#include "engine/input/pointer_event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace orbika::mining {

// Turns its object about its own vertical axis, at a speed drawn once for the object's life.
class RandomRotator : public Component {
public:
    RandomRotator(float rotationSpeed, float minRotationSpeed)
        : _rotationSpeed(rotationSpeed), _minRotationSpeed(minRotationSpeed) {}

    bool IsOn = true;
    float Speed() const { return _speed; }

private:
    void OnCreate() override;
    void Update() override;

    float _rotationSpeed;
    float _minRotationSpeed;
    float _speed = 0;
};

// Turns its object steadily about one of its own axes.
class TransformRotator : public Component {
public:
    TransformRotator(Vec3 rotationVector, float degreesPerSecond, bool counterClockwise = false)
        : _axis(rotationVector), _degreesPerSecond(degreesPerSecond), _counterClockwise(counterClockwise) {}

    bool Enabled = true;

private:
    void Start() override;
    void Update() override;

    Vec3 _axis;
    float _degreesPerSecond;
    bool _counterClockwise;
};

// A quick, short press on a collider.
class ClickListener : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    explicit ClickListener(float clickTimeThreshold = 0.2f, float clickDistance = 10)
        : _clickTimeThreshold(clickTimeThreshold), _clickDistance(clickDistance) {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Event<> OnClick;

private:
    float _clickTimeThreshold;
    float _clickDistance;
    Vec2 _downPosition{0};
    float _downTime = 0;
    bool _isDown = false;
};

// Tells a single tap from a double one. A double tap raises no single tap.
class ClickableObject : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct Settings {
        float IntervalBetweenClicks = 0.3f;
        float MinDragDelta = 20;
        float MaxClickTime = 0.5f;
    };
    ClickableObject() = default;
    explicit ClickableObject(Settings settings) : _settings(settings) {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Event<> OnClick;
    Event<> OnDoubleClick;

private:
    void OnDisable() override { _isWaiting = false; }
    Routine WaitForSecondTap();

    Settings _settings;
    Vec2 _downPosition{0};
    float _downTime = 0;
    bool _isWaiting = false;
    RoutineHandle _wait;
};

}  // namespace orbika::mining
