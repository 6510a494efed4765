#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/tweens/curve.h"

namespace orbika {

class Json;
struct Clip;
using ClipPtr = std::shared_ptr<const Clip>;

// How far one joint is from its rest pose.
struct JointPose {
    Vec3 Offset{0};
    Vec3 Degrees{0};
    Vec3 Scale{1};
    std::optional<bool> Active;

    bool operator==(const JointPose&) const = default;
};

// A keyframed movement of named joints, with events along the way. docs/animation.md has the file format.
struct Clip {
    // One axis of a joint's offset, angles or scale.
    struct Channel {
        Vec3 JointPose::*Part;
        int Axis;
        Curve Values;
    };

    struct Track {
        std::string Joint;
        std::vector<Channel> Channels;
        Curve Active;
    };

    struct Mark {
        float Time;
        std::string Name;
    };

    // "Animations/Crew/walk" is the clip "walk" of the file "Animations/Crew". A missing or malformed clip is
    // reported, and gives none.
    static ClipPtr Load(std::string_view path);
    // Throws JsonError.
    static Clip Parse(std::string name, const Json& json);

    // Where the clip stands once it has played for so long: wrapped if it loops, else held at its end.
    float TimeAfter(double played) const;
    // Appends the events met while playing from `from` up to `to`; those of many loops count once.
    void CollectEvents(double from, double to, std::vector<std::string>& names) const;

    std::string Name;
    float Length = 0;
    bool Loops = false;
    std::vector<Track> Tracks;
    std::vector<Mark> Events;
};

}  // namespace orbika
