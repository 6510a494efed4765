/*
 * Declares the service that ticks the resource processors and the one that stores node records.
 * Initialize has to come before RunTicks and before processors are added, since
 * AddResourceProcessor hands them the configured periods at that moment. Nodes are then matched to
 * a processor by resource id.
 */
#pragma once

#include "balance/api/income_service.h"
#include "engine/routines/routine.h"

namespace orbika::balance {

// TickTimer must be above zero and below WithdrawPeriod, or Initialize puts both back to these
// defaults: 60 and 60 become 1 and 60.
struct IncomeServiceConfig {
    // Seconds between ticks.
    float TickTimer = 1;
    // Ticks.
    float WithdrawPeriod = 60;

    void Fields(Archive& a);
};

// Routes nodes to processors and runs the income tick.
class IncomeService : public Object, public IIncomeService {
public:
    void Initialize(const IncomeServiceConfig& config);
    Routine RunTicks();

    bool IsRunning() const override { return _isRunning; }
    float WithdrawalPeriod() const override { return _config.WithdrawPeriod; }

    bool AddIncomeNode(const std::shared_ptr<IIncomeNode>& node) override;
    bool RemoveIncomeNode(const std::shared_ptr<IIncomeNode>& node) override;
    bool AddResourceProcessor(const std::shared_ptr<AResourceProcessor>& processor) override;
    bool RemoveResourceProcessor(const std::shared_ptr<AResourceProcessor>& processor) override;

    double GetResourceIncome(std::string_view resourceId) const override;
    double GetOfflineResourceIncome(std::string_view resourceId, float activeModeModifier, float inactiveNodeModifier,
                                    float offlineNodeModifier) const override;
    double GetResourceIncomePerTick(std::string_view resourceId) const override;
    double GetResourcePredictedIncomePerTick(std::string_view resourceId) const override;

private:
    // Walks a copy of the list, so a listener may add or remove a processor meanwhile.
    void Tick();
    AResourceProcessor* FindProcessor(std::string_view resourceId) const;
    // Logs, in the name of the operation, when there is none.
    AResourceProcessor* ProcessorOf(const IIncomeNode& node, std::string_view operation) const;

    IncomeServiceConfig _config;
    bool _isRunning = false;
    // Holds one processor per resource id, as AddResourceProcessor refuses a second.
    std::vector<std::shared_ptr<AResourceProcessor>> _resourcesProcessors;
};

// Keeps the nodes' records in the save service.
class IncomeSaveService : public Object, public IIncomeSaveService {
public:
    void Initialize(persistence::ISaveService& saveService) override;
    void Save(const IIncomeNode& node) override;
    std::optional<SaveIncomeNodeData> Load(const std::string& nodeId, int mostStacks) override;

private:
    // Set by Initialize, which must run before Save or Load.
    Ref<persistence::ISaveService> _saves;
};

}  // namespace orbika::balance
