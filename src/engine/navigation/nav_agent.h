#pragma once

#include "engine/navigation/nav_map.h"

namespace orbika {

enum class NavPathStatus { Complete, Partial, Invalid };

// Walks its object to a destination, round furniture and through links. It steps aside for other agents, but they
// never hold it up, so it always arrives exactly.
//
// Other code may move the object at any time. The agent waits while that lasts, and then goes on from there.
class NavAgent final : public Component {
public:
    // Units a second, and units a second squared.
    float Speed = 3.5f;
    float Acceleration = 16;
    // Degrees a second.
    float AngularSpeed = 540;
    // The room that others give it.
    float Radius = 0.4f;
    // The object's height above the ground.
    float BaseOffset = 0;
    NavAreaMask Areas = Navigation::kAllAreas;

    // Keeps the path, and stands.
    bool IsStopped = false;
    bool UpdatePosition = true;
    bool UpdateRotation = true;
    // Slows down ahead of the destination.
    bool AutoBraking = true;
    // Without this the agent waits at each link for CompleteLink.
    bool AutoTraverseLinks = true;

    // Whether it is switched on and has found ground near its object.
    bool IsOnMesh();
    // The surface under it; on a link, the one that it comes from.
    Ref<NavSurface> Surface();
    // Puts the object on the ground nearest to the point, and drops the path. False, and put on the point itself, when
    // there is no ground near.
    bool Warp(Vec3 point);

    // A destination off the ground stands for the nearest point on it. Setting the same one again costs nothing, and
    // one set before there is ground is kept until there is.
    void SetDestination(Vec3 destination);
    // Where the path ends; without one, where the agent stands.
    Vec3 Destination() const;
    void ResetPath();
    bool HasPath() const { return _destination && !_hasArrived && !_isPathPending; }
    bool IsPathPending() const { return _isPathPending; }
    NavPathStatus PathStatus() const;
    // Infinite while the path is pending; exactly 0 on arrival and without a path.
    float RemainingDistance() const;
    Vec3 Velocity() const { return _velocity; }

    // Links. Once one is completed the agent counts as on its far side, and the object walks over unless it is moved.
    bool IsOnLink() const { return _isOnLink; }
    Vec3 LinkEnd() const { return _isOnLink ? _route.LinkEnd->Position() : _ground; }
    void CompleteLink();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Step();

    // Keeping up with the world
    void NoticeDisplacement();
    void KeepPlace();
    void FindPlace(Vec3 near);
    void Plan();

    // Walking
    float LegLeft() const;
    void Accelerate(float seconds);
    void Walk(float distance);
    void StepAside(Vec3 heading, float seconds);
    void Show(Vec3 heading, float seconds);

    std::optional<NavPlace> _place;
    int _mapVersion = 0;
    // Where the agent is on the mesh, and where its feet are. They differ across a link and after the object was put
    // on a seat or a bed; the feet then catch up first.
    Vec3 _ground;
    Vec3 _feet;
    Vec3 _sidestep;
    Vec3 _lastSeenAt;
    std::optional<int64_t> _displacedInFrame;

    std::optional<Vec3> _destination;
    NavRoute _route;
    size_t _nextCorner = 0;
    bool _isPathPending = false;
    bool _hasArrived = false;
    bool _isOnLink = false;
    float _pace = 0;
    Vec3 _velocity;
};

}  // namespace orbika
