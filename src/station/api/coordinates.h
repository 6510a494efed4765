/*
 * Holds points and grid places, and converts between them and the engine's vectors. World points
 * pass through a form with a `Fields` method for archives, while grid places stay whole numbers
 * that can be added, subtracted, compared and hashed.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace orbika {
class Archive;
}

namespace orbika::station {

// The stored form of a point in the world.
struct SerializableVector3 {
    float x = 0, y = 0, z = 0;

    SerializableVector3() = default;
    SerializableVector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
    explicit SerializableVector3(Vec3 vector) : SerializableVector3(vector.x, vector.y, vector.z) {}

    Vec3 ToVector3() const { return {x, y, z}; }
    static std::vector<SerializableVector3> GetSerializableList(const std::vector<Vec3>& vectors);
    // The overload is picked by the element type of the argument: this one turns stored points
    // back into engine vectors.
    static std::vector<Vec3> GetSerializableList(const std::vector<SerializableVector3>& vectors);

    void Fields(Archive& a);
};

// A place on the station's grid, or the difference of two. The grid's Y runs along the world's z.
struct Coordinate2D {
    int X = 0;
    int Y = 0;

    static constexpr Coordinate2D Zero() { return {}; }

    Coordinate2D operator+(Coordinate2D other) const { return {X + other.X, Y + other.Y}; }
    Coordinate2D operator-(Coordinate2D other) const { return {X - other.X, Y - other.Y}; }
    bool operator==(const Coordinate2D&) const = default;

    Vec2i ToVector2Int() const { return {X, Y}; }
    Vec2 ToVector2() const { return {X, Y}; }
    // The grid lies flat, so height is 0: {2, -3} gives (2, 0, -3). The result counts cells;
    // neither cell size nor the grid's origin is applied.
    Vec3 ToVector3() const { return {X, 0, Y}; }
    SerializableVector3 ToSerializableVector3() const { return SerializableVector3(ToVector3()); }
    std::string ToString() const;

    void Fields(Archive& a);
};

// An inclusive range.
struct MinMaxRange {
    float MinValue = 0;
    float MaxValue = 0;
};

}  // namespace orbika::station

template <>
struct std::hash<orbika::station::Coordinate2D> {
    size_t operator()(orbika::station::Coordinate2D coordinate) const {
        // Unsigned arithmetic lets negative coordinates wrap without overflow. Different places
        // may share a hash, as (1, 0) and (0, 23) both give 9016; `operator==` tells them apart,
        // so the two must go on reading the same fields.
        return (17u * 23u + static_cast<unsigned>(coordinate.X)) * 23u + static_cast<unsigned>(coordinate.Y);
    }
};
