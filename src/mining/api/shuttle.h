#pragma once

#include <algorithm>
#include <string>

#include "mining/api/interaction_location.h"
#include "mining/api/shuttle_saves.h"

namespace orbika::sdk {
class IMiningAnalyticsServiceProvider;
}

namespace orbika::mining {

class IAsteroid;
struct SpaceShuttleConfig;

// One shuttle of a mining module. It decides nothing: its fleet, or a tutorial, tells it where to go.
class ISpaceShuttle {
public:
    virtual ~ISpaceShuttle() = default;

    virtual void Init(const SpaceShuttleConfig& config, Ref<sdk::IMiningAnalyticsServiceProvider> analytics) = 0;
    Ref<sdk::IMiningAnalyticsServiceProvider> Analytics;

    // Its slot. One that the module's level does not allow yet has no record.
    ShuttleSavePtr SaveData;
    bool IsBought() const { return SaveData && SaveData->Level > 0; }
    // "shuttle_1" for a module's first; "none" without a record.
    std::string ShuttleAnalyticsId() const { return SaveData ? SaveData->ShuttleAnalyticsId() : "none"; }
    // Whether its object is switched on, which it is from its purchase on.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool isActive) = 0;

    // Level. Setting it writes the record and takes the level's figures.
    virtual void UpdateLevel(int level) = 0;
    virtual int MaxLevel() const = 0;
    // Of the next level.
    virtual double Price() const = 0;
    float OreCapacity = 100;
    float MiningDuration = 5;
    float UnloadingDuration = 5;
    virtual float MovementSpeed() const = 0;
    // At the top level, the present figures.
    virtual float NextOreCapacity() const = 0;
    virtual float NextMiningDuration() const = 0;
    virtual float NextMovementSpeed() const = 0;
    Event<> OnShuttleUpgrade;

    // The pilot. A dead one stays on board.
    virtual bool IsPilotAssigned() const = 0;
    virtual void SetPilotAssigned(bool isAssigned) = 0;
    virtual bool IsPilotLive() const = 0;
    virtual void SetPilotLive(bool isLive) = 0;
    bool IsPilotOnBoard = false;
    // 0.05 adds a twentieth to each load.
    float PilotEffect = 0;
    // What each trip brings: never below nothing, however far below the whole the pilot's productivity falls.
    float Load() const { return OreCapacity * std::max(0.f, 1 + PilotEffect); }
    Event<> OnPilotAssigned;
    Event<> OnPilotUnassigned;
    Event<> OnPilotRevival;
    Event<> OnPilotLiveChanged;

    // Where it is, and how far its trips are. The fleet sets the distances, for the module's income.
    virtual Vec3 Position() const = 0;
    virtual void SetPosition(Vec3 position) = 0;
    float TravelDistance = 0;
    float MinimumTravelDistance = 0;
    float ShuttleTravelTime() const { return TravelDistance / MovementSpeed(); }
    float MinimumShuttleTravelTime() const { return MinimumTravelDistance / MovementSpeed(); }

    // Orders. It keeps its mining point over its trips to the module.
    Ref<IInteractionLocation> AsteroidSpotLocation;
    virtual void LoadAt(Callback<> onArrive) = 0;
    virtual void UnloadAt(IInteractionLocation& location) = 0;
    // Without a place it stays at the one that it holds, or else where it is.
    virtual void IdleAt(Ref<IInteractionLocation> location) = 0;
    // The player takes command. Mining that is under way is lost.
    virtual void ManualAssign() = 0;
    virtual bool IsAssigned() const = 0;
    virtual void SetAssigned(bool isAssigned) = 0;
    float LastManualCommandTime = 0;
    // Listens to the `OnDestroy` of the asteroid that it works.
    virtual void AsteroidDestroyed(IAsteroid& asteroid) = 0;
    Event<ISpaceShuttle&> OnAsteroidDestroy;

    // What it is doing
    virtual bool IsMoving() const = 0;
    virtual bool IsLoading() const = 0;
    // It has ore on board: on the way, waiting for a pad, or unloading.
    virtual bool IsMovingUnloading() const = 0;
    virtual bool IsOnHold() const = 0;
    virtual bool IsUnloading() const = 0;
    virtual bool IsIdle() const = 0;
    // Seconds since it was sent idle.
    virtual float IdleTime() const = 0;
    Event<> OnMiningStart;
    Event<> OnMiningComplete;
    Event<> OnUnloadingStart;
    Event<> OnUnloadingComplete;
    // Both are raised at the end of any process.
    Event<> OnMiningVfxEnd;
    Event<> OnUnloadingVfxEnd;

    // The timed process under its bar, which is mining or unloading
    virtual void StartProcess(float duration, Callback<> onComplete) = 0;
    virtual bool IsProcessing() const = 0;
    virtual void SpeedUpProcess(float speedRatio) = 0;
    virtual void ResetSpeed() = 0;
    // Called when it has taken off again.
    virtual void OnUnloadingCompleteHandler() = 0;

    // Looks. The two bubbles also set `IsOnHold` and `IsIdle`.
    virtual bool CargoEnabled() const = 0;
    virtual void SetCargoEnabled(bool isEnabled) = 0;
    virtual void ActivateClockCloud(bool show) = 0;
    virtual void ActivateIdleCloud(bool show) = 0;
    virtual void ActivateLocationVfx(bool play) = 0;
    virtual void EnableGlowEffect() = 0;
    virtual void DisableGlowEffect() = 0;
};

// A shuttle's short boost. It sits on the shuttle's object.
class IAccelerator {
public:
    virtual ~IAccelerator() = default;

    // Refused during the cooldown, and for a shuttle that is not at work.
    virtual void Accelerate(bool useVfx) = 0;
    // Both hide the boost's flames.
    virtual void OnStartMining() = 0;
    virtual void OnStartProcessing() = 0;

    Event<> OnAccelerationBegin;
    Event<> OnAccelerationStop;
};

}  // namespace orbika::mining
