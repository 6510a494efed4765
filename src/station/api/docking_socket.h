#pragma once

#include "engine/scene/component.h"
#include "station/api/grid.h"

namespace orbika {
class Collider;
}

namespace orbika::station {

// A doorway in a module's hull. It opens, and shows its half of the passage, when another socket touches it.
class DockingSocket : public Component, public IDockingSocket {
public:
    static constexpr const char* kLayerName = "SpaceDock";

    // Any may be unset. The gateway is the closed door.
    struct Parts {
        Ref<SceneObject> Gateway;
        Ref<SceneObject> Sleeve;
        Ref<SceneObject> SolarPanelDockingPosition;
    };
    DockingSocket(EDockingAlignment alignment, ENeighborPolarity polarity, Parts parts)
        : _parts(std::move(parts)), _dockingAlignment(alignment), _neighborPolarity(polarity) {}

    // Where it is, and which way it faces
    CellPtr NearestCell() const override { return _nearestCell; }
    void SetNearestCell(CellPtr cell) { _nearestCell = std::move(cell); }
    Vec3 Position() const override;
    EDockingAlignment DockingAlignment() const override { return _dockingAlignment; }
    ENeighborPolarity NeighborPolarity() const override { return _neighborPolarity; }
    void InvertAlignment() override;
    void InvertPolarity() override;
    // The array index of the cell that a neighbour would occupy. It needs a nearest cell.
    Coordinate2D DockingCellIndex() const;
    // Whether another socket has ever touched it.
    bool HasDockingCollision() const override { return _hasDockingCollision; }

    // The door
    void OpenDoor();
    void CloseDoor();
    Vec3 CorrespondingGatewayPosition() const;

    // The sleeve
    void ShowSleeve();
    void HideSleeve();
    bool HasSleeve() const { return static_cast<bool>(_parts.Sleeve); }
    bool IsSleeveActive() const;
    Vec3 CorrespondingSleevePosition() const;
    // The middle of its mesh, where that was at creation.
    Vec3 CorrespondingSleeveVisualPosition{0};

private:
    void OnCreate() override;
    void OnContactBegan(Collider& other);
    void OnContactEnded();

    Parts _parts;
    CellPtr _nearestCell;
    EDockingAlignment _dockingAlignment;
    ENeighborPolarity _neighborPolarity;
    bool _hasDockingCollision = false;
};

using DockingSocketList = std::vector<Ref<DockingSocket>>;

}  // namespace orbika::station
