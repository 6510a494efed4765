/*
 * Turns trigger contacts into a socket's door and sleeve states, and works out which grid cell the
 * socket faces. OnCreate hooks the contact methods to the sphere collider; these announce docking
 * and undocking to listeners and switch the parts. The grid answer depends on the nearest cell
 * having been set and on the signs of the alignment and polarity values.
 */
#include "station/api/docking_socket.h"

#include "engine/drawing/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {
namespace {

// A socket may lack a door or a sleeve, and then showing or hiding it does nothing.
void SetShown(const Ref<SceneObject>& part, bool isShown) {
    if (part) part->SetActive(isShown);
}

}  // namespace

void DockingSocket::OnCreate() {
    if (_dockingAlignment != EDockingAlignment::None && _neighborPolarity != ENeighborPolarity::None) {
        GetObject().SetLayer(Layers::Index(kLayerName));
    }
    if (const auto sphere = GetObject().GetComponent<SphereCollider>()) {
        sphere->SetTrigger(true);
        sphere->OnTriggerEnter.Add(this, &DockingSocket::OnContactBegan);
        sphere->OnTriggerExit.Add(this, &DockingSocket::OnContactEnded);
    }

    HideSleeve();
    if (!HasSleeve()) return;
    // HideSleeve has just switched the sleeve off, so the search has to include inactive objects.
    const auto mesh = _parts.Sleeve->GetComponentInChildren<MeshRenderer>(Search::IncludeInactive);
    CorrespondingSleeveVisualPosition = mesh ? mesh->WorldBounds().Center() : CorrespondingSleevePosition();
}

void DockingSocket::OnContactBegan(Collider& other) {
    // Listeners hear of the contact whatever was touched, and before the door moves; when a
    // contact ends they hear last.
    OnDockingAction.Invoke();
    if (other.GetObject().GetComponent<DockingSocket>()) {
        OpenDoor();
        ShowSleeve();
        _hasDockingCollision = true;
    } else {
        CloseDoor();
        HideSleeve();
    }
}

void DockingSocket::OnContactEnded() {
    CloseDoor();
    HideSleeve();
    OnUndockingAction.Invoke();
}

Vec3 DockingSocket::Position() const { return GetObject().Position(); }

void DockingSocket::InvertAlignment() {
    // Negation relies on opposite meanings having opposite enum values; a value of zero stays as
    // it is.
    _dockingAlignment = static_cast<EDockingAlignment>(-static_cast<int>(_dockingAlignment));
}

void DockingSocket::InvertPolarity() {
    _neighborPolarity = static_cast<ENeighborPolarity>(-static_cast<int>(_neighborPolarity));
}

Coordinate2D DockingSocket::DockingCellIndex() const {
    if (!_nearestCell) throw std::logic_error("a socket that sits on no cell has no docking cell");
    Coordinate2D index = _nearestCell->GridArrayIndex();
    // The polarity's number is the step itself: from cell (3, 2), a horizontal socket with
    // polarity -1 gives (2, 2).
    const int step = static_cast<int>(_neighborPolarity);
    if (_dockingAlignment == EDockingAlignment::Horizontal) index.X += step;
    if (_dockingAlignment == EDockingAlignment::Vertical) index.Y += step;
    return index;
}

// The gateway object is the closed door, so opening hides it.
void DockingSocket::OpenDoor() { SetShown(_parts.Gateway, false); }

void DockingSocket::CloseDoor() { SetShown(_parts.Gateway, true); }

Vec3 DockingSocket::CorrespondingGatewayPosition() const { return _parts.SolarPanelDockingPosition->Position(); }

void DockingSocket::ShowSleeve() { SetShown(_parts.Sleeve, true); }

void DockingSocket::HideSleeve() { SetShown(_parts.Sleeve, false); }

bool DockingSocket::IsSleeveActive() const { return HasSleeve() && _parts.Sleeve->IsActiveSelf(); }

// Needs a sleeve, so callers ask HasSleeve first, as OnCreate does.
Vec3 DockingSocket::CorrespondingSleevePosition() const { return _parts.Sleeve->Position(); }

}  // namespace orbika::station
