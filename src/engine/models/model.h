#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace orbika {

class Mesh;

// How a node keeps moving by itself.
struct IdleMotion {
    struct Travel {
        float Distance = 0;
        float Seconds = 0;
    };

    // Degrees a second about the node's own axes.
    Vec3 Spin;
    // Up and down.
    Travel Bob;
    // Forwards, and back in one jump: evenly spaced things then seem to pass without end.
    Travel Slide;

    bool Moves() const { return Spin != Vec3{0} || Bob.Seconds > 0 || Slide.Seconds > 0; }
};

// A part of a model that becomes a scene object of its own. Its pose is in the model's space.
struct ModelNode {
    std::string Name;
    // -1 for the root, which is the first node.
    int Parent = -1;
    Vec3 Position;
    Quat Rotation{1, 0, 0, 0};
    // In the node's own space. None for an empty node, and for a joint, whose shapes are in the root's mesh.
    std::shared_ptr<const Mesh> Geometry;
    IdleMotion Idle;

    Mat4 Matrix() const;
};

// A named place with a facing, in the model's space.
struct ModelMarker {
    std::string Name;
    // The slot whose model brought the marker along, or empty.
    std::string Slot;
    // For a slot: the model that belongs here.
    std::string Filling;
    Vec3 Position;
    Quat Rotation{1, 0, 0, 0};

    Vec3 Forward() const { return Rotation * kForward; }
};

// A named box in the model's space.
struct ModelVolume {
    static constexpr std::string_view kFloor = "floor";
    static constexpr std::string_view kObstacle = "obstacle";

    std::string Name;
    std::string Slot;
    Bounds Box;
};

// How a model poses for its picture.
struct ModelPortrait {
    // The camera's angles. By default it sees the model's front, a little from the side.
    float Yaw = 150;
    float Pitch = 28;
    // What fills the picture; without a radius, the whole model does.
    Vec3 Center;
    float Radius = 0;
    float Saturation = 1;
};

// What a model file builds: merged meshes, and the places and boxes that the game needs to know. See docs/models.md.
struct Model {
    std::vector<ModelNode> Nodes;
    // The nodes that the root mesh's vertices follow, the root first. Empty for a rigid model.
    std::vector<int> Joints;
    std::vector<ModelMarker> Markers;
    std::vector<ModelVolume> Volumes;
    ModelPortrait Portrait;

    // Markers and volumes come in the order of the file. Naming a slot keeps only those that its model brought.
    std::vector<ModelMarker> MarkersNamed(std::string_view name, std::string_view slot = {}) const;
    std::vector<Bounds> VolumesNamed(std::string_view name, std::string_view slot = {}) const;
    // The first marker of that name. Throws when there is none.
    const ModelMarker& Marker(std::string_view name) const;

    int TriangleCount() const;
    // The box around all that is drawn.
    Bounds Extent() const;
};

using ModelPtr = std::shared_ptr<const Model>;

}  // namespace orbika
