#pragma once

#include <vector>

#include "engine/injection/inject.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"
#include "mining/api/shuttle.h"

namespace orbika {
class Animator;
class Camera;
class ParticleSystem;
class Renderer;
class TrailRenderer;
}  // namespace orbika
namespace orbika::framework {
class ILocalization;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::station {
class IStationConfigurator;
}
namespace orbika::tutorial {
struct TutorialShuttleBoostSignal;
}
namespace orbika::ui {
struct HandleCloseWindowSignal;
struct HandleOpenWindowSignal;
struct OpenWindowSignal;
}  // namespace orbika::ui

namespace orbika::mining {

class CapacityBarView;
class ClickableObject;
class IMover;
class ShuttleProcessingVFX;

// A double tap's burst of speed, with its cooldown; and the toast that a tap on an idle shuttle shows.
class ShuttleAccelerator : public View, public IAccelerator {
public:
    struct Settings {
        float Duration = 0.7f;
        float SpeedupRatio = 2;
        float BoosterCooldownTime = 15;
        std::string AlertLocalizationKey = "Menus/alert_shuttle_acceleration";
    };
    struct Widgets {
        Ref<Animator> ShuttleAnimator;
        std::vector<Ref<TrailRenderer>> Trails;
        std::vector<Ref<SceneObject>> DefaultJets;
        std::vector<Ref<SceneObject>> SpeedupBoostVfx;
        std::vector<Ref<ParticleSystem>> BoostParticles;
    };
    ShuttleAccelerator(Widgets widgets, Settings settings) : _widgets(std::move(widgets)), _settings(settings) {}

    void Accelerate(bool useVfx) override { TryBoost(useVfx); }
    void OnStartMining() override { ShowBoostObjects(false); }
    void OnStartProcessing() override { ShowBoostObjects(false); }

    bool IsAccelerated() const { return _isAccelerated; }
    bool IsCoolingDown() const { return _hasToWaitForCooldown; }
    bool IsWarningOpen() const { return _openedWarningNotification; }

private:
    void OnCreate() override;
    bool TryBoost(bool withEffects);
    void OnTap();
    Routine Cooldown();
    Routine Boost(bool withEffects);
    void ShowBoostObjects(bool show);
    void ReportMissing(bool present, std::string_view type) const;

    Widgets _widgets;
    Settings _settings;
    Ref<ISpaceShuttle> _shuttle;
    Ref<IMover> _mover;
    bool _isAccelerated = false;
    bool _hasToWaitForCooldown = false;
    bool _openedWarningNotification = false;
    float _defaultMiningSpeedMultiplier = 1;
    float _defaultUnloadSpeedMultiplier = 1;

    InjectOptional<tutorial::TutorialShuttleBoostSignal> _shuttleBoostSignal{this};
    InjectOptional<ui::OpenWindowSignal> _openWindow{this};
    InjectOptional<ui::HandleOpenWindowSignal> _handleOpenWindow{this};
    InjectOptional<ui::HandleCloseWindowSignal> _handleCloseWindow{this};
    InjectOptional<station::IStationConfigurator> _configurator{this};
    InjectOptional<framework::ILocalization> _localization{this};
    InjectOptional<framework::ILoggerService> _logger{this};
};

// The red pulse of a shuttle that is not ready for another boost.
class ShuttleGlower : public Component {
public:
    ShuttleGlower(std::vector<Ref<Renderer>> redGlow, float fullChargedEffectDuration = 0.33f,
                  float dischargedEffectDuration = 1.33f)
        : _redGlow(std::move(redGlow)),
          _fullChargedEffectDuration(fullChargedEffectDuration),
          _dischargedEffectDuration(dischargedEffectDuration) {}

    void PlayDischarged();
    void PlayFullCharged();
    bool IsGlowing() const { return _glow.IsActive(); }

private:
    void SetPower(float power);

    std::vector<Ref<Renderer>> _redGlow;
    float _fullChargedEffectDuration;
    float _dischargedEffectDuration;
    Tween _glow;
};

// A bar over a shuttle. Nothing fills or shows it yet.
// The bar keeps a readable size on screen however far the camera zooms: it grows and shrinks with the view only
// between its two scale factors, measured against the camera size at which it has its natural size.
class BoostCapacityView : public Component {
public:
    static constexpr float BASE_CAMERA_SIZE = 22;

    explicit BoostCapacityView(Ref<CapacityBarView> capacityBar, float minScaleFactor = 0.3f,
                               float maxScaleFactor = 1.5f)
        : _capacityBar(std::move(capacityBar)), _minScaleFactor(minScaleFactor), _maxScaleFactor(maxScaleFactor) {}

    void ShowBar();
    void HideBar();
    void SetCapacityBar(float p);

    // The scale the bar has on screen against its natural size, for a camera of this orthographic size.
    float ScreenScale(float cameraSize) const;

private:
    void LateUpdate() override;

    Ref<CapacityBarView> _capacityBar;
    float _minScaleFactor;
    float _maxScaleFactor;
    Ref<Camera> _camera;
};

// Keeps a shuttle from boosting again until it has recharged, reports each boost and shows the boosted effects.
class ShuttleBoostController : public Component {
public:
    static constexpr const char* kFlying = "flying";
    static constexpr const char* kMining = "mining";
    static constexpr const char* kUnloading = "unloading";

    explicit ShuttleBoostController(float boosterCooldownTime = 15) : _boosterCooldownTime(boosterCooldownTime) {}

    void SetFullCharged();
    bool IsRecharging() const { return _isRecharging; }
    bool IsInBoost() const { return _isInBoost; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDoubleTap();
    void OnBoostStopped();
    Routine Recharge();

    float _boosterCooldownTime;
    Ref<BoostCapacityView> _boostCapacityView;
    Ref<ShuttleAccelerator> _accelerator;
    Ref<ShuttleGlower> _glower;
    Ref<ShuttleProcessingVFX> _vfx;
    Ref<ClickableObject> _clickable;
    Ref<ISpaceShuttle> _shuttle;
    bool _isRecharging = false;
    bool _isInBoost = false;
};

}  // namespace orbika::mining
