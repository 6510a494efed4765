/*
 * Answers a collect signal for one kind of reward by sending pooled icons from the collected point
 * to the counter's icon, and pings the counter as they arrive. Start fills the pool before it
 * subscribes, so a burst finds icons ready. The target is also published on every late update,
 * whether or not the counter is shown.
 */
#include "ui/hud/effects/collector_view.h"

#include "camera/api/camera_controller.h"
#include "engine/drawing/camera.h"
#include "ui/api/hud_hider.h"

namespace orbika::ui {

void UIEffectsResourcesCollectorView::Start() {
    // The pool holds enough for four bursts at once: 5 icons a burst make 20.
    _particle.Initialize(GetObject(), {.Icon = _settings.Particle,
                                       .BaseSize = _settings.IconTarget->Size(),
                                       .SizeMultiplier = _settings.ParticleSizeMultiplier,
                                       .PoolSize = _settings.ParticlesAmount * kMaxConcurrentParticlesBursts,
                                       .MainCamera = _cameraController->Camera(),
                                       .OnArriving = {this, &UIEffectsResourcesCollectorView::CollectEffect}});
    _collectSignal->AddListener(this, &UIEffectsResourcesCollectorView::OnCollected);
}

// Every frame, since counters slide and the window may be resized.
void UIEffectsResourcesCollectorView::LateUpdate() {
    _collectService->CollectPointByReward(_settings.Kind).Target = TargetPosition();
}

Vec3 UIEffectsResourcesCollectorView::TargetPosition() const {
    const RectTransform& target = *_settings.IconTarget;
    // The centre is taken in the icon's own space and then transformed, so a pivot away from the
    // middle doesn't shift the target.
    return target.GetObject().TransformPoint(Vec3(target.GetRect().Center(), 0));
}

// A counter that is switched off, or that its hider has taken away, has no place to fly to.
bool UIEffectsResourcesCollectorView::IsTargetShown() const {
    const SceneObject& target = _settings.IconTarget->GetObject();
    if (!GetObject().IsActiveInHierarchy() || !target.IsActiveInHierarchy()) return false;
    const Ref<IHUDHider> hider = target.GetComponentInParent<IHUDHider>();
    return !hider || hider->IsVisible();
}

void UIEffectsResourcesCollectorView::OnCollected(const CurrencyCollectedArgs& args) {
    if (args.ResourceId != ResourceIdOf(_settings.Kind)) return;
    if (!IsTargetShown()) return;

    // World points are projected here, so that the particles get pixels in both cases.
    const Vec3 from = args.IsScreenPoint ? args.From : _cameraController->Camera()->WorldToScreenPoint(args.From);
    if (args.FadeInAnimationStrategy == FadeInAnimationStrategy::Circle) {
        _particle.PlayWithCircleFadeIn(from, TargetPosition(), _settings.ParticlesAmount, args.IsScreenSpaceSimulation);
    } else {
        _particle.Play(from, TargetPosition(), _settings.ParticlesAmount, args.IsScreenSpaceSimulation);
    }
}

// Runs once per arriving icon, so a burst of 5 pings the counter five times.
void UIEffectsResourcesCollectorView::CollectEffect() {
    if (_settings.IconAnimation) _settings.IconAnimation->PingAnimation();
    if (_settings.ButtonFeedbackAnimation) _settings.ButtonFeedbackAnimation->BounceAnimation();
}

}  // namespace orbika::ui
