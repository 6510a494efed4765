/*
 * Collects the boxes under a surface's object, has its mesh built from them, and keeps the map
 * informed as surfaces and links are switched on, switched off or changed.
 */
#include "engine/navigation/nav_surface.h"

#include "engine/core/world.h"
#include "engine/navigation/nav_map.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

template <class Volume>
std::vector<NavBox> BoxesUnder(const SceneObject& root) {
    std::vector<NavBox> boxes;
    for (const Ref<Volume>& volume : root.GetComponentsInChildren<Volume>()) {
        if (volume->IsEnabled()) boxes.push_back(volume->Box());
    }
    return boxes;
}

}  // namespace

NavBox NavVolume::Box() const {
    // A box given by size turns with its object. One taken from the collider is already in world
    // space and keeps the identity transform.
    if (_box) return {*_box, GetObject().WorldMatrix()};
    return {GetObject().GetComponent<Collider>()->WorldBounds()};
}

// Surfaces

void NavSurface::Build() {
    _mesh = NavMesh::Build(BoxesUnder<NavFloor>(GetObject()), BoxesUnder<NavObstacle>(GetObject()));
    _area = Navigation::AreaMask(DefaultArea);
    // Comes after the mesh is replaced, because places found earlier refer to polygons of the old
    // one.
    Global<NavMap>().MarkChanged();
}

void NavSurface::OnEnable() { Global<NavMap>().Add(*this); }
void NavSurface::OnDisable() { Global<NavMap>().Remove(*this); }

// Links

Vec3 NavLink::WorldStart() const { return GetObject().TransformPoint(_start); }
Vec3 NavLink::WorldEnd() const { return GetObject().TransformPoint(_end); }
void NavLink::Refresh() { Global<NavMap>().MarkChanged(); }
void NavLink::OnEnable() { Global<NavMap>().Add(*this); }
void NavLink::OnDisable() { Global<NavMap>().Remove(*this); }

}  // namespace orbika
