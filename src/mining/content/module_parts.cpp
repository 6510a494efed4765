/*
 * Turns the named markers of a mining module's room into a fleet: a spawn point, unloading pads
 * with dust, idle places, a payout effect and a crusher effect. The settings are gathered first
 * and then moved into the fleet manager, which sits on the same Fleet object as the effect
 * components. RegisterTemplates brings together the registration of the asteroid, shuttle and demo
 * templates.
 */
#include <fmt/core.h>

#include "engine/drawing/effects/particle_system.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "mining/asteroids/interaction_location.h"
#include "mining/content/demo_mining.h"
#include "mining/content/mining_content.h"
#include "mining/fleet/space_shuttles_manager.h"
#include "mining/shuttles/shuttle_parts.h"
#include "station/api/module_parts.h"
#include "tutorial/api/markers.h"
#include "ui/hud/effects/triggers.h"

namespace orbika::mining {
namespace {

// The dust that a shuttle raises on its pad while it unloads.
ParticleSettings PadDust() {
    // A steady stream in place of a burst. It must not start by itself, as InteractionLocation
    // starts and stops it.
    ParticleSettings settings = ParticlePresets::DustPuff(Color::Hex(0xE8C9A0));
    settings.PlaysOnEnable = false;
    settings.Loops = true;
    settings.Burst = 0;
    settings.Rate = 14;
    settings.Extents = {1.6f, 0.1f, 1.6f};
    return settings;
}

// The crusher's puff of ore dust and sparks, now and then.
ParticleSettings CrusherBurst() {
    ParticleSettings settings = ParticlePresets::Sparks(Color::Hex(0xFFB35C));
    settings.PlaysOnEnable = false;
    settings.Loops = false;
    settings.Rate = 0;
    settings.Burst = 24;
    settings.Duration = 0.5f;
    settings.Spread = {0, 50};
    settings.Speed = {2, 5};
    return settings;
}

}  // namespace

void AddMiningParts(const station::ModuleParts& module) {
    if (module.Type != station::EModuleType::MiningModule) return;

    SceneObject& fleetObject = module.Root.AddChild("Fleet");
    SpaceShuttlesManager::Settings settings;
    settings.Shuttle = ShuttleTemplate();
    // The shuttle marker is required, whereas without a button or crusher marker those effects
    // stay at the fleet object's origin.
    settings.ShuttleSpawnPosition = AddMarker(fleetObject, module.Room.MarkersNamed("shuttle").at(0));
    for (const ModelMarker& marker : module.Room.MarkersNamed("unload")) {
        SceneObject& pad = AddMarker(fleetObject, marker);
        // The dust needs a child object of its own: InteractionLocation switches the effect's
        // whole object off between uses, which on the pad itself would switch off the pad.
        auto& dust = pad.AddChild("Dust").AddComponent<ParticleSystem>(PadDust());
        settings.UnloadingLocations.emplace_back(pad.AddComponent<InteractionLocation>(dust));
    }
    for (const ModelMarker& marker : module.Room.MarkersNamed("idle")) {
        // Idle places get no effect, so ActivateVfx does nothing on them.
        settings.IdleLocations.emplace_back(AddMarker(fleetObject, marker).AddComponent<InteractionLocation>());
    }
    // On a first run SpaceShuttlesManager looks for this marker below its own object and builds
    // the shuttles' tags from it.
    fleetObject.AddChild("Marker").AddComponent<tutorial::PointerMarkerView>("MiningFleet");
    fleetObject.AddComponent<SpaceShuttlesManager>(std::move(settings));

    // Each payout glitters at the knob, and the HUD raises its amount there.
    SceneObject& payout = fleetObject.AddChild("Payout");
    const auto knob = module.Room.MarkersNamed("button");
    if (!knob.empty()) payout.SetLocalPosition(knob.front().Position);
    fleetObject.AddComponent<ui::UIEffectModuleIncomeTrigger>(
        payout.AddComponent<ParticleSystem>(ParticlePresets::StarBurst()));

    const auto crusher = module.Room.MarkersNamed("equipment-ore-processing");
    SceneObject& burst = fleetObject.AddChild("CrusherBurst");
    if (!crusher.empty()) burst.SetLocalPosition(crusher.front().Position + Vec3{0, 1.5f, 0});
    auto& particles = burst.AddComponent<ParticleSystem>(CrusherBurst());
    fleetObject.AddComponent<MiningModuleVfxManager>(particles);
}

}  // namespace orbika::mining

namespace orbika::mining {

void RegisterTemplates() {
    RegisterAsteroidTemplates();
    RegisterShuttleTemplates();
    RegisterDemoTemplates();
}

}  // namespace orbika::mining
