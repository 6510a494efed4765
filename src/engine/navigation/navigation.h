#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace orbika {

// A set of named areas, one bit each. Every surface is of one area.
using NavAreaMask = uint32_t;

namespace Navigation {

inline constexpr std::string_view kWalkableArea = "Walkable";
inline constexpr NavAreaMask kAllAreas = ~NavAreaMask{0};

// A new name takes the next free bit.
NavAreaMask AreaMask(std::string_view name);

// The nearest point of any surface in those areas, if there is one within reach.
std::optional<Vec3> NearestPoint(Vec3 point, float maxDistance, NavAreaMask areas = kAllAreas);

}  // namespace Navigation
}  // namespace orbika
