#pragma once

#include <vector>

#include "critical_events/api/crit_events_manager.h"
#include "critical_events/api/fire_signals.h"
#include "engine/canvas/sprite.h"
#include "engine/drawing/material.h"
#include "engine/injection/view.h"
#include "engine/input/handlers.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"

namespace orbika {
class ParticleSystem;
class Renderer;
}  // namespace orbika
namespace orbika::framework {
class ILoggerService;
}
namespace orbika::station {
struct ModuleParts;
}

namespace orbika::critical_events {

class ACritEventService;

// Particle systems that ignite, grow and go out together.
class ParticlesGroup : public Component {
public:
    explicit ParticlesGroup(std::vector<Ref<ParticleSystem>> systems) : _particleSystems(std::move(systems)) {}

    void Play();
    void Pause();
    void Stop();
    // Over that many seconds, or at once for none. A scaling still under way is completed first.
    void Scale(float scale, float changeDuration);
    bool IsPlaying() const;

private:
    std::vector<Ref<ParticleSystem>> _particleSystems;
    Tween _tween;
};

// A pickup that puts the fire out when enough are tapped.
class FireExtinguisher : public View, public IPointerClickHandler {
public:
    static constexpr const char* kLogTag = "Critical event";
    static constexpr float kHighlightFrequency = 1.0f;

    void Collect();
    void SetGlow(bool isOn);
    bool IsCollected() const { return _collected; }

    void OnPointerClick(const PointerEvent&) override { Collect(); }

private:
    void Start() override;
    void ShrinkAway();
    void OnFireEnd(const CritEventFireEndSignalArgs&) { ShrinkAway(); }

    Inject<CritEventFireExtinguisherSignal> _signal{this};
    Inject<CritEventFireEndSignal> _finishSignal{this};
    Inject<framework::ILoggerService> _logger{this};
    MaterialPtr _material;
    bool _collected = false;
    bool _leaving = false;
};

// What a fire looks like in one module: alarm lights, flames, smoke and the extinguishers' spots.
class FireCritEventsManager : public View, public ICritEventsManager {
public:
    static constexpr float kVfxTimeAfterStartEvent = 3;
    static constexpr float kVfxTimeBeforeEndEvent = 3;

    struct Settings {
        bool MayBeCritical = true;
        Sprite ModuleIcon;
        Sprite FailModuleIcon;
        // Their meshes, and those below them, take the alarm materials.
        std::vector<Ref<SceneObject>> HighlightObjects;
        // Paired by index, and matched by name.
        std::vector<MaterialPtr> DefaultMaterials;
        std::vector<MaterialPtr> AlarmMaterials;
        Ref<SceneObject> CameraFocus;
        std::vector<Ref<ParticlesGroup>> FireParticles;
        std::vector<Ref<ParticlesGroup>> CeilingParticles;
        std::vector<Ref<SceneObject>> FireExtinguisherPositions;
    };
    explicit FireCritEventsManager(Settings settings)
        : MayBeCritical(settings.MayBeCritical),
          ModuleIcon(std::move(settings.ModuleIcon)),
          FailModuleIcon(std::move(settings.FailModuleIcon)),
          _settings(std::move(settings)) {}

    bool MayBeCritical = true;
    Sprite ModuleIcon;
    Sprite FailModuleIcon;

    // What the service asks of it
    void FireInModule();
    void FireGrownEnabled(float eventTime);
    void EnableRandomExtinguisher(float highlightActivationDelay);
    void FireIsStopped(bool success, float particleTime);
    virtual void SwitchMaterials(bool alarm);

    Vec3 CameraFocusPosition() const;
    // Where the room lies, from the meshes that take the alarm: nothing that flies off from the module, as shuttles do.
    Bounds RoomBounds() const;
    bool IsAlarmOn() const { return _alarmOn; }
    const std::vector<Ref<ParticlesGroup>>& FireParticles() const { return _settings.FireParticles; }
    const std::vector<Ref<ParticlesGroup>>& CeilingParticles() const { return _settings.CeilingParticles; }

protected:
    void Start() override;
    const Settings& GetSettings() const { return _settings; }

private:
    Routine AlarmFlash();
    Routine StartSequence(float time);
    Routine GrowthSequence(float eventTime);
    Routine SuccessStopSequence(float time);
    Routine FailureStopSequence(float time);
    void OnTimerTick(float secondsLeft);
    void RunEffect(Routine routine);

    InjectOptional<ACritEventService> _service{this};
    Settings _settings;
    std::vector<Ref<Renderer>> _alarmMeshes;
    RoutineHandle _flash;
    RoutineHandle _effect;
    bool _alarmOn = false;
};

// One conveyor: a mesh for each level of the module.
class ConveyorMeshRenderer : public Component {
public:
    explicit ConveyorMeshRenderer(std::vector<Ref<Renderer>> levelMeshes) : LevelMeshes(std::move(levelMeshes)) {}
    std::vector<Ref<Renderer>> LevelMeshes;
};

// A mining module's, which also colours its belts.
class MiningModuleFireCritEventsManager : public FireCritEventsManager {
public:
    MiningModuleFireCritEventsManager(Settings settings, std::vector<MaterialPtr> defaultAlternative,
                                      std::vector<MaterialPtr> alarmAlternative)
        : FireCritEventsManager(std::move(settings)),
          _defaultAlternativeMaterial(std::move(defaultAlternative)),
          _alarmAlternativeMaterial(std::move(alarmAlternative)) {}

    void SwitchMaterials(bool alarm) override;

private:
    void Start() override;

    std::vector<MaterialPtr> _defaultAlternativeMaterial;
    std::vector<MaterialPtr> _alarmAlternativeMaterial;
    std::vector<Ref<ConveyorMeshRenderer>> _meshesConv;
};

// Fits a module with its fire view.
void AddFireParts(const station::ModuleParts& module);

}  // namespace orbika::critical_events
