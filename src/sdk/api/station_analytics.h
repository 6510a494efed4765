/*
 * Declares two abstract interfaces through which callers report building events and currency
 * movements without knowing which service receives them. Each reporting method is pure virtual and
 * returns nothing, so a caller gets no word on whether an event was delivered. Building reports
 * name a module by id and EModuleType together, while the two spending reports carry its id and
 * level but no type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "station/api/module_type.h"

namespace orbika::sdk {

// Reports what the player builds and upgrades.
class IBuildingAnalyticsServiceProvider {
public:
    using EModuleType = station::EModuleType;

    virtual ~IBuildingAnalyticsServiceProvider() = default;

    // Equipment
    virtual void OnModuleEquipmentUpgrade(const std::string& moduleId, EModuleType moduleType,
                                          const std::string& equipmentId, int moduleLevel, int equipmentLevel,
                                          double upgradeCost, double balance) = 0;
    // Takes the same parameter types in the same order as OnModuleEquipmentUpgrade, so a mix-up
    // between the two compiles without complaint.
    virtual void OnModuleEquipmentPurchase(const std::string& moduleId, EModuleType moduleType,
                                           const std::string& equipmentId, int moduleLevel, int equipmentLevel,
                                           double upgradeCost, double balance) = 0;

    // Modules
    virtual void OnModulePurchase(const std::string& moduleId, EModuleType moduleType) = 0;
    virtual void OnModuleBuild(const std::string& moduleId, EModuleType moduleType, float constructionTime,
                               bool isFastForward) = 0;
    virtual void OnModuleUpgradeStart(const std::string& moduleId, EModuleType moduleType, int moduleLevel) = 0;
    // The time comes before the level here. Passing them the other way round still compiles, as
    // int and float convert to each other: level 3 and time 12.5 would arrive as time 3.0 and
    // level 12.
    virtual void OnModuleUpgradeFinish(const std::string& moduleId, EModuleType moduleType, float upgradeTime,
                                       int moduleLevel, bool isTimeSkipped) = 0;

    // Build mode
    virtual void OnRobotMissing(const std::string& moduleId, EModuleType moduleType,
                                const std::string& sendFromCategory = "build") = 0;
    virtual void OnGridOpen(const std::string& moduleId, EModuleType moduleType) = 0;
    virtual void OnGridQuit(const std::string& moduleId, EModuleType moduleType, int freeGridPlacements) = 0;
    virtual void OnModuleBuildFail(const std::string& moduleId, EModuleType moduleType, const std::string& reason) = 0;
};

// Reports where currency comes from and where it goes: "Sc" is cash and "Hc" gems.
class IEconomicsAnalyticsProvider {
public:
    virtual ~IEconomicsAnalyticsProvider() = default;

    // Amount and balance are unsigned, so a negative value wraps instead of failing: -5 would
    // arrive as 18446744073709551611. A loss belongs in OnScSpent, as a positive amount.
    virtual void OnScReceived(const std::string& source, uint64_t amount, uint64_t balance, station::EModuleType module,
                              const std::string& moduleId, int moduleLevel, const std::string& sourceId) = 0;
    virtual void OnHcReceived(const std::string& source, uint64_t amount, uint64_t balance, station::EModuleType module,
                              const std::string& moduleId, int moduleLevel, const std::string& sourceId) = 0;
    virtual void OnScSpent(const std::string& source, const std::string& sinkCategory, uint64_t amount,
                           uint64_t balance, const std::string& moduleId, int moduleLevel,
                           const std::string& sourceId) = 0;
    virtual void OnHcSpent(const std::string& source, const std::string& sinkCategory, uint64_t amount,
                           uint64_t balance, const std::string& moduleId, int moduleLevel,
                           const std::string& sourceId) = 0;
    // Hard currency comes first, and both amounts share one type, so the compiler does not catch a
    // swap.
    virtual void OnOfflinePopupEarn(const std::string& type, const std::string& rvId, uint64_t hardCurrency,
                                    uint64_t softCurrency, int hcStatus) = 0;
    // The balance is text here, unlike the unsigned numbers above, so the caller formats it.
    virtual void OnKeysGet(const std::string& keysGet, const std::string& source, const std::string& balance) = 0;
};

}  // namespace orbika::sdk
