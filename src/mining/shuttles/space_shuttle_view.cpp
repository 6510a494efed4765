/*
 * Runs a shuttle's working cycle: fly to the asteroid, mine, fly to a place to unload, land, and
 * wait when there is nothing to do. The mover carries out the flights and the bar times the
 * processes; their callbacks set the state flags and raise the events that the rest of the game
 * acts on. Mining is timed from here on arrival, but after a landing the animator's states start
 * the unloading and report its end. The shuttle holds at most one interaction location, kept apart
 * from its asteroid spot, and both are marked free when it lets go of them. Level figures come
 * from the configuration.
 */
#include "mining/shuttles/space_shuttle_view.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "framework/services/logging.h"
#include "mining/api/asteroid.h"
#include "mining/shuttles/shuttle_parts.h"
#include "rendering/api/outlines.h"

namespace orbika::mining {
namespace {

constexpr const char* kFlyMode = "FlyMode";
constexpr const char* kLoadedFlyMode = "LoadedFlyMode";
constexpr const char* kMine = "Mine";
constexpr const char* kLand = "Land";
constexpr const char* kCargoEnabled = "Cargo Enabled";
constexpr const char* kQuickReset = "Quick Reset";
constexpr const char* kSpeedMultiplier = "Speed Multiplier";
// A boosted process shows its cargo running faster still than its bar.
constexpr float kCargoBoostFactor = 1.5f;

}  // namespace

void SpaceShuttleView::OnCreate() {
    _mover = GetObject().GetComponent<IMover>();
    if (!_mover) throw std::runtime_error("Component implementing IMover interface not found!");
    // Figures given before the object first woke up win over the mover's own.
    if (_configuration.ShuttleConfigs.empty()) {
        _movementSpeed = _mover->MovementSpeed();
    } else {
        _mover->SetMovementSpeed(_movementSpeed);
    }
    // Settled before the calls below, which use it to choose between the cargo animator and the
    // plain cargo object.
    _isCargoAnimated = static_cast<bool>(_widgets.CargoAnimator);
    if (!_isCargoAnimated) LogWarning("The cargo animator is missing.");
    SetCargoEnabled(false);
    SetCargoSpeed(1);
    SwitchMeshes();
}

void SpaceShuttleView::Init(const SpaceShuttleConfig& config, Ref<sdk::IMiningAnalyticsServiceProvider> analytics) {
    _configuration = config;
    Analytics = std::move(analytics);
    // Applies the new rows to the level already held. This may come before OnCreate, while there
    // is no mover; the speed then waits in _movementSpeed until OnCreate hands it over.
    UpdateLevel(_currentLevel);
}

bool SpaceShuttleView::IsActive() const { return GetObject().IsActiveSelf(); }

void SpaceShuttleView::SetActive(bool isActive) { GetObject().SetActive(isActive); }

void SpaceShuttleView::UpdateLevel(int level) {
    _currentLevel = level;
    if (SaveData) SaveData->Level = level;
    if (_configuration.ShuttleConfigs.empty()) return OnShuttleUpgrade.Invoke();

    // A level beyond the rows, as after a shorter remote config, flies with the top row's figures.
    const int row = std::clamp(level - 1, 0, MaxLevel() - 1);
    const SpaceShuttlePerLevelConfig& stats = _configuration.ShuttleConfigs[row];
    OreCapacity = static_cast<float>(stats.OreCapacity);
    UnloadingDuration = stats.UnloadDuration;
    MiningDuration = stats.MiningDuration;
    // A row without a positive speed keeps the speed that the shuttle already has.
    if (stats.MovingSpeed > 0) {
        _movementSpeed = stats.MovingSpeed;
        if (_mover) _mover->SetMovementSpeed(_movementSpeed);
    }
    _price = stats.Price;
    OnShuttleUpgrade.Invoke();
}

float SpaceShuttleView::NextOreCapacity() const {
    if (_currentLevel >= MaxLevel() || _currentLevel < 0) return OreCapacity;
    // Rows count from 0 and levels from 1, so the current level is itself the index of the next
    // row: at level 3, row 3 holds the figures of level 4. At the top level the current value is
    // returned instead.
    return static_cast<float>(_configuration.ShuttleConfigs[_currentLevel].OreCapacity);
}

float SpaceShuttleView::NextMiningDuration() const {
    if (_currentLevel >= MaxLevel() || _currentLevel < 0) return MiningDuration;
    return _configuration.ShuttleConfigs[_currentLevel].MiningDuration;
}

float SpaceShuttleView::NextMovementSpeed() const {
    if (_currentLevel >= MaxLevel() || _currentLevel < 0) return _movementSpeed;
    return _configuration.ShuttleConfigs[_currentLevel].MovingSpeed;
}

void SpaceShuttleView::SetPilotAssigned(bool isAssigned) {
    _isPilotAssigned = isAssigned;
    // Set before SwitchMeshes, which picks the hull by this flag.
    IsPilotOnBoard = isAssigned;
    SwitchMeshes();
    if (isAssigned) return OnPilotAssigned.Invoke();
    // Cleared before the event, so that its listeners no longer find the effect of the pilot who
    // left.
    PilotEffect = 0;
    OnPilotUnassigned.Invoke();
}

void SpaceShuttleView::SetPilotLive(bool isLive) {
    _isPilotLive = isLive;
    if (isLive) OnPilotRevival.Invoke();
    OnPilotLiveChanged.Invoke();
}

void SpaceShuttleView::SwitchMeshes() {
    if (!_widgets.PilotShuttle || !_widgets.AiShuttle) return LogError("Not assigned auto/pilot shuttle meshes!");
    _widgets.AiShuttle->SetActive(!IsPilotOnBoard);
    _widgets.PilotShuttle->SetActive(IsPilotOnBoard);
    for (const Ref<SceneObject>& object : _widgets.PilotEnvironmentObjects) {
        if (object) object->SetActive(IsPilotOnBoard);
    }
}

Vec3 SpaceShuttleView::Position() const { return GetObject().Position(); }

void SpaceShuttleView::SetPosition(Vec3 position) { GetObject().SetPosition(position); }

void SpaceShuttleView::Fire(const char* trigger) {
    if (!_widgets.ShuttleAnimator) return;
    // A trigger that no state took must not carry over into a later step.
    for (const char* name : {kFlyMode, kLoadedFlyMode, kMine, kLand}) _widgets.ShuttleAnimator->ResetTrigger(name);
    _widgets.ShuttleAnimator->SetTrigger(trigger);
}

void SpaceShuttleView::SetCargoEnabled(bool isEnabled) {
    _cargoEnabled = isEnabled;
    // With a cargo animator the flag drives its animation; the plain object is the fallback, and
    // the warning comes only when both are missing.
    if (_isCargoAnimated && _widgets.CargoAnimator) return _widgets.CargoAnimator->SetBool(kCargoEnabled, isEnabled);
    if (_widgets.CargoObject) return _widgets.CargoObject->SetActive(isEnabled);
    LogWarning("The cargo object is missing.");
}

// Empties the hold at once, without showing the ore go.
void SpaceShuttleView::ResetCargo() {
    SetCargoEnabled(false);
    if (_isCargoAnimated && _widgets.CargoAnimator) _widgets.CargoAnimator->SetTrigger(kQuickReset);
}

void SpaceShuttleView::SetCargoSpeed(float multiplier) {
    if (_isCargoAnimated && _widgets.CargoAnimator) _widgets.CargoAnimator->SetFloat(kSpeedMultiplier, multiplier);
}

// The caller must have set AsteroidSpotLocation; without it, or on an inactive shuttle, nothing
// happens and onArrive is not called. Mining starts when the mover reports the arrival, which
// includes the final turn.
void SpaceShuttleView::LoadAt(Callback<> onArrive) {
    if (!IsActive() || !AsteroidSpotLocation) return;
    _isMoving = true;
    _isLoading = false;
    ResetCargo();
    Fire(kFlyMode);
    _mover->MoveTo(AsteroidSpotLocation->Position(), AsteroidSpotLocation->ForwardDirection(),
                   {this, [this, onArrive] {
                        _isLoading = true;
                        Fire(kMine);
                        // The bar is started before onArrive and OnMiningStart, so that their
                        // handlers find the process running and can speed it up.
                        StartProcess(MiningDuration, {this, [this] {
                                                          _isLoading = false;
                                                          // Set before the event, so that a listener already
                                                          // sees a loaded shuttle on its way to unload.
                                                          _isMovingUnloading = true;
                                                          OnMiningComplete.Invoke();
                                                      }});
                        if (onArrive) onArrive();
                        OnMiningStart.Invoke();
                    }});
}

void SpaceShuttleView::TakeLocation(IInteractionLocation& location) {
    // Freeing comes first, so a shuttle never holds two places. Taking the place it already holds
    // also ends with that place occupied.
    FreeHeldLocation();
    _currentInteractionLocation = Ref<IInteractionLocation>(&location);
    location.SetOccupied(true);
}

void SpaceShuttleView::FreeHeldLocation() {
    // The field is emptied before the place is released, so a repeated call finds nothing and
    // cannot free a place that another shuttle has taken since.
    if (const Ref<IInteractionLocation> held = std::exchange(_currentInteractionLocation, {})) held->SetOccupied(false);
}

void SpaceShuttleView::FreeAsteroidSpot() {
    if (const Ref<IInteractionLocation> spot = std::exchange(AsteroidSpotLocation, {})) spot->SetOccupied(false);
}

void SpaceShuttleView::UnloadAt(IInteractionLocation& location) {
    if (!IsActive()) return;
    _isMoving = true;
    // Taken at departure, not on landing, so that the place is marked occupied for the whole
    // flight.
    TakeLocation(location);
    location.SetAutoAssigned(!_isAssigned);
    Fire(kLoadedFlyMode);
    // The arrival only fires the landing trigger. The animator's unload state then calls
    // StartProcess, and the exit from its take-off state calls OnUnloadingCompleteHandler.
    _mover->MoveTo(location.Position(), location.ForwardDirection(), {this, [this] {
                                                                          _isUnloading = true;
                                                                          Fire(kLand);
                                                                      }});
}

void SpaceShuttleView::OnUnloadingCompleteHandler() {
    _isUnloading = false;
    _isMovingUnloading = false;
    // Flags and place are cleared before the event, so a listener can send the shuttle off at once
    // without its new state being overwritten here.
    FreeHeldLocation();
    OnUnloadingComplete.Invoke();
}

void SpaceShuttleView::IdleAt(Ref<IInteractionLocation> location) {
    if (!IsActive()) return;
    _isIdle = true;
    _isMoving = true;
    FreeAsteroidSpot();
    // With no free place to wait at it keeps the one that it holds, or else waits where it is.
    if (location && location != _currentInteractionLocation) TakeLocation(*location);
    // Taken when the order is given, so IdleTime includes the flight to the waiting place.
    _idleTimestamp = Time::Now();

    const auto arrive = [this] {
        _isMoving = false;
        ActivateIdleCloud(true);
    };
    if (!_currentInteractionLocation) {
        // Ends a flight that may be under way; its arrival would otherwise still run and change
        // the state of a shuttle that is now waiting.
        _mover->Stop();
        return arrive();
    }
    _mover->MoveTo(_currentInteractionLocation->Position(), _currentInteractionLocation->ForwardDirection(),
                   {this, arrive});
}

float SpaceShuttleView::IdleTime() const { return Time::Now() - _idleTimestamp; }

// Shared by mining and unloading. The shuttle counts as standing still while the bar runs and as
// moving again from its end. Without a bar nothing is timed and onComplete is not called.
void SpaceShuttleView::StartProcess(float duration, Callback<> onComplete) {
    _isMoving = false;
    SetCargoSpeed(1);
    if (!_widgets.Bar) return;
    _widgets.Bar->OnComplete = {this, [this, onComplete] {
                                    _isMoving = true;
                                    if (onComplete) onComplete();
                                    // Both events are raised whichever process has ended, and
                                    // after onComplete, so a handler must not take them as a sign
                                    // of which one it was.
                                    OnUnloadingVfxEnd.Invoke();
                                    OnMiningVfxEnd.Invoke();
                                }};
    // Has to precede Activate, which turns the duration into the time left. It also replaces the
    // shortened duration that a boosted run leaves in the bar.
    _widgets.Bar->SetDuration(duration);
    _widgets.Bar->Activate();
}

bool SpaceShuttleView::IsProcessing() const { return _widgets.Bar && _widgets.Bar->IsActive(); }

void SpaceShuttleView::SpeedUpProcess(float speedRatio) {
    if (!IsProcessing()) return;
    _widgets.Bar->SpeedUp(speedRatio);
    // A ratio of 2 halves the bar's remaining time and plays the cargo at 3. StartProcess sets the
    // cargo back to 1 for the next process.
    SetCargoSpeed(speedRatio * kCargoBoostFactor);
}

void SpaceShuttleView::ResetSpeed() {
    if (_widgets.Bar) _widgets.Bar->ResetDuration();
}

void SpaceShuttleView::ManualAssign() {
    FreeAsteroidSpot();
    // Only mining is broken off; an unloading under way runs to its end, since _isLoading is false
    // then.
    if (_isLoading && IsProcessing()) {
        _widgets.Bar->OnComplete = {};
        _widgets.Bar->Deactivate();
        _isLoading = false;
        _isMoving = true;
        // The stopped bar no longer calls back, so the end of the effects is announced here.
        // OnMiningComplete stays silent, because the mining was not finished.
        OnUnloadingVfxEnd.Invoke();
        OnMiningVfxEnd.Invoke();
    }
    SetAssigned(true);
    LastManualCommandTime = Time::Now();
}

void SpaceShuttleView::SetAssigned(bool isAssigned) {
    _isAssigned = isAssigned;
    if (SaveData) SaveData->IsAssigned = isAssigned;
}

void SpaceShuttleView::AsteroidDestroyed(IAsteroid& asteroid) {
    // Unsubscribed before the event, so that a subscription made by one of its listeners is not
    // removed again.
    asteroid.OnDestroy.RemoveAll(this);
    OnAsteroidDestroy.Invoke(*this);
}

void SpaceShuttleView::ActivateClockCloud(bool show) {
    if (!_widgets.ClockCloud) return LogError("Clock cloud object not assigned!");
    _isOnHold = show;
    show ? _widgets.ClockCloud->Activate() : _widgets.ClockCloud->Deactivate();
}

void SpaceShuttleView::ActivateIdleCloud(bool show) {
    if (!_widgets.IdleCloud) return LogError("Idle cloud object not assigned!");
    // Showing or hiding the cloud also sets the idle flag, which LoadAt and UnloadAt leave as it
    // is.
    _isIdle = show;
    show ? _widgets.IdleCloud->Activate() : _widgets.IdleCloud->Deactivate();
}

void SpaceShuttleView::ActivateLocationVfx(bool play) {
    // Works on the place held now, so an effect has to be stopped before that place is given up.
    // The unload state does so when the bar runs out, ahead of the take-off.
    if (!_currentInteractionLocation) return;
    play ? _currentInteractionLocation->ActivateVfx() : _currentInteractionLocation->DeactivateVfx();
}

void SpaceShuttleView::EnableGlowEffect() {
    if (_widgets.GlowEffect) _widgets.GlowEffect->SetEnabled(true);
    if (_widgets.BlinkGlowEffect) _widgets.BlinkGlowEffect->SetEnabled(true);
}

void SpaceShuttleView::DisableGlowEffect() {
    if (_widgets.GlowEffect) _widgets.GlowEffect->SetEnabled(false);
    if (_widgets.BlinkGlowEffect) _widgets.BlinkGlowEffect->SetEnabled(false);
}

void SpaceShuttleView::LogError(std::string_view message) const {
    if (Logger) Logger->PrintLog(message, LogType::Error);
}

void SpaceShuttleView::LogWarning(std::string_view message) const {
    if (Logger) Logger->PrintLog(message, LogType::Warning);
}

}  // namespace orbika::mining
