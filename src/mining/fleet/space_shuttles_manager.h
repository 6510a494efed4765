/*
 * Declares a component that holds the shuttle list, the pairing of shuttles with asteroids, the
 * queue for unloading pads and two running counters. Other code works with it through the
 * ISpaceShuttlesManager interface. Setup has two steps: the constructor takes the settings, then
 * Initialize receives the services and the module data. The simple queries are answered inline
 * straight from the fields, so their answers are only as good as the upkeep of those fields in the
 * methods that move shuttles about.
 */
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/template.h"
#include "mining/api/asteroid.h"
#include "mining/api/fleet.h"
#include "station/api/module.h"

namespace orbika::framework {
// These types are only named here, inside Ref or as parameters, so a declaration is enough. A
// source file that calls into them needs their full headers.
class ILoggerService;
}
namespace orbika::resources {
class ResourceBoostView;
}
namespace orbika::sdk {
class IMiningAnalyticsServiceProvider;
class IShuttleAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::mining {

class IConfigProvider;
class InteractionLocation;

// The shuttles of one mining module, and every decision about where each of them goes next.
class SpaceShuttlesManager : public Component, public ISpaceShuttlesManager {
public:
    static constexpr const char* kRefineryRateEquipmentId = "equipment-unloading-receptacle";
    static constexpr const char* kExchangeRateEquipmentId = "equipment-ore-processing";
    static constexpr const char* kFtuePreference = "FTUE";
    static constexpr const char* kMarkerTag = "SpaceShuttle_";

    struct Settings {
        int MaxShuttlesCount = 6;
        Template Shuttle;
        Ref<SceneObject> ShuttleSpawnPosition;
        // In the order in which they are taken.
        std::vector<Ref<InteractionLocation>> UnloadingLocations;
        std::vector<Ref<InteractionLocation>> IdleLocations;
        Ref<resources::ResourceBoostView> BoostView;
    };
    // Taken by value and moved, so a caller can hand over its location lists without copying them.
    // No service arrives here, and IsInitialized still answers false afterwards.
    explicit SpaceShuttlesManager(Settings settings) : _settings(std::move(settings)) {}

    void Initialize(Ref<IAsteroidsManager> asteroidsManager, Ref<sdk::IMiningAnalyticsServiceProvider> analytics,
                    Ref<sdk::IShuttleAnalyticsServiceProvider> shuttleAnalytics, Ref<IConfigProvider> configProvider,
                    station::ModulePtr moduleData, Ref<tutorial::ITutorialServiceProvider> tutorialService,
                    Ref<framework::ILoggerService> loggerService);
    bool IsInitialized() const { return _isInitialized; }
    void SetBoostView(Ref<resources::ResourceBoostView> boostView);
    const station::ModulePtr& ModuleData() const { return _moduleData; }

    // This is the live list, not a copy. If the list grows during a loop over it, iterators into
    // it go stale, so loop over a copy when the body may add shuttles.
    const std::vector<Ref<ISpaceShuttle>>& ShuttlesList() const override { return _shuttles; }
    Ref<ISpaceShuttle> GetShuttle(int index) const override;
    Ref<ISpaceShuttle> AddShuttle(const std::string& moduleId, bool newShuttle) override;
    // Reads a stored counter and does not look at the shuttles, so whatever changes the number of
    // active ones must also keep the counter in step.
    int ActiveShuttlesCount() const override { return _activeShuttlesCount; }
    int IdleShuttlesCount() const override;
    bool HaveUnmannedShuttle() const override;

    void AssignShuttleToAsteroid(ISpaceShuttle& shuttle, IAsteroid& asteroid) override;
    // A Ref can be empty, so test the result before dereferencing it for AssignShuttleToAsteroid,
    // which takes a reference.
    Ref<IAsteroid> TryGetNearestMineableAsteroid(Vec3 from) const override;

    float AvgShuttleCapacity(bool includeIdle) const override;
    float SumShuttleCapacity(bool includeIdle) const override;
    float AvgShuttleLoadUnloadTime(bool includeIdle) const override;
    float SumShuttleLoadUnloadTime(bool includeIdle) const override;
    float AvgShuttleTravelTime(bool includeIdle) const override;
    float SumShuttleTravelTime(bool includeIdle) const override;
    float MinAvgShuttleTravelTime() const override;

    double RefineryRate() const override;
    double ExchangeRate() const override;
    double IncomeOfModule() override;
    void SetIncomeOfModule(double income) override { _incomeOfModule = income; }
    void AddIncomeNode(std::shared_ptr<balance::IIncomeNode> node) override;
    // Null until a node has been stored, since the pointer starts empty.
    const std::shared_ptr<balance::IIncomeNode>& IncomeNode() const { return _node; }

    // Only raises the event, with this manager as its argument; no field changes here.
    void OnCrewUpdate() override { OnCrewStateChange.Invoke(*this); }
    void OnManualShuttleAnalytic(ISpaceShuttle& shuttle) override;

    bool IsAvailable() const override { return _isActive; }
    void SetActive(bool value) override;
    // Both conditions must hold. With no shuttle left to unload but the manager still active the
    // answer is false; inactive with two left it is false as well; inactive with none left it is
    // true. A caller waiting for this must therefore deactivate the manager first.
    bool AllShuttlesUnloaded() const override { return _unloadShuttlesCount == 0 && !_isActive; }

    bool EnableGlowEffect(ISpaceShuttle& shuttle) override;
    bool DisableGlowEffect(ISpaceShuttle& shuttle) override;
    void DisableGlowEffectForEachShuttle() override;

    // Loaded shuttles that wait for a free pad, first come first.
    const std::vector<Ref<ISpaceShuttle>>& QueuedShuttles() const { return _queuedShuttles; }
    Ref<IAsteroid> PairedAsteroid(const ISpaceShuttle& shuttle) const;

private:
    void CreateShuttles();
    void HookShuttle(ISpaceShuttle& shuttle);
    void DispatchShuttle(ISpaceShuttle& shuttle);
    void FlyToAsteroid(ISpaceShuttle& shuttle, IAsteroid& asteroid);
    void SendIdle(ISpaceShuttle& shuttle);
    void OnMiningComplete(ISpaceShuttle& shuttle);
    void OnUnloadingComplete(ISpaceShuttle& shuttle);
    void DispatchFromQueue();
    void UnassignFromDestroyedAsteroid(ISpaceShuttle& shuttle);
    void LowerUnloadCount();
    void Pair(ISpaceShuttle& shuttle, IAsteroid& asteroid);
    void Unpair(ISpaceShuttle& shuttle, bool lowerReservation);
    void ReleaseAsteroidSpot(ISpaceShuttle& shuttle);
    Ref<InteractionLocation> FreeUnloadingLocation() const;
    void SendToUnload(ISpaceShuttle& shuttle, InteractionLocation& location);
    void ReportIdleExit(ISpaceShuttle& shuttle);
    std::string AnalyticsModuleId() const;
    int ModuleLevel() const;
    void LogError(std::string_view message) const;
    bool IsCounted(const ISpaceShuttle& shuttle, bool includeIdle) const;
    double EquipmentAbility(const char* id, balance::EAbilityType type) const;

    Settings _settings;
    std::vector<Ref<ISpaceShuttle>> _shuttles;
    // Keyed by the shuttle's address, so a shuttle has at most one asteroid, while several
    // shuttles may share one. The raw key does not keep the shuttle alive, so a pair must be
    // erased before its shuttle goes.
    std::unordered_map<const ISpaceShuttle*, Ref<IAsteroid>> _shuttleAsteroidPair;
    std::vector<Ref<ISpaceShuttle>> _queuedShuttles;
    std::shared_ptr<balance::IIncomeNode> _node;
    station::ModulePtr _moduleData;
    double _incomeOfModule = 0;
    // Starts true, so IsAvailable says yes even before Initialize has run.
    bool _isActive = true;
    bool _isInitialized = false;
    // Raises and decreases must balance: one missed decrease would leave this above zero and keep
    // AllShuttlesUnloaded false for good.
    int _unloadShuttlesCount = 0;
    int _activeShuttlesCount = 0;

    Ref<IAsteroidsManager> _asteroidsManager;
    Ref<sdk::IMiningAnalyticsServiceProvider> _analytics;
    Ref<sdk::IShuttleAnalyticsServiceProvider> _shuttleAnalytics;
    Ref<IConfigProvider> _configProvider;
    Ref<tutorial::ITutorialServiceProvider> _tutorialService;
    Ref<framework::ILoggerService> _logger;
};

}  // namespace orbika::mining
