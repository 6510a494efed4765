#pragma once

#include "engine/tweens/curve.h"
#include "engine/tweens/tween.h"
#include "ui/kit/buttons/button_extended.h"

namespace orbika::ui {

// The feel of the game's buttons: they squash and darken under the finger, and spring back.
class OrbikaButtonDefaultAnimation : public ExtendedUIAnimation {
public:
    struct Settings {
        // By default the animation's own object.
        Ref<SceneObject> AnimationRoot;
        // Without a tint nothing is shaded.
        Ref<Image> Tint;
        std::vector<Ref<Graphic>> AdditionalShading;
        float Duration = 0.25f;
        // From the fraction of the time to the scale and to the brightness, for the press and the release.
        Curve ScaleEaseIn = {{0, 0.86f}, {1, 0.92f}};
        Curve ScaleEaseOut = {{0, 1.1f}, {0.45f, 1.06f}, {1, 1}};
        Curve ShadingEaseIn = Curve::Constant(0.8f);
        Curve ShadingEaseOut = Curve::Constant(1);
    };

    explicit OrbikaButtonDefaultAnimation(Settings settings) : _settings(std::move(settings)) {}

    // The colour that the tint rests at.
    void SetTintColor(Color color) { _initialTintColor = color; }

    void OnPointerDown(const PointerEvent&) override { Press(); }
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void ClickInvoke() override;

private:
    struct AdditionalGraphicTarget {
        Ref<Graphic> Target;
        Color InitialColor;

        void SetTint(float tint, float intensity) const;
        void ResetColor() const { SetTint(1, 0); }
    };

    void OnEnable() override;
    void OnDisable() override { Reset(); }
    void OnApplicationFocus(bool) override;

    void Press() { Play(_settings.ScaleEaseIn, _settings.ShadingEaseIn); }
    void Release() { Play(_settings.ScaleEaseOut, _settings.ShadingEaseOut); }
    void Play(const Curve& scale, const Curve& shading);
    void Shade(float brightness, float progress);
    void Reset();
    SceneObject& Root() const { return _settings.AnimationRoot ? *_settings.AnimationRoot : GetObject(); }

    Settings _settings;
    std::vector<AdditionalGraphicTarget> _additionalGraphicTargets;
    Color _initialTintColor;
    Tween _activeTween;
};

// Shrinks while pressed, and shakes its head when the button is disabled.
class DefaultButtonAnimation : public ExtendedUIAnimation {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnCreate() override;

    Vec2 _defaultPos;
};

// Lifts, tilts and grows while pressed.
class RotationOffsetAnimation : public ExtendedUIAnimation {
public:
    explicit RotationOffsetAnimation(float duration = 0.2f, float offset = 30, float rotation = 3)
        : _duration(duration), _offset(offset), _rotation(rotation) {}

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void MoveTo(float offset, float rotation, float scale);

    float _duration;
    float _offset;
    float _rotation;
    float _defaultPosY = 0;
};

}  // namespace orbika::ui
