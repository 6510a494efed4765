#pragma once

#include "engine/animation/clip.h"
#include "engine/core/object.h"

namespace orbika {

class SceneObject;

// One entry for each joint of a rig; joints beyond its end are at rest.
using Pose = std::vector<JointPose>;

// Moves `pose` towards `other` by `weight`.
void BlendPose(Pose& pose, const Pose& other, float weight);

// The objects under a root that clips move, found by name. A joint that is not there is passed over.
class Rig {
public:
    // No clip gives the rest pose.
    void Sample(const ClipPtr& clip, float time, Pose& pose);
    // Touches only what differs from the last pose, so the rest of a joint's placement stays free for code to set.
    void Apply(SceneObject& root, const Pose& pose);
    // Looks again, at the next Apply, for the joints that are missing.
    void Rebind() { _isBound = false; }
    // Where a joint's entry is in a pose; none until a clip that moves it has been sampled.
    std::optional<size_t> IndexOf(std::string_view joint) const;

private:
    struct Joint {
        std::string Name;
        Ref<SceneObject> Target;
        JointPose Shown;
        // Each is read from the object at the moment that it leaves its rest.
        Vec3 RestPosition;
        Quat RestRotation;
        Vec3 RestScale;
        bool RestActive = true;
    };

    struct Binding {
        ClipPtr Played;
        std::vector<size_t> JointOfTrack;
    };

    const Binding& BindingOf(const ClipPtr& clip);
    void FindMissingJoints(SceneObject& root);
    static void Show(Joint& joint, const JointPose& pose);

    std::vector<Joint> _joints;
    std::vector<Binding> _bindings;
    bool _isBound = false;
};

// "." is the root itself, and "arm/hand" the hand of the first descendant named arm.
Ref<SceneObject> FindJoint(SceneObject& root, std::string_view name);

}  // namespace orbika
