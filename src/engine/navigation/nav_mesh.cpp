/*
 * Turns floor and obstacle boxes into walkable polygons with Recast, and answers nearest-point and
 * path queries on them through Detour. A build rasterises the floors, cuts out the obstacles,
 * traces polygons and loads them, each stage working on the result of the one before; a stage that
 * fails or leaves nothing ends the build with null. A last survey records each polygon's extent
 * and island, on which the queries then rely. Heights found on the polygons are corrected from the
 * exact tops of the floors.
 */
#include "engine/navigation/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/log.h"

namespace orbika {
namespace {

// With these sizes the mesh's clearance, step and headroom come to whole numbers of cells: 2, 3
// and 20.
constexpr float kCellSize = 0.2f;
constexpr float kCellHeight = 0.1f;
constexpr int kMaxCellsAcross = 2048;
// Pockets behind furniture that are smaller than this would only trap whoever is put there.
constexpr float kSmallestIslandArea = 1.5f;
constexpr float kOutlineErrorCells = 0.9f;
constexpr int kMaxWayPolygons = 256;
constexpr int kSearchNodes = 512;
constexpr float kSameSpotDistance = 1e-3f;

// Rounds to the nearest cell, as truncation would lose a whole one when a quotient lands just
// below it.
int Cells(float length, float cell) { return static_cast<int>(std::lround(length / cell)); }

template <class T>
using RecastPtr = std::unique_ptr<T, void (*)(T*)>;

Bounds WorldExtent(const NavBox& box) { return box.Local.Transformed(box.ToWorld); }

// The outline of a box seen from above, at the height of its top and grown by `margin` on every side.
std::array<Vec3, 4> Footprint(const NavBox& box, float margin) {
    const Bounds extent = WorldExtent(box);
    Vec3 across = Vec3(box.ToWorld[0]) * box.Local.Extents().x;
    Vec3 along = Vec3(box.ToWorld[2]) * box.Local.Extents().z;
    // A box turned about the vertical keeps its true outline. One that is tilted falls back to its
    // world bounds: a half-width of 2 tilted by 5 degrees rises about 0.17, more than one cell
    // height.
    const bool upright = std::abs(across.y) + std::abs(along.y) < kCellHeight;
    if (!upright) {
        across = kRight * extent.Extents().x;
        along = kForward * extent.Extents().z;
    }
    across += Normalized(across) * margin;
    along += Normalized(along) * margin;
    const Vec3 top{extent.Center().x, extent.Max.y, extent.Center().z};
    // The corners run round the outline in order. Floors are split into two triangles on that
    // basis, and obstacles are marked as one convex polygon.
    return {top - across - along, top - across + along, top + across + along, top + across - along};
}

RecastPtr<rcCompactHeightfield> RasteriseFloors(rcContext& context, std::span<const NavBox> floors, Bounds volume) {
    int width = 0;
    int depth = 0;
    rcCalcGridSize(&volume.Min.x, &volume.Max.x, kCellSize, &width, &depth);
    const int step = Cells(NavMesh::kStepHeight, kCellHeight);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    RecastPtr<rcCompactHeightfield> ground(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    bool built =
        rcCreateHeightfield(&context, *solid, width, depth, &volume.Min.x, &volume.Max.x, kCellSize, kCellHeight);
    for (const NavBox& floor : floors) {
        // A cell counts as floor once it is touched at all, so the edge is drawn in a little.
        const auto [a, b, c, d] = Footprint(floor, -kCellSize / 8);
        built = built && rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, RC_WALKABLE_AREA, *solid, step) &&
                rcRasterizeTriangle(&context, &a.x, &c.x, &d.x, RC_WALKABLE_AREA, *solid, step);
    }
    // Neighbouring cells are joined where their floors differ by at most the step and the free
    // height that they share is at least the headroom.
    const int headroom = Cells(NavMesh::kHeadroom, kCellHeight);
    if (!built || !rcBuildCompactHeightfield(&context, headroom, step, *solid, *ground)) ground.reset();
    return ground;
}

void CutOutObstacles(rcContext& context, std::span<const NavBox> obstacles, rcCompactHeightfield& ground) {
    for (const NavBox& obstacle : obstacles) {
        const Bounds extent = WorldExtent(obstacle);
        // Only cell centres are tested, and a thin wall must not slip between them.
        const auto outline = Footprint(obstacle, kCellSize / 2);
        // The range is that of the floor heights which the box blocks. Over a floor at 0, a table
        // top from 0.7 to 0.8 gives -1.3 to 0.5 and cuts the floor out. A lamp from 2.5 to 3 gives
        // 0.5 to 2.7 and leaves it, as does a rug 0.1 thick, whose range ends at -0.2.
        rcMarkConvexPolyArea(&context, &outline[0].x, outline.size(), extent.Min.y - NavMesh::kHeadroom,
                             extent.Max.y - NavMesh::kStepHeight, RC_NULL_AREA, ground);
    }
}

RecastPtr<rcPolyMesh> TracePolygons(rcContext& context, rcCompactHeightfield& ground) {
    const int smallest = Cells(kSmallestIslandArea, kCellSize * kCellSize);
    RecastPtr<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    // Erosion comes first, because the distance field and the regions are computed from the area
    // that is left. The obstacles are already cut out by then, so the clearance applies to them as
    // well as to the floor's edge.
    const bool built = rcErodeWalkableArea(&context, Cells(NavMesh::kClearance, kCellSize), ground) &&
                       rcBuildDistanceField(&context, ground) &&
                       rcBuildRegions(&context, ground, 0, smallest, 10 * smallest) &&
                       rcBuildContours(&context, ground, kOutlineErrorCells, 0, *outlines) && outlines->nconts > 0 &&
                       rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons) && polygons->npolys > 0;
    if (!built) polygons.reset();
    return polygons;
}

bool LoadPolygons(rcPolyMesh& polygons, dtNavMesh& mesh) {
    // Detour's default filter passes over polygons that have no flag set, so each needs at least
    // one for paths to cross it.
    std::fill_n(polygons.flags, polygons.npolys, 1);
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.walkableHeight = NavMesh::kHeadroom;
    params.walkableRadius = NavMesh::kClearance;
    params.walkableClimb = NavMesh::kStepHeight;
    params.cs = kCellSize;
    params.ch = kCellHeight;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    // On success the flag hands the data over to the mesh, which frees it. After a failure it
    // still belongs to this function.
    if (dtStatusSucceed(mesh.init(data, size, DT_TILE_FREE_DATA))) return true;
    dtFree(data);
    return false;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(std::span<const NavBox> floors, std::span<const NavBox> obstacles) {
    if (floors.empty()) return nullptr;
    // Owned from the start, so that each early return below also frees the Detour objects through
    // the destructor.
    std::unique_ptr<NavMesh> result(new NavMesh);
    result->_extent = WorldExtent(floors.front());
    for (const NavBox& floor : floors) {
        result->_floors.push_back(WorldExtent(floor));
        result->_extent = result->_extent.Union(result->_floors.back());
    }
    const Vec3 size = result->_extent.Size();
    // The limit is on width and depth together, 2048 cells or 409.6 units. Written as a negation,
    // it also turns away sizes that are not a number.
    if (!(size.x + size.z < kMaxCellsAcross * kCellSize)) {
        Log::Fault("A navigation surface of {} by {} units is too large", size.x, size.z);
        return nullptr;
    }

    rcContext context(false);
    // The half cell of height keeps floor tops that lie a whole number of cells above the lowest
    // point off the boundary between two cells, where rounding could go either way. A floor 0.1
    // thick has its top at 1.5 cells, which is rounded up to 2.
    const Vec3 border{kCellSize, kCellHeight / 2, kCellSize};
    const Bounds volume{result->_extent.Min - border, result->_extent.Max + border + kUp * kHeadroom};
    const auto ground = RasteriseFloors(context, floors, volume);
    if (!ground) return nullptr;
    CutOutObstacles(context, obstacles, *ground);
    const auto polygons = TracePolygons(context, *ground);
    if (!polygons) return nullptr;

    result->_mesh = dtAllocNavMesh();
    result->_query = dtAllocNavMeshQuery();
    if (!LoadPolygons(*polygons, *result->_mesh)) return nullptr;
    if (dtStatusFailed(result->_query->init(result->_mesh, kSearchNodes))) return nullptr;
    result->SurveyPolygons();
    return result;
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

void NavMesh::SurveyPolygons() {
    const dtMeshTile& tile = *std::as_const(*_mesh).getTile(0);
    // The mesh has a single tile, so a polygon's reference is this base plus its index. The
    // queries depend on that.
    _firstPolygon = _mesh->getPolyRefBase(&tile);
    _polygons.resize(tile.header->polyCount);

    // Each island is flooded from, and named after, its first polygon.
    std::vector<int> open;
    for (int seed = 0; seed < tile.header->polyCount; ++seed) {
        open.push_back(seed);
        while (!open.empty()) {
            const dtPoly& polygon = tile.polys[open.back()];
            PolygonInfo& info = _polygons[open.back()];
            open.pop_back();
            // A polygon can be pushed by several neighbours before its turn comes, and is handled
            // once.
            if (info.Island >= 0) continue;
            info.Island = seed;
            for (int corner = 0; corner < polygon.vertCount; ++corner) {
                const float* at = &tile.verts[3 * std::size_t{polygon.verts[corner]}];
                // Made taller than the polygon, since the spots on it are moved to the floor's
                // height and the extent must still take them in when it is used to rule polygons
                // out.
                const Bounds column = Bounds::Around({at[0], at[1], at[2]}, kUp * 2.0f * kStepHeight);
                info.Extent = corner == 0 ? column : info.Extent.Union(column);
                // Zero stands for an outer edge, and other values are the neighbour's index plus
                // one.
                const int neighbour = polygon.neis[corner];
                if (neighbour != 0 && !(neighbour & DT_EXT_LINK)) open.push_back(neighbour - 1);
            }
        }
    }
}

// The polygons' heights are rounded to whole cells, which would leave feet hovering.
Vec3 NavMesh::OnFloor(Vec3 point) const {
    std::optional<float> height;
    for (const Bounds& floor : _floors) {
        const Vec3 top{point.x, floor.Max.y, point.z};
        // Floors more than 0.4 above or below are left out, so a storey underneath has no say. Of
        // those that remain the highest wins: a point at 1.05 over tops at 0.9 and 1 goes to 1.
        // Without a match the point keeps its height.
        const bool near = std::abs(top.y - point.y) <= kStepHeight + kCellHeight;
        if (near && floor.Contains(top)) height = std::max(height.value_or(top.y), top.y);
    }
    return {point.x, height.value_or(point.y), point.z};
}

std::optional<NavMesh::Spot> NavMesh::Nearest(Vec3 point, float maxDistance, std::optional<int> island) const {
    std::optional<Spot> nearest;
    for (uint32_t index = 0; index < _polygons.size(); ++index) {
        const PolygonInfo& info = _polygons[index];
        // The negation also skips points whose distance is not a number, even when the limit is
        // infinite.
        if ((island && *island != info.Island) || !(DistanceTo(info.Extent, point) <= maxDistance)) continue;

        Vec3 closest;
        _query->closestPointOnPoly(_firstPolygon + index, &point.x, &closest.x, nullptr);
        closest = OnFloor(closest);
        const float distance = glm::distance(closest, point);
        // Hands back the caller's own point, not the computed one, which may differ in its last
        // bits. Nothing nearer is worth looking for, so the search ends here.
        if (distance < kSameSpotDistance) return Spot{point, _firstPolygon + index, info.Island};
        if (distance <= maxDistance) {
            maxDistance = distance;
            nearest = Spot{closest, _firstPolygon + index, info.Island};
        }
    }
    return nearest;
}

void NavMesh::AppendWay(const Spot& from, const Spot& to, std::vector<Vec3>& corners) const {
    const dtQueryFilter everywhere;
    dtPolyRef corridor[kMaxWayPolygons];
    int length = 0;
    _query->findPath(from.Polygon, to.Polygon, &from.Position.x, &to.Position.x, &everywhere, corridor, &length,
                     kMaxWayPolygons);

    float points[3 * kMaxWayPolygons];
    int count = 0;
    // Within one polygon the straight line is the way, since the polygons are convex, and the
    // count stays 0.
    if (length > 1) {
        _query->findStraightPath(&from.Position.x, &to.Position.x, corridor, length, points, nullptr, nullptr, &count,
                                 kMaxWayPolygons);
    }
    // The first point is the start, and the last is replaced below by the exact target. Of four
    // points, 1 and 2 are appended here.
    for (int i = 1; i + 1 < count; ++i) {
        const float* at = &points[3 * static_cast<std::size_t>(i)];
        corners.push_back(OnFloor({at[0], at[1], at[2]}));
    }

    corners.push_back(to.Position);
}

}  // namespace orbika
