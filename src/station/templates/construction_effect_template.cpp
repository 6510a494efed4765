/*
 * Builds the effect shown while a room goes up: two overlaid copies of its level 1 model with
 * replaced materials, a plane, a sleeve at each socket and a robot's beam. The helpers hang their
 * objects under the root, and the references gather in one Parts value. That value is moved into
 * the BuildingController last, once its lists are full.
 */
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/effects/ribbons.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/scene/scene_object.h"
#include "station/construction/building_controller.h"
#include "station/templates/room_art.h"

namespace orbika::station {
namespace {

constexpr Color kBeamColor = Color::Hex(0x8FF0FF);
constexpr float kBeamWidth = 0.7f;

ParticleSettings TorchSparks() {
    ParticleSettings sparks = ParticlePresets::Sparks(kBeamColor);
    sparks.Direction = kForward;
    sparks.Spread = {0, 14};
    sparks.Rate = 16;
    sparks.Gravity = Vec3(0);
    return sparks;
}

// It stays off until a robot takes it up.
Ref<BuildingBeam> AddBeam(SceneObject& root) {
    SceneObject& beam = root.AddChild("Beam");
    beam.SetActive(false);

    SceneObject& start = beam.AddChild("StartPoint");
    SceneObject& torch = start.AddChild("Particles");
    torch.AddComponent<ParticleSystem>(TorchSparks());
    SceneObject& end = beam.AddChild("EndPoint");
    end.SetLocalScale(1.5f);
    end.AddComponent<ParticleSystem>(ParticlePresets::Sparks());

    auto& line = beam.AddComponent<LineRenderer>(RibbonStyle{
        .Width = kBeamWidth, .WidthAlong = Curve::Linear(0.5f, 1), .ColorAlong = Gradient::Constant(kBeamColor)});
    return beam.AddComponent<BuildingBeam>(line, torch, start, end);
}

// Both copies append to the same list. The searches include inactive children, so a part that is
// hidden now still gets the material and cannot turn up later in its own.
void AddCutCopy(SceneObject& room, std::string name, const RoomArt& art, const MaterialPtr& material,
                std::vector<Ref<MeshRenderer>>& renderers) {
    SceneObject& copy = AddModel(room, art.Level(1));
    copy.SetName(std::move(name));
    for (const auto& mover : copy.GetComponentsInChildren<IdleMover>(Search::IncludeInactive)) mover->SetEnabled(false);
    for (const auto& renderer : copy.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        renderer->SetMaterial(material);
        renderers.push_back(renderer);
    }
}

}  // namespace

void BuildConstructionEffect(SceneObject& root, const RoomArt& art) {
    // Size(0) gives the footprint alone. A two-cell room measures 13.5 by 28.5, so x runs from
    // -6.75 to 6.75 and z from -14.25 to 14.25.
    const Vec3 reach = art.Size(0) / 2.0f;
    BuildingController::Parts parts{
        .XMinMax = {-reach.x, reach.x},
        .ZMinMax = {-reach.z, reach.z},
        .PlaneHandler = root.AddChild("Plane"),
        .Beam = AddBeam(root),
        .SolidOpaqueMaterial = Material::Make("PlaneCut"),
    };

    SceneObject& room = root.AddChild("Room");
    // The model's origin is the middle of its first cell, so a two-cell room moves back 7.5 along
    // z to centre on the root.
    room.SetLocalPosition(-art.Center());
    AddCutCopy(room, "Solid", art, parts.SolidOpaqueMaterial, parts.CutRenderers);
    AddCutCopy(room, "Hologram", art, Material::Make("Hologram"), parts.CutRenderers);
    for (const ModelMarker& socket : art.Sockets()) {
        SceneObject& sleeve = AddModel(AddMarker(room, socket), RoomArt::kSleeveModel);
        parts.DockingSockets.emplace_back(
            sleeve.AddComponent<BuildingFxDockingSocket>(sleeve.GetComponent<MeshRenderer>()));
    }
    root.AddComponent<BuildingController>(std::move(parts));
}

}  // namespace orbika::station
