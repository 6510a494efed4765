/*
 * Turns clips into poses and poses into the placement of scene objects. Sample gives each joint
 * that a clip names a fixed index, shared by all clips of the rig, and writes the clip's values
 * there. Poses can be blended before Apply finds the objects and shows what changed. Each joint
 * remembers its last shown pose and its rest placement, from which it is moved and to which it
 * returns.
 */
#include "engine/animation/rig.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace orbika {

void BlendPose(Pose& pose, const Pose& other, float weight) {
    if (pose.size() < other.size()) pose.resize(other.size());
    for (size_t i = 0; i < pose.size(); ++i) {
        JointPose& from = pose[i];
        const JointPose to = i < other.size() ? other[i] : JointPose{};
        const Vec3 turn = to.Degrees - from.Degrees;
        // Turns the shorter way: from 350 to 10 the difference of -340 becomes 20, so half the
        // weight gives 360 and not 180.
        from.Degrees += (turn - 360.0f * glm::round(turn / 360.0f)) * weight;
        from.Offset = Lerp(from.Offset, to.Offset, weight);
        from.Scale = Lerp(from.Scale, to.Scale, weight);
        // On and off have nothing between them, so the switch comes past the halfway point.
        if (weight > 0.5f) from.Active = to.Active;
    }
}

Ref<SceneObject> FindJoint(SceneObject& root, std::string_view name) {
    if (name == ".") return root;
    const size_t slash = name.find('/');
    const Ref<SceneObject> first = root.FindDescendant(name.substr(0, slash));
    return first && slash != name.npos ? first->Find(name.substr(slash + 1)) : first;
}

const Rig::Binding& Rig::BindingOf(const ClipPtr& clip) {
    const auto known = std::ranges::find(_bindings, clip, &Binding::Played);
    if (known != _bindings.end()) return *known;

    // The binding holds the clip, so its address cannot pass to another clip while it serves as
    // the key here. Joints are only ever added, which keeps the indexes of earlier bindings right.
    Binding& binding = _bindings.emplace_back(Binding{clip});
    for (const Clip::Track& track : clip->Tracks) {
        const size_t index = std::ranges::find(_joints, track.Joint, &Joint::Name) - _joints.begin();
        if (index == _joints.size()) _joints.push_back({track.Joint});
        binding.JointOfTrack.push_back(index);
    }
    Rebind();
    return binding;
}

std::optional<size_t> Rig::IndexOf(std::string_view joint) const {
    const auto it = std::ranges::find(_joints, joint, &Joint::Name);
    if (it == _joints.end()) return std::nullopt;
    return static_cast<size_t>(it - _joints.begin());
}

void Rig::Sample(const ClipPtr& clip, float time, Pose& pose) {
    // Without this, resize would keep old values in joints that this clip does not move.
    pose.clear();
    if (!clip) return;
    // Has to come before the resize, as a new clip may add joints.
    const Binding& binding = BindingOf(clip);
    pose.resize(_joints.size());
    for (size_t i = 0; i < clip->Tracks.size(); ++i) {
        const Clip::Track& track = clip->Tracks[i];
        JointPose& joint = pose[binding.JointOfTrack[i]];
        for (const auto& [part, axis, values] : track.Channels) (joint.*part)[axis] = values.Evaluate(time);
        if (!track.Active.IsEmpty()) joint.Active = track.Active.Evaluate(time) != 0;
    }
}

void Rig::FindMissingJoints(SceneObject& root) {
    for (Joint& joint : _joints) {
        if (joint.Target) continue;
        joint.Target = FindJoint(root, joint.Name);
        // A newly found object has been moved by nothing yet, so its rest is read afresh when it
        // first leaves it.
        joint.Shown = {};
    }
}

void Rig::Apply(SceneObject& root, const Pose& pose) {
    if (!std::exchange(_isBound, true)) FindMissingJoints(root);
    for (size_t i = 0; i < _joints.size(); ++i) {
        if (_joints[i].Target) {
            // Joints beyond the pose go back to rest, so an empty pose puts back the whole rig.
            Show(_joints[i], i < pose.size() ? pose[i] : JointPose{});
        } else if (_joints[i].Target.GetLife().IsSet()) {
            Rebind();  // It was destroyed, perhaps to make way for another of its name.
        }
    }
}

void Rig::Show(Joint& joint, const JointPose& pose) {
    constexpr JointPose kRest;
    SceneObject& object = *joint.Target;
    const JointPose before = std::exchange(joint.Shown, pose);
    if (pose.Offset != before.Offset) {
        // Positions are set from the rest and never added up, so nothing drifts: a rest of 3 with
        // an offset of 2 gives 5, and an offset of 0 gives 3 again.
        if (before.Offset == kRest.Offset) joint.RestPosition = object.LocalPosition();
        object.SetLocalPosition(joint.RestPosition + pose.Offset);
    }
    if (pose.Degrees != before.Degrees) {
        if (before.Degrees == kRest.Degrees) joint.RestRotation = object.LocalRotation();
        object.SetLocalRotation(joint.RestRotation * Euler(pose.Degrees));
    }
    if (pose.Scale != before.Scale) {
        if (before.Scale == kRest.Scale) joint.RestScale = object.LocalScale();
        object.SetLocalScale(joint.RestScale * pose.Scale);
    }
    if (pose.Active != before.Active) {
        // This asks whether Active was unset, not whether it was false.
        if (!before.Active) joint.RestActive = object.IsActiveSelf();
        object.SetActive(pose.Active.value_or(joint.RestActive));
    }
}

}  // namespace orbika
