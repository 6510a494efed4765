#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace orbika {

// The bare surface of one primitive. Triangles wind so that cross(b - a, c - a) points outwards.
struct Shape {
    struct Corner {
        Vec3 Position;
        Vec3 Normal;
    };

    std::vector<Vec3> Points;
    std::vector<std::array<int, 3>> Triangles;

    // Three corners for each triangle. Faces that meet at less than the crease angle share their normals, weighted by
    // area, so that a narrow bevel reads as a rounded edge between flat faces.
    std::vector<Corner> Corners(float creaseDegrees) const;
    // Scales x and z from 1 at the lowest point to `top` at the highest.
    void Taper(Vec2 top);
    Bounds Extent() const;
};

// The primitives that models are made of. Unless said otherwise they stand on the origin and rise along y.
namespace Shapes {

// `corner` is the radius of the upright edges and `bevel` that of the others.
Shape Box(Vec3 size, float bevel, float corner);
// A profile of (radius, height) points, from the bottom up, swept about y. An arc is centred on +z.
Shape Lathe(std::span<const Vec2> profile, int sides, float arcDegrees = 360);
Shape Cylinder(float radius, float height, float bevel, int sides, float arcDegrees);
Shape Dome(float radius, int sides, float arcDegrees);
// An outline of (x, z) points, in either direction, raised to a height. With no height it is one face, looking up.
Shape Extrusion(std::span<const Vec2> outline, float height, float bevel);

// These are centred on the origin. One seed always gives the same rock.
Shape Sphere(float radius, int sides);
Shape Torus(float radius, float thickness, int sides, int tubeSides, float arcDegrees);
Shape Rock(float radius, int seed, int sides, float roughness);

// A tube through the points of a path.
Shape Pipe(std::span<const Vec3> path, float radius, int sides);

}  // namespace Shapes
}  // namespace orbika
