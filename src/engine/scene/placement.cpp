// The position, rotation and scale of scene objects.
#include "engine/scene/scene_object.h"

namespace orbika {

void SceneObject::SetLocalPosition(Vec3 position) {
    // Storing an equal value marks nothing, so it costs no new matrix and no OnMoved.
    if (std::exchange(_localPosition, position) != position) MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(_localRotation, rotation) != rotation) MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(_localScale, scale) != scale) MarkMoved();
}

// Below a stale object all are stale, so marking stops at the first that already is.
void SceneObject::MarkMoved() {
    if (std::exchange(_worldIsStale, true)) return;
    for (SceneObject* child : _children) child->MarkMoved();
    // Comes once until RefreshWorldMatrix clears the flag, as a second move stops at the check
    // above.
    OnMoved.Invoke();
}

void SceneObject::RefreshWorldMatrix() const {
    const glm::mat3 turn = glm::mat3_cast(_localRotation);
    if (_parent) {
        const Mat4& outer = _parent->WorldMatrix();
        // Multiplies without the translation column. Only the position adds outer[3], so the axes
        // are turned and scaled but not shifted.
        const auto direction = [&](Vec3 v) { return outer[0] * v.x + outer[1] * v.y + outer[2] * v.z; };
        _world[0] = direction(turn[0] * _localScale.x);
        _world[1] = direction(turn[1] * _localScale.y);
        _world[2] = direction(turn[2] * _localScale.z);
        _world[3] = direction(_localPosition) + outer[3];
    }
    _worldIsStale = false;
    ++_placementVersion;
}

Quat SceneObject::Rotation() const { return Parent() ? _parent->Rotation() * _localRotation : _localRotation; }

Vec3 SceneObject::WorldScale() const { return Parent() ? _parent->WorldScale() * _localScale : _localScale; }

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(Parent() ? _parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // Takes the parent's turn off the left, so that Rotation() gives back the value asked for.
    // Normalized against rounding that would build up.
    SetLocalRotation(Parent() ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

void SceneObject::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = Normalized(target - Position());
    // A zero direction tells no heading, so the rotation stays.
    if (direction != Vec3{}) SetRotation(LookRotation(direction, up));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = Parent() ? _parent->InverseTransformPoint(world) : world;
    // An axis scaled to 0 is divided by 1 instead: (2, 0, 1) divides by (2, 1, 1), which avoids a
    // division by zero.
    const Vec3 scale = glm::mix(_localScale, Vec3(1), glm::equal(_localScale, Vec3(0)));
    return glm::inverse(_localRotation) * (inParent - _localPosition) / scale;
}

}  // namespace orbika
