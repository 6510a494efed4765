#pragma once

#include <string>

namespace orbika::sdk {

// One collection from a generator or a mining module.
struct ReceiveResourceEventArgs {
    // The collecting module.
    std::string Source;
    std::string CrewAssigned;
    int Stacks = 0;
    // Seconds from ready to collected.
    float CollectTime = 0;
    // After the collection.
    double Balance = 0;
    float MaxStorageAmount = 0;
    float AmountGenerated = 0;
    // What was really deposited.
    double Amount = 0;
};

// Reports what the station produces and what it runs short of.
class IResourcesAnalyticsServiceProvider {
public:
    virtual ~IResourcesAnalyticsServiceProvider() = default;

    virtual void OnOreReceived(const std::string& source, float amount, float balance) = 0;
    // Ore is never spent: this throws.
    virtual void OnOreSpent(const std::string& source, float amount, float balance) = 0;

    // Collections
    virtual void OnFoodReceived(const ReceiveResourceEventArgs& args) = 0;
    virtual void OnPowerReceived(const ReceiveResourceEventArgs& args) = 0;
    virtual void OnOxygenReceived(const ReceiveResourceEventArgs& args) = 0;
    virtual void OnMiningReceived(const ReceiveResourceEventArgs& args) = 0;

    // Shortages
    virtual void OnFoodShortage(const std::string& source, const std::string& sourceId) = 0;
    virtual void OnPowerShortage(const std::string& source, const std::string& sourceId) = 0;
    virtual void OnOxygenShortage(const std::string& source, const std::string& sourceId) = 0;
    virtual void OnFoodReachCriticalLevel(int commandModuleLevel, int criticalLevel, int currentAmount,
                                          int maxAmount) = 0;
    virtual void OnOxygenReachCriticalLevel(int commandModuleLevel, int criticalLevel, int currentAmount,
                                            int maxAmount) = 0;
    virtual void OnPowerReachCriticalLevel(int commandModuleLevel, int criticalLevel, int currentAmount,
                                           int maxAmount) = 0;
};

}  // namespace orbika::sdk
