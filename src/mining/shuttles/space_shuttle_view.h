/*
 * Declares the scene component behind one shuttle, which its fleet drives through the
 * ISpaceShuttle interface. Simple queries answer inline from private members, while commands and
 * computed values are only declared here. The shuttle's state is a set of separate bools rather
 * than one enum, so a change of state has to clear the old flag as well as set the new one. The
 * visual parts arrive together at construction, whereas the configuration and the analytics
 * provider come later through Init.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "mining/api/configs.h"
#include "mining/api/shuttle.h"

namespace orbika {
class Animator;
}
namespace orbika::framework {
class ILoggerService;
}
namespace orbika::rendering {
class FoamOutlineBehaviour;
class OutlineBehaviour;
}  // namespace orbika::rendering

namespace orbika::mining {

class IMover;
class LoaderBar;
class ShuttleUIBubble;

// One mining shuttle. It flies, mines and unloads where its fleet sends it, and shows what it is doing.
class SpaceShuttleView : public Component, public ISpaceShuttle {
public:
    // Handed over in one piece at construction and kept in _widgets; the class offers no setter to
    // swap a single part afterwards.
    struct Widgets {
        Ref<LoaderBar> Bar;
        // Shown and hidden when there is no cargo animator.
        Ref<SceneObject> CargoObject;
        // Optional: plays the cargo's filling and emptying, faster while a boost speeds up the process.
        Ref<Animator> CargoAnimator;
        Ref<SceneObject> PilotShuttle;
        Ref<SceneObject> AiShuttle;
        std::vector<Ref<SceneObject>> PilotEnvironmentObjects;
        Ref<rendering::FoamOutlineBehaviour> BlinkGlowEffect;
        Ref<rendering::OutlineBehaviour> GlowEffect;
        Ref<ShuttleUIBubble> ClockCloud;
        Ref<ShuttleUIBubble> IdleCloud;
        Ref<Animator> ShuttleAnimator;
    };
    explicit SpaceShuttleView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Given by the fleet.
    Ref<framework::ILoggerService> Logger;

    void Init(const SpaceShuttleConfig& config, Ref<sdk::IMiningAnalyticsServiceProvider> analytics) override;
    bool IsActive() const override;
    void SetActive(bool isActive) override;

    void UpdateLevel(int level) override;
    int CurrentLevel() const { return _currentLevel; }
    // The number of entries in the stored configuration: with three entries it is 3. Levels count
    // from one, as _currentLevel does at its start, so a level is not directly an index into that
    // vector.
    int MaxLevel() const override { return static_cast<int>(_configuration.ShuttleConfigs.size()); }
    double Price() const override { return _price; }
    float MovementSpeed() const override { return _movementSpeed; }
    float NextOreCapacity() const override;
    float NextMiningDuration() const override;
    float NextMovementSpeed() const override;

    bool IsPilotAssigned() const override { return _isPilotAssigned; }
    void SetPilotAssigned(bool isAssigned) override;
    bool IsPilotLive() const override { return _isPilotLive; }
    void SetPilotLive(bool isLive) override;

    Vec3 Position() const override;
    void SetPosition(Vec3 position) override;

    // Unlike UnloadAt and IdleAt, this is passed no location, so the caller cannot choose one
    // here.
    void LoadAt(Callback<> onArrive) override;
    void UnloadAt(IInteractionLocation& location) override;
    void IdleAt(Ref<IInteractionLocation> location) override;
    void ManualAssign() override;
    bool IsAssigned() const override { return _isAssigned; }
    void SetAssigned(bool isAssigned) override;
    void AsteroidDestroyed(IAsteroid& asteroid) override;

    // These queries return their flags as stored and derive nothing from one another, so two may
    // be true at once if a change of state leaves the old one set.
    bool IsMoving() const override { return _isMoving; }
    bool IsLoading() const override { return _isLoading; }
    bool IsMovingUnloading() const override { return _isMovingUnloading; }
    bool IsOnHold() const override { return _isOnHold; }
    bool IsUnloading() const override { return _isUnloading; }
    bool IsIdle() const override { return _isIdle; }
    float IdleTime() const override;

    void StartProcess(float duration, Callback<> onComplete) override;
    bool IsProcessing() const override;
    void SpeedUpProcess(float speedRatio) override;
    void ResetSpeed() override;
    void OnUnloadingCompleteHandler() override;

    bool CargoEnabled() const override { return _cargoEnabled; }
    void SetCargoEnabled(bool isEnabled) override;
    void ActivateClockCloud(bool show) override;
    void ActivateIdleCloud(bool show) override;
    void ActivateLocationVfx(bool play) override;
    void EnableGlowEffect() override;
    void DisableGlowEffect() override;

    // The place at the module that it holds: a pad or a waiting place.
    const Ref<IInteractionLocation>& HeldLocation() const { return _currentInteractionLocation; }

private:
    void OnCreate() override;
    // Takes no argument, so any flag it is to go by must be stored before the call.
    void SwitchMeshes();
    void ResetCargo();
    void SetCargoSpeed(float multiplier);
    void Fire(const char* trigger);
    void TakeLocation(IInteractionLocation& location);
    void FreeHeldLocation();
    void FreeAsteroidSpot();
    void LogError(std::string_view message) const;
    void LogWarning(std::string_view message) const;

    Widgets _widgets;
    Ref<IMover> _mover;
    // Held by value, so MaxLevel counts this object's own entries and not those of the caller's
    // config.
    SpaceShuttleConfig _configuration;
    // MovementSpeed reports this 10 until another value is stored.
    float _movementSpeed = 10;
    double _price = 0;
    int _currentLevel = 1;
    float _idleTimestamp = 0;
    // A single slot, so one place at most is recorded at a time. HeldLocation returns a reference
    // to this very member: a caller that needs the earlier place after a change must copy the Ref
    // first.
    Ref<IInteractionLocation> _currentInteractionLocation;

    bool _isOnHold = false;
    bool _isLoading = false;
    bool _isUnloading = false;
    bool _isIdle = false;
    // The one flag that starts true: a new shuttle reports that it is moving before any command
    // reaches it.
    bool _isMoving = true;
    bool _isMovingUnloading = false;
    bool _isAssigned = false;
    bool _isPilotAssigned = false;
    bool _isPilotLive = false;
    bool _cargoEnabled = false;
    bool _isCargoAnimated = false;
};

}  // namespace orbika::mining
