#pragma once

// What the lit shaders are tinted by.
namespace orbika::resources {

inline constexpr const char* kTintProperty = "Color_589FF9B2";
inline constexpr const char* kLightColorProperty = "_MainColor";

}  // namespace orbika::resources
