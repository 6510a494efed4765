#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/injection/view.h"
#include "engine/scene/template.h"
#include "framework/pool/pool_object.h"
#include "mining/api/asteroid.h"

namespace orbika {
class ParticleSystem;
}
namespace orbika::framework {
class IPoolManager;
}
namespace orbika::sdk {
class IMiningAnalyticsServiceProvider;
}

namespace orbika::mining {

class AsteroidCapacityView;
class AsteroidShuttleAssigningView;
class IConfigProvider;

// One place in the field where an asteroid can stand.
struct AsteroidSpawnData {
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    Template Prefab;
    Ref<IAsteroid> Instance;
    int AsteroidIdx = 0;
};

// Reads a list of spawn points: an array of objects with "Position" {x, y, z} and "Rotation" {x, y, z, w}.
std::vector<AsteroidSpawnData> ParseSpawnPoints(std::string_view json, std::string_view file = {});

// A puff of particles from a pool, which goes back by itself.
class AsteroidParticleView : public framework::PoolBehaviour {
public:
    AsteroidParticleView(std::vector<Ref<ParticleSystem>> particles, float lifeTime)
        : _particles(std::move(particles)), _lifeTime(lifeTime) {}

    const std::type_info& ComponentType() const override { return typeid(AsteroidParticleView); }
    void OnReuseObject(framework::PoolObject& poolObject) override;
    void SetSize(float size);

private:
    void Update() override;

    std::vector<Ref<ParticleSystem>> _particles;
    float _lifeTime;
    float _lifeTimeLeft = 0;
};

// The ring of asteroids around the station. It keeps their number, answers the fleets' searches and passes taps on.
class AsteroidsManager : public View, public IAsteroidsManager {
public:
    struct Settings {
        // The three lists of spawn points, as JSON.
        std::string SmallAsteroidsConfig;
        std::string MediumAsteroidsConfig;
        std::string BigAsteroidsConfig;
        Template SmallAsteroid;
        Template MediumAsteroid;
        Template BigAsteroid;
        Template CapacityBar;
        Template AssignmentView;
        Template ChangeParticles;
        Template VanishParticles;
        float AsteroidsDensity = 0.3f;
        int InitialPoolSize = 3;
    };
    explicit AsteroidsManager(Settings settings) : _settings(std::move(settings)) {}

    void Initialize(framework::IPoolManager& pools, std::optional<std::vector<int>> saved);

    bool HasToShowAsteroidsCapacity() const override { return _hasToShowCapacity; }
    void SetHasToShowAsteroidsCapacity(bool show) override;
    Ref<IAsteroid> TryGetNearestMineableAsteroid(Vec3 from) const override;
    float GetDistanceToFarthestAsteroid(Vec3 from) const override;
    float GetDistanceToNearestAsteroid(Vec3 from) const override;

    const std::string& SmallAsteroidsConfig() const { return _settings.SmallAsteroidsConfig; }
    const std::string& MediumAsteroidsConfig() const { return _settings.MediumAsteroidsConfig; }
    const std::string& BigAsteroidsConfig() const { return _settings.BigAsteroidsConfig; }

    const std::vector<AsteroidSpawnData>& SpawnPoints() const { return _spawnPoints; }
    const std::vector<Ref<IAsteroid>>& ActiveAsteroids() const { return _activeAsteroids; }
    // The indices of the occupied points, in ascending order.
    std::vector<int> SaveArray() const;

    Ref<framework::ILoggerService> LoggerService;
    Ref<sdk::IMiningAnalyticsServiceProvider> Analytics;
    Ref<IConfigProvider> ConfigProvider;

    Event<std::vector<int>> OnSaveRequested;
    Event<IAsteroid&> OnDestroyAsteroid;
    Event<IAsteroid&, double> OnMineOre;

private:
    void Spawn(AsteroidSpawnData& point);
    void SpawnFresh();
    void PlayParticles(const Template& prefab, Vec3 position, float size);
    AsteroidCapacityView& CapacityBarOf(IAsteroid& asteroid);
    AsteroidShuttleAssigningView& AssignmentViewOf(IAsteroid& asteroid);

    void OnAsteroidDeplete(IAsteroid& asteroid, float remaining);
    void OnAsteroidDestroy(IAsteroid& asteroid);
    void OnAsteroidTap(IAsteroid& asteroid);

    Settings _settings;
    Ref<framework::IPoolManager> _pools;
    std::vector<AsteroidSpawnData> _spawnPoints;
    std::vector<Ref<IAsteroid>> _activeAsteroids;
    std::unordered_map<const IAsteroid*, Ref<AsteroidCapacityView>> _capacityBars;
    std::unordered_map<const IAsteroid*, Ref<AsteroidShuttleAssigningView>> _assignmentViews;
    bool _hasToShowCapacity = false;
};

}  // namespace orbika::mining
