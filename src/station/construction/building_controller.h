#pragma once

#include <vector>

#include "engine/drawing/material.h"
#include "station/api/docking_socket.h"

namespace orbika {
class LineRenderer;
class MeshRenderer;
}  // namespace orbika

namespace orbika::station {

// The beam from a builder robot's torch to the edge that it works on.
class BuildingBeam : public Component {
public:
    BuildingBeam(Ref<LineRenderer> line, Ref<SceneObject> particles, Ref<SceneObject> start, Ref<SceneObject> end)
        : Line(std::move(line)),
          Particles(std::move(particles)),
          StartPoint(std::move(start)),
          EndPoint(std::move(end)) {}

    // The number of points of the line: two or more.
    int Segments = 4;
    Ref<LineRenderer> Line;
    Ref<SceneObject> Particles;
    Ref<SceneObject> StartPoint;
    Ref<SceneObject> EndPoint;

private:
    void LateUpdate() override;
};

// The sleeve that the construction effect shows where the new module joins the station.
class BuildingFxDockingSocket : public Component {
public:
    explicit BuildingFxDockingSocket(Ref<MeshRenderer> renderer) : _meshRenderer(std::move(renderer)) {}

    // Switches it on when it lies where that socket's sleeve does.
    void SetActive(const DockingSocket& socket);

private:
    void OnCreate() override;

    Ref<MeshRenderer> _meshRenderer;
    Vec3 _visualPosition;
};

// A module under construction: a plane sweeps through it, with the solid part behind and a hologram ahead.
class BuildingController : public Component {
public:
    struct Parts {
        // The least and the greatest place of the sweep along each of its own axes.
        Vec2 XMinMax;
        Vec2 ZMinMax;
        Ref<SceneObject> PlaneHandler;
        Ref<station::BuildingBeam> Beam;
        MaterialPtr SolidOpaqueMaterial;
        // The solid and the hologram meshes.
        std::vector<Ref<MeshRenderer>> CutRenderers;
        std::vector<Ref<BuildingFxDockingSocket>> DockingSockets;
        float Softness = 0.3f;
        float WhiteLinePower = 0.3f;
    };
    explicit BuildingController(Parts parts) : _parts(std::move(parts)) {}

    // The direction leads from the station to the new module, in the world.
    void SetDependencies(Vec3 direction, const DockingSocketList& sockets);
    Vec3 UpgradeAxis() const { return _upgradeAxis; }
    const Ref<station::BuildingBeam>& BuildingBeam() const { return _parts.Beam; }

    // From 0 to 1.
    float Progress() const { return _progress; }
    void SetProgress(float progress);

    // Where the plane is at some progress. It travels against the axis.
    Vec3 Evaluate(float progress) const;
    Vec3 EvaluateWorld(float progress) const;
    // The direction along the plane in the world, and the stretch of it that the beam covers.
    Vec3 CrossUpgradeAxis(Vec2& range) const;

private:
    Vec3 ToLocalDirection(Vec3 world) const;

    Parts _parts;
    Vec3 _upgradeAxis{0, 0, -1};
    float _progress = 0;
};

}  // namespace orbika::station
