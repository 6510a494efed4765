#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace orbika {

// A box that a mesh is built from: its extent in its own space, and where that space lies in the world.
struct NavBox {
    Bounds Local;
    Mat4 ToWorld{1};
};

// The ground that can be walked on in one room, as polygons in world space.
class NavMesh {
public:
    // How far the mesh keeps from walls, furniture and the floor's edge.
    static constexpr float kClearance = 0.4f;
    // What hangs higher than this or is lower than a step is no obstacle.
    static constexpr float kHeadroom = 2;
    static constexpr float kStepHeight = 0.3f;

    struct Spot {
        Vec3 Position;
        uint32_t Polygon = 0;
        // Spots can reach each other within the mesh exactly when they lie on one island.
        int Island = 0;
    };

    // The tops of the floors, less the obstacles that stand on them. None when nothing is left to walk on.
    static std::unique_ptr<NavMesh> Build(std::span<const NavBox> floors, std::span<const NavBox> obstacles);
    ~NavMesh();

    const Bounds& Extent() const { return _extent; }
    // A point that lies on the mesh comes back bit for bit, so that walkers can arrive exactly.
    std::optional<Spot> Nearest(Vec3 point, float maxDistance, std::optional<int> island = {}) const;
    // Appends the corners of the shortest way between two spots of one island: not `from`, but `to`.
    void AppendWay(const Spot& from, const Spot& to, std::vector<Vec3>& corners) const;

private:
    struct PolygonInfo {
        Bounds Extent;
        int Island = -1;
    };

    NavMesh() = default;
    void SurveyPolygons();
    Vec3 OnFloor(Vec3 point) const;

    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    uint32_t _firstPolygon = 0;
    std::vector<PolygonInfo> _polygons;
    std::vector<Bounds> _floors;
    Bounds _extent;
};

inline float DistanceTo(const Bounds& box, Vec3 point) {
    return glm::distance(glm::clamp(point, box.Min, box.Max), point);
}

}  // namespace orbika
