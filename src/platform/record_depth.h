#pragma once

#include <cstddef>

namespace orbika::platform {

// How deep the lists and records of a file of JSON may nest, a value deeper counting as damage: a tree is walked
// recursively, and the deepest record that the game writes nests less than a tenth of it.
inline constexpr std::size_t kMostRecordDepth = 128;

}  // namespace orbika::platform
