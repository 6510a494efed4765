#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/injection/view.h"
#include "engine/input/pointer_event.h"
#include "engine/routines/routine.h"
#include "engine/scene/template.h"
#include "engine/tweens/tween.h"
#include "expeditions/capsule/api/capsule_signals.h"
#include "expeditions/capsule/capsule_config.h"
#include "platform/services/haptics.h"

namespace orbika {
class Camera;
class ClipPlayer;
class Collider;
class ParticleSystem;
class TrailRenderer;
}  // namespace orbika
namespace orbika::balance {
class IIncomeService;
}
namespace orbika::camera {
class ICameraController;
}
namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::sdk {
class ICapsuleAnalyticsServiceProvider;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::expeditions {

class CapsuleService;

// One way across the station: where a capsule appears, where it hovers and where it leaves.
struct SpaceCapsuleMovePoints {
    Vec3 StartPos;
    Vec3 FinishPos;
    Vec3 MoveOutPos;
};

// Times the capsules, picks each one's path and numbers them. Each path is used once before any is used again.
class PointsForCapsule : public View {
public:
    static constexpr const char* kNumberKey = "NumberCapsule";

    struct Settings {
        Template TemplateCapsule;
        std::vector<SpaceCapsuleMovePoints> Points;
        // Capsules that leave it put their trails out.
        Ref<Collider> Volume;
    };
    explicit PointsForCapsule(Settings settings) : _settings(std::move(settings)) {}

    SpaceCapsuleMiniGameConfig config;

    Routine SpawnLoop();
    void SpawnCapsule(const CapsuleSpawnSignalOptions& options);

private:
    void Start() override;
    Routine ListenSoon();
    void OnCapsuleLeft(Collider& other);

    Inject<CapsuleSpawnSignal> _spawnSignal{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<framework::ILoggerService> _logger{this};

    Settings _settings;
    std::vector<SpaceCapsuleMovePoints> _bag;
};

// Turns its object about its own vertical axis by `Tilt` degrees every frame.
class RotateCapsule : public Component {
public:
    float Tilt = 2;

private:
    void Update() override;
};

// The capsule's engines and trails. The flight drives them; the opening clip may too.
class CapsuleIdleVFX : public Component {
public:
    struct Settings {
        // The body trail first, then the zigzag trail.
        std::vector<Ref<TrailRenderer>> Trails;
        Ref<ParticleSystem> TrailSmoke;
        Ref<ParticleSystem> SideJet;
        Ref<ParticleSystem> BackJet;
        Ref<ParticleSystem> MainJet;
        Ref<ParticleSystem> OpenEffect;
    };
    explicit CapsuleIdleVFX(Settings settings) : _settings(std::move(settings)) {}

    void PlayJetSide();
    void StopJetSide();
    void PlayBackJet();
    void StopBackJet();
    void PlayJetFX();
    void StopJetFX();
    void PlayTrailSmokeVFX();
    void StopTrailSmokeVFX();
    void PlayCapsule_V3Trail();
    void StopCapsule_V3Trail();
    void PlayZigzagTrail();
    void StopPlayZigzagTrail();
    void OpenVFX();

private:
    static void Switch(const Ref<ParticleSystem>& system, bool isOn);
    void SwitchTrail(size_t index, bool isOn);

    Settings _settings;
};

// The flight: in, hover, turn, engines on, out. Taps count from the arrival at the hover point.
class MoveCapsule : public Component {
public:
    struct Settings {
        Ref<SceneObject> Model;
        Ref<SceneObject> Rotation;
        std::vector<Ref<TrailRenderer>> TrailCapsule;
    };
    explicit MoveCapsule(Settings settings) : _settings(std::move(settings)) {}

    // While set, a tap does nothing.
    bool IsCapsuleOpen = true;
    bool IsDie = false;

    void Init(const SpaceCapsuleMovePoints& path, float entering, float exiting, float round, float start, float stop);
    void Open();
    void CapsuleMoveDestroy();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine UpdatePosition();
    Routine StopRotationCapsule(float time);
    Routine Hover();
    bool IsOpened() const { return IsCapsuleOpen || IsDie; }
    void FaceAt(Vec3 point) const;

    Settings _settings;
    Ref<RotateCapsule> _rotateCapsule;
    Ref<CapsuleIdleVFX> _vfx;
    SpaceCapsuleMovePoints _path;
    float _entering = 0;
    float _exiting = 0;
    float _round = 0;
    float _start = 0;
    float _stop = 0;
    Tween _tween;
};

// A press and a release on the capsule, close together in place and time.
class ClickableObject : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    explicit ClickableObject(std::optional<platform::HapticPreset> haptic = {}) : _hapticTypes(haptic) {}

    Event<> OnClick;
    bool isOptionEnabled = true;

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static constexpr float kMinDragDelta = 20;
    static constexpr float kMaxClickTime = 0.5f;

    std::optional<platform::HapticPreset> _hapticTypes;
    Vec2 _pressPosition;
    float _pressTime = 0;
};

// Icons of one kind of loot, which fly from the capsule to their counter.
struct RewardObjects {
    ui::Reward Type = ui::Reward::Soft;
    std::vector<Ref<SceneObject>> Views;

    void SetActive(bool isShown) const;
};

// The burst of an opening and its flying icons.
class OpenCapsuleParticle : public Component {
public:
    struct Settings {
        std::vector<RewardObjects> Views;
        // Every particle system of the effect, switched off ones too.
        std::vector<Ref<ParticleSystem>> AllParticles;
    };
    explicit OpenCapsuleParticle(Settings settings) : _settings(std::move(settings)) {}

    void Play(Ref<SceneObject> simulationSpace);
    void DisableViews();
    // `target` is on the screen; the icons fly to where it is seen at the capsule's depth.
    Routine MoveToTarget(ui::Reward type, Vec3 target, Ref<Camera> camera, Callback<> onFinish);

private:
    void OnCreate() override;

    Settings _settings;
    Ref<ParticleSystem> _particleSystem;
};

// The capsule's controller: its set-up, the tap, the loot and its payout.
class OpenCapsule : public View {
public:
    static constexpr const char* kOpenClip = "Capsule_open";

    bool AutoOpen = false;

    void SetConfig(const SpaceCapsuleMovePoints& path, const SpaceCapsuleMiniGameConfig& config, int number);
    void CapsuleOpen();
    std::string AnalyticsKey() const { return "capsule-" + std::to_string(_numberCapsule); }
    // What the last opening won; empty until then.
    const std::vector<std::pair<ui::Reward, int>>& Loot() const { return _collect; }

private:
    void Start() override;
    void OnEnable() override;
    Routine AutoOpenLater();
    Routine LootRoutine();
    Routine RemovalRoutine();

    Inject<CapsuleCollectSignal> _collectSignal{this};
    InjectOptional<CapsuleOpenSignal> _openSignal{this};
    Inject<balance::IIncomeService> _income{this};
    Inject<sdk::ICapsuleAnalyticsServiceProvider> _analytics{this};
    Inject<CapsuleService> _service{this};
    Inject<ui::CurrencyCollectSignal> _currencyCollect{this};
    Inject<ui::ICollectCurrencyEffectService> _collectPoints{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<camera::ICameraController> _camera{this};

    SpaceCapsuleMiniGameConfig _config;
    int _numberCapsule = 0;
    std::vector<std::pair<ui::Reward, int>> _collect;
    bool _isListening = false;
    Ref<Camera> _stationCamera;
};

}  // namespace orbika::expeditions
