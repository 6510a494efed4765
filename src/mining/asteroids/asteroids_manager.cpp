/*
 * Fills a field with asteroids at points read from JSON and replaces them as they are mined out.
 * Initialize makes the pools, joins the three lists into one numbered list, then restores saved
 * indices or picks a random share. Spawn takes an asteroid from its pool, resets its widgets and
 * ties its events to them; the destroy handler frees the point, spawns a replacement and asks for
 * a save. Widgets are cached by asteroid address, so an object that comes out of the pool again
 * keeps its own.
 */
#include "mining/asteroids/asteroids_manager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/drawing/effects/particle_system.h"
#include "engine/records/json.h"
#include "framework/pool/pool_manager.h"
#include "mining/api/configs.h"
#include "mining/asteroids/asteroid_widgets.h"
#include "mining/asteroids/mining_random.h"
#include "sdk/api/mining_analytics.h"

namespace orbika::mining {
namespace {

// IAsteroid is not itself a Component, so this casts across to the other base. An implementation
// that is not a Component makes the cast throw std::bad_cast.
SceneObject& ObjectOf(IAsteroid& asteroid) { return dynamic_cast<Component&>(asteroid).GetObject(); }

float Distance(const IAsteroid& asteroid, Vec3 from) { return glm::distance(asteroid.Position(), from); }

}  // namespace

std::vector<AsteroidSpawnData> ParseSpawnPoints(std::string_view json, std::string_view file) {
    std::vector<AsteroidSpawnData> points;
    // An empty setting means no points of that kind, and never reaches the parser.
    if (json.empty()) return points;
    const Json list = Json::Parse(json, file);
    for (const Json& item : list.Items()) {
        AsteroidSpawnData point;
        const Json& position = item.Optional("Position");
        point.Position = {position.GetFloat("x"), position.GetFloat("y"), position.GetFloat("z")};
        if (const Json* rotation = item.Find("Rotation")) {
            // Quat takes w first, unlike the x, y, z, w order of the data. Normalising makes up
            // for rounded numbers in the text. A point without "Rotation" keeps the identity from
            // the struct.
            point.Rotation = glm::normalize(Quat(rotation->GetFloat("w", 1), rotation->GetFloat("x"),
                                                 rotation->GetFloat("y"), rotation->GetFloat("z")));
        }
        points.push_back(std::move(point));
    }
    return points;
}

// Runs when the pool hands the object out again, so the countdown and the effects both start over.
void AsteroidParticleView::OnReuseObject(framework::PoolObject&) {
    _lifeTimeLeft = _lifeTime;
    for (const Ref<ParticleSystem>& particles : _particles) {
        if (particles) particles->Play();
    }
}

void AsteroidParticleView::SetSize(float size) {
    for (const Ref<ParticleSystem>& particles : _particles) {
        if (particles) particles->GetObject().SetLocalScale(size);
    }
}

void AsteroidParticleView::Update() {
    // An object waiting in its pool must not count down, or it would ask to be returned a second
    // time.
    if (!_poolObject || _poolObject->IsInsidePool()) return;
    _lifeTimeLeft -= Time::Delta();
    if (_lifeTimeLeft <= 0) ReturnToPool();
}

// For a fresh field OnSaveRequested is raised before this returns, so a listener that needs that
// first save must be added earlier.
void AsteroidsManager::Initialize(framework::IPoolManager& pools, std::optional<std::vector<int>> saved) {
    _pools = pools;
    for (const Template* prefab : {&_settings.SmallAsteroid, &_settings.MediumAsteroid, &_settings.BigAsteroid}) {
        if (*prefab && !pools.IsPoolCreated(*prefab)) pools.CreatePool(*prefab, 3, 1);
    }
    for (const Template* prefab : {&_settings.ChangeParticles, &_settings.VanishParticles}) {
        if (*prefab && !pools.IsPoolCreated(*prefab)) pools.CreatePool(*prefab, _settings.InitialPoolSize, 1);
    }

    // The order of these rows is part of the save format, because a saved index is a place in the
    // joined list. With 4 small and 3 medium points, the first medium one is 4 and the first big
    // one is 7. Reordering the rows, or inserting points before others, makes old saves name other
    // places.
    const std::pair<const std::string*, const Template*> kinds[] = {
        {&_settings.SmallAsteroidsConfig, &_settings.SmallAsteroid},
        {&_settings.MediumAsteroidsConfig, &_settings.MediumAsteroid},
        {&_settings.BigAsteroidsConfig, &_settings.BigAsteroid},
    };
    for (const auto& [text, prefab] : kinds) {
        for (AsteroidSpawnData& point : ParseSpawnPoints(*text, "AsteroidSpawnPoints")) {
            point.Prefab = *prefab;
            _spawnPoints.push_back(std::move(point));
        }
    }
    // The list does not grow after this in normal play, which lets the destroy handler hold
    // pointers into it while it spawns.
    for (int i = 0; i < std::ssize(_spawnPoints); ++i) _spawnPoints[i].AsteroidIdx = i;

    // A saved index that no longer names a point, or names one twice, is passed over.
    bool restored = false;
    if (saved) {
        std::set<int> seen;
        for (const int index : *saved) {
            if (index < 0 || index >= std::ssize(_spawnPoints) || !seen.insert(index).second) continue;
            Spawn(_spawnPoints[index]);
            restored = true;
        }
    }
    // A save that is empty or has no usable index counts as no save, so the field is filled afresh
    // instead of staying bare. A restored field is not saved again here.
    if (restored) return;
    SpawnFresh();
    OnSaveRequested.Invoke(SaveArray());
}

// Picks distinct points by giving each a random key, sorting by key and taking the first ones. A
// density of 0.3 over 12 points wants 3.6 and spawns 4. In the default rounding mode halves go to
// the even number, so 2.5 gives 2.
void AsteroidsManager::SpawnFresh() {
    const float wanted = _settings.AsteroidsDensity * static_cast<float>(_spawnPoints.size());
    const int count = static_cast<int>(std::nearbyint(wanted));
    std::vector<std::pair<float, int>> keyed;
    for (int i = 0; i < std::ssize(_spawnPoints); ++i) keyed.emplace_back(MiningChance().Value(), i);
    std::ranges::stable_sort(keyed, {}, &std::pair<float, int>::first);
    // The second bound matters when the density is above 1 and asks for more asteroids than there
    // are points.
    for (int i = 0; i < count && i < std::ssize(keyed); ++i) Spawn(_spawnPoints[keyed[i].second]);
}

// Expects a free point, since it overwrites Instance without looking at it. Without pools or a
// prefab it does nothing and the point stays as it was.
void AsteroidsManager::Spawn(AsteroidSpawnData& point) {
    if (!_pools || !point.Prefab) return;
    framework::PoolObject& pooled =
        _pools->InstantiateFromPool(point.Prefab, point.Position, point.Rotation, GetObject());
    IAsteroid& asteroid = pooled.ResolveComponent<IAsteroid>();
    point.Instance = Ref<IAsteroid>(&asteroid);

    // Initialize comes before the widgets are set up because they read the capacity, the show flag
    // and the mining points from the asteroid. With no provider a default config is used.
    if (ConfigProvider) {
        asteroid.Initialize(LoggerService, _hasToShowCapacity, ConfigProvider->GetAsteroidConfig(asteroid.Id()));
    } else {
        asteroid.Initialize(LoggerService, _hasToShowCapacity, AsteroidConfig{});
    }
    _activeAsteroids.push_back(point.Instance);

    // A reused object starts its new life with a full bar, whatever its last life showed.
    AsteroidCapacityView& bar = CapacityBarOf(asteroid);
    bar.Initialize(asteroid.MaxOreCapacity());
    bar.ShowCapacityView(asteroid.HasToShowCapacity);
    AssignmentViewOf(asteroid).Initialize(asteroid.MaxMiningPoints());

    // Passes the ore on through the manager's own event, so listeners need not follow single
    // asteroids as they come and go.
    asteroid.OnMineOre.Add(this, [this](IAsteroid& mined, double amount) { OnMineOre.Invoke(mined, amount); });
    asteroid.OnDeplete.Add(this, &AsteroidsManager::OnAsteroidDeplete);
    asteroid.OnDestroy.Add(this, &AsteroidsManager::OnAsteroidDestroy);
    asteroid.OnRespawn.Add(
        this, [this](IAsteroid& respawned, float amount) { CapacityBarOf(respawned).SetAmount(respawned, amount); });
    asteroid.OnAsteroidTap.Add(this, &AsteroidsManager::OnAsteroidTap);
    // The handlers below keep the widget's reference and test it on each event, so they need no
    // lookup in the caches.
    const Ref<AsteroidCapacityView> barRef = bar;
    const auto showBar = [barRef](bool show) {
        if (barRef) barRef->ShowCapacityView(show);
    };
    asteroid.OnChangeView.Add(this, showBar);
    asteroid.OnChangeCapacityView.Add(this, showBar);
    const Ref<AsteroidShuttleAssigningView> icons = AssignmentViewOf(asteroid);
    // Initialize also sets the used count to zero, so the icons stay unassigned until the next
    // OnChangeMiningPoint.
    asteroid.OnChangeMaxMiningPoints.Add(this, [icons](int points) {
        if (icons) icons->Initialize(points);
    });
    asteroid.OnChangeMiningPoint.Add(this, [icons](int used, int automatic) {
        if (icons) icons->SetShuttlesAmount(used, automatic);
    });
}

AsteroidCapacityView& AsteroidsManager::CapacityBarOf(IAsteroid& asteroid) {
    // operator[] adds an empty entry for an asteroid not seen before, and the reference lets the
    // new bar be stored straight into it. The same test builds a new bar if the old reference has
    // become null.
    Ref<AsteroidCapacityView>& bar = _capacityBars[&asteroid];
    if (!bar) {
        SceneObject& object = ObjectOf(asteroid);
        bar = Instantiate(_settings.CapacityBar, &object).GetComponent<AsteroidCapacityView>();
        bar->GetObject().SetPosition(asteroid.Position() + asteroid.CapacityViewPosition());
        bar->ShowCapacityView(false);
    }
    return *bar;
}

// Cached like the bar, but not hidden here: Initialize shows zero shuttles, and that hides the
// icons.
AsteroidShuttleAssigningView& AsteroidsManager::AssignmentViewOf(IAsteroid& asteroid) {
    Ref<AsteroidShuttleAssigningView>& view = _assignmentViews[&asteroid];
    if (!view) {
        SceneObject& object = ObjectOf(asteroid);
        view = Instantiate(_settings.AssignmentView, &object).GetComponent<AsteroidShuttleAssigningView>();
        view->GetObject().SetPosition(asteroid.Position() + asteroid.AssignedShuttlesViewPosition());
    }
    return *view;
}

void AsteroidsManager::OnAsteroidDeplete(IAsteroid& asteroid, float remaining) {
    PlayParticles(_settings.ChangeParticles, asteroid.Position(), asteroid.Size());
    CapacityBarOf(asteroid).SetAmount(asteroid, remaining);
}

// The order matters. Listeners hear of the loss while the asteroid is still in the active list and
// at its point. The save comes after the replacement is spawned, so it includes the new asteroid
// and not the old.
void AsteroidsManager::OnAsteroidDestroy(IAsteroid& asteroid) {
    OnDestroyAsteroid.Invoke(asteroid);
    PlayParticles(_settings.VanishParticles, asteroid.Position(), asteroid.Size());
    std::erase_if(_activeAsteroids, [&](const Ref<IAsteroid>& active) { return active.Get() == &asteroid; });

    std::vector<AsteroidSpawnData*> free;
    for (AsteroidSpawnData& point : _spawnPoints) {
        // Cleared before the test below, so the place just mined is a candidate too, even when all
        // the others are taken. With 10 points and 3 asteroids, 8 are free at this moment, and one
        // spawn brings the number back to 3. The prefab belongs to the point, so the replacement
        // may be of another kind.
        if (point.Instance.Get() == &asteroid) point.Instance = {};
        if (!point.Instance || !point.Instance->IsActive()) free.push_back(&point);
    }
    // The mined-out object has not gone back to its pool yet, so the new asteroid is always another object.
    if (!free.empty()) Spawn(*MiningChance().Pick(free));
    OnSaveRequested.Invoke(SaveArray());
    if (Analytics) Analytics->OnAsteroidMiningFinish("none");
}

void AsteroidsManager::OnAsteroidTap(IAsteroid& asteroid) {
    // A full asteroid shakes its icons instead of being highlighted. The tap event goes out in
    // both cases.
    if (!AssignmentViewOf(asteroid).CheckFullyAssigned()) asteroid.HighlightAsteroid();
    OnSpecificAsteroidTap.Invoke(asteroid);
}

void AsteroidsManager::PlayParticles(const Template& prefab, Vec3 position, float size) {
    if (!_pools || !prefab) return;
    framework::PoolObject& pooled = _pools->InstantiateFromPool(prefab, position, Quat(1, 0, 0, 0), GetObject());
    // Set on each use, because a pooled effect would otherwise keep the scale it had for an
    // earlier asteroid.
    pooled.ResolveComponent<AsteroidParticleView>().SetSize(size);
}

// The cache also holds asteroids that are back in their pools. They get the flag, but their bars
// are left alone until Spawn shows them.
void AsteroidsManager::SetHasToShowAsteroidsCapacity(bool show) {
    _hasToShowCapacity = show;
    for (const auto& [asteroid, bar] : _capacityBars) {
        // The keys are const pointers, but each entry was made from a non-const IAsteroid&, so
        // casting const away is legal here.
        auto* object = const_cast<IAsteroid*>(asteroid);
        object->HasToShowCapacity = show;
        if (bar && object->IsActive()) bar->ShowCapacityView(show);
    }
}

// Returns null when nothing can be mined. Moving or inactive asteroids are passed over, as are
// those with no free spot or with their whole capacity reserved: at a maximum of 1200, a
// reservation of 1200 rules one out.
Ref<IAsteroid> AsteroidsManager::TryGetNearestMineableAsteroid(Vec3 from) const {
    Ref<IAsteroid> nearest;
    float best = 0;
    for (const Ref<IAsteroid>& asteroid : _activeAsteroids) {
        if (!asteroid || asteroid->IsMoving || !asteroid->IsActive()) continue;
        if (asteroid->ReservedOreAmount >= asteroid->MaxOreCapacity() || !asteroid->GetAvailableSpot()) continue;
        const Vec3 offset = asteroid->Position() - from;
        const float squared = glm::dot(offset, offset);
        // The first candidate is taken through !nearest, so the starting 0 in best is never
        // compared. Squared distances order the same way as real ones, and on a tie the earlier
        // asteroid stays.
        if (!nearest || squared < best) {
            nearest = asteroid;
            best = squared;
        }
    }
    return nearest;
}

// Full or fully reserved asteroids count here, unlike in the search for a mineable one. With
// nothing to measure the result is 0.
float AsteroidsManager::GetDistanceToFarthestAsteroid(Vec3 from) const {
    float farthest = 0;
    for (const Ref<IAsteroid>& asteroid : _activeAsteroids) {
        if (asteroid && !asteroid->IsMoving) farthest = std::max(farthest, Distance(*asteroid, from));
    }
    return farthest;
}

float AsteroidsManager::GetDistanceToNearestAsteroid(Vec3 from) const {
    std::optional<float> nearest;
    for (const Ref<IAsteroid>& asteroid : _activeAsteroids) {
        // The large number merely loses the first comparison, so the first distance is kept. An
        // empty field returns 0, which a caller cannot tell from standing right at an asteroid.
        if (asteroid && !asteroid->IsMoving) nearest = std::min(nearest.value_or(1e30f), Distance(*asteroid, from));
    }
    return nearest.value_or(0);
}

std::vector<int> AsteroidsManager::SaveArray() const {
    std::vector<int> indices;
    for (const AsteroidSpawnData& point : _spawnPoints) {
        // Instance alone is not enough, since it can still refer to an asteroid that is no longer
        // active.
        if (point.Instance && point.Instance->IsActive()) indices.push_back(point.AsteroidIdx);
    }
    return indices;
}

}  // namespace orbika::mining
