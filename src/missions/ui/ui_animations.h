#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/tweens/curve.h"

namespace orbika {
class RectTransform;
}

// Two small effects that run by themselves on the elements that carry them.
namespace orbika::missions {

// Scales its element by a curve of normalised time, once or over and over.
class CurveScaleAnimation : public Component {
public:
    struct Settings {
        orbika::Curve Curve;
        // Normalised time a second.
        float AnimationSpeed = 1;
        bool PlayOnEnable = true;
        bool IsLooped = false;
    };
    explicit CurveScaleAnimation(Settings settings) : _settings(std::move(settings)) {}

private:
    void OnEnable() override;
    Routine Play();

    Settings _settings;
};

// Sweeps a shine from just left of its element across it, then waits before the next sweep.
class UIShineEffect : public Component {
public:
    struct Settings {
        // A child of the element.
        Ref<RectTransform> ShineImage;
        // Units a second.
        float ShineImageSpeed = 1;
        // Seconds between sweeps.
        float BlinkDelay = 1;
    };
    explicit UIShineEffect(Settings settings) : _settings(settings) {}

private:
    void OnCreate() override;
    void Update() override;

    Settings _settings;
    float _delayTimer = 0;
    RectTransform* _rect = nullptr;
};

}  // namespace orbika::missions
