#include "station/placement/preview_module_view.h"

#include "camera/api/camera_controller.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "station/api/module_configs.h"
#include "station/grid/buildable_cell.h"
#include "station/grid/cells_manager.h"

namespace orbika::station {
namespace {

constexpr float kSelectRayLength = 500;
constexpr float kDragRayLength = 1000;
constexpr float kFollowTravelTime = 1;

void MarkAsCovered(AbstractCellView& cell) {
    if (cell.State == ECellState::Default) {
        cell.Unacceptable(false);
    } else if (cell.State == ECellState::Available) {
        cell.Acceptable(false);
    }
}

void MarkAsLeft(AbstractCellView& cell) { cell.ApplyState(cell.PreferredState, false); }

}  // namespace

void APreviewModuleView::OnCreate() {
    _camera = Camera::Main();
    for (const auto& renderer : GetObject().GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        const bool isIgnored = std::ranges::count(_parts.RenderersToIgnore, renderer) > 0;
        if (!isIgnored && renderer->SharedMaterial()) _tinted.push_back({renderer, renderer->SharedMaterial()});
    }
    const Bounds box = _parts.Box->WorldBounds();
    _moduleBounds = Bounds::Around(box.Center() - GetObject().Position(), box.Size());
}

// A fire or another window can end the placement under the player's finger.
void APreviewModuleView::OnDestroy() {
    if (_isSelected && CameraController) LockCamera(false);
}

void APreviewModuleView::Initialize(std::shared_ptr<StationModuleConfig> data, CellsManager& cellsManager,
                                    const CellPtr& spawnCell) {
    ModuleData = std::move(data);
    _cellsManager = cellsManager;
    SpawnCell = cellsManager.ViewOf(spawnCell);
    Redraw();
    if (ModuleSize() == 1) RequiredAreaCellViews = {SpawnCell};
    _previousCells = RequiredAreaCellViews;
}

int APreviewModuleView::ModuleSize() const { return static_cast<int>(ModuleData->Shape.size()); }

Vec3 APreviewModuleView::ModuleCenter() const { return _parts.Box->Center() + GetObject().Position(); }

// The finger

void APreviewModuleView::OnSelect(Vec3 position) {
    const Ray ray = _camera->ScreenPointToRay(Vec2(position));
    const LayerMask placementLayer = Layers::Mask({BuildableCell::kLayerName});
    if (const auto hit = Physics::Raycast(ray, kSelectRayLength, ~placementLayer)) {
        SetSelected(&hit->GetObject() == &GetObject());
        if (_isSelected) {
            LockCamera(true);
        } else {
            SetQuickTapGap();
        }
    } else if (const auto ground = Physics::Raycast(ray, kSelectRayLength, placementLayer)) {
        if (const auto cell = ground->GetObject().GetComponent<AbstractCellView>()) {
            _tappedCell = cell;
            SetQuickTapGap();
        }
    }
}

void APreviewModuleView::OnModuleMovement(Vec3 position) {
    if (!_isSelected) return;
    const Ray ray = _camera->ScreenPointToRay(Vec2(position));
    const auto hit = Physics::Raycast(ray, kDragRayLength, ~Layers::Mask({kLayerName}));
    if (!hit || hit->GetObject().Tag() != BuildableCell::kTag) return;

    if (MoveTo(*hit->GetObject().GetComponent<AbstractCellView>()) && ModuleSize() > 1) ResetQuickTapGap();
}

void APreviewModuleView::OnDeselect(Vec3 /*position*/) {
    if (!_isSelected && _tappedCell && IsQuickTap()) {
        if (!MoveTo(*_tappedCell) || ModuleSize() == 1) return;
    }
    SetSelected(false);
    LockCamera(false);
}

void APreviewModuleView::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    OnIsSelectedChanged.Invoke(isSelected);
}

void APreviewModuleView::LockCamera(bool isLocked) const {
    CameraController->SetInputLockOverride(isLocked);
    CameraController->SetInputLocked(isLocked);
}

void APreviewModuleView::SetQuickTapGap() {
    const auto now = static_cast<float>(Time::RealSinceStart());
    _nextTapGapRange = {now + _quickTapDelayRange.MinValue, now + _quickTapDelayRange.MaxValue};
}

bool APreviewModuleView::IsQuickTap() const {
    const auto now = static_cast<float>(Time::RealSinceStart());
    return now >= _nextTapGapRange.MinValue && now <= _nextTapGapRange.MaxValue;
}

// Tells whether that is another cell than the last.
bool APreviewModuleView::MoveTo(AbstractCellView& cell) {
    const Vec3 position = cell.GetObject().Position();
    GetObject().SetPosition({position.x, 0, position.z});
    SpawnCell = cell;
    Redraw();
    KeepInView(position);

    if (SpawnCell == _previousCell) return false;
    _previousCell = SpawnCell;
    if (ModuleSize() > 1) _previousCells = RequiredAreaCellViews;
    return true;
}

void APreviewModuleView::KeepInView(Vec3 position) const {
    const Bounds box = Bounds::Around(_moduleBounds.Center() + GetObject().Position(), _moduleBounds.Size());
    if (!BoundsIsEncapsulated(ScreenBounds, WorldBoundsToScreenSpaceBounds(box, *_camera))) {
        CameraController->FocusAt(position, kFollowTravelTime, {});
    }
}

Bounds APreviewModuleView::WorldBoundsToScreenSpaceBounds(const Bounds& bounds, const Camera& camera) {
    const Vec2 first(camera.WorldToScreenPoint(bounds.Min));
    const Vec2 second(camera.WorldToScreenPoint(bounds.Max));
    return {Vec3(glm::min(first, second), 0), Vec3(glm::max(first, second), 0)};
}

bool APreviewModuleView::BoundsIsEncapsulated(const Bounds& outer, const Bounds& inner) {
    return outer.Contains(inner.Min) && outer.Contains(inner.Max);
}

// Marking the cells

void APreviewModuleView::Redraw() {
    if (ModuleSize() == 1) {
        RedrawSingleCell();
    } else {
        RedrawArea();
    }
}

void APreviewModuleView::RedrawSingleCell() {
    MarkAsCovered(*SpawnCell);
    UpdateMeshAndOutlineColor({SpawnCell->State}, 1);

    if (!_previousCell) {
        _previousCell = SpawnCell;
    } else if (SpawnCell != _previousCell) {
        RequiredAreaCellViews = {SpawnCell};
        MarkAsLeft(*_previousCell);
    }
}

void APreviewModuleView::RedrawArea() {
    RequiredAreaCellViews = _cellsManager->GetRequiredCellsViews(*SpawnCell, ModuleData->Shape);
    RequiredAreaCellStates.clear();
    int attachmentCount = 0;
    for (const Ref<AbstractCellView>& cell : RequiredAreaCellViews) {
        if (cell) MarkAsCovered(*cell);
        const ECellState state = cell ? cell->State : ECellState::Unacceptable;
        if (state == ECellState::Acceptable && _cellsManager->HasNearestOccupiedCell(*cell->CorrespondingCell)) {
            ++attachmentCount;
        }
        RequiredAreaCellStates.push_back(state);
    }
    UpdateMeshAndOutlineColor(RequiredAreaCellStates, attachmentCount);

    // A cell that the old and the new area share loses its mark here, until the next redraw.
    if (SpawnCell == _previousCell) return;
    for (const Ref<AbstractCellView>& cell : _previousCells) {
        if (cell && cell != SpawnCell) MarkAsLeft(*cell);
    }
}

void APreviewModuleView::UpdateMeshAndOutlineColor(const std::vector<ECellState>& states, int attachmentCount) {
    _isErrand = std::ssize(states) != ModuleSize() || std::ranges::count(states, ECellState::Unacceptable) > 0 ||
                attachmentCount == 0;
    OnIsErrandChanged.Invoke(_isErrand);

    for (const auto& [renderer, ownMaterial] : _tinted) {
        renderer->SetMaterial(_isErrand ? _parts.ErrandStateMaterial : ownMaterial);
    }
    _parts.OutlineRenderer->SetMaterial(_isErrand ? _parts.ErrandOutlineMaterial : _parts.NormalOutlineMaterial);
}

// Sockets

void APreviewModuleView::InvertDockingSockets() {
    for (const Ref<DockingSocket>& socket : _parts.DockingSockets) socket->InvertPolarity();
}

void APreviewModuleView::InvertDockingSocketsAlignment() {
    for (const Ref<DockingSocket>& socket : _parts.DockingSockets) socket->InvertAlignment();
}

}  // namespace orbika::station
