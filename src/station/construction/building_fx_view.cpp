/*
 * Shows a construction either as copies of the module's models that fill up under a moving edge,
 * or as a bridge of cubes along a path. Init makes the copies, and Update carries Progress and
 * Transition into their materials each frame. With the procedural bridge, Update does nothing:
 * HandleRobotTransform builds the pieces once, and they stay until OnDisable.
 */
#include "station/construction/building_fx_view.h"

#include <ranges>

#include "engine/drawing/renderer.h"
#include "engine/scene/template.h"
#include "platform/log.h"

namespace orbika::station {
namespace {

constexpr float kLongestBridgePiece = 15;

Vec3 Midpoint(Vec3 from, Vec3 to) { return (from + to) * 0.5f; }

// Where a girder from `from` leads: to `wanted`, or else to the nearest point that is in reach and not bridged yet.
Vec3 ChooseBridgeEnd(Vec3 from, Vec3 wanted, std::vector<Vec3> points, const std::vector<Vec3>& placed) {
    // A point serves if it is not the start, lies within 15 units and has no girder yet. Girders
    // are told apart by their middle in x and z. The exact comparison works because the middle of
    // A and B is the same sum as that of B and A, so a way back over the same pair is refused.
    const auto serves = [&](Vec3 to) {
        const Vec3 middle = Midpoint(from, to);
        const auto isThere = [&](Vec3 piece) { return piece.x == middle.x && piece.z == middle.z; };
        return to != from && glm::distance(from, to) <= kLongestBridgePiece && std::ranges::none_of(placed, isThere);
    };
    if (serves(wanted)) return wanted;

    // Sorts its own copy of the path, as the caller still walks the original in order. Points at
    // equal distance keep their path order.
    std::ranges::stable_sort(points, {}, [&](Vec3 point) { return glm::distance(from, point); });
    const auto found = std::ranges::find_if(points, serves);
    // When no point serves, the start itself comes back and the girder has length 0.
    return found != points.end() ? *found : from;
}

}  // namespace

void BuildingFXView::Init() {
    if (_parts.HolographicMaterial) {
        // A volume 6 high gives an offset of -3 and a fill height of 6.
        _parts.HolographicMaterial->SetFloat("_FillOffsetY", -_parts.ModuleVolume.Extents().y);
        _parts.HolographicMaterial->SetFloat("_FillHeight", _parts.ModuleVolume.Size().y);
    }
    ReplaceCopies(_bodyParts, _parts.HologramRoot, _parts.HolographicMaterial);
    ReplaceCopies(_transitionBodyParts, _parts.TransitionRoot, _parts.TransitionMaterial);
}

void BuildingFXView::ReplaceCopies(Copies& copies, const Ref<SceneObject>& root, const MaterialPtr& material) {
    // The list is emptied before the old copies go, so that a repeated Init starts from nothing.
    // Copies that are already gone are skipped.
    for (const Ref<Renderer>& old : std::exchange(copies, {})) {
        if (old) old->GetObject().Destroy();
    }
    for (const Ref<SceneObject>& model : _parts.Models) {
        if (!model) continue;
        SceneObject& copy = Clone(*model, root ? root.Get() : &GetObject());
        const Ref<Renderer> renderer = copy.GetComponent<Renderer>();
        // Models without a renderer leave no entry, so the lists can be shorter than Models and
        // their indexes need not match.
        if (!renderer) {
            copy.Destroy();
            Log::Error("{}: object '{}' has no Renderer component! Skipping...", TypeName(), model->Name());
            continue;
        }
        if (material) renderer->SetMaterial(material);
        copies.push_back(renderer);
    }
}

void BuildingFXView::Update() {
    if (_parts.UseProceduralBridge) return;

    const Bounds& volume = _parts.ModuleVolume;
    const Vec3 halfHeight = kUp * volume.Extents().y;
    const float height = _parts.EdgeYPosCurve.Evaluate(Progress);
    // Moves the edge from the volume's bottom to its top: around a centre at 0 with a height of 6,
    // a curve value of 0.25 puts it at -1.5.
    _parts.Edge->SetLocalPosition(Lerp(volume.Center() - halfHeight, volume.Center() + halfHeight, height));
    _parts.Edge->SetLocalScale({volume.Size().x * _parts.EdgeXScaleCurve.Evaluate(Progress), volume.Size().z, 1});

    for (const Ref<Renderer>& part : _bodyParts) part->SharedMaterial()->SetFloat("_Fill", Progress);
    for (const Ref<Renderer>& part : _transitionBodyParts) {
        part->SharedMaterial()->SetFloat("_AlphaThreshold", Transition);
    }
    // No robot is set until HandleRobotTransform has been called.
    if (_robot) _parts.BridgeTransform->SetRotation(_robot->Rotation());
}

void BuildingFXView::HandleRobotTransform(Ref<SceneObject> robot, const std::vector<Vec3>& path) {
    _robot = std::move(robot);
    if (_parts.UseProceduralBridge) {
        _parts.BridgeTransform->SetActive(false);
        RedrawMesh(path);
    } else {
        _parts.BridgeTransform->SetRotation(_robot->Rotation());
    }
}

void BuildingFXView::RedrawMesh(const std::vector<Vec3>& path) {
    // A bridge needs two joints. This also keeps the size minus one below from wrapping round on
    // an empty path.
    if (path.size() < 2) return;
    for (const Vec3& joint : path) AddBridgePiece(joint, _parts.BridgeThickness);

    std::vector<Vec3> placed;
    // Goes from the last joint to the first. For three joints next is 2, then 1; the test fails at
    // 0, before next - 1 could wrap.
    for (size_t next = path.size() - 1; next >= 1; --next) {
        const Vec3 from = path[next - 1];
        const Vec3 to = ChooseBridgeEnd(from, path[next], path, placed);
        placed.push_back(Midpoint(from, to));
        // The length lies on the piece's local z, which LookAt turns towards the far end.
        AddBridgePiece(placed.back(), glm::distance(from, to)).LookAt(to);
    }
}

SceneObject& BuildingFXView::AddBridgePiece(Vec3 position, float length) {
    SceneObject& piece = GetObject().AddChild("BridgePiece");
    piece.SetPosition(position);
    piece.SetLocalScale({_parts.BridgeThickness, _parts.BridgeThickness, length});
    piece.AddComponent<MeshRenderer>(Mesh::Cube(), _parts.BridgeMaterial);
    _nodeMeshes.emplace_back(piece);
    return piece;
}

// Enabling the view again does not bring the bridge back; that takes another call of
// HandleRobotTransform.
void BuildingFXView::OnDisable() {
    for (auto piece = _nodeMeshes.rbegin(); piece != _nodeMeshes.rend(); ++piece) {
        if (*piece) (*piece)->Destroy();
    }

    _nodeMeshes.clear();
}

}  // namespace orbika::station
