#pragma once

#include <limits>

#include "balance/api/resource_processor.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::balance {

// The door to all income: it keeps one processor for each resource, ticks them and hands each its nodes.
class IIncomeService {
public:
    virtual ~IIncomeService() = default;

    virtual bool IsRunning() const = 0;
    // In ticks.
    virtual float WithdrawalPeriod() const = 0;

    // A node needs its resource's processor first.
    virtual bool AddIncomeNode(const std::shared_ptr<IIncomeNode>& node) = 0;
    virtual bool RemoveIncomeNode(const std::shared_ptr<IIncomeNode>& node) = 0;
    virtual bool AddResourceProcessor(const std::shared_ptr<AResourceProcessor>& processor) = 0;
    virtual bool RemoveResourceProcessor(const std::shared_ptr<AResourceProcessor>& processor) = 0;

    // The income of one withdraw period. Like the sums below, 0 for a resource without a processor.
    virtual double GetResourceIncome(std::string_view resourceId) const = 0;
    virtual double GetOfflineResourceIncome(std::string_view resourceId, float activeModeModifier,
                                            float inactiveNodeModifier, float offlineNodeModifier) const = 0;
    // Despite the names, the sums of the income nodes' values and predicted values, Active or not.
    virtual double GetResourceIncomePerTick(std::string_view resourceId) const = 0;
    virtual double GetResourcePredictedIncomePerTick(std::string_view resourceId) const = 0;

    Event<AResourceProcessor&, ResourceWithdrawEventArgs> OnWithdrawHandler;
    Event<AResourceProcessor&, ResourceIncomeChangeEventArgs> OnIncomeChangeHandler;
};

// Stores one record for each node, whenever the node's owner asks.
class IIncomeSaveService {
public:
    virtual ~IIncomeSaveService() = default;

    virtual void Initialize(persistence::ISaveService& saveService) = 0;
    virtual void Save(const IIncomeNode& node) = 0;
    // A count of stacks past `mostStacks`, the most that the node ever held, is held to it with a warning that names
    // the file; the deposit that a collection pays stays as it was saved. So is a countdown past the cycle that the
    // record names, which the game never writes.
    virtual std::optional<SaveIncomeNodeData> Load(const std::string& nodeId,
                                                   int mostStacks = std::numeric_limits<int>::max()) = 0;
};

}  // namespace orbika::balance
