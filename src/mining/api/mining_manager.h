#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"

namespace orbika::balance {
class IIncomeNode;
}
namespace orbika::station {
class IModule;
}

namespace orbika::mining {

class IAsteroidsManager;
class ISpaceShuttle;
class ISpaceShuttlesManager;

// Keeps the shuttle fleet and the income of every mining module. A module index is the module's instance number.
class IMiningManager {
public:
    virtual ~IMiningManager() = default;

    // Registering: the module first, then its fleet. A second registration is ignored.
    virtual void AddModuleData(int moduleIndex, std::shared_ptr<station::IModule> module) = 0;
    virtual void AddShuttleManager(ISpaceShuttlesManager& fleet) = 0;
    Event<ISpaceShuttlesManager&> OnAddedShuttleManager;
    // A fleet earns from its first shuttle on.
    Event<std::shared_ptr<balance::IIncomeNode>, station::IModule&> OnAddedIncomeNode;

    // Fleets. Unset for a module without one.
    virtual Ref<ISpaceShuttlesManager> ShuttlesManagerByIndex(int moduleIndex) const = 0;
    virtual Ref<ISpaceShuttlesManager> GetModuleManager(const station::IModule& module) const = 0;
    virtual const std::vector<Ref<ISpaceShuttlesManager>>& AllShuttleManagers() const = 0;
    virtual Ref<IAsteroidsManager> AsteroidsManager() const = 0;

    // The shuttles that have been bought, over all fleets
    virtual const std::vector<Ref<ISpaceShuttle>>& AllShuttlesList() const = 0;
    virtual int TotalShuttlesCount() const = 0;
    // 0 until the main tutorial is over.
    virtual int GetIdleShuttlesCount() const = 0;
    // Of a module's shuttle, counted from 1; none for a number that no row of the config in use prices (past the
    // rows of a published config and the game's own), which is then not sold.
    virtual std::optional<double> GetShuttleCost(int shuttleNumber) const = 0;
    Event<ISpaceShuttle&> OnShuttleAdded;
    // Carries the count, changed or not.
    Event<int> OnShuttleIdleWarning;

    // Switching a module on and off
    virtual void ActivateIncomeGeneratedByModule(int moduleIndex) = 0;
    virtual void DisableIncomeGeneratedByModule(int moduleIndex) = 0;
    virtual void ActivateShuttles(int moduleIndex) = 0;
    virtual void DeactivateShuttles(int moduleIndex) = 0;
    // Only a fleet that is switched off counts as unloaded.
    virtual bool AllShuttlesUnloaded(int moduleIndex) const = 0;
    Event<int> OnAllShuttlesUnloaded;

    // A module's income. The rate is the seconds of one stack. A multiplier lasts until it is stopped.
    virtual void ChangeIncomeNodeGenerateRate(int moduleIndex, float generateRate) = 0;
    virtual void StartMultiplicationIncome(int moduleIndex, float rate, float duration) = 0;
    virtual void StopMultiplicationIncome(int moduleIndex) = 0;
    Event<> OnIncomeRecalculate;

    // All incomes at once
    virtual bool AllGeneratorsPaused() const = 0;
    virtual void CollectAllGenerators() = 0;
    virtual void PausedAllGenerators() = 0;
    virtual void ResumeAllGenerators() = 0;
};

}  // namespace orbika::mining
