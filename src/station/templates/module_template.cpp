/*
 * Assembles a placed module from the models and markers of its RoomArt, and registers templates
 * that do so on demand. ModuleBuilder works in its constructor: its steps add objects below the
 * root or its MainBody child and record them in _module, which goes to the contributor, and in
 * _view, which goes to the module's view component. What hangs under MainBody is hidden with it
 * during construction, while sockets, floor and colliders hang under the root. Later steps read
 * what earlier ones recorded, so their order matters.
 */
#include "station/templates/module_template.h"

#include "balance/api/upgradable_view.h"
#include "camera/api/camera_focuser.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "rendering/api/light_markers.h"
#include "station/api/module_assets.h"
#include "station/api/module_skins.h"
#include "station/api/module_view.h"
#include "station/construction/building_fx_provider.h"
#include "station/grid/buildable_cell.h"
#include "station/templates/room_art.h"
#include "station/views/dissolve_vfx.h"
#include "tutorial/api/markers.h"

namespace orbika::station {
namespace {

// The visual levels at which each tier of equipment shows. The equipment's configs name 1, 25 and 50.
constexpr std::pair<int, int> kTierRanges[RoomArt::kTiers] = {{1, 24}, {25, 49}, {50, 50}};
constexpr float kEquipmentEffectRadius = 1.6f;
constexpr float kRoomEffectScale = 3;

// From a socket, along its outward axis
constexpr float kSocketReach = 0.5f;
// Negative because the axis points out of the room: the point lies 1.35 inwards from the socket.
constexpr float kInnerWallFace = -1.35f;
// Far enough out that the link's far end finds no floor until there is a neighbour.
constexpr float kDoorwayHalfLength = 0.9f;

// Taps are taken by the floor and the two tall walls, so that whatever stands in the room is hit first.
constexpr float kKeelDepth = 1.4f;
constexpr float kTallWallHeight = 3.5f;
constexpr float kTallWallThickness = 0.5f;

// A pool of light on the floor, which a piece of equipment casts once it is bought.
struct EquipmentLight {
    // Compared with EquipmentParts::Id, which is the name of the slot's marker in the model. A
    // renamed marker loses its light without any error.
    std::string_view Equipment;
    float Radius;
    Color Tint;
};
constexpr EquipmentLight kEquipmentLights[] = {
    {"equipment-generator", 5.5f, Color::Hex(0x7A5410)},
    {"equipment-oxygen-generator", 4.5f, Color::Hex(0x124C60)},
    {"equipment-ore-processing", 4.5f, Color::Hex(0x66300C)},
    {"equipment-dancefloor-center", 4, Color::Hex(0x702654)},
    {"equipment-dancefloor-left", 4, Color::Hex(0x3A2C78)},
    {"equipment-dancefloor-right", 4, Color::Hex(0x5C4C14)},
};
constexpr Vec3 kHologramTable{-3.5f, 0, 3.5f};
constexpr float kHologramLightRadius = 5;
constexpr Color kHologramLightTint = Color::Hex(0x143C78);
constexpr Vec3 kLightLift{0, 0.8f, 0};

// The result is a snapshot: meshes added under the object afterwards are not in it. Inactive ones
// are included, since most levels and tiers are hidden at any one time.
std::vector<Ref<Renderer>> MeshesUnder(const SceneObject& object) {
    const auto meshes = object.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive);
    return {meshes.begin(), meshes.end()};
}

// Puts one placed module together.
class ModuleBuilder {
public:
    // AddDissolve runs before AddSockets, so doors and sleeves get no dissolve shell, yet they are
    // in _module.Renderers, which is gathered after both. AddLights needs the equipment and its
    // skins, and AddView comes last because it passes on the finished _view.
    ModuleBuilder(SceneObject& root, const RoomArt& art)
        : _art(art), _module{art.Type, root, root.AddChild("MainBody"), art.Room()} {
        _view.MainBodyGroup = _module.Body;
        AddLevels();
        AddEquipment();
        AddDissolve();
        AddSockets();
        _module.Renderers = MeshesUnder(_module.Body);
        AddFocuser(root, true, _module.Renderers);

        AddLights();
        AddGround();
        AddColliders();
        root.AddComponent<tutorial::PointerMarkerView>();
        AddView();
    }

    const ModuleParts& Parts() const { return _module; }

private:
    // The lists passed in come from MeshesUnder, so every entry is a mesh renderer and the
    // conversion holds.
    static void AddFocuser(SceneObject& object, bool isDefault, const std::vector<Ref<Renderer>>& renderers) {
        std::vector<Ref<MeshRenderer>> meshes;
        for (const Ref<Renderer>& renderer : renderers) meshes.push_back(renderer.As<MeshRenderer>());
        object.AddComponent<camera::CameraFocuser>(isDefault, 0, std::move(meshes));
    }

    void AddLevels() {
        SceneObject& levels = _module.Body.AddChild("Levels");
        balance::UpgradableView& view = balance::AddUpgradableView(levels);
        view.MaxLevel = RoomArt::kLevels;
        for (int level = 1; level <= RoomArt::kLevels; ++level) {
            SceneObject& look = AddModel(levels, _art.Level(level));
            // The range is a single level, so that each look gives way to the next: level 3 shows
            // the third model alone.
            view.AddSkin(look, level, level);
            _module.Levels.emplace_back(look);
        }
        _view.ModuleUpgrade = _module.Root.AddComponent<ModuleUpgradeComponent>(std::vector{Ref(&view)});
    }

    void AddEquipment() {
        std::vector<EquipmentUpgradePair> pairs;
        for (const ModelMarker& slot : _art.EquipmentSlots()) {
            SceneObject& place = AddMarker(_module.Body, slot);
            balance::UpgradableView& view = balance::AddUpgradableView(place);
            // Tier 0, the mark on the floor, goes in as the skin for level zero and so has no
            // entry in kTierRanges. The ranges start at tier 1, hence the index below is tier - 1.
            // At visual level 30, for example, the second range, 25 to 49, applies and tier 2
            // shows.
            view.ZeroLevelSkin = AddModel(place, RoomArt::Tier(slot, 0));
            for (int tier = 1; tier <= RoomArt::kTiers; ++tier) {
                const auto [first, last] = kTierRanges[tier - 1];
                view.AddSkin(AddModel(place, RoomArt::Tier(slot, tier)), first, last);
            }
            // Taken once all the tiers are in place, so it covers the hidden ones too, and before
            // the upgrade effects are added, so it holds the equipment's own models only.
            const std::vector<Ref<Renderer>> meshes = MeshesUnder(place);
            AddFocuser(place, false, meshes);
            balance::AddUpgradeEffects(view, kEquipmentEffectRadius);
            _module.Equipment.push_back({slot.Name, place, meshes});
            pairs.push_back({slot.Name, view});
        }
        _view.EquipmentUpgrade = _module.Root.AddComponent<ModuleEquipmentUpgradeComponent>(std::move(pairs));
    }

    void AddDissolve() {
        const MaterialPtr material = Material::Make("Dissolve");
        ModuleUpgradeDissolveVfxView::Parts parts{.Materials = {material}};
        for (const Ref<Renderer>& mesh : MeshesUnder(_module.Body)) {
            // The shell sits on the same object as the mesh it covers, and stays disabled until
            // the effect needs it. All shells are given the one material that is also listed in
            // Materials, so the view has a single material to drive for the whole module.
            auto& shell = mesh->GetObject().AddComponent<rendering::ManualRenderer>(material);
            shell.SetEnabled(false);
            parts.Renderers.emplace_back(shell);
        }

        // Under the root rather than the body, so the stars do not depend on the body being shown.
        // They stand one unit above the middle of the floor.
        SceneObject& stars = _module.Root.AddChild("UpgradeStars");
        stars.SetLocalPosition(_art.Center() + kUp);
        stars.SetLocalScale(kRoomEffectScale);
        parts.Particles.emplace_back(stars.AddComponent<ParticleSystem>(ParticlePresets::StarBurst()));
        _view.DissolveVfx = _module.Root.AddComponent<ModuleUpgradeDissolveVfxView>(std::move(parts));
    }

    // A socket docks during the construction too, while its door and sleeve are hidden with the body.
    void AddSockets() {
        for (const ModelMarker& marker : _art.Sockets()) {
            // Each marker yields two objects in the same place: the doorway under the body carries
            // the visible door and sleeve, and the socket under the root carries the collider, the
            // docking and the link.
            SceneObject& doorway = AddMarker(_module.Body, marker);
            doorway.SetName("Doorway");
            SceneObject& socket = AddMarker(_module.Root, marker);
            SceneObject& solarPoint = socket.AddChild("SolarPanelDockingPosition");
            solarPoint.SetLocalPosition(kForward * kInnerWallFace);

            socket.AddComponent<SphereCollider>(kSocketReach);
            _view.DockingSockets.emplace_back(AddDockingSocket(
                socket, {AddModel(doorway, marker.Filling), AddModel(doorway, RoomArt::kSleeveModel), solarPoint}));
            // The link runs along the outward axis from 0.9 inside the socket to 0.9 outside it.
            _view.ManualRefreshLink.emplace_back(
                socket.AddComponent<NavLink>(kForward * -kDoorwayHalfLength, kForward * kDoorwayHalfLength));
        }
    }

    void AddLights() {
        if (_art.Type == EModuleType::CommandModule) {
            _module.Lights.emplace_back(rendering::AddLightMarker(_module.Body, kHologramTable + kLightLift,
                                                                  kHologramLightRadius, kHologramLightTint));
        }
        for (const EquipmentParts& equipment : _module.Equipment) {
            const auto light = std::ranges::find(kEquipmentLights, equipment.Id, &EquipmentLight::Equipment);
            // Equipment without an entry in the table casts no light and adds nothing to
            // _module.Lights.
            if (light == std::end(kEquipmentLights)) continue;

            SceneObject& lights = equipment.Root->AddChild("Lights");
            // The parent is recorded, not the markers below it. Those start inactive and join the
            // objects of their tier's skin, so that they are switched along with it.
            _module.Lights.emplace_back(lights);
            for (const balance::SkinReference& tier : equipment.Root->GetComponent<balance::UpgradableView>()->Skins) {
                SceneObject& marker = rendering::AddLightMarker(lights, kLightLift, light->Radius, light->Tint);
                marker.SetActive(false);
                tier.Skin->Objects.emplace_back(marker);
            }
        }
    }

    void AddGround() {
        SceneObject& floor = _module.Root.AddChild("Floor");
        for (const Bounds& box : _module.Room.VolumesNamed(ModelVolume::kFloor)) {
            floor.AddComponent<NavFloor>(box.Size(), box.Center());
        }
        // Obstacles belong to the body and the floor to the root, so hiding the body takes away
        // the obstacles but leaves the floor.
        SceneObject& obstacles = _module.Body.AddChild("Obstacles");
        for (const Bounds& box : _module.Room.VolumesNamed(ModelVolume::kObstacle)) {
            obstacles.AddComponent<NavObstacle>(box.Size(), box.Center());
        }
        _view.Surface = _module.Root.AddComponent<NavSurface>();
    }

    void AddColliders() {
        SceneObject& root = _module.Root;
        // The footprint is the hull's, so the walls stay within it. For a one-cell room the side
        // wall is centred at x = -(13.5 - 0.5) / 2 = -6.5 and spans -6.75 to -6.25. Only the -x
        // and +z sides get a wall.
        const Vec3 size = _art.Size(kTallWallHeight);
        const Vec3 wallMiddle = _art.Center() + kUp * (kTallWallHeight / 2);
        root.SetLayer(Layers::Index(BuildableCell::kLayerName));
        // Its centre is half its depth below the floor, so the box spans y from -1.4 to 0 and its
        // top is level with the floor.
        root.AddComponent<BoxCollider>(_art.Size(kKeelDepth), _art.Center() - kUp * (kKeelDepth / 2));
        root.AddComponent<BoxCollider>(Vec3(kTallWallThickness, size.y, size.z),
                                       wallMiddle - kRight * ((size.x - kTallWallThickness) / 2));
        root.AddComponent<BoxCollider>(Vec3(size.x, size.y, kTallWallThickness),
                                       wallMiddle + kForward * ((size.z - kTallWallThickness) / 2));
    }

    // Must run after the other steps: the view component is built from _view as it stands here.
    // The command module returns early and gets no construction effect.
    void AddView() {
        if (_art.Type == EModuleType::CommandModule) {
            _module.Root.AddComponent<StationMainModuleView>(_view);
            return;
        }

        SceneObject& effect = _module.Root.AddChild("BuildingFX");
        // The effect has its origin in the middle of the room, while the module's is in the middle
        // of its first cell. The two differ by 7.5 along z in a two-cell room.
        effect.SetLocalPosition(_art.Center());
        _view.BuildingFX = effect.AddComponent<BuildingFXProvider>(
            Template{"BuildingController", [art = _art](SceneObject& root) { BuildConstructionEffect(root, art); }});
        if (_art.Type == EModuleType::MiningModule) {
            _module.Root.AddComponent<MiningStationModuleView>(_view);
        } else {
            _module.Root.AddComponent<BasicStationModuleView>(_view);
        }
    }

    const RoomArt& _art;
    ModuleParts _module;
    AStationModuleView::Parts _view;
};

}  // namespace

void RegisterModuleTemplates(std::function<void(const ModuleParts&)> contribute) {
    // Sockets meet only each other and the solar wings.
    const int dockLayer = Layers::Index(DockingSocket::kLayerName);
    Physics::SetLayersMet(dockLayer, Layers::Bit(dockLayer));

    for (const RoomArt& art : RoomArt::All()) {
        // The closure keeps its own copy of the art, which the builder refers to while it runs.
        // The builder is a temporary that lasts until `contribute` returns, so the ModuleParts
        // reference must not be kept beyond that call.
        Resources::RegisterTemplate(DataAssetsHelper::RoomPath(art.Type), [art, contribute](SceneObject& root) {
            contribute(ModuleBuilder(root, art).Parts());
        });
        Resources::RegisterTemplate("Prefabs/Previews/" + EnumName(art.Type),
                                    [art](SceneObject& root) { BuildPreview(root, art); });
    }
}

}  // namespace orbika::station
