#pragma once

#include "engine/canvas/image.h"
#include "engine/tweens/tween.h"

// Components that loop while they are enabled, and put things back when they are not.
namespace orbika::ui {

// Floats an item to and fro between two anchored positions. The item shows only meanwhile.
class ItemLevitationAnimation : public Component {
public:
    struct Settings {
        Ref<RectTransform> Item;
        Vec2 StartPosition;
        Vec2 FinishPosition;
        float OneCycleTime = 1.5f;
        Ease Easing = Ease::InOutSine;
    };
    explicit ItemLevitationAnimation(Settings settings) : _settings(std::move(settings)) {}

private:
    void OnEnable() override;
    void OnDisable() override;

    Settings _settings;
};

// When a repeated effect plays: after `Delay`, for `OneCycleTime`, then resting for what is left of `Interval`.
struct CycleTiming {
    float Delay = 0;
    float OneCycleTime = 1;
    float Interval = 0;
    int QuantityOfCycles = 999;
};

// Lets an item swell and shrink again now and then.
class ItemScalingEffect : public Component {
public:
    struct Settings {
        Ref<SceneObject> Item;
        Vec3 MinScale{1};
        Vec3 MaxScale{1.1f};
        CycleTiming Timing;
        Ease Easing = Ease::InOutSine;
    };
    explicit ItemScalingEffect(Settings settings) : _settings(std::move(settings)) {}

private:
    void OnEnable() override;
    void OnDisable() override;

    Settings _settings;
    Tween _sequence;
};

// Sweeps a highlight across a container from left to right now and then. The highlight hangs on the container's
// right edge by its own left one.
class ScrollingTexture : public Component {
public:
    ScrollingTexture(Ref<RectTransform> highlight, Ref<RectTransform> container, CycleTiming timing)
        : _highlight(std::move(highlight)), _container(std::move(container)), _timing(timing) {}

    // Read when the component is enabled.
    bool AllowAnimation = true;

    void Show() { _highlight->GetObject().SetActive(true); }
    void Hide() { _highlight->GetObject().SetActive(false); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Rewind();

    Ref<RectTransform> _highlight;
    Ref<RectTransform> _container;
    CycleTiming _timing;
    Tween _sequence;
};

// Fades a glow to and fro between the opacity it has and another.
class CycledOpacityChange : public Component {
public:
    CycledOpacityChange(Ref<Image> glow, float maxOpacity, float oneCycleTime)
        : _glow(std::move(glow)), _maxOpacity(maxOpacity), _oneCycleTime(oneCycleTime) {}

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> _glow;
    float _maxOpacity;
    float _oneCycleTime;
};

}  // namespace orbika::ui
