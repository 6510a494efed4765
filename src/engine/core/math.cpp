/*
 * Converts between angles and rotations, and supplies box, stepping and normalizing helpers.
 * EulerAngles undoes the z, x, y order in which Euler composes, so the two must change together.
 */
#include "engine/core/math.h"

#include <cmath>

namespace orbika {
namespace {

constexpr float kShortestDirection = 1e-5f;

float TidyAngle(double radians) {
    double degrees = glm::degrees(radians);
    // Snapping hides rounding noise: 89.9996 becomes 90. Adding 360 before the remainder turns -90
    // into 270 and 360 into 0.
    if (std::abs(degrees - std::round(degrees)) < 1e-3) degrees = std::round(degrees);
    return static_cast<float>(std::fmod(degrees + 360, 360));
}

}  // namespace

Quat Euler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double sinX = -m[2][1];
    // Looking straight up or down, y and z turn about the same axis: give it all to y.
    if (std::abs(sinX) > 0.9999999) return {sinX > 0 ? 90 : 270, TidyAngle(std::atan2(-m[0][2], m[0][0])), 0};
    // The arcsine keeps x within 90 degrees of level, so Euler(100, 0, 0) reads back as (80, 180,
    // 180).
    return {TidyAngle(std::asin(sinX)), TidyAngle(std::atan2(m[2][0], m[2][2])),
            TidyAngle(std::atan2(m[0][1], m[1][1]))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3{}) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // Reached when `up` is zero or parallel to `forward`. Right with its forward part removed
    // serves as x, unless `forward` lies so near that axis that little would remain.
    if (x == Vec3{}) x = std::abs(z.x) < 0.9f ? Normalized(kRight - z * z.x) : Normalized(glm::cross(kUp, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 center = matrix * Vec4(Center(), 1);
    const Vec3 half = Extents();
    // Absolute columns add up the farthest reach along each axis: a unit half-size turned 45
    // degrees about z reaches about 1.41 in x and y.
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

float MoveTowards(float from, float to, float maxDelta) {
    return std::abs(to - from) <= maxDelta ? to : from + std::copysign(1.0f, to - from) * maxDelta;
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const float distance = glm::distance(from, to);
    // The zero test prevents a division by zero when the distance limit is negative.
    return distance <= maxDistance || distance == 0 ? to : from + (to - from) / distance * maxDistance;
}

Vec3 Normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kShortestDirection ? vector / length : Vec3{};
}

Vec2 Normalized(Vec2 vector) { return Normalized(Vec3(vector, 0)); }

}  // namespace orbika
