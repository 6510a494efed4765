#pragma once

#include <memory>
#include <vector>

#include "balance/api/income_node.h"

namespace orbika::balance {

struct ResourceIncomeChangeEventArgs {
    std::string ResourceId;
    // The net income of one withdraw period.
    double ResourceIncome = 0;
};

// Owns one resource's nodes: it sums them into a rate, ticks and collects them, and writes off its consumers. Only the
// subclass knows where the resource is kept.
class AResourceProcessor : public Object {
public:
    using Nodes = std::vector<std::shared_ptr<IIncomeNode>>;

    const std::string& ResourceId() const { return _resourceId; }
    void SetConfiguration(double depositTimer, double tickInterval);
    virtual void OnTick();

    // Nodes
    void AddIncomeNode(const std::shared_ptr<IIncomeNode>& node);
    void RemoveIncomeNode(const std::shared_ptr<IIncomeNode>& node);
    // For nodes that are set up already: they keep their delays and countdowns, and none is collected by hand.
    void AddIncomeNodes(const Nodes& nodes);

    // Totals. The multiplier nodes count in these, but not in what a single node pays.
    double DepositInterval() const { return _depositInterval; }
    double IncomePerTick() const { return _incomePerTick; }
    double Deposit() const { return _deposit; }
    double TimeToDeposit() const { return _timeToDeposit; }
    // The net income of one withdraw period, rounded down.
    double GetResourcePerDepositTimer() const;
    double GetOfflineIncomePerTick(float modifier, float inactiveValue, float offlineModifier) const;

    // Plain sums of the income nodes' values, whatever their state or delay
    double GetResourcePerTick() const;
    double GetResourcePredictedPerTick() const;
    double GetOfflineResourcePerTick() const;

    Event<AResourceProcessor&, ResourceWithdrawEventArgs> OnWithdrawHandler;
    Event<AResourceProcessor&, ResourceIncomeChangeEventArgs> OnIncomeChangeHandler;

protected:
    explicit AResourceProcessor(std::string resourceId) : _resourceId(std::move(resourceId)) {}

    virtual void OnWithdrawNodeEvent(IIncomeNode& sender, const ResourceWithdrawEventArgs& e);
    virtual void OnWithdrawPerNode(IIncomeNode& node);
    virtual void OnPrefaceWriteOffForNode(IIncomeNode& node);

    virtual double GetResourceAmount() const = 0;
    virtual void AccumulateResource(double amount, const std::string& moduleName, const std::string& moduleId,
                                    int moduleLevel) = 0;
    virtual void WriteOffResource(double amount, const std::string& moduleId, int moduleLevel) = 0;

private:
    Nodes& ListFor(const IIncomeNode& node);
    void Detach(IIncomeNode& node);
    void RecalculateIncome();
    void Credit(const IIncomeNode& node, double amount);

    std::string _resourceId;
    double _depositInterval = 0;
    double _incomePerTick = 0;
    double _deposit = 0;
    double _timeToDeposit = 0;
    Nodes _incomeAccumulationNodes;
    Nodes _incomeMultiplicationNodes;
    Nodes _resourceWriteOffNodes;
};

}  // namespace orbika::balance
