#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/routines/routine.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "station/placement/preview_module_view.h"
#include "station/templates/room_art.h"

namespace orbika::station {
namespace {

// It floats over the grid, and over a module that it is dragged across.
constexpr float kPreviewLift = 1.2f;
constexpr float kPreviewBoxHeight = 4;

constexpr Color kFitsColor = Color::Hex(0x7DFF6B);
constexpr Color kErrandColor = Color::Hex(0xFF4A52);
constexpr Color kErrandTint{1.1f, 0.42f, 0.45f};

MaterialPtr PreviewMaterial(std::string name, Color color) {
    const MaterialPtr material = Material::Make("Lit", std::move(name));
    material->SetColor("_Color", color);
    return material;
}

// Builds one model a frame while the player looks for a place, so that confirming it does not stall the game.
class ModelPreloader : public Component {
public:
    explicit ModelPreloader(std::vector<std::string> recipes) : _recipes(std::move(recipes)) {}

private:
    void Start() override { StartRoutine(Load()); }

    Routine Load() {
        for (const std::string& recipe : _recipes) {
            co_await NextFrame();
            LoadModel(recipe);
        }
    }

    std::vector<std::string> _recipes;
};

}  // namespace

void BuildPreview(SceneObject& root, const RoomArt& art) {
    root.SetLayer(Layers::Index(APreviewModuleView::kLayerName));
    SceneObject& room = AddModel(root, art.Level(1));
    room.SetLocalPosition(kUp * kPreviewLift);
    for (const ModelMarker& slot : art.EquipmentSlots()) AddModel(AddMarker(room, slot), RoomArt::Tier(slot, 1));

    const auto outline =
        AddModel(root, fmt::format("Models/Station/outline cells={}", art.Cells)).GetComponent<MeshRenderer>();
    APreviewModuleView::Parts parts{
        .Box = root.AddComponent<BoxCollider>(art.Size(kPreviewBoxHeight), art.Center() + kUp * kPreviewLift),
        .OutlineRenderer = outline,
        .NormalOutlineMaterial = PreviewMaterial("PreviewOutline", kFitsColor),
        .ErrandOutlineMaterial = PreviewMaterial("PreviewOutlineErrand", kErrandColor),
        .ErrandStateMaterial = PreviewMaterial("PreviewErrand", kErrandTint),
        .RenderersToIgnore = {outline},
    };
    // Without colliders: passing over the station, they would open and shut its doors.
    for (const ModelMarker& socket : art.Sockets()) {
        parts.DockingSockets.emplace_back(AddDockingSocket(AddMarker(root, socket), {}));
    }
    root.AddComponent<APreviewModuleView>(std::move(parts));
    root.AddComponent<ModelPreloader>(art.Recipes());
}

}  // namespace orbika::station
