#pragma once

#include <array>

#include "engine/core/math.h"

namespace orbika {

// The part of the world that a camera sees.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            const auto slot = static_cast<size_t>(axis) * 2;
            _planes[slot] = rows[3] + rows[axis];
            _planes[slot + 1] = rows[3] - rows[axis];
        }
    }

    // False only when the box lies wholly outside.
    bool Touches(const Bounds& box) const {
        const Vec3 center = box.Center();
        const Vec3 extents = box.Extents();
        for (const Vec4& plane : _planes) {
            const Vec3 normal(plane);
            if (glm::dot(normal, center) + plane.w + glm::dot(glm::abs(normal), extents) < 0) return false;
        }
        return true;
    }

private:
    std::array<Vec4, 6> _planes;
};

}  // namespace orbika
