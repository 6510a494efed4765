/*
 * Turns one shape line of a model into coloured triangles. The verb picks a rule from a table,
 * which settles how many numbers the line takes, what builds the surface and how its edges are
 * shaded. Construction reads the values through LineValues, so a line with too few arguments
 * throws ModelError before a mesh is touched. AddTo then places the finished shape in a draft and
 * leaves the shape itself unchanged, so it can be added again elsewhere.
 */
#include "engine/models/primitive.h"

#include <fmt/core.h>

#include <algorithm>

namespace orbika {
namespace {

// Wide enough to round a bevel's corner, narrow enough to leave a six-sided prism its edges.
constexpr float kCreaseDegrees = 56;
// A pipe's five default sides turn 72 degrees from one to the next, which this limit still shades
// as round.
constexpr float kTubeCreaseDegrees = 80;
constexpr int kMostSides = 64;
// A shape darkens towards its foot, fully so once it is this tall.
constexpr float kFootShade = 0.2f;
constexpr float kFootShadeHeight = 1.2f;
constexpr float kUndersideNormalY = -0.9f;

int Sides(const LineValues& values, int fallback) { return values.Count("sides", fallback, 2, kMostSides); }
float Arc(const LineValues& values) { return values.Option("arc", 360); }
float Bevel(const LineValues& values) { return values.Option("bevel", 0); }

// The numbers from an argument to the end of the line, as points.
template <class Point>
std::vector<Point> Points(const LineValues& values, size_t first, size_t least) {
    // Goes on until the arguments run out and there are enough points. A half-given point throws
    // through Number: after an extrusion's height and colour, five numbers leave the third point
    // without its second coordinate.
    std::vector<Point> points;
    for (size_t index = first; index < values.Line().Arguments.size() || points.size() < least;) {
        Point& point = points.emplace_back();
        for (int axis = 0; axis < Point::length(); ++axis) point[axis] = values.Number(index++);
    }
    return points;
}

// A shape's verb, how many numbers come before its colour, and whether a list of points follows the colour.
struct ShapeRule {
    std::string_view Verb;
    size_t Numbers;
    bool TakesPoints;
    float Crease;
    Shape (*Make)(const LineValues&);
};

constexpr ShapeRule kShapeRules[] = {
    {"box", 3, false, kCreaseDegrees,
     [](const LineValues& v) { return Shapes::Box(v.Vector(0), Bevel(v), v.Option("round", 0)); }},
    {"cylinder", 2, false, kCreaseDegrees,
     [](const LineValues& v) { return Shapes::Cylinder(v.Number(0), v.Number(1), Bevel(v), Sides(v, 10), Arc(v)); }},
    {"cone", 2, false, kCreaseDegrees,
     [](const LineValues& v) {
         return Shapes::Lathe(std::array{Vec2{0}, Vec2{v.Number(0), 0}, Vec2{0, v.Number(1)}}, Sides(v, 8), Arc(v));
     }},
    {"sphere", 1, false, kTubeCreaseDegrees,
     [](const LineValues& v) { return Shapes::Sphere(v.Number(0), Sides(v, 8)); }},
    {"dome", 1, false, kTubeCreaseDegrees,
     [](const LineValues& v) { return Shapes::Dome(v.Number(0), Sides(v, 10), Arc(v)); }},
    {"torus", 2, false, 100,
     [](const LineValues& v) {
         // The option's second word is the tube's own count. With the usual 4 its faces turn by 90
         // degrees, still under the crease of 100, so they blend.
         return Shapes::Torus(v.Number(0), v.Number(1), Sides(v, 12), v.Count("sides", 4, 3, kMostSides, 1), Arc(v));
     }},
    {"rock", 2, false, 0,
     [](const LineValues& v) {
         return Shapes::Rock(v.Number(0), static_cast<int>(v.Number(1)), Sides(v, 6), v.Option("rough", 0.18f));
     }},
    {"lathe", 0, true, kCreaseDegrees,
     [](const LineValues& v) { return Shapes::Lathe(Points<Vec2>(v, 1, 2), Sides(v, 10), Arc(v)); }},
    {"extrude", 1, true, kCreaseDegrees,
     [](const LineValues& v) { return Shapes::Extrusion(Points<Vec2>(v, 2, 3), v.Number(0), Bevel(v)); }},
    {"pipe", 1, true, kTubeCreaseDegrees,
     [](const LineValues& v) { return Shapes::Pipe(Points<Vec3>(v, 2, 2), v.Number(0), Sides(v, 5)); }},
};

void ShadeFoot(std::span<Vertex> vertices) {
    if (vertices.empty()) return;
    const auto [low, high] = std::ranges::minmax(vertices, {}, [](const Vertex& vertex) { return vertex.Position.y; });
    // A shape 0.6 tall gets half the full shade: 0.2 * 0.5 = 0.1 at its lowest vertex, fading to
    // nothing at its highest.
    const float depth = kFootShade * Clamp01((high.Position.y - low.Position.y) / kFootShadeHeight);
    for (Vertex& vertex : vertices) {
        const float shade = depth * InverseLerp(high.Position.y, low.Position.y, vertex.Position.y);
        // Shadows lean to blue, which keeps them from looking dirty.
        vertex.Tint = vertex.Tint * Color{1 - shade, 1 - shade * 0.92f, 1 - shade * 0.6f};
    }
}

}  // namespace

const std::string& LineValues::Word(size_t index) const {
    if (index >= _line.Arguments.size()) throw ModelError(fmt::format("'{}' needs more values", _line.Verb));
    return _line.Arguments[index];
}

void LineValues::ExpectArguments(size_t count) const {
    if (_line.Arguments.size() != count) {
        throw ModelError(fmt::format("'{}' takes {} values, not {}", _line.Verb, count, _line.Arguments.size()));
    }
}

// The fallback stands in for an absent option and also for a word past the end of a shorter one.
float LineValues::Option(std::string_view option, float fallback, size_t index) const {
    const ModelLine::Words* words = _line.Option(option);
    return words && index < words->size() ? _scope.Number((*words)[index]) : fallback;
}

Vec3 LineValues::OptionVector(std::string_view option, size_t first) const {
    return {Option(option, 0, first), Option(option, 0, first + 1), Option(option, 0, first + 2)};
}

int LineValues::Count(std::string_view option, int fallback, int least, int most, size_t index) const {
    const float count = Option(option, fallback, index);
    // The range is checked before the fraction is dropped, so with a least of 2, 2.5 counts as 2
    // but 1.9 is refused. The fallback is checked too.
    if (count < least || count > most) throw ModelError(fmt::format("'{}' must be {} to {}", option, least, most));
    return static_cast<int>(count);
}

bool Primitive::IsShape(std::string_view verb) { return std::ranges::count(kShapeRules, verb, &ShapeRule::Verb) > 0; }

Primitive::Primitive(const LineValues& values) {
    const ShapeRule* rule = std::ranges::find(kShapeRules, values.Line().Verb, &ShapeRule::Verb);
    // One more than the numbers, for the colour. Lines with points have no fixed length, and
    // Points checks them instead.
    if (!rule->TakesPoints) values.ExpectArguments(rule->Numbers + 1);

    _shape = rule->Make(values);
    if (values.Has("taper")) {
        const float x = values.Option("taper", 1);
        _shape.Taper({x, values.Option("taper", x, 1)});
    }
    _color = values.Colour(rule->Numbers);
    const ModelLine::Words* fade = values.Line().Option("fade");
    // Without a fade both ends have the same colour, so Paint's blend leaves it even.
    _topColor = fade ? values.Scope().Colour(fade->front()) : _color;
    _glow = values.Has("glow") ? values.Option("glow", 1) : 0;
    // A crease of 0 lets only faces in nearly the same plane share a normal, which keeps the
    // facets flat.
    _crease = values.Has("flat") ? 0 : rule->Crease;
}

// Works before placement, so the fade follows the shape's own height, not the height it is placed
// at.
Vertex Primitive::Paint(const Shape::Corner& corner, const Bounds& extent) const {
    const auto along = [&](int axis) { return InverseLerp(extent.Min[axis], extent.Max[axis], corner.Position[axis]); };
    return {.Position = corner.Position,
            .Normal = corner.Normal,
            .Tint = Lerp(_color, _topColor, along(1)),
            .Uv = {along(0), along(2)},
            .Emissive = _glow};
}

void Primitive::AddTo(MeshDraft& draft, const Placement& placement) const {
    // The inverse transpose keeps normals at right angles to a surface that the matrix stretches
    // unevenly.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement.Matrix)));
    // A mirroring matrix turns triangles inside out, so their last two corners are swapped below.
    const bool mirrored = glm::determinant(glm::mat3(placement.Matrix)) < 0;
    const Bounds extent = _shape.Extent();
    const std::vector<Shape::Corner> corners = _shape.Corners(_crease);
    const size_t firstVertex = draft.Vertices.size();

    // Corners of one point that share their normal share a vertex.
    std::vector<std::vector<std::pair<Vec3, uint32_t>>> made(_shape.Points.size());
    const auto vertexOf = [&](size_t triangle, int side) {
        const Shape::Corner& corner = corners[triangle * 3 + side];
        auto& known = made[_shape.Triangles[triangle][side]];
        for (const auto& [normal, index] : known) {
            if (glm::dot(normal, corner.Normal) > 0.999f) return index;
        }
        Vertex& vertex = draft.Vertices.emplace_back(Paint(corner, extent));
        // Paint needed the unplaced position, as the extent is unplaced too.
        vertex.Position = placement.Matrix * Vec4{vertex.Position, 1};
        vertex.Normal = Normalized(normalMatrix * vertex.Normal);
        vertex.Joint = placement.Joint;
        return known.emplace_back(corner.Normal, draft.Vertices.size() - 1).second;
    };

    for (size_t triangle = 0; triangle < _shape.Triangles.size(); ++triangle) {
        const Shape::Corner* corner = &corners[triangle * 3];
        const Vec3 facing = normalMatrix * (corner[0].Normal + corner[1].Normal + corner[2].Normal);
        // Skipped before its vertices are made, so that none are left unused in the draft.
        if (!placement.KeepUndersides && Normalized(facing).y < kUndersideNormalY) continue;
        for (int side : {0, mirrored ? 2 : 1, mirrored ? 1 : 2}) draft.Indices.push_back(vertexOf(triangle, side));
    }
    // Only the vertices added here, or earlier shapes in the draft would darken again. A glowing
    // shape is left as it is.
    if (_glow == 0) ShadeFoot(std::span(draft.Vertices).subspan(firstVertex));
}

}  // namespace orbika
