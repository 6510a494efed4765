/*
 * Builds the object that marks one grid cell and switches it between its looks. Building loads one
 * model per look, in the order of the state enum, and hands them to the view, which later turns on
 * the model whose index equals the state. Hiding also undoes what an offer left on the view: its
 * tails and its foreign docking cell.
 */
#include "station/grid/buildable_cell.h"

#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {
namespace {

// Just under the floors, so that a module's own collider is hit before the cell that it stands on.
constexpr Vec3 kCellColliderSize{15, 0.1f, 15};
// With a height of 0.1 around -0.15, the box spans -0.2 to -0.1.
constexpr Vec3 kCellColliderCenter{0, -0.15f, 0};
constexpr float kCellPlateOpacity = 0.32f;

MaterialPtr CellPlateMaterial() {
    return Resources::Cached<Material>("Materials/CellPlate", [] {
        const MaterialPtr material = Material::Make("Unlit", "CellPlate");
        material->SetColor("_Color", Color::White().WithAlpha(kCellPlateOpacity));
        return material;
    });
}

}  // namespace

// State 2 turns on look 2 and turns the others off. Without `saveAsState` the preferred state
// keeps its earlier value, so a passing look does not replace it.
void BuildableCell::Show(ECellState state, bool saveAsState) {
    State = state;
    if (saveAsState) PreferredState = state;
    GetObject().SetActive(true);
    for (size_t look = 0; look < _renders.size(); ++look) _renders[look]->SetActive(look == static_cast<size_t>(state));
}

void BuildableCell::Hide() {
    CorrespondingDockingCell = CorrespondingCell;
    TailCells.clear();
    State = ECellState::Hidden;
    GetObject().SetActive(false);
}

void BuildBuildableCell(SceneObject& root) {
    BuildableCell::Renders renders;
    for (size_t look = 0; look < renders.size(); ++look) {
        SceneObject& render = AddModel(root, fmt::format("Models/Station/cell look={}", look));
        render.SetName(std::string(EnumName(static_cast<ECellState>(look))));
        if (const auto plate = render.Find("plate")) plate->GetComponent<Renderer>()->SetMaterial(CellPlateMaterial());
        renders[look] = render;
    }
    root.SetTag(BuildableCell::kTag);
    root.SetLayer(Layers::Index(BuildableCell::kLayerName));
    root.AddComponent<BoxCollider>(kCellColliderSize, kCellColliderCenter);
    root.AddComponent<BuildableCell>(renders);
}

}  // namespace orbika::station
