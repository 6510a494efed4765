/*
 * Drives the look of a module under construction by moving a cutting plane through it and passing
 * that plane to the shaders. SetDependencies must come first, as it stores the axis that the other
 * calculations use. SetProgress then places the plane, and CrossUpgradeAxis reads the rotation it
 * left there to tell how far the beam may go sideways.
 */
#include "station/construction/building_controller.h"

#include "engine/drawing/effects/ribbons.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {
namespace {

constexpr float kScanLineRise = 0.5f;
// The share of the module's width that the beam may reach.
constexpr float kBeamReach = 0.9f;
constexpr float kAcrossZThreshold = 0.1f;

// A negative axis runs from the least to the greatest place, a positive one the other way. With a
// range of -4 to 4 and progress 0.25, axis -1 gives -2 and axis 1 gives 2. An axis of 0 gives 0.
float SweepAlong(float axis, Vec2 minMax, float progress) {
    return std::abs(axis) * (axis < 0 ? Lerp(minMax.x, minMax.y, progress) : Lerp(minMax.y, minMax.x, progress));
}

}  // namespace

void BuildingBeam::LateUpdate() {
    const Vec3 start = StartPoint->Position();
    const Vec3 end = EndPoint->Position();
    Particles->LookAt(end);
    Line->Points.resize(Segments);
    // Four segments give the shares 0, 1/3, 2/3 and 1, so both ends are met exactly. A single one
    // would divide by zero.
    for (int i = 0; i < Segments; ++i) Line->Points[i] = Lerp(start, end, i / static_cast<float>(Segments - 1));
}

void BuildingFxDockingSocket::OnCreate() { _visualPosition = _meshRenderer->WorldBounds().Center(); }

void BuildingFxDockingSocket::SetActive(const DockingSocket& socket) {
    if (glm::distance(_visualPosition, socket.CorrespondingSleeveVisualPosition) < 1) GetObject().SetActive(true);
}

Vec3 BuildingController::ToLocalDirection(Vec3 world) const { return glm::inverse(GetObject().Rotation()) * world; }

void BuildingController::SetDependencies(Vec3 direction, const DockingSocketList& sockets) {
    _upgradeAxis = ToLocalDirection(direction);
    // A piece's SetActive can only switch it on, so all must be off before the sockets are
    // matched.
    for (const auto& piece : _parts.DockingSockets) piece->GetObject().SetActive(false);
    for (const Ref<DockingSocket>& socket : sockets) {
        if (!socket->IsSleeveActive()) continue;
        for (const auto& piece : _parts.DockingSockets) piece->SetActive(*socket);
    }
}

Vec3 BuildingController::Evaluate(float progress) const {
    return {SweepAlong(_upgradeAxis.x, _parts.XMinMax, progress), 0,
            SweepAlong(_upgradeAxis.z, _parts.ZMinMax, progress)};
}

Vec3 BuildingController::EvaluateWorld(float progress) const { return GetObject().TransformPoint(Evaluate(progress)); }

void BuildingController::SetProgress(float progress) {
    static const PropertyId kPlane = "_Plane";
    static const PropertyId kDirection = "_Direction";
    static const PropertyId kSoftness = "_Softness";
    static const PropertyId kWhiteLineSoftness = "_WhiteLineSoftness";

    _progress = progress;
    // On a mirrored object the axis is flipped here, and the world matrix below flips it back.
    const Vec3 axis = _upgradeAxis * glm::sign(GetObject().LocalScale());
    SceneObject& plane = *_parts.PlaneHandler;
    plane.SetLocalPosition(Evaluate(progress));
    plane.SetLocalRotation(LookRotation(axis));

    // The 0 in w keeps the object's position out of a pure direction.
    const Vec3 direction = GetObject().WorldMatrix() * Vec4(axis, 0);
    const Vec3 normal = plane.Forward();
    for (const Ref<MeshRenderer>& renderer : _parts.CutRenderers) {
        renderer->Properties().SetVector(kDirection, {direction.x, kScanLineRise, direction.z, 0});
        // The plane equation in world space: with normal (0, 0, 1) and the plane at z = 3, w is
        // -3, and a point at z = 5 comes out at +2. It needs the plane's new position and
        // rotation, so it follows the two setters above.
        renderer->Properties().SetVector(kPlane, {normal, -glm::dot(normal, plane.Position())});
    }
    _parts.SolidOpaqueMaterial->SetFloat(kSoftness, _parts.Softness);
    _parts.SolidOpaqueMaterial->SetFloat(kWhiteLineSoftness, _parts.WhiteLinePower);
}

Vec3 BuildingController::CrossUpgradeAxis(Vec2& range) const {
    const Vec3 right = _parts.PlaneHandler->Right();
    // Picks the range of the local axis that the plane's right side runs along. For the axis (0,
    // 0, -1) that is x, and a range of -4 to 4 becomes (3.6, 0) below.
    const Vec2 minMax = std::abs(ToLocalDirection(right).z) > kAcrossZThreshold ? _parts.ZMinMax : _parts.XMinMax;
    // One end is always 0, so the beam goes between the robot's own line and one wall.
    range = minMax * kBeamReach * Vec2(_upgradeAxis.z, _upgradeAxis.x);
    return right;
}

}  // namespace orbika::station
