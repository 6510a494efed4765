/*
 * Builds the surfaces of the primitives and works out their normals. Each shape starts as a stack
 * of rings, which Loft welds, joins and caps where needed; round shapes hand Lathe a profile, and
 * a rock is a sphere with its points moved. Rings that run from +z towards +x, stacked upwards,
 * give triangles that face outwards. Because welded triangles refer to shared points, Corners can
 * smooth across their edges, and Taper and Rock can move points without opening cracks.
 */
#include "engine/models/shapes.h"

#include <algorithm>

namespace orbika {
namespace {

constexpr float kWeldDistance = 1e-4f;
constexpr float kFullTurn = 360;

using Ring = std::vector<Vec3>;

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The point at an angle clockwise from +z, seen from above.
Vec3 OnCircle(float degrees, float radius, float y) {
    return {radius * std::sin(glm::radians(degrees)), y, radius * std::cos(glm::radians(degrees))};
}

// Joins rings of equally many points into a surface. Points that coincide are welded, so that a ring may shrink to a
// line or a tip without leaving slivers.
class Loft {
public:
    // Needs at least one ring. Open rings leave a gap between their last and first points. A box's
    // square corner gives two equal points, which weld into one, and AddTriangle drops the empty
    // quad between them.
    Loft(const std::vector<Ring>& rings, bool closedRings) {
        for (const Ring& ring : rings) {
            auto& indices = _rings.emplace_back();
            for (Vec3 point : ring) indices.push_back(Weld(point));
        }
        const size_t count = rings.front().size();
        for (size_t level = 0; level + 1 < _rings.size(); ++level) {
            const auto& low = _rings[level];
            const auto& high = _rings[level + 1];
            for (size_t i = 0; i < (closedRings ? count : count - 1); ++i) {
                const size_t next = (i + 1) % count;
                AddTriangle(low[i], low[next], high[next]);
                AddTriangle(low[i], high[next], high[i]);
            }
        }
    }

    Loft& CapEnds() {
        // Reversed, so that the bottom faces down while the top, filled in ring order, faces up.
        Fill({_rings.front().rbegin(), _rings.front().rend()});
        return CapTop();
    }

    Loft& CapTop() {
        Fill(_rings.back());
        return *this;
    }

    // Closes the two cuts of a sweep that does not go all the way round.
    Loft& CapSides() {
        std::vector<int> first, last;
        for (const auto& ring : _rings) {
            first.push_back(ring.front());
            // One cut is read upwards and the other downwards, so that each faces out of the
            // sweep.
            last.insert(last.begin(), ring.back());
        }
        Fill(first);
        Fill(last);
        return *this;
    }

    Shape Take() { return std::move(_shape); }

private:
    int Weld(Vec3 point) {
        for (int i = static_cast<int>(_shape.Points.size()) - 1; i >= 0; --i) {
            const Vec3& other = _shape.Points[i];
            if (std::abs(other.x - point.x) < kWeldDistance && glm::distance(other, point) < kWeldDistance) return i;
        }
        _shape.Points.push_back(point);
        return static_cast<int>(_shape.Points.size()) - 1;
    }

    void AddTriangle(int a, int b, int c) {
        if (a != b && b != c && a != c) _shape.Triangles.push_back({a, b, c});
    }

    // Fills a flat polygon, which may be concave, by clipping its ears.
    void Fill(std::vector<int> polygon) {
        // Welding may have made neighbours equal. A ring that shrank to a tip is left with one
        // point, and nothing is filled.
        polygon.erase(std::unique(polygon.begin(), polygon.end()), polygon.end());
        if (polygon.size() > 1 && polygon.front() == polygon.back()) polygon.pop_back();
        Vec3 normal{0};
        for (size_t i = 0; i < polygon.size(); ++i) {
            // Adds up to twice the polygon's area along its normal, which holds for a concave one
            // too.
            normal += glm::cross(_shape.Points[polygon[i]], _shape.Points[polygon[(i + 1) % polygon.size()]]);
        }
        // A polygon of n corners gives up to n - 2 triangles. If a whole pass finds no ear, as
        // with points on one line, the loop ends there.
        for (size_t i = 0; polygon.size() >= 3 && i < polygon.size();) {
            const size_t count = polygon.size();
            const std::array ear{polygon[(i + count - 1) % count], polygon[i], polygon[(i + 1) % count]};
            if (!IsEar(ear, polygon, normal)) {
                ++i;
                continue;
            }
            AddTriangle(ear[0], ear[1], ear[2]);
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));

            // Losing a corner changes its neighbours' angles, so one that was refused may now be
            // an ear.
            i = 0;
        }
    }

    bool IsEar(std::array<int, 3> ear, const std::vector<int>& polygon, Vec3 normal) const {
        const auto turn = [&](int a, int b, int c) {
            const auto& points = _shape.Points;
            return glm::dot(glm::cross(points[b] - points[a], points[c] - points[a]), normal);
        };
        const auto [a, b, c] = ear;
        // A straight or hollow corner is no ear, nor is one whose triangle holds another of the
        // polygon's points, even on its edge.
        return turn(a, b, c) > 0 && std::ranges::none_of(polygon, [&](int p) {
                   return std::ranges::count(ear, p) == 0 && turn(ear[0], ear[1], p) >= 0 &&
                          turn(ear[1], ear[2], p) >= 0 && turn(ear[2], ear[0], p) >= 0;
               });
    }

    Shape _shape;
    std::vector<std::vector<int>> _rings;
};

// Gives 4 * (steps + 1) points whatever the radius, so that rings of different insets can be
// joined. With radius 0 the points of each corner coincide, for Loft to weld.
Ring RoundedRectangle(Vec2 halfSize, float radius, int steps, float y) {
    constexpr Vec2 kQuadrants[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    Ring ring;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const Vec2 center = kQuadrants[quadrant] * (halfSize - radius);
        for (int step = 0; step <= steps; ++step) {
            ring.push_back(Vec3{center.x, 0, center.y} + OnCircle(90.0f * quadrant + 90.0f * step / steps, radius, y));
        }
    }
    return ring;
}

// A clockwise outline, moved inwards along its mitres.
Ring InsetOutline(const std::vector<Vec2>& outline, float inset, float y) {
    const auto inwards = [](Vec2 from, Vec2 to) { return Normalized(Vec2{to.y - from.y, from.x - to.x}); };
    Ring ring;
    for (size_t i = 0, count = outline.size(); i < count; ++i) {
        const Vec2 before = inwards(outline[(i + count - 1) % count], outline[i]);
        const Vec2 after = inwards(outline[i], outline[(i + 1) % count]);
        // At a right angle the dot product is 0, and the point moves by the inset from both edges.
        // The floor of 0.25 limits how far a very sharp corner moves.
        const Vec2 point = outline[i] + (before + after) * (inset / std::max(1 + glm::dot(before, after), 0.25f));
        ring.push_back({point.x, y, point.y});
    }
    return ring;
}

// The profile of a ball from a latitude up to its pole.
std::vector<Vec2> Meridian(float radius, float fromDegrees, int steps) {
    std::vector<Vec2> profile;
    for (int step = 0; step <= steps; ++step) {
        // The cosine at the pole is not exactly 0 as a float, but Loft welds that tiny ring into
        // one tip.
        const float latitude = glm::radians(Lerp(fromDegrees, 90, static_cast<float>(step) / steps));
        profile.push_back(Vec2{std::cos(latitude), std::sin(latitude)} * radius);
    }
    return profile;
}

// A repeatable number in [-1, 1].
float Jitter(uint32_t seed, uint32_t index) {
    // Unsigned overflow wraps, so the result is repeatable. The 1 keeps seed 0 with index 0 from
    // staying zero through all the mixing.
    uint32_t hash = seed * 0x9E3779B1u + index * 0x85EBCA77u + 1;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash = (hash ^ hash >> 12) * 0x297A2D39u;
    return (hash >> 16) / 32767.5f - 1;
}

}  // namespace

std::vector<Shape::Corner> Shape::Corners(float creaseDegrees) const {
    struct Face {
        Vec3 Weighted;
        Vec3 Normal;
    };
    std::vector<Face> faces;
    std::vector<std::vector<Face>> facesAt(Points.size());
    for (const auto& triangle : Triangles) {
        const Vec3 weighted = glm::cross(Points[triangle[1]] - Points[triangle[0]],  //
                                         Points[triangle[2]] - Points[triangle[0]]);
        const float area = glm::length(weighted);
        // A triangle without area has no direction of its own, so it is given one instead of a
        // division by zero.
        const Face face = faces.emplace_back(Face{weighted, area > 0 ? weighted / area : kUp});
        // The two halves of a quad count once, or its diagonal would show in the shading.
        const auto samePlane = [&](const Face& other) { return glm::dot(other.Normal, face.Normal) > 0.9999f; };
        for (int point : triangle) {
            if (std::ranges::none_of(facesAt[point], samePlane)) facesAt[point].push_back(face);
        }
    }

    // At 56 degrees the limit is 0.559: the sides of a ten-sided cylinder, 36 degrees apart
    // (0.809), blend, and those of a six-sided one, 60 apart (0.5), do not. The cap lets a face
    // match itself at crease 0 in spite of rounding.
    const float limit = std::min(std::cos(glm::radians(creaseDegrees)), 0.999f);
    std::vector<Corner> corners;
    corners.reserve(Triangles.size() * 3);
    for (size_t i = 0; i < Triangles.size(); ++i) {
        for (int point : Triangles[i]) {
            Vec3 sum{0};
            for (const Face& other : facesAt[point]) {
                if (glm::dot(other.Normal, faces[i].Normal) >= limit) sum += other.Weighted;
            }
            const float length = glm::length(sum);
            corners.push_back({Points[point], length > 0 ? sum / length : faces[i].Normal});
        }
    }
    return corners;
}

void Shape::Taper(Vec2 top) {
    // Taken before any point moves. With a top of 0.5, a point halfway up is scaled by 0.75,
    // towards the y axis and not the shape's own middle.
    const Bounds extent = Extent();
    for (Vec3& point : Points) {
        const Vec2 scale = Lerp(Vec2{1}, top, InverseLerp(extent.Min.y, extent.Max.y, point.y));
        point *= Vec3{scale.x, 1, scale.y};
    }
}

Bounds Shape::Extent() const {
    Bounds extent{Points.front(), Points.front()};
    for (Vec3 point : Points) extent = extent.Union({point, point});
    return extent;
}

namespace Shapes {

Shape Box(Vec3 size, float bevel, float corner) {
    const Vec2 half{size.x / 2, size.z / 2};
    bevel = std::min({bevel, half.x, half.y, size.y / 2});
    const int steps = corner > bevel ? 2 : 1;
    // No smaller than the bevel, since an inset ring has a radius of corner - inset, which must
    // not fall below 0. A bevel of 0.1 on a square box makes this 0.1 too.
    corner = std::min({std::max(corner, bevel), half.x, half.y});
    const auto ring = [&](float inset, float y) { return RoundedRectangle(half - inset, corner - inset, steps, y); };
    if (size.y == 0) return Loft({ring(0, 0)}, true).CapTop().Take();
    if (bevel == 0) return Loft({ring(0, 0), ring(0, size.y)}, true).CapEnds().Take();
    return Loft({ring(bevel, 0), ring(0, bevel), ring(0, size.y - bevel), ring(bevel, size.y)}, true).CapEnds().Take();
}

Shape Lathe(std::span<const Vec2> profile, int sides, float arcDegrees) {
    const bool whole = arcDegrees >= kFullTurn;
    // Half a step keeps a flat side, not an edge, towards the front.
    const float start = whole ? kFullTurn / sides / 2 : -arcDegrees / 2;
    std::vector<Ring> rings;
    for (Vec2 point : profile) {
        Ring& ring = rings.emplace_back();
        // An open arc needs one point more than its sides: 3 sides over 90 degrees put points at
        // -45, -15, 15 and 45.
        for (int side = 0; side < (whole ? sides : sides + 1); ++side) {
            ring.push_back(OnCircle(start + arcDegrees * side / sides, point.x, point.y));
        }
    }
    Loft loft(rings, whole);
    return whole ? loft.Take() : loft.CapSides().Take();
}

Shape Cylinder(float radius, float height, float bevel, int sides, float arcDegrees) {
    if (height == 0) return Lathe(std::array{Vec2{radius, 0}, Vec2{0, 0}}, sides, arcDegrees);
    bevel = std::min({bevel, radius, height});
    // Starts and ends on the axis, so the sweep closes the cylinder without CapEnds. Only the top
    // edge is bevelled; without a bevel its two points weld into one.
    const Vec2 profile[] = {{0, 0}, {radius, 0}, {radius, height - bevel}, {radius - bevel, height}, {0, height}};
    return Lathe(profile, sides, arcDegrees);
}

Shape Dome(float radius, int sides, float arcDegrees) {
    // The profile starts at the rim, so a whole dome is open below. Ten sides give 3 steps up to
    // the pole.
    return Lathe(Meridian(radius, 0, std::max(2, (sides + 2) / 4)), sides, arcDegrees);
}

Shape Sphere(float radius, int sides) { return Lathe(Meridian(radius, -90, std::max(2, (sides + 1) / 2)), sides); }

Shape Torus(float radius, float thickness, int sides, int tubeSides, float arcDegrees) {
    std::vector<Vec2> profile;
    // The last point repeats the first, and welding the two closes the tube.
    for (int side = 0; side <= tubeSides; ++side) {
        const float angle = glm::radians(kFullTurn * side / tubeSides);
        profile.push_back(Vec2{radius, 0} + Vec2{std::cos(angle), std::sin(angle)} * thickness);
    }
    return Lathe(profile, sides, arcDegrees);
}

Shape Rock(float radius, int seed, int sides, float roughness) {
    Shape rock = Sphere(radius, sides);
    uint32_t draw = 0;
    // Takes four draws for each point, in the order of Points, so a change to the order in which
    // Sphere makes them would reshape the rocks.
    for (Vec3& point : rock.Points) {
        const float swell = 1 + roughness * Jitter(seed, draw);
        const Vec3 drift{Jitter(seed, draw + 1), Jitter(seed, draw + 2), Jitter(seed, draw + 3)};
        draw += 4;
        point = point * swell + drift * (radius / sides);
    }
    return rock;
}

Shape Extrusion(std::span<const Vec2> outline, float height, float bevel) {
    std::vector<Vec2> points(outline.begin(), outline.end());
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) area += Cross2(points[i], points[(i + 1) % points.size()]);
    // Puts the outline in the direction that InsetOutline and Loft need: (0, 0), (1, 0), (1, 1)
    // sums to 1 and is reversed.
    if (area > 0) std::ranges::reverse(points);

    std::vector<Ring> rings{InsetOutline(points, 0, 0)};
    if (height == 0) return Loft(rings, true).CapTop().Take();
    bevel = std::min(bevel, height);
    rings.push_back(InsetOutline(points, 0, height - bevel));
    rings.push_back(InsetOutline(points, bevel, height));
    return Loft(rings, true).CapEnds().Take();
}

Shape Pipe(std::span<const Vec3> path, float radius, int sides) {
    std::vector<Ring> rings;
    Quat frame{1, 0, 0, 0};
    Vec3 heading = kUp;
    for (size_t i = 0; i < path.size(); ++i) {
        // The indexes are clamped, so at either end one of the differences is zero and only the
        // other gives a direction.
        const Vec3 in = Normalized(path[i] - path[i == 0 ? 0 : i - 1]);
        const Vec3 out = Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
        const Vec3 along = Normalized(in + out);
        // Carrying the frame along the path keeps the tube from twisting; a mitre keeps its width round a bend.
        frame = Quat(heading, along) * frame;
        heading = along;
        const Vec3 bend = Normalized(out - in);
        // At a right-angled bend both dot products are 0.707, so the ring is stretched by 1.414
        // along the bend. The floor of 0.5 limits the stretch to 2.
        const float mitre = 1 / std::max({glm::dot(along, in), glm::dot(along, out), 0.5f}) - 1;
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const Vec3 spoke = frame * OnCircle(kFullTurn * (side + 0.5f) / sides, radius, 0);
            ring.push_back(path[i] + spoke + bend * (glm::dot(spoke, bend) * mitre));
        }
    }
    return Loft(rings, true).CapEnds().Take();
}

}  // namespace Shapes
}  // namespace orbika
