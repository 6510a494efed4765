/*
 * Declares the reports of asteroid mining and of single shuttles. The methods are told everything
 * by the caller, including durations, so an implementation needs no clock or state of the fleet.
 * Shuttle and module ids are both strings, and their order changes between methods.
 */
#pragma once

#include <string>

namespace orbika::sdk {

// Reports the fleet and the asteroids.
class IMiningAnalyticsServiceProvider {
public:
    virtual ~IMiningAnalyticsServiceProvider() = default;

    virtual void OnShuttlePurchase(const std::string& shuttleId, const std::string& moduleId) = 0;
    // Iron comes before gold.
    virtual void OnAsteroidMiningStart(const std::string& asteroidId, float ironAmount, float goldAmount) = 0;
    // Carries no amounts, so only the asteroid's id leads back to those given at the start.
    virtual void OnAsteroidMiningFinish(const std::string& asteroidId) = 0;
    virtual void OnSpeedBoost(const std::string& moduleId, int level, const std::string& trigger) = 0;
};

// Reports what one shuttle does.
class IShuttleAnalyticsServiceProvider {
public:
    virtual ~IShuttleAnalyticsServiceProvider() = default;

    virtual void OnShuttleIdleEnter(const std::string& moduleId, int moduleLevel, const std::string& shuttleId,
                                    const std::string& status) = 0;
    // The module's level and the idle time are neighbouring ints, so swapping them compiles. The
    // shuttle's id is last here, not third from the start with a status after it.
    virtual void OnShuttleIdleExit(const std::string& moduleId, int moduleLevel, int idleTime,
                                   const std::string& shuttleId) = 0;
    // The shuttle comes before the module, the reverse of the two idle reports.
    virtual void OnShuttleManual(const std::string& shuttleId, const std::string& moduleId, int moduleLevel) = 0;
    // Begins like OnShuttleManual and adds the crew member's type, rarity, id and name.
    virtual void OnShuttleAuto(const std::string& shuttleId, const std::string& moduleId, int moduleLevel,
                               const std::string& crewType, const std::string& crewRarity, const std::string& crewId,
                               const std::string& crewName) = 0;
};

}  // namespace orbika::sdk
