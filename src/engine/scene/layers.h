#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace orbika {

// A set of layers, one bit each.
using LayerMask = uint32_t;

// Layers sort objects for cameras, ray casts and triggers. There are 32; a new name takes the next free one.
namespace Layers {

inline constexpr int kDefault = 0;
inline constexpr int kUI = 5;
inline constexpr LayerMask kAll = ~LayerMask{0};

int Index(std::string_view name);
std::string_view Name(int layer);
constexpr LayerMask Bit(int layer) { return LayerMask{1} << layer; }
LayerMask Mask(std::initializer_list<std::string_view> names);

}  // namespace Layers
}  // namespace orbika
