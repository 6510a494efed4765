/*
 * Keeps a spot's vacancy, props, effects and countdown, and lets a module choose among its spots
 * and walking areas. Freeing a spot fires its OnVacant, which InteractionManager passes on through
 * its own event, so a listener can subscribe once for the whole module. Props are made at creation
 * and stay hidden, while the countdown is made on first use and then kept. The random choices of
 * spots, areas and points draw on one shared generator.
 */
#include "crew/agents/interaction_location.h"

#include "crew/agents/interaction_timers.h"
#include "engine/animation/clip_player.h"
#include "engine/data/random.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/services/logging.h"

namespace orbika::crew {
namespace {

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
RandomGenerator& SpotChance() {
    static RandomGenerator random;
    return random;
}

}  // namespace

// Gives out a reference to one object that can be changed, so an edit made through it reaches
// every user of the defaults.
CustomAnimationParameters& CustomAnimationParameters::Default() {
    static CustomAnimationParameters parameters;
    return parameters;
}

// Null for an empty reference and also for a location that is not an InteractionSpot. The vacancy
// checks below take null to mean that there is no active state to ask about.
InteractionSpot* AsSpot(const Ref<IInteractionLocation>& location) {
    return location ? dynamic_cast<InteractionSpot*>(location.Get()) : nullptr;
}

InteractionLocation::InteractionLocation(Settings settings) : _settings(std::move(settings)) {}

void InteractionLocation::OnCreate() {
    for (AnimationItem& item : _settings.Items) {
        // An item without a prefab stays in the list, but with no instance and no renderers.
        if (!item.ItemPrefab) continue;
        SceneObject& instance = Instantiate(item.ItemPrefab, &GetObject());
        instance.SetActive(false);
        item.ItemInstance = instance;
        // The instance has just been hidden, so the search must include inactive objects to find
        // its renderers.
        item.ItemInstanceRenderers = instance.GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    }
    DeactivateVFX();
}

void InteractionLocation::SetVacant(bool isVacant) {
    // The flag is written before the event, so a listener that asks IsVacant sees the new value.
    // Taking a spot fires nothing, and freeing one that is already vacant fires again.
    _isVacant = isVacant;
    if (isVacant) OnVacant.Invoke(Ref<IInteractionLocation>(this));
}

Vec3 InteractionLocation::Position() const { return GetObject().Position(); }
Vec3 InteractionLocation::Forward() const { return GetObject().Forward(); }
bool InteractionLocation::IsActive() const { return GetObject().IsActiveInHierarchy(); }

CustomAnimationParameters* InteractionLocation::AnimationParams() {
    return _settings.CustomParams ? &*_settings.CustomParams : nullptr;
}

CustomAnimationParameters& InteractionLocation::CustomParams() {
    // Creates the block with its default values on first use. From then on AnimationParams returns
    // this block instead of null.
    if (!_settings.CustomParams) _settings.CustomParams.emplace();
    return *_settings.CustomParams;
}

void InteractionLocation::ActivateVFX() {
    for (const Ref<ClipPlayer>& animation : _settings.Animations) {
        if (!animation) continue;
        // Rewinds so that every use starts from the beginning. The speed has to be set again
        // because DeactivateVFX leaves it at 0.
        animation->SetTime(0);
        animation->Speed = 1;
        animation->Play();
    }
    for (const Ref<ParticleSystem>& vfx : _settings.Vfx) {
        if (vfx) vfx->Play();
    }
    for (const Ref<SceneObject>& object : _settings.VfxObjects) {
        if (object) object->SetActive(true);
    }
}

void InteractionLocation::DeactivateVFX() {
    for (const Ref<ClipPlayer>& animation : _settings.Animations) {
        if (!animation) continue;
        // Time 0 with speed 0 holds the clip on its first frame; the player itself is not stopped.
        animation->SetTime(0);
        animation->Speed = 0;
    }
    for (const Ref<ParticleSystem>& vfx : _settings.Vfx) {
        if (vfx) vfx->Stop();
    }
    for (const Ref<SceneObject>& object : _settings.VfxObjects) {
        if (object) object->SetActive(false);
    }
}

// Switches the animated objects themselves on, whereas ActivateVFX changes only the playback of
// their clips.
void InteractionLocation::EnableObjectAnimation() {
    for (const Ref<ClipPlayer>& animation : _settings.Animations) {
        if (animation) animation->GetObject().SetActive(true);
    }
}

void InteractionLocation::DisableObjectAnimation() {
    for (const Ref<ClipPlayer>& animation : _settings.Animations) {
        if (animation) animation->GetObject().SetActive(false);
    }
}

void InteractionLocation::ActivateTimer() {
    if (!_settings.TimerEnabled && !_settings.DebugTimerEnabled) return;
    if (!_timerView) {
        // The ordinary timer wins when both flags are set.
        const char* path = _settings.TimerEnabled ? kInteractionTimerTemplate : kDebugInteractionTimerTemplate;
        // The timer has no parent and is placed once, so it does not follow a spot that moves
        // later. The offset is added along the world axes: a spot at (10, 0, 4) with the default
        // offset puts it at (9.8, 5.5, 4).
        SceneObject& timer =
            Instantiate(Resources::LoadTemplate(path), Position() + _settings.TimerOffset, Quat{1, 0, 0, 0}, nullptr);
        _timerView = timer.GetComponentInChildren<BaseInteractionTimerView>(Search::IncludeInactive);
    }
    if (_timerView) _timerView->Launch(CustomParams().Duration);
}

void InteractionLocation::DeactivateTimer() {
    // The view is kept after it stops, so the next ActivateTimer launches the same one.
    if (_timerView) _timerView->Stop();
}

// A null block removes the override from the renderers, which returns the props to their plain
// materials.
void InteractionLocation::SetMaterialPropertyBlockToItems(const PropertyBlock* block) {
    for (const AnimationItem& item : _settings.Items) {
        for (const Ref<Renderer>& renderer : item.ItemInstanceRenderers) {
            if (!renderer) continue;
            if (block) {
                renderer->SetPropertyBlock(*block);
            } else {
                renderer->ClearPropertyBlock();
            }
        }
    }
}

void InteractionManager::OnCreate() {
    // Collected once, so spots added under this object later are not known here. Inactive spots
    // are included and count in LocationsCount.
    _locations = GetObject().GetComponentsInChildren<IInteractionLocation>(Search::IncludeInactive);
    if (_locations.empty()) {
        Log::Error("No components IInteractionLocation found among {} children!", GetObject().Name());
    }
    for (const Ref<IInteractionLocation>& location : _locations) {
        location->OnVacant.Add(this, &InteractionManager::Relay);
    }
}

int InteractionManager::ActiveVacantCount() const {
    return static_cast<int>(std::ranges::count_if(_locations, [](const Ref<IInteractionLocation>& location) {
        const InteractionSpot* spot = AsSpot(location);
        // With five spots, two of them taken and one vacant but inactive, the count is 2. A
        // location that is not an InteractionSpot needs only to be vacant.
        return location->IsVacant() && (!spot || spot->IsActive());
    }));
}

Ref<IInteractionLocation> InteractionManager::GetRandomVacantLocation() {
    std::vector<Ref<IInteractionLocation>> vacant;
    for (const Ref<IInteractionLocation>& location : _locations) {
        const InteractionSpot* spot = AsSpot(location);
        if (location->IsVacant() && (!spot || spot->IsActive())) vacant.push_back(location);
    }
    // Relies on Range leaving out its upper bound: three vacant spots give an index of 0, 1 or 2.
    // With none vacant the drawn index is not used and the result is null.
    const int index = SpotChance().Range(0, static_cast<int>(vacant.size()));
    return vacant.empty() ? nullptr : vacant[index];
}

bool InteractionManager::HasInteractionLocation(Ref<IInteractionLocation> location) const {
    return std::ranges::find(_locations, location) != _locations.end();
}

std::vector<Ref<IInteractionLocation>> InteractionManager::GetLocationsWithId(const std::string& id) const {
    std::vector<Ref<IInteractionLocation>> found;
    for (const Ref<IInteractionLocation>& location : _locations) {
        // The spot's id is looked for inside the argument, not the other way round. An argument of
        // "scanner_12" finds spots named "scanner_12" and "scanner_1", and a spot with an empty id
        // matches any argument.
        if (id.find(location->ConfigId()) != std::string::npos) found.push_back(location);
    }
    return found;
}

Vec3 WaypointArea::GetPosition() {
    RandomGenerator& random = SpotChance();
    // The extents are half sizes: an x extent of 2 gives offsets from -2 to 2. They run along the
    // world axes, so turning the object does not turn the box.
    const Vec3 offset{random.Range(-1.f, 1.f) * _extents.x, random.Range(-1.f, 1.f) * _extents.y,
                      random.Range(-1.f, 1.f) * _extents.z};
    return GetObject().Position() + offset;
}

void WayPointsManager::OnCreate() {
    _areas = GetObject().GetComponentsInChildren<WaypointArea>(Search::IncludeInactive);
    if (_areas.empty()) Log::Error("No WaypointArea components found among {} children!", GetObject().Name());
}

Vec3 WayPointsManager::GetPosition() {
    // Without areas the walk target is the manager's own position, which also keeps the draw below
    // from indexing an empty list.
    if (_areas.empty()) return GetObject().Position();
    // The draw is over areas, not floor space, so a large area has no better chance than a small
    // one.
    return _areas[SpotChance().Range(0, static_cast<int>(_areas.size()))]->GetPosition();
}

}  // namespace orbika::crew
