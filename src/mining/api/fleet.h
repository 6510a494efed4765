#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mining/api/income_source.h"
#include "mining/api/shuttle.h"

namespace orbika::balance {
class IIncomeNode;
}

namespace orbika::mining {

struct ShuttleAddedEventArgs {
    Ref<ISpaceShuttle> Shuttle;
};

// The fleet of one mining module, on that module's object. It decides every step of its shuttles.
class ISpaceShuttlesManager : public IShuttleIncomeSource {
public:
    // The module's instance number.
    int ModuleIndex = 0;

    // Shuttles. The list has all of them, bought or not, in the order of the slots.
    virtual const std::vector<Ref<ISpaceShuttle>>& ShuttlesList() const = 0;
    // Unset once every slot is active.
    virtual Ref<ISpaceShuttle> GetShuttle(int index) const = 0;
    // Puts the first waiting shuttle to work whose record has a level. Unset when there is none.
    virtual Ref<ISpaceShuttle> AddShuttle(const std::string& moduleId, bool newShuttle) = 0;
    virtual int ActiveShuttlesCount() const = 0;
    virtual int IdleShuttlesCount() const = 0;
    virtual bool HaveUnmannedShuttle() const = 0;
    Event<ISpaceShuttlesManager&, const ShuttleAddedEventArgs&> OnShuttleAddedEventHandler;
    // A shuttle set off, went idle or was upgraded.
    Event<ISpaceShuttlesManager&> OnShuttleUpdateState;
    Event<ISpaceShuttlesManager&> OnShuttleBoostBegin;
    Event<ISpaceShuttlesManager&> OnShuttleBoostStop;

    // Orders
    virtual void AssignShuttleToAsteroid(ISpaceShuttle& shuttle, IAsteroid& asteroid) = 0;
    virtual Ref<IAsteroid> TryGetNearestMineableAsteroid(Vec3 from) const = 0;

    // Figures over the active shuttles; 0 without any. Capacities count the pilots only when idle shuttles are left
    // out.
    virtual float AvgShuttleCapacity(bool includeIdle) const = 0;
    virtual float SumShuttleCapacity(bool includeIdle) const = 0;
    virtual float AvgShuttleLoadUnloadTime(bool includeIdle) const = 0;
    virtual float SumShuttleLoadUnloadTime(bool includeIdle) const = 0;
    virtual float AvgShuttleTravelTime(bool includeIdle) const = 0;
    virtual float SumShuttleTravelTime(bool includeIdle) const = 0;
    virtual float MinAvgShuttleTravelTime() const = 0;

    // Income
    float OreProcessingSpeed() const { return 1; }
    // The hopper's seconds for each load, and the crusher's cash for each ore.
    virtual double RefineryRate() const = 0;
    virtual double ExchangeRate() const = 0;
    // For one withdrawal period. Reading it has it worked out afresh.
    virtual double IncomeOfModule() = 0;
    virtual void SetIncomeOfModule(double income) = 0;
    virtual void AddIncomeNode(std::shared_ptr<balance::IIncomeNode> node) = 0;
    Event<ISpaceShuttlesManager&> OnOreRateUpdate;

    // The crew: someone of the module has come, gone or changed.
    virtual void OnCrewUpdate() = 0;
    virtual void OnManualShuttleAnalytic(ISpaceShuttle& shuttle) = 0;
    Event<ISpaceShuttlesManager&> OnCrewStateChange;

    // While the fleet is switched off, loaded shuttles wait at their asteroids.
    virtual bool IsAvailable() const = 0;
    virtual void SetActive(bool value) = 0;
    // Only a fleet that is switched off counts as unloaded.
    virtual bool AllShuttlesUnloaded() const = 0;
    Event<ISpaceShuttlesManager&> OnAllShuttlesUnloaded;

    // Glows. The first two tell whether the shuttle is one of this fleet.
    virtual bool EnableGlowEffect(ISpaceShuttle& shuttle) = 0;
    virtual bool DisableGlowEffect(ISpaceShuttle& shuttle) = 0;
    virtual void DisableGlowEffectForEachShuttle() = 0;
};

}  // namespace orbika::mining
