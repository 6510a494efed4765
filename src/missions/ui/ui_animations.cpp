/*
 * Runs two frame-driven effects. A routine writes a curve's value into its object's scale, and a
 * per-frame update slides an image across its element. The image's own active flag is the state of
 * that sweep: hidden means the delay is counting, shown means it moves.
 */
#include "missions/ui/ui_animations.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_object.h"

namespace orbika::missions {

void CurveScaleAnimation::OnEnable() {
    if (_settings.PlayOnEnable) StartRoutine(Play());
}

Routine CurveScaleAnimation::Play() {
    do {
        float t = 0;
        while (true) {
            t += Time::Delta() * _settings.AnimationSpeed;
            GetObject().SetLocalScale(Vec3(_settings.Curve.Evaluate(t)));
            co_await NextFrame();
            // Tested after the scale is set, so a pass still evaluates the curve at a t of 1 or
            // more before it ends.
            if (t >= 1) break;
        }
    } while (_settings.IsLooped);
}

void UIShineEffect::OnCreate() { _rect = &RectTransform::Of(GetObject()); }

void UIShineEffect::Update() {
    if (!_settings.ShineImage || !_rect) return;
    SceneObject& shine = _settings.ShineImage->GetObject();
    if (!shine.IsActiveSelf()) {
        _delayTimer += Time::Delta();
        if (_delayTimer < _settings.BlinkDelay) return;
        _delayTimer = 0;
        shine.SetActive(true);
        _settings.ShineImage->SetAnchoredPosition({-_rect->Width() - _settings.ShineImage->Width(), 0});
        return;
    }
    Vec2 position = _settings.ShineImage->AnchoredPosition();
    position.x += _settings.ShineImageSpeed * Time::Delta();
    _settings.ShineImage->SetAnchoredPosition(position);
    if (position.x > _rect->Width()) shine.SetActive(false);
}

}  // namespace orbika::missions
