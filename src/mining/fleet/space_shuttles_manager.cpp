/*
 * Runs one fleet: it creates the shuttles up front, switches on the bought ones and keeps each
 * cycling between asteroid, unloading pad and waiting place. Shuttle events drive the cycle:
 * finished mining leads to a pad or the queue, finished unloading to DispatchShuttle, which picks
 * the next asteroid or sends the shuttle idle. The pair map, the asteroid's reserved ore and the
 * shuttle's spot describe one assignment and must agree. Initialize has to come first, as
 * dispatching is refused without it. The rest sums up fleet figures and ties the income node to
 * the module's active state.
 */
#include "mining/fleet/space_shuttles_manager.h"

#include <algorithm>

#include <fmt/core.h>

#include "balance/api/income_node.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "framework/services/logging.h"
#include "mining/api/configs.h"
#include "mining/asteroids/interaction_location.h"
#include "mining/asteroids/mining_random.h"
#include "mining/shuttles/space_shuttle_view.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "resources/api/resource_boost_view.h"
#include "sdk/api/mining_analytics.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::mining {
namespace {

// Subscriptions are keyed by an owner object, which the interface does not provide by itself. With
// the shuttle as owner, Unpair can drop its handler and leave those of other shuttles on the same
// asteroid.
Object& OwnerOf(ISpaceShuttle& shuttle) { return dynamic_cast<Object&>(shuttle); }

}  // namespace

void SpaceShuttlesManager::Initialize(Ref<IAsteroidsManager> asteroidsManager,
                                      Ref<sdk::IMiningAnalyticsServiceProvider> analytics,
                                      Ref<sdk::IShuttleAnalyticsServiceProvider> shuttleAnalytics,
                                      Ref<IConfigProvider> configProvider, station::ModulePtr moduleData,
                                      Ref<tutorial::ITutorialServiceProvider> tutorialService,
                                      Ref<framework::ILoggerService> loggerService) {
    if (_isInitialized) return;
    _asteroidsManager = std::move(asteroidsManager);
    _analytics = std::move(analytics);
    _shuttleAnalytics = std::move(shuttleAnalytics);
    _configProvider = std::move(configProvider);
    _moduleData = std::move(moduleData);
    _tutorialService = std::move(tutorialService);
    _logger = std::move(loggerService);
    // Set before CreateShuttles, so that a shuttle event raised during the setup already gets past
    // the check in DispatchShuttle.
    _isInitialized = true;

    if (_moduleData) {
        _moduleData->OnEquipmentUpgradeEventHandler.Add(
            this, [this](station::IModule&, const station::ModuleEquipmentUpgradeEventArgs& args) {
                // The equipment id is searched for inside args.Id, so a longer id that contains it
                // counts as well.
                if (args.Id.find(kRefineryRateEquipmentId) != std::string::npos ||
                    args.Id.find(kExchangeRateEquipmentId) != std::string::npos) {
                    OnOreRateUpdate.Invoke(*this);
                }
            });
    }
    CreateShuttles();
}

// Makes the full number of shuttles at once, switched off; AddShuttle later wakes one of them
// instead of creating it. They become siblings of the fleet object, not its children.
void SpaceShuttlesManager::CreateShuttles() {
    SceneObject* parent = GetObject().Parent();
    // A missing preference reads as 0 and counts as a first run.
    const bool isFirstRun = CurrentHost().Preferences().GetInt(kFtuePreference, 0) < 1;
    const Ref<tutorial::PointerMarkerView> marker =
        GetObject().GetComponentInChildren<tutorial::PointerMarkerView>(Search::IncludeInactive);

    for (int i = 0; i < _settings.MaxShuttlesCount; ++i) {
        SceneObject& object = Instantiate(_settings.Shuttle, parent);
        object.SetActive(false);
        if (_settings.ShuttleSpawnPosition) {
            object.SetPosition(_settings.ShuttleSpawnPosition->Position());
            object.SetRotation(_settings.ShuttleSpawnPosition->Rotation());
        }
        const Ref<ISpaceShuttle> shuttle = object.GetComponent<ISpaceShuttle>();
        if (!shuttle) continue;
        if (auto* view = dynamic_cast<SpaceShuttleView*>(shuttle.Get())) view->Logger = _logger;
        if (_configProvider) shuttle->Init(_configProvider->ShuttleConfig(), _analytics);
        HookShuttle(*shuttle);
        _shuttles.push_back(shuttle);
        _shuttleAsteroidPair[shuttle.Get()] = {};
        if (isFirstRun && marker) {
            object.AddComponent<tutorial::PointerMarkerView>(fmt::format("{}-{}{}", marker->Tag, kMarkerTag, i));
        }
    }
}

// The handlers are owned by this manager, and those that keep a shuttle test their Ref before
// using it, as the shuttle may be gone by then.
void SpaceShuttlesManager::HookShuttle(ISpaceShuttle& shuttle) {
    const Ref<ISpaceShuttle> ref(&shuttle);
    shuttle.OnMiningComplete.Add(this, [this, ref] {
        if (ref) OnMiningComplete(*ref);
    });
    shuttle.OnUnloadingComplete.Add(this, [this, ref] {
        if (ref) OnUnloadingComplete(*ref);
    });
    // A new or revived pilot starts a trip just for an idle shuttle; a busy one keeps its present
    // course.
    const auto dispatchIdle = [this, ref] {
        if (ref && ref->IsIdle()) DispatchShuttle(*ref);
    };
    shuttle.OnPilotAssigned.Add(this, dispatchIdle);
    shuttle.OnPilotRevival.Add(this, dispatchIdle);
    shuttle.OnAsteroidDestroy.Add(this,
                                  [this](ISpaceShuttle& destroyedFor) { UnassignFromDestroyedAsteroid(destroyedFor); });

    if (const Ref<IAccelerator> accelerator =
            dynamic_cast<Component&>(shuttle).GetObject().GetComponent<IAccelerator>()) {
        accelerator->OnAccelerationBegin.Add(this, [this] { OnShuttleBoostBegin.Invoke(*this); });
        accelerator->OnAccelerationStop.Add(this, [this] { OnShuttleBoostStop.Invoke(*this); });
    }
}

void SpaceShuttlesManager::SetBoostView(Ref<resources::ResourceBoostView> boostView) {
    _settings.BoostView = std::move(boostView);
    // SetBoostView and AddIncomeNode may come in either order: whichever is second finds the other
    // and connects the two.
    if (_settings.BoostView && _node) _settings.BoostView->Initialize(*_node);
}

Ref<ISpaceShuttle> SpaceShuttlesManager::GetShuttle(int index) const {
    if (_activeShuttlesCount == _settings.MaxShuttlesCount || index < 0 || index >= std::ssize(_shuttles)) return {};
    return _shuttles[index];
}

Ref<ISpaceShuttle> SpaceShuttlesManager::AddShuttle(const std::string& moduleId, bool newShuttle) {
    if (_activeShuttlesCount == _settings.MaxShuttlesCount) return {};
    // The first match in creation order wins. The shuttle has to be marked as bought before this
    // call, as nothing here does it.
    const auto found = std::ranges::find_if(_shuttles, [](const Ref<ISpaceShuttle>& candidate) {
        return candidate && !candidate->IsActive() && candidate->IsBought();
    });
    if (found == _shuttles.end()) {
        LogError("No inactive shuttles found!");
        return {};
    }
    const Ref<ISpaceShuttle> shuttle = *found;
    // Its slot stands while it flies, whatever the module's level opens under the config in use.
    const int slots = static_cast<int>(found - _shuttles.begin()) + 1;
    // Slots count from one: the shuttle at index 2 makes 3. The larger value is kept, so waking
    // that shuttle does not lower a stored 4.
    if (_moduleData) _moduleData->BoughtShuttleSlots = std::max(_moduleData->BoughtShuttleSlots, slots);

    ++_activeShuttlesCount;
    shuttle->SetActive(true);
    shuttle->UpdateLevel(shuttle->SaveData->Level);
    // Dispatched before the added event goes out, so its listeners see a shuttle that has already
    // been given a trip or a waiting place.
    DispatchShuttle(*shuttle);
    if (_tutorialService && _tutorialService->IsTutorialInProgress()) shuttle->DisableGlowEffect();

    OnShuttleAddedEventHandler.Invoke(*this, ShuttleAddedEventArgs{shuttle});
    // Subscribed at activation, so an upgrade made before that is not passed on by this handler.
    shuttle->OnShuttleUpgrade.Add(this, [this] {
        OnOreRateUpdate.Invoke(*this);
        OnShuttleUpdateState.Invoke(*this);
    });
    if (_analytics) _analytics->OnShuttlePurchase("none", moduleId.empty() ? "none" : moduleId);
    if (newShuttle) OnManualShuttleAnalytic(*shuttle);
    return shuttle;
}

int SpaceShuttlesManager::IdleShuttlesCount() const {
    return static_cast<int>(std::ranges::count_if(_shuttles, [](const Ref<ISpaceShuttle>& shuttle) {
        return shuttle && shuttle->IsActive() && shuttle->IsIdle();
    }));
}

bool SpaceShuttlesManager::HaveUnmannedShuttle() const {
    return std::ranges::any_of(_shuttles, [](const Ref<ISpaceShuttle>& shuttle) {
        return shuttle && shuttle->IsActive() && !shuttle->IsPilotAssigned();
    });
}

Ref<IAsteroid> SpaceShuttlesManager::PairedAsteroid(const ISpaceShuttle& shuttle) const {
    const auto found = _shuttleAsteroidPair.find(&shuttle);
    return found == _shuttleAsteroidPair.end() ? Ref<IAsteroid>() : found->second;
}

// Callers unpair first: overwriting the entry alone would leave the shuttle's handler on its
// former asteroid. Reserving the ore is left to FlyToAsteroid.
void SpaceShuttlesManager::Pair(ISpaceShuttle& shuttle, IAsteroid& asteroid) {
    _shuttleAsteroidPair[&shuttle] = Ref<IAsteroid>(&asteroid);
    const Ref<ISpaceShuttle> ref(&shuttle);
    asteroid.OnDestroy.Add(&OwnerOf(shuttle), [ref](IAsteroid& destroyed) {
        if (ref) ref->AsteroidDestroyed(destroyed);
    });
}

// The entry is emptied before anything else, so a second call finds no asteroid and cannot lower
// the reservation again. Callers pass false where the asteroid is inactive or destroyed; with true
// one load is given back, so 120 reserved and a capacity of 50 leave 70.
void SpaceShuttlesManager::Unpair(ISpaceShuttle& shuttle, bool lowerReservation) {
    const Ref<IAsteroid> asteroid = std::exchange(_shuttleAsteroidPair[&shuttle], {});
    if (!asteroid) return;
    asteroid->OnDestroy.RemoveAll(&OwnerOf(shuttle));
    if (lowerReservation) asteroid->ReservedOreAmount -= shuttle.OreCapacity;
}

void SpaceShuttlesManager::ReleaseAsteroidSpot(ISpaceShuttle& shuttle) {
    // The shuttle's reference is cleared before SetOccupied raises its events, so listeners find
    // the shuttle already without a spot.
    if (const Ref<IInteractionLocation> spot = std::exchange(shuttle.AsteroidSpotLocation, {}))
        spot->SetOccupied(false);
}

// Chooses the next step in order: go on with the paired asteroid while it is active, else look for
// a new one if the pilot is assigned and alive, else idle. An asteroid without a free spot also
// ends in idle.
void SpaceShuttlesManager::DispatchShuttle(ISpaceShuttle& shuttle) {
    if (!_isInitialized) return LogError("SpaceShuttleManager has not been initialized!");
    // Read up front, since the flight order below may end the idle state and the exit is reported
    // after it.
    const bool wasIdle = shuttle.IsIdle();
    if (shuttle.IsPilotOnBoard) shuttle.ActivateIdleCloud(false);

    Ref<IAsteroid> target = PairedAsteroid(shuttle);
    if (!target || !target->IsActive()) {
        if (shuttle.AsteroidSpotLocation) {
            shuttle.SetAssigned(false);
            ReleaseAsteroidSpot(shuttle);
        }
        Unpair(shuttle, false);
        target = {};
        if (shuttle.IsPilotAssigned() && shuttle.IsPilotLive() && _asteroidsManager) {
            // Nearest to the shuttle itself, not to the fleet object, from which FlyToAsteroid
            // measures the travel distance.
            target = _asteroidsManager->TryGetNearestMineableAsteroid(shuttle.Position());
            if (target) Pair(shuttle, *target);
        }
        if (!target) return SendIdle(shuttle);
    }

    // A spot kept from the last trip or set by AssignShuttleToAsteroid is used again. One chosen
    // here is marked as auto-assigned, which also occupies it.
    if (!shuttle.AsteroidSpotLocation) {
        const Ref<IInteractionLocation> spot = target->GetAvailableSpot();
        if (!spot) return SendIdle(shuttle);
        shuttle.AsteroidSpotLocation = spot;
        spot->SetAutoAssigned(true);
    }
    if (shuttle.IsPilotOnBoard || wasIdle) shuttle.ActivateIdleCloud(false);
    FlyToAsteroid(shuttle, *target);
    if (wasIdle) ReportIdleExit(shuttle);
    LowerUnloadCount();
}

// Dispatch also starts trips for shuttles that have not unloaded, hence the floor at zero. The
// event needs an inactive module: with a count of 2 after it is switched off, the first departure
// leaves 1 and stays silent, the second leaves 0 and raises it.
void SpaceShuttlesManager::LowerUnloadCount() {
    if (_unloadShuttlesCount > 0) --_unloadShuttlesCount;
    if (_unloadShuttlesCount == 0 && !_isActive) OnAllShuttlesUnloaded.Invoke(*this);
}

void SpaceShuttlesManager::FlyToAsteroid(ISpaceShuttle& shuttle, IAsteroid& asteroid) {
    const Vec3 home = GetObject().Position();
    // Measured from the fleet object, so the distance does not depend on where the shuttle happens
    // to be.
    shuttle.TravelDistance = glm::distance(home, asteroid.Position());
    shuttle.MinimumTravelDistance = _asteroidsManager ? _asteroidsManager->GetDistanceToNearestAsteroid(home) : 0;
    asteroid.ReservedOreAmount += shuttle.OreCapacity;
    const Ref<IAsteroid> ref(&asteroid);
    // The asteroid may be gone by the time the callback runs, so it holds a Ref and tests it.
    shuttle.LoadAt({this, [ref] {
                        if (ref) ref->DisableRotation();
                    }});
    // An asteroid that still has its full ore counts as just being started.
    if (asteroid.CurrentOreCapacity() == asteroid.MaxOreCapacity() && _analytics) {
        _analytics->OnAsteroidMiningStart("none", asteroid.CurrentOreCapacity(), 0);
    }
    OnShuttleUpdateState.Invoke(*this);
}

void SpaceShuttlesManager::SendIdle(ISpaceShuttle& shuttle) {
    Unpair(shuttle, true);
    const Vec3 home = GetObject().Position();
    if (_asteroidsManager) {
        // Without an asteroid of its own the shuttle takes the distance of the farthest one as its
        // travel distance.
        shuttle.TravelDistance = _asteroidsManager->GetDistanceToFarthestAsteroid(home);
        shuttle.MinimumTravelDistance = _asteroidsManager->GetDistanceToNearestAsteroid(home);
    }
    // One of the free places is drawn at random from Mining's own generator; with none free,
    // IdleAt gets an empty Ref.
    std::vector<Ref<InteractionLocation>> free;
    for (const Ref<InteractionLocation>& spot : _settings.IdleLocations) {
        if (spot && !spot->IsOccupied()) free.push_back(spot);
    }
    shuttle.IdleAt(free.empty() ? Ref<IInteractionLocation>()
                                : Ref<IInteractionLocation>(MiningChance().Pick(free).Get()));
    OnShuttleUpdateState.Invoke(*this);
}

// List order decides, so the first pad is preferred whenever it is free.
Ref<InteractionLocation> SpaceShuttlesManager::FreeUnloadingLocation() const {
    for (const Ref<InteractionLocation>& spot : _settings.UnloadingLocations) {
        if (spot && !spot->IsOccupied()) return spot;
    }
    return {};
}

void SpaceShuttlesManager::SendToUnload(ISpaceShuttle& shuttle, InteractionLocation& location) {
    shuttle.UnloadAt(location);
    ++_unloadShuttlesCount;
}

void SpaceShuttlesManager::OnMiningComplete(ISpaceShuttle& shuttle) {
    if (const Ref<IAsteroid> asteroid = PairedAsteroid(shuttle)) {
        asteroid->Deplete(shuttle.Load());
        // Deplete can use up the asteroid, and OnDestroy handlers may then have undone the pair
        // already. The second lookup keeps the release from being done twice.
        if (!asteroid->IsActive() && PairedAsteroid(shuttle)) {
            Unpair(shuttle, false);
            shuttle.SetAssigned(false);
            ReleaseAsteroidSpot(shuttle);
        }
    }
    // While the module is inactive, or with no pad free, the shuttle queues under its clock cloud
    // until DispatchFromQueue or SetActive lets it go.
    if (_isActive) {
        if (const Ref<InteractionLocation> pad = FreeUnloadingLocation()) return SendToUnload(shuttle, *pad);
    }
    _queuedShuttles.emplace_back(&shuttle);
    shuttle.ActivateClockCloud(true);
}

// Serves the queue oldest first and one shuttle per call, to match the one pad that a finished
// unloading frees.
void SpaceShuttlesManager::DispatchFromQueue() {
    if (!_isActive || _queuedShuttles.empty()) return;
    const Ref<InteractionLocation> pad = FreeUnloadingLocation();
    if (!pad) return;
    const Ref<ISpaceShuttle> first = _queuedShuttles.front();
    _queuedShuttles.erase(_queuedShuttles.begin());
    if (!first) return;
    SendToUnload(*first, *pad);
    first->ActivateClockCloud(false);
}

void SpaceShuttlesManager::OnUnloadingComplete(ISpaceShuttle& shuttle) {
    // A waiting shuttle is served before this one gets its next trip. The idle check comes last,
    // since DispatchShuttle decides whether this one ends up idle.
    DispatchFromQueue();
    DispatchShuttle(shuttle);
    if (shuttle.IsIdle() && _shuttleAnalytics) {
        _shuttleAnalytics->OnShuttleIdleEnter(AnalyticsModuleId(), ModuleLevel(), shuttle.ShuttleAnalyticsId(),
                                              "Mining complete");
    }
}

void SpaceShuttlesManager::UnassignFromDestroyedAsteroid(ISpaceShuttle& shuttle) {
    ReleaseAsteroidSpot(shuttle);
    Unpair(shuttle, false);
    // The order is spent with its asteroid: a restart must not send the shuttle off again by itself.
    shuttle.SetAssigned(false);
    // Work under way goes on. When unloading completes, DispatchShuttle finds no pair and looks
    // for a new asteroid.
    if (shuttle.IsUnloading() || shuttle.IsMovingUnloading() || shuttle.IsProcessing()) return;
    if (shuttle.IsPilotOnBoard) return DispatchShuttle(shuttle);
    SendIdle(shuttle);
}

void SpaceShuttlesManager::AssignShuttleToAsteroid(ISpaceShuttle& shuttle, IAsteroid& asteroid) {
    if (!_isInitialized) return LogError("SpaceShuttleManager has not been initialized!");
    // Reported before the new order, while IdleTime still belongs to the wait that ends here.
    if (shuttle.IsIdle()) {
        ReportIdleExit(shuttle);
        shuttle.ActivateIdleCloud(false);
    }
    shuttle.ManualAssign();
    const Ref<IInteractionLocation> spot = asteroid.GetAvailableSpot();
    if (!spot) return;
    shuttle.AsteroidSpotLocation = spot;
    // SetOccupied rather than SetAutoAssigned, so the place is not flagged as an automatic choice.
    spot->SetOccupied(true);

    // The old pair goes before the new one is made, and its reserved load is given back.
    Unpair(shuttle, true);
    Pair(shuttle, asteroid);
    // A shuttle busy with unloading stays at it: the pair and the spot are stored, and
    // DispatchShuttle finds both once unloading completes and flies there.
    if (shuttle.IsUnloading() || shuttle.IsMovingUnloading()) return;
    FlyToAsteroid(shuttle, asteroid);
    LowerUnloadCount();
}

Ref<IAsteroid> SpaceShuttlesManager::TryGetNearestMineableAsteroid(Vec3 from) const {
    return _asteroidsManager ? _asteroidsManager->TryGetNearestMineableAsteroid(from) : Ref<IAsteroid>();
}

void SpaceShuttlesManager::ReportIdleExit(ISpaceShuttle& shuttle) {
    if (_shuttleAnalytics) {
        _shuttleAnalytics->OnShuttleIdleExit(AnalyticsModuleId(), ModuleLevel(), ToInt(shuttle.IdleTime()),
                                             shuttle.ShuttleAnalyticsId());
    }
}

void SpaceShuttlesManager::OnManualShuttleAnalytic(ISpaceShuttle& shuttle) {
    if (_shuttleAnalytics)
        _shuttleAnalytics->OnShuttleManual(shuttle.ShuttleAnalyticsId(), AnalyticsModuleId(), ModuleLevel());
}

bool SpaceShuttlesManager::IsCounted(const ISpaceShuttle& shuttle, bool includeIdle) const {
    return shuttle.IsActive() && (includeIdle || !shuttle.IsIdle());
}

// With idle shuttles included it sums what the shuttles could carry, otherwise what the working
// ones carry now. Two active shuttles of capacity 50, one idle and one loaded with 20, give 100 or
// 20.
float SpaceShuttlesManager::SumShuttleCapacity(bool includeIdle) const {
    float sum = 0;
    for (const Ref<ISpaceShuttle>& shuttle : _shuttles) {
        if (!shuttle || !IsCounted(*shuttle, includeIdle)) continue;
        sum += includeIdle ? shuttle->OreCapacity : shuttle->Load();
    }
    return sum;
}

// The divisor uses the same filter as the sum, so the two shuttles above give 50 or 20. With no
// shuttle counted the result is 0, which avoids a division by zero.
float SpaceShuttlesManager::AvgShuttleCapacity(bool includeIdle) const {
    const auto count = std::ranges::count_if(_shuttles, [&](const auto& s) { return s && IsCounted(*s, includeIdle); });
    return count == 0 ? 0 : SumShuttleCapacity(includeIdle) / static_cast<float>(count);
}

float SpaceShuttlesManager::SumShuttleLoadUnloadTime(bool includeIdle) const {
    float sum = 0;
    for (const Ref<ISpaceShuttle>& shuttle : _shuttles) {
        if (shuttle && IsCounted(*shuttle, includeIdle)) sum += shuttle->MiningDuration + shuttle->UnloadingDuration;
    }
    return sum;
}

float SpaceShuttlesManager::AvgShuttleLoadUnloadTime(bool includeIdle) const {
    const auto count = std::ranges::count_if(_shuttles, [&](const auto& s) { return s && IsCounted(*s, includeIdle); });
    return count == 0 ? 0 : SumShuttleLoadUnloadTime(includeIdle) / static_cast<float>(count);
}

float SpaceShuttlesManager::SumShuttleTravelTime(bool includeIdle) const {
    float sum = 0;
    for (const Ref<ISpaceShuttle>& shuttle : _shuttles) {
        if (shuttle && IsCounted(*shuttle, includeIdle)) sum += shuttle->ShuttleTravelTime();
    }
    return sum;
}

float SpaceShuttlesManager::AvgShuttleTravelTime(bool includeIdle) const {
    const auto count = std::ranges::count_if(_shuttles, [&](const auto& s) { return s && IsCounted(*s, includeIdle); });
    return count == 0 ? 0 : SumShuttleTravelTime(includeIdle) / static_cast<float>(count);
}

// Averages each active shuttle's own minimum, idle ones included: minimums of 4 and 6 give 5, not
// 4.
float SpaceShuttlesManager::MinAvgShuttleTravelTime() const {
    float sum = 0;
    int count = 0;
    for (const Ref<ISpaceShuttle>& shuttle : _shuttles) {
        if (!shuttle || !shuttle->IsActive()) continue;
        sum += shuttle->MinimumShuttleTravelTime();
        ++count;
    }
    return count == 0 ? 0 : sum / static_cast<float>(count);
}

// The first unit whose id contains the text decides. Without module data or a match the answer is
// 1, which leaves a rate multiplied by it unchanged.
double SpaceShuttlesManager::EquipmentAbility(const char* id, balance::EAbilityType type) const {
    if (!_moduleData) return 1;
    for (const station::UnitPtr& unit : _moduleData->EquipmentModels()) {
        if (unit && unit->Id().find(id) != std::string::npos) return unit->GetAbilityValueByType(type);
    }
    return 1;
}

double SpaceShuttlesManager::RefineryRate() const {
    return EquipmentAbility(kRefineryRateEquipmentId, balance::EAbilityType::CycleTime);
}

double SpaceShuttlesManager::ExchangeRate() const {
    return EquipmentAbility(kExchangeRateEquipmentId, balance::EAbilityType::CurrencyProduction);
}

double SpaceShuttlesManager::IncomeOfModule() {
    // The event goes out before the field is read, so if a listener updates the income during it,
    // the new value is returned.
    OnOreRateUpdate.Invoke(*this);
    return _incomeOfModule;
}

void SpaceShuttlesManager::AddIncomeNode(std::shared_ptr<balance::IIncomeNode> node) {
    _node = std::move(node);
    if (!_node) return;
    if (_moduleData) {
        _node->ModuleLevel = _moduleData->Level();
        _node->ModuleName = _moduleData->ModuleTypeString();
        _node->ModuleId = _moduleData->Id();
    }
    _node->OnWithdrawHandler.Add(this, [this](balance::IIncomeNode&, const balance::ResourceWithdrawEventArgs& args) {
        OnWithdrawIncomeHandler.Invoke(args.Amount);
    });
    // SetActive may have run before there was a node, so the node takes over the current state
    // here.
    _node->ChangeState(_isActive ? balance::ENodeState::Active : balance::ENodeState::Inactive);
    if (_settings.BoostView) _settings.BoostView->Initialize(*_node);
}

// Switching off leaves the queue and the shuttles on their pads alone. Switching on fills the free
// pads: with A, B and C queued in that order and room for two, C and B go, and A waits for
// DispatchFromQueue.
void SpaceShuttlesManager::SetActive(bool value) {
    _isActive = value;
    if (_node) _node->ChangeState(value ? balance::ENodeState::Active : balance::ENodeState::Inactive);
    if (!value) return;
    // The most recently queued go first.
    while (!_queuedShuttles.empty()) {
        const Ref<InteractionLocation> pad = FreeUnloadingLocation();
        if (!pad) break;
        const Ref<ISpaceShuttle> last = _queuedShuttles.back();
        _queuedShuttles.pop_back();
        if (!last) continue;
        SendToUnload(*last, *pad);
        last->ActivateClockCloud(false);
    }
}

bool SpaceShuttlesManager::EnableGlowEffect(ISpaceShuttle& shuttle) {
    // Compares addresses; a shuttle of another fleet is left untouched and the answer is false.
    if (std::ranges::find(_shuttles, &shuttle, [](const auto& s) { return s.Get(); }) == _shuttles.end()) return false;
    shuttle.EnableGlowEffect();
    return true;
}

bool SpaceShuttlesManager::DisableGlowEffect(ISpaceShuttle& shuttle) {
    if (std::ranges::find(_shuttles, &shuttle, [](const auto& s) { return s.Get(); }) == _shuttles.end()) return false;
    shuttle.DisableGlowEffect();
    return true;
}

void SpaceShuttlesManager::DisableGlowEffectForEachShuttle() {
    for (const Ref<ISpaceShuttle>& shuttle : _shuttles) {
        if (shuttle) shuttle->DisableGlowEffect();
    }
}

std::string SpaceShuttlesManager::AnalyticsModuleId() const {
    if (!_moduleData) return "none";
    // The index counts from zero and the reported id from one, so an Idx() of 0 ends in _1.
    return fmt::format("{}_{}", _moduleData->ModuleTypeString(), _moduleData->Idx() + 1);
}

int SpaceShuttlesManager::ModuleLevel() const { return _moduleData ? _moduleData->Level() : 0; }

void SpaceShuttlesManager::LogError(std::string_view message) const {
    if (_logger) _logger->PrintLog(message, LogType::Error);
}

}  // namespace orbika::mining
