#pragma once

#include <memory>
#include <vector>

#include "engine/drawing/material.h"
#include "station/api/cell_view.h"
#include "station/api/docking_socket.h"

namespace orbika {
class BoxCollider;
class Camera;
class MeshRenderer;
}  // namespace orbika
namespace orbika::camera {
class ICameraController;
}

namespace orbika::station {

class CellsManager;

// The ghost of a module that the player drags over the grid. It is "errand" while it stands where it may not be built.
class APreviewModuleView : public Component {
public:
    static constexpr const char* kLayerName = "Construction";

    struct Parts {
        Ref<BoxCollider> Box;
        Ref<MeshRenderer> OutlineRenderer;
        MaterialPtr NormalOutlineMaterial;
        MaterialPtr ErrandOutlineMaterial;
        // What all other meshes wear while it is errand, but for those to ignore.
        MaterialPtr ErrandStateMaterial;
        std::vector<Ref<MeshRenderer>> RenderersToIgnore;
        DockingSocketList DockingSockets;
    };
    explicit APreviewModuleView(Parts parts) : _parts(std::move(parts)) {}

    virtual void Initialize(std::shared_ptr<StationModuleConfig> data, CellsManager& cellsManager,
                            const CellPtr& spawnCell);
    std::shared_ptr<StationModuleConfig> ModuleData;
    int ModuleSize() const;
    Vec3 ModuleCenter() const;

    // Set by the builder's screen. The camera follows a preview that leaves the box, which is in pixels.
    Ref<camera::ICameraController> CameraController;
    Bounds ScreenBounds;

    // The finger, at a place on the screen
    void OnSelect(Vec3 position);
    void OnModuleMovement(Vec3 position);
    void OnDeselect(Vec3 position);

    // Each event is raised whenever its flag is set, changed or not.
    bool IsErrand() const { return _isErrand; }
    bool IsSelected() const { return _isSelected; }
    Event<bool> OnIsErrandChanged;
    Event<bool> OnIsSelectedChanged;

    // Where it stands. A view is unset where the shape leaves the grid; a single cell has no states.
    Ref<AbstractCellView> SpawnCell;
    std::vector<Ref<AbstractCellView>> RequiredAreaCellViews;
    std::vector<ECellState> RequiredAreaCellStates;
    void Redraw();

    // The time within which letting go makes a touch a tap
    void SetQuickTapGap();
    void ResetQuickTapGap() { _nextTapGapRange = {}; }

    const DockingSocketList& DockingSockets() const { return _parts.DockingSockets; }
    void InvertDockingSockets();
    void InvertDockingSocketsAlignment();

    static Bounds WorldBoundsToScreenSpaceBounds(const Bounds& bounds, const Camera& camera);
    static bool BoundsIsEncapsulated(const Bounds& outer, const Bounds& inner);

private:
    struct Tinted {
        Ref<MeshRenderer> Renderer;
        MaterialPtr OwnMaterial;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void SetSelected(bool isSelected);
    void LockCamera(bool isLocked) const;
    bool IsQuickTap() const;
    bool MoveTo(AbstractCellView& cell);
    void KeepInView(Vec3 position) const;

    void RedrawSingleCell();
    void RedrawArea();
    void UpdateMeshAndOutlineColor(const std::vector<ECellState>& states, int attachmentCount);

    Parts _parts;
    std::vector<Tinted> _tinted;
    Ref<CellsManager> _cellsManager;
    Ref<Camera> _camera;
    // Relative to the preview's position.
    Bounds _moduleBounds;

    Ref<AbstractCellView> _previousCell;
    std::vector<Ref<AbstractCellView>> _previousCells;
    Ref<AbstractCellView> _tappedCell;
    MinMaxRange _quickTapDelayRange{0, 0.15f};
    // In real time since the start.
    MinMaxRange _nextTapGapRange;
    bool _isErrand = false;
    bool _isSelected = false;
};

}  // namespace orbika::station
