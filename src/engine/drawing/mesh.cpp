/*
 * Builds triangle meshes and checks them before they are stored. The ready-made shapes collect
 * unit squares in a face list and hand them to the constructor. That and later changes both go
 * through `Set`, which replaces the data, the sub-meshes and the bounds together.
 */
#include "engine/drawing/mesh.h"

#include <algorithm>
#include <stdexcept>

namespace orbika {
namespace {

struct FaceList {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;

    // Needs unit vectors at right angles. The first triangle goes along up and then right, and
    // cross(up, right + up) is the normal, so the front faces that way.
    void AddSquare(Vec3 center, Vec3 normal, Vec3 up) {
        const Vec3 right = glm::cross(normal, up);
        const auto first = static_cast<uint32_t>(Vertices.size());
        for (const Vec2& uv : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
            const Vec3 position = center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f);
            Vertices.push_back({.Position = position, .Normal = normal, .Uv = uv});
        }
        Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    std::shared_ptr<Mesh> Finish() { return std::make_shared<Mesh>(std::move(Vertices), std::move(Indices)); }
};

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    Set(std::move(vertices), std::move(indices), std::move(subMeshes));
}

std::shared_ptr<Mesh> Mesh::Cube() {
    FaceList faces;
    for (const Vec3& normal : {kRight, -kRight, kForward, -kForward}) faces.AddSquare(normal * 0.5f, normal, kUp);
    // These two need another up: cross(kUp, kUp) is zero and would flatten the square.
    for (const Vec3& normal : {kUp, -kUp}) faces.AddSquare(normal * 0.5f, normal, kForward);
    return faces.Finish();
}

std::shared_ptr<Mesh> Mesh::Quad() {
    FaceList faces;
    faces.AddSquare({}, -kForward, kUp);
    return faces.Finish();
}

std::shared_ptr<Mesh> Mesh::Plane() {
    FaceList faces;
    faces.AddSquare({}, kUp, kForward);
    return faces.Finish();
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    const auto missesVertex = [&](uint32_t index) { return index >= vertices.size(); };
    // Added as `size_t`, since in 32 bits 4294967295 + 2 would wrap to 1 and pass.
    const auto missesIndex = [&](SubMesh part) { return size_t{part.FirstIndex} + part.IndexCount > indices.size(); };
    // Checked before anything is moved, so a throw leaves the mesh as it was.
    if (std::ranges::any_of(indices, missesVertex) || std::ranges::any_of(subMeshes, missesIndex)) {
        throw std::out_of_range("A mesh refers to data that it does not have");
    }

    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _subMeshes = std::move(subMeshes);
    // Starts at a vertex, so that the box holds no point that the mesh does not reach.
    _bounds = _vertices.empty() ? Bounds{} : Bounds{_vertices[0].Position, _vertices[0].Position};
    for (const Vertex& vertex : _vertices) _bounds = _bounds.Union({vertex.Position, vertex.Position});
    DeviceSlot().reset();
}

}  // namespace orbika
