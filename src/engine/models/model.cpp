/*
 * Answers questions about a finished model: a node's pose, places and boxes by name, the triangle
 * count and the overall size. The plural lookups return copies, while Marker returns a reference
 * that is good only as long as Markers is unchanged.
 */
#include "engine/models/model.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/drawing/mesh.h"

namespace orbika {

Mat4 ModelNode::Matrix() const {
    Mat4 matrix = glm::mat4_cast(Rotation);
    // Replaces the translation column. The parent's matrix is not applied, because the pose is
    // already in the model's space.
    matrix[3] = Vec4{Position, 1};
    return matrix;
}

std::vector<ModelMarker> Model::MarkersNamed(std::string_view name, std::string_view slot) const {
    std::vector<ModelMarker> found;
    for (const ModelMarker& marker : Markers) {
        if (marker.Name == name && (slot.empty() || marker.Slot == slot)) found.push_back(marker);
    }
    return found;
}

std::vector<Bounds> Model::VolumesNamed(std::string_view name, std::string_view slot) const {
    std::vector<Bounds> found;
    for (const ModelVolume& volume : Volumes) {
        if (volume.Name == name && (slot.empty() || volume.Slot == slot)) found.push_back(volume.Box);
    }
    return found;
}

const ModelMarker& Model::Marker(std::string_view name) const {
    const auto found = std::ranges::find(Markers, name, &ModelMarker::Name);
    if (found != Markers.end()) return *found;
    // The message takes its name from the root, so the model must have at least one node.
    throw std::out_of_range(fmt::format("The model '{}' has no marker '{}'", Nodes.front().Name, name));
}

int Model::TriangleCount() const {
    int count = 0;
    for (const ModelNode& node : Nodes) count += node.Geometry ? node.Geometry->TriangleCount() : 0;
    return count;
}

Bounds Model::Extent() const {
    std::optional<Bounds> extent;
    for (const ModelNode& node : Nodes) {
        if (!node.Geometry) continue;
        // Each mesh's box is in its node's own space and has to be moved into the model's before
        // the union.
        const Bounds box = node.Geometry->LocalBounds().Transformed(node.Matrix());
        extent = extent ? extent->Union(box) : box;
    }
    return extent.value_or(Bounds{});
}

}  // namespace orbika
