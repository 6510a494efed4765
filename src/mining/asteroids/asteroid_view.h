/*
 * Declares an asteroid as a pooled component that other code reaches through the IAsteroid
 * interface. Its settings come in through the constructor, and the ore left, the wear level and
 * the highlight flag are kept beside them. The field's manager takes the object from a pool, calls
 * Initialize, then reads its capacity and mining points to set up the widgets over it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/drawing/material.h"
#include "engine/routines/routine.h"
#include "framework/pool/pool_object.h"
#include "mining/api/asteroid.h"

namespace orbika {
class Renderer;
}

namespace orbika::mining {

class ClickListener;
class InteractionLocation;
class RandomRotator;

// A pooled rock of ore. It wears through its models as it is mined, spins until the first shuttle reaches it, and
// goes back to its pool when the last load is taken.
class AsteroidView : public framework::PoolBehaviour, public IAsteroid {
public:
    struct Settings {
        // The manager looks up the asteroid's config by this id, so it has to match an id that the
        // config provider knows.
        std::string AsteroidId = kSmallAsteroidIdString();
        float MaxOreCapacity = 1200;
        // The length of this list is the number of mining points, and so the number of icons in
        // the row over the rock.
        std::vector<Ref<InteractionLocation>> MiningSpots;
        // The untouched rock first, the most worn last.
        std::vector<Ref<SceneObject>> DepletionLevels;
        Ref<SceneObject> ModelParent;
        MaterialPtr DefaultMaterial;
        MaterialPtr HighlightMaterial;
        Ref<RandomRotator> Rotator;
        Ref<ClickListener> Listener;
        // Added to the asteroid's position in world axes when the bar is created, so it does not
        // turn with the rock's own rotation.
        Vec3 CapacityViewOffset{0};
        Vec3 AssignedShuttlesViewOffset{0};
        float Size = 1;
        float TimeToFadeCapacityView = 3;

        static std::string kSmallAsteroidIdString() { return "asteroid"; }
    };
    explicit AsteroidView(Settings settings);

    // Reports the interface and not this class, because the manager resolves the pooled object as
    // IAsteroid.
    const std::type_info& ComponentType() const override { return typeid(IAsteroid); }
    void OnDisposeObject(framework::PoolObject& poolObject) override;

    // Runs on every spawn, before the manager reads MaxOreCapacity and MaxMiningPoints, so both
    // must hold their final values when it returns.
    void Initialize(Ref<framework::ILoggerService> logger, bool hasToShowCapacity,
                    const AsteroidConfig& config) override;

    const std::string& Id() const override { return _settings.AsteroidId; }
    bool IsActive() const override;
    Vec3 Position() const override;
    // Also used as the scale of the particle effects played at this asteroid.
    float Size() const override { return _settings.Size; }

    float MaxOreCapacity() const override { return _settings.MaxOreCapacity; }
    float CurrentOreCapacity() const override { return _currentOreCapacity; }
    void Deplete(float amount) override;
    void Destroy() override;

    std::vector<Ref<SceneObject>> GetMiningSpots() const override;
    Ref<IInteractionLocation> GetAvailableSpot() const override;
    int MaxMiningPoints() const override { return static_cast<int>(_settings.MiningSpots.size()); }
    int UsedMiningPoints() const override;
    int AutoAssignedMiningPoints() const;

    void DisableRotation() override;
    void HighlightAsteroid() override;
    bool IsHighlighted() const { return _isHighlighted; }
    // Despite the name this is an offset, and the caller adds Position() to get a place in the
    // world. The same goes for AssignedShuttlesViewPosition.
    Vec3 CapacityViewPosition() const override { return _settings.CapacityViewOffset; }
    Vec3 AssignedShuttlesViewPosition() const override { return _settings.AssignedShuttlesViewOffset; }

    int CurrentDepletionLevel() const { return _currentLevel; }
    bool IsFading = false;

private:
    void FirstStart();
    void ResetAsteroid();
    void SetDepletionLevel(int level);
    void RaiseMiningPointChange();
    void OnTap();
    Routine FadeCapacityView();
    void SwapMaterials(const MaterialPtr& from, const MaterialPtr& to);

    Settings _settings;
    Ref<framework::ILoggerService> _logger;
    std::vector<Ref<Renderer>> _highlightRenderers;
    float _currentOreCapacity = 0;
    float _depletionStep = 0;
    int _currentLevel = 0;
    bool _hasStarted = false;
    bool _isHighlighted = false;
};

}  // namespace orbika::mining
