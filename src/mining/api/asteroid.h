#pragma once

#include <string>
#include <vector>

#include "mining/api/interaction_location.h"

namespace orbika {
class SceneObject;
}
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::mining {

struct AsteroidConfig;

// A rock with ore in it, and a few points at which shuttles mine.
class IAsteroid {
public:
    virtual ~IAsteroid() = default;

    virtual void Initialize(Ref<framework::ILoggerService> logger, bool hasToShowCapacity,
                            const AsteroidConfig& config) = 0;

    // What it is. The id is that of its kind (configs.h).
    virtual const std::string& Id() const = 0;
    // False while it lies in its pool.
    virtual bool IsActive() const = 0;
    virtual Vec3 Position() const = 0;
    // The scale of its effects.
    virtual float Size() const = 0;
    // The field's searches pass over a moving asteroid.
    bool IsMoving = false;

    // Ore
    virtual float MaxOreCapacity() const = 0;
    virtual float CurrentOreCapacity() const = 0;
    // Promised to the shuttles that were sent here.
    float ReservedOreAmount = 0;
    // Takes a load, and destroys the asteroid when that was the last.
    virtual void Deplete(float amount) = 0;
    // Sends it back to its pool, full again and without listeners.
    virtual void Destroy() = 0;

    // Mining points
    virtual std::vector<Ref<SceneObject>> GetMiningSpots() const = 0;
    // Unset when all are taken.
    virtual Ref<IInteractionLocation> GetAvailableSpot() const = 0;
    virtual int MaxMiningPoints() const = 0;
    virtual int UsedMiningPoints() const = 0;

    // Looks. The two places are offsets from its position.
    virtual void DisableRotation() = 0;
    virtual void HighlightAsteroid() = 0;
    virtual Vec3 CapacityViewPosition() const = 0;
    virtual Vec3 AssignedShuttlesViewPosition() const = 0;
    // The capacity bar is up for good, so a tap leaves it alone.
    bool HasToShowCapacity = false;

    // A load was taken, of that much ore; and, unless it was the last, that much is left.
    Event<IAsteroid&, double> OnMineOre;
    Event<IAsteroid&, float> OnDeplete;
    Event<IAsteroid&> OnDestroy;
    // It starts a life with that much ore.
    Event<IAsteroid&, float> OnRespawn;
    Event<IAsteroid&> OnAsteroidTap;
    // Both ask for the capacity bar to be shown or hidden.
    Event<bool> OnChangeView;
    Event<bool> OnChangeCapacityView;
    Event<int> OnChangeMaxMiningPoints;
    // The points in use, and how many of those were taken automatically.
    Event<int, int> OnChangeMiningPoint;
};

// The bar over an asteroid that shows the ore left.
class IAsteroidCapacityView {
public:
    virtual ~IAsteroidCapacityView() = default;

    virtual void Initialize(float maxOreCapacity) = 0;
    virtual void ShowCapacityView(bool show) = 0;
};

// The row of icons over an asteroid, one for each mining point.
class IAsteroidAssigningView {
public:
    virtual ~IAsteroidAssigningView() = default;

    virtual void Initialize(int miningPoints) = 0;
    virtual void SetShuttlesAmount(int used, int automatic) = 0;
    // Shakes the icons when it is true.
    virtual bool CheckFullyAssigned() = 0;
    virtual int ShuttlesAmount() const = 0;
};

// The field of asteroids around the station.
class IAsteroidsManager {
public:
    virtual ~IAsteroidsManager() = default;

    // Keeps all capacity bars up.
    virtual bool HasToShowAsteroidsCapacity() const = 0;
    virtual void SetHasToShowAsteroidsCapacity(bool show) = 0;

    // The nearest that has unreserved ore and a free point; unset when there is none.
    virtual Ref<IAsteroid> TryGetNearestMineableAsteroid(Vec3 from) const = 0;
    // Both are 0 in an empty field.
    virtual float GetDistanceToFarthestAsteroid(Vec3 from) const = 0;
    virtual float GetDistanceToNearestAsteroid(Vec3 from) const = 0;

    Event<IAsteroid&> OnSpecificAsteroidTap;
};

}  // namespace orbika::mining
