#pragma once

#include "engine/injection/view.h"
#include "ui/api/collect_effects.h"
#include "ui/hud/effects/counter_feedback.h"
#include "ui/hud/effects/flying_icons.h"

namespace orbika::camera {
class ICameraController;
}

namespace orbika::ui {

// Flies the icons of one kind of reward into its counter, and tells the collect service where that is.
class UIEffectsResourcesCollectorView : public View {
public:
    struct Settings {
        Reward Kind;
        Sprite Particle;
        // The counter's icon: where the icons fly to, and how large they end.
        Ref<RectTransform> IconTarget;
        // Both optional.
        Ref<UIEffectResourceIconAnimation> IconAnimation;
        Ref<UIEffectCollectResourceButtonAnimation> ButtonFeedbackAnimation;
        float ParticleSizeMultiplier = 1;
        int ParticlesAmount = 5;
    };
    explicit UIEffectsResourcesCollectorView(Settings settings) : _settings(std::move(settings)) {}

private:
    static constexpr int kMaxConcurrentParticlesBursts = 4;

    void Start() override;
    void LateUpdate() override;
    Vec3 TargetPosition() const;
    bool IsTargetShown() const;
    void OnCollected(const CurrencyCollectedArgs& args);
    void CollectEffect();

    Inject<CurrencyCollectSignal> _collectSignal{this};
    Inject<ICollectCurrencyEffectService> _collectService{this};
    Inject<camera::ICameraController> _cameraController{this};
    Settings _settings;
    UIEffectsParticles _particle;
};

}  // namespace orbika::ui
