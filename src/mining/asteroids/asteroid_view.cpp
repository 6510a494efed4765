/*
 * Keeps the ore of one asteroid and shows what is left by switching between depletion models.
 * Initialize takes the amount from the config and, the first time, wires the mining spots and the
 * tap listener. Deplete then takes ore off, tells the listeners and picks the model. When nothing
 * is left the asteroid refills itself, announces its end, and goes back to its pool or is switched
 * off.
 */
#include "mining/asteroids/asteroid_view.h"

#include <fmt/core.h>

#include "engine/drawing/renderer.h"
#include "engine/tweens/tweens.h"
#include "framework/services/logging.h"
#include "mining/api/configs.h"
#include "mining/asteroids/asteroid_parts.h"
#include "mining/asteroids/interaction_location.h"

namespace orbika::mining {

AsteroidView::AsteroidView(Settings settings) : _settings(std::move(settings)) {
    _currentOreCapacity = _settings.MaxOreCapacity;
}

void AsteroidView::Initialize(Ref<framework::ILoggerService> logger, bool hasToShowCapacity,
                              const AsteroidConfig& config) {
    _logger = std::move(logger);
    HasToShowCapacity = hasToShowCapacity;
    if (!config.Ores.empty()) _settings.MaxOreCapacity = static_cast<float>(config.Ores.front().Amount);
    // Runs once for the object, since the collected renderers and the handlers on the spots
    // outlast a stay in the pool. It must follow the line above, because the depletion step is
    // worked out from the maximum.
    if (!std::exchange(_hasStarted, true)) FirstStart();
}

void AsteroidView::FirstStart() {
    if (_settings.ModelParent) {
        for (const Ref<Renderer>& renderer : _settings.ModelParent->GetComponentsInChildren<Renderer>()) {
            _highlightRenderers.push_back(renderer);
        }
    }
    // Counting at least one level keeps the division valid without models. An asteroid of 100 ore
    // with 4 models has a step of 25.
    const auto levels = static_cast<float>(std::max<size_t>(_settings.DepletionLevels.size(), 1));
    _depletionStep = _settings.MaxOreCapacity / levels;
    ResetAsteroid();

    for (const Ref<InteractionLocation>& spot : _settings.MiningSpots) {
        const Vec3 toCentre = Position() - spot->Position();
        // A spot at the very centre has no direction to look in, so it keeps its own.
        if (glm::length(toCentre) > 1e-4f) spot->GetObject().LookAt(Position());
        spot->OnVacant.Add(this, &AsteroidView::RaiseMiningPointChange);
        spot->OnOccupied.Add(this, &AsteroidView::RaiseMiningPointChange);
        spot->OnAutoChange.Add(this, &AsteroidView::RaiseMiningPointChange);
    }
    OnChangeMaxMiningPoints.Invoke(MaxMiningPoints());
    RaiseMiningPointChange();
    if (_settings.Listener) _settings.Listener->OnClick.Add(this, &AsteroidView::OnTap);
}

// Fills the asteroid up and shows the first model again. It also undoes DisableRotation, so a
// reused asteroid turns once more.
void AsteroidView::ResetAsteroid() {
    _currentOreCapacity = _settings.MaxOreCapacity;
    ReservedOreAmount = 0;
    for (const Ref<SceneObject>& model : _settings.DepletionLevels) {
        if (model) model->SetActive(false);
    }
    _currentLevel = 0;
    if (!_settings.DepletionLevels.empty() && _settings.DepletionLevels[0])
        _settings.DepletionLevels[0]->SetActive(true);
    if (_settings.Rotator) _settings.Rotator->IsOn = true;
}

bool AsteroidView::IsActive() const {
    if (_poolObject) return !_poolObject->IsInsidePool();
    return GetObject().IsActiveInHierarchy();
}

Vec3 AsteroidView::Position() const { return GetObject().Position(); }

void AsteroidView::Deplete(float amount) {
    _currentOreCapacity -= amount;
    // Raised for the last load too, whereas OnDeplete is not: Destroy takes its place.
    OnMineOre.Invoke(*this, static_cast<double>(amount));
    if (_currentOreCapacity <= 0) return Destroy();
    OnDeplete.Invoke(*this, _currentOreCapacity);

    const int count = static_cast<int>(_settings.DepletionLevels.size());
    if (count == 0 || _depletionStep <= 0) return;
    // With 4 models and a step of 25, 80 ore left gives 4 - 3 - 1 = 0, 60 gives 1 and 10 gives 3.
    // A full asteroid would give -1, which the clamp raises to 0.
    const int level = std::clamp(count - static_cast<int>(_currentOreCapacity / _depletionStep) - 1, 0, count - 1);
    if (level != _currentLevel) SetDepletionLevel(level);
}

void AsteroidView::SetDepletionLevel(int level) {
    try {
        if (const Ref<SceneObject>& current = _settings.DepletionLevels.at(_currentLevel)) current->SetActive(false);
        if (const Ref<SceneObject>& next = _settings.DepletionLevels.at(level)) next->SetActive(true);
        _currentLevel = level;
    } catch (const std::out_of_range& error) {
        if (_logger) {
            _logger->PrintLog(
                fmt::format("{}.{}: Invalid index parameter: {}", "AsteroidView", "SetDepletionLevel", error.what()),
                LogType::Error);
        }
    }
}

void AsteroidView::Destroy() {
    // Listeners of the event already find full ore and nothing reserved. The event has to go out
    // before the return to the pool, because disposal clears its listeners.
    ResetAsteroid();
    IAsteroid::OnDestroy.Invoke(*this);
    if (_poolObject) {
        ReturnToPool();
    } else {
        GetObject().SetActive(false);
    }
}

// Drops the listeners of this use, so that they hear nothing of the next one. The handlers on the
// spots and on the tap listener stay, as FirstStart does not add them again.
void AsteroidView::OnDisposeObject(framework::PoolObject&) {
    GetObject().SetPosition(Vec3(0));
    OnMineOre.Clear();
    OnAsteroidTap.Clear();
    OnChangeView.Clear();
    OnChangeCapacityView.Clear();
    OnRespawn.Clear();
    OnDeplete.Clear();
    IAsteroid::OnDestroy.Clear();
    OnChangeMaxMiningPoints.Clear();
    OnChangeMiningPoint.Clear();
    // A flag left set by an unfinished fade would keep OnTap from starting another.
    IsFading = false;
}

std::vector<Ref<SceneObject>> AsteroidView::GetMiningSpots() const {
    std::vector<Ref<SceneObject>> spots;
    for (const Ref<InteractionLocation>& spot : _settings.MiningSpots) spots.emplace_back(spot->GetObject());
    return spots;
}

// Gives the first free spot in list order, or unset when all are taken. It does not occupy the
// spot; that is left to the caller.
Ref<IInteractionLocation> AsteroidView::GetAvailableSpot() const {
    for (const Ref<InteractionLocation>& spot : _settings.MiningSpots) {
        if (spot && !spot->IsOccupied()) return Ref<IInteractionLocation>(spot.Get());
    }
    return {};
}

int AsteroidView::UsedMiningPoints() const {
    return static_cast<int>(
        std::ranges::count_if(_settings.MiningSpots, [](const auto& s) { return s->IsOccupied(); }));
}

int AsteroidView::AutoAssignedMiningPoints() const {
    return static_cast<int>(
        std::ranges::count_if(_settings.MiningSpots, [](const auto& s) { return s->IsAutoAssigned(); }));
}

// Serves all three spot events, so it counts both figures afresh instead of adjusting them.
void AsteroidView::RaiseMiningPointChange() {
    OnChangeMiningPoint.Invoke(UsedMiningPoints(), AutoAssignedMiningPoints());
}

void AsteroidView::DisableRotation() {
    if (_settings.Rotator) _settings.Rotator->IsOn = false;
}

void AsteroidView::OnTap() {
    if (!IsActive()) return;
    OnAsteroidTap.Invoke(*this);
    // The tap itself has been told by now. The timed view is only for an asteroid whose capacity
    // is not shown anyway, and a tap during a fade does not prolong it.
    if (HasToShowCapacity || IsFading) return;
    StartRoutine(FadeCapacityView());
}

Routine AsteroidView::FadeCapacityView() {
    IsFading = true;
    OnChangeCapacityView.Invoke(true);
    co_await WaitSeconds(_settings.TimeToFadeCapacityView);
    IsFading = false;
    OnChangeCapacityView.Invoke(false);
}

void AsteroidView::HighlightAsteroid() {
    if (_isHighlighted || !_settings.HighlightMaterial) return;
    _isHighlighted = true;
    SwapMaterials(_settings.DefaultMaterial, _settings.HighlightMaterial);
    // Real time lets the highlight end even while game time stands still. Until then the flag
    // turns further calls away.
    Tweens::After(1, this, [this] {
        SwapMaterials(_settings.HighlightMaterial, _settings.DefaultMaterial);
        _isHighlighted = false;
    }).InRealTime();
}

// Replaces only the slots that hold exactly the given material, so a renderer's other materials
// stay as they are. Renderers that are gone since FirstStart collected them are skipped.
void AsteroidView::SwapMaterials(const MaterialPtr& from, const MaterialPtr& to) {
    for (const Ref<Renderer>& renderer : _highlightRenderers) {
        if (!renderer) continue;
        std::vector<MaterialPtr> materials = renderer->SharedMaterials();
        for (MaterialPtr& material : materials) {
            if (material == from) material = to;
        }
        renderer->SetMaterials(std::move(materials));
    }
}

}  // namespace orbika::mining
