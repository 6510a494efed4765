#pragma once

#include <memory>
#include <string>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/component.h"

namespace orbika {

// A box that shapes the surface above it in the tree. Without a size it takes the extent of its object's collider.
class NavVolume : public Component {
public:
    NavVolume() = default;
    explicit NavVolume(Vec3 size, Vec3 center = {}) : _box(Bounds::Around(center, size)) {}

    NavBox Box() const;

private:
    std::optional<Bounds> _box;
};

// Its top can be walked on.
class NavFloor final : public NavVolume {
public:
    using NavVolume::NavVolume;
};

// Walkers go round it.
class NavObstacle final : public NavVolume {
public:
    using NavVolume::NavVolume;
};

// The ground of one room, on which agents walk while it is switched on.
class NavSurface final : public Component {
public:
    // Builds the ground anew from the floors and obstacles under the object that are switched on, where they now are.
    void Build();

    // The area of the next build.
    std::string DefaultArea{Navigation::kWalkableArea};

    // None before the first build, and when there is no floor.
    const NavMesh* Mesh() const { return _mesh.get(); }
    NavAreaMask Area() const { return _area; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<NavMesh> _mesh;
    NavAreaMask _area = 0;
};

// A way, in both directions, from one surface to another: a doorway. It is open while it is switched on and both of
// its ends are near a surface, and finds those again whenever any surface changes.
class NavLink final : public Component {
public:
    // How far from a surface an end may lie.
    static constexpr float kReach = 1;

    // In the object's own space.
    NavLink(Vec3 start, Vec3 end) : _start(start), _end(end) {}

    Vec3 WorldStart() const;
    Vec3 WorldEnd() const;
    // For when the link itself has moved.
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;

    Vec3 _start;
    Vec3 _end;
};

}  // namespace orbika
