#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

// How far from the ground an agent may be and still find it: from the middle of a bed, say.
constexpr float kFootingReach = 4;
// How much further an agent goes to stay on its own island rather than end up in a pocket behind the furniture.
constexpr float kIslandLoyalty = 1;
constexpr float kSidestepSpeed = 1.5f;
// How many times the distance at which two touch an agent looks ahead.
constexpr float kLookAhead = 3;

struct AgentRoster {
    std::vector<NavAgent*> Agents;
};

Vec3 Level(Vec3 vector) { return {vector.x, 0, vector.z}; }

Quat TurnTowards(Quat from, Quat to, float maxDegrees) {
    const float degrees = glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.0f)));
    return degrees <= maxDegrees ? to : Slerp(from, to, maxDegrees / degrees);
}

}  // namespace

void NavAgent::OnEnable() {
    Global<AgentRoster>().Agents.push_back(this);
    World::Current().On(Phase::Navigation).Add(this, &NavAgent::Step);
}

void NavAgent::OnDisable() {
    std::erase(Global<AgentRoster>().Agents, this);
    World::Current().On(Phase::Navigation).Remove(this, &NavAgent::Step);
    ResetPath();
    _place.reset();
}

// Footing

bool NavAgent::IsOnMesh() {
    KeepPlace();
    return _place.has_value();
}

Ref<NavSurface> NavAgent::Surface() { return IsOnMesh() ? _place->Surface : nullptr; }

bool NavAgent::Warp(Vec3 point) {
    ResetPath();
    _place.reset();
    GetObject().SetPosition(point + kUp * BaseOffset);
    if (!IsOnMesh()) return false;
    _feet = _ground;
    GetObject().SetPosition(_feet + kUp * BaseOffset);
    _lastSeenAt = GetObject().Position();
    return true;
}

void NavAgent::NoticeDisplacement() {
    const Vec3 position = GetObject().Position();
    if (_place && position == _lastSeenAt) return;
    _lastSeenAt = position;
    _feet = position - kUp * BaseOffset;
    _sidestep = {};
    _displacedInFrame = Time::FrameCount();
    if (_hasArrived) ResetPath();
}

// Finds ground if it has none, or if what it had may have changed.
void NavAgent::KeepPlace() {
    if (!IsActiveAndEnabled()) return;
    if (!_place) {
        NoticeDisplacement();
        _displacedInFrame.reset();
        FindPlace(_feet);
    } else if (_mapVersion != Global<NavMap>().Version()) {
        _place.reset();
        FindPlace(_ground);
    }
}

void NavAgent::FindPlace(Vec3 near) {
    const NavMap& map = Global<NavMap>();
    std::optional<NavPlace> found = map.Nearest(near, kFootingReach);
    if (found && _place && found->Surface == _place->Surface) {
        const float reach = glm::distance(found->Position(), near) + kIslandLoyalty;
        found = NavMap::NearestOnIsland(*_place, near, reach).value_or(*found);
    }
    _place = found;
    _mapVersion = map.Version();
    _isOnLink = false;
    if (_place) _ground = _place->Position();
    // One that has got as near as it could tries again, as the way may have opened.
    if (_destination && !(_hasArrived && _route.IsComplete)) Plan();
}

// Paths

void NavAgent::SetDestination(Vec3 destination) {
    if (!IsActiveAndEnabled() || !std::isfinite(destination.x + destination.y + destination.z)) return;
    KeepPlace();
    NoticeDisplacement();
    if (_destination == destination) return;
    _destination = destination;
    Plan();
}

void NavAgent::Plan() {
    _hasArrived = false;
    _isPathPending = !_place || _displacedInFrame || _isOnLink;
    if (_isPathPending) return;
    _place = NavMap::NearestOnIsland(*_place, _ground, INFINITY).value_or(*_place);
    Global<NavMap>().FindRoute(*_place, *_destination, Areas, _route);
    _nextCorner = 0;
}

void NavAgent::ResetPath() {
    _destination.reset();
    _isPathPending = _hasArrived = _isOnLink = false;
    _pace = 0;
    _velocity = {};
}

Vec3 NavAgent::Destination() const {
    if (!_destination) return GetObject().Position() - kUp * BaseOffset;
    return _isPathPending ? *_destination : _route.End;
}

NavPathStatus NavAgent::PathStatus() const {
    if (!_place) return NavPathStatus::Invalid;
    return !_destination || _isPathPending || _route.IsComplete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

float NavAgent::RemainingDistance() const {
    if (_isPathPending) return INFINITY;
    return HasPath() ? LegLeft() + _route.LengthBeyondCorners : 0;
}

float NavAgent::LegLeft() const {
    float left = glm::distance(_feet, _ground);
    Vec3 from = _ground;
    for (size_t i = _nextCorner; i < _route.Corners.size(); ++i) {
        left += glm::distance(from, _route.Corners[i]);
        from = _route.Corners[i];
    }
    return left;
}

void NavAgent::CompleteLink() {
    KeepPlace();
    if (!std::exchange(_isOnLink, false)) return;
    _place = _route.LinkEnd;
    _ground = _place->Position();
    Plan();
}

// Walking

void NavAgent::Step() {
    KeepPlace();
    if (!_place) return;
    NoticeDisplacement();
    if (_displacedInFrame == Time::FrameCount()) return;
    if (std::exchange(_displacedInFrame, {})) FindPlace(_feet);
    if (_isOnLink && AutoTraverseLinks) CompleteLink();
    if (_isOnLink) return;
    if (IsStopped || !HasPath()) {
        _pace = 0;
        _velocity = {};
        return;
    }

    const float seconds = Time::Delta();
    const Vec3 before = _feet;
    Accelerate(seconds);
    Walk(_pace * seconds);
    const Vec3 heading = Normalized(Level(_feet - before));
    // Whoever crosses a link by hand takes its time from this, so there it is never zero.
    _velocity = _isOnLink ? Normalized(LinkEnd() - _feet) * Speed : heading * _pace;
    StepAside(heading, seconds);
    Show(heading, seconds);
}

void NavAgent::Accelerate(float seconds) {
    _pace = MoveTowards(_pace, Speed, Acceleration * seconds);
    if (AutoBraking) _pace = std::min(_pace, std::sqrt(2 * Acceleration * RemainingDistance()));
}

void NavAgent::Walk(float distance) {
    const auto reach = [&](Vec3 point) {
        const float gap = glm::distance(_feet, point);
        _feet = gap <= distance ? point : MoveTowards(_feet, point, distance);
        distance = std::max(distance - gap, 0.0f);
        return _feet == point;
    };
    if (!reach(_ground)) return;
    while (_nextCorner < _route.Corners.size() && reach(_route.Corners[_nextCorner])) ++_nextCorner;
    _ground = _feet;
    if (_nextCorner < _route.Corners.size()) return;
    _isOnLink = _route.LinkEnd.has_value();
    _hasArrived = !_isOnLink;
}

// The sidestep stays within the clearance that the mesh keeps from walls, and shrinks to nothing at links and at the
// destination, so the path itself never has to change.
void NavAgent::StepAside(Vec3 heading, float seconds) {
    const Vec3 right = glm::cross(kUp, heading);
    float swerve = 0;
    for (const NavAgent* other : Global<AgentRoster>().Agents) {
        if (other == this || !other->_place || other->Radius <= 0) continue;
        const float touching = Radius + other->Radius;
        const float ahead = glm::dot(other->_feet - _feet, heading);
        const float aside = glm::dot(other->_feet - _feet, right);
        if (ahead < -touching || ahead > kLookAhead * touching || std::abs(aside) >= touching) continue;
        // Two who meet head on both keep right.
        swerve += aside > touching / 10 ? aside - touching : aside + touching;
    }
    const float room = std::min({NavMesh::kClearance, Radius, LegLeft() / 2});
    _sidestep = MoveTowards(_sidestep, right * swerve, kSidestepSpeed * seconds);
    if (glm::length(_sidestep) > room) _sidestep = Normalized(_sidestep) * room;
}

void NavAgent::Show(Vec3 heading, float seconds) {
    SceneObject& object = GetObject();
    if (UpdateRotation && heading != Vec3{}) {
        object.SetRotation(TurnTowards(object.Rotation(), LookRotation(heading), AngularSpeed * seconds));
    }
    if (UpdatePosition) object.SetPosition(_feet + _sidestep + kUp * BaseOffset);
    _lastSeenAt = object.Position();
}

}  // namespace orbika
