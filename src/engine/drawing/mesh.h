#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/drawing/gpu_resource.h"

namespace orbika {

// The most joints that one jointed mesh can follow.
inline constexpr int kMaxJoints = 32;

struct Vertex {
    Vec3 Position;
    Vec3 Normal{0, 1, 0};
    Color Tint;
    Vec2 Uv;
    // 0 is lit by the scene, 1 shines in its own colour.
    float Emissive = 0;
    // The one joint that the vertex follows in a jointed renderer.
    uint8_t Joint = 0;
    // 1 to 4 multiply the colour by the material's "_Paint1" to "_Paint4", so that one mesh can wear many colours.
    uint8_t Paint = 0;
};

// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

// Triangles. The front of triangle a, b, c is the side that cross(b - a, c - a) points to: clockwise as it is seen.
class Mesh : public GpuResource {
public:
    Mesh() = default;
    // Without sub-meshes all the indices make one.
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});

    // A white cube of side 1 around the origin.
    static std::shared_ptr<Mesh> Cube();
    // A white square of side 1 in the xy plane, facing -z.
    static std::shared_ptr<Mesh> Quad();
    // A white square of side 1 in the xz plane, facing up.
    static std::shared_ptr<Mesh> Plane();

    void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});

    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const uint32_t> Indices() const { return _indices; }
    std::span<const SubMesh> SubMeshes() const { return _subMeshes; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    const Bounds& LocalBounds() const { return _bounds; }

private:
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace orbika
