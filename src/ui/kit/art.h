#pragma once

// The kit's own pictures.
namespace orbika::kit::art {

// White shapes, to be coloured. The first three are sliced.
inline constexpr const char* kRounded = "UI/Kit/rounded";
inline constexpr const char* kCapsule = "UI/Kit/capsule";
inline constexpr const char* kOutline = "UI/Kit/outline";
inline constexpr const char* kCircle = "UI/Kit/circle";
inline constexpr const char* kRing = "UI/Kit/ring";
inline constexpr const char* kGlow = "UI/Kit/glow";
inline constexpr const char* kRays = "UI/Kit/rays";

// Signs for buttons and badges.
inline constexpr const char* kClose = "UI/Kit/close";
// The close sign drawn solid: outlined, with a shaded underside.
inline constexpr const char* kCloseFilled = "UI/Kit/close_filled";
inline constexpr const char* kCheck = "UI/Kit/check";
inline constexpr const char* kPlus = "UI/Kit/plus";
inline constexpr const char* kMinus = "UI/Kit/minus";
inline constexpr const char* kBack = "UI/Kit/back";
inline constexpr const char* kNext = "UI/Kit/next";
inline constexpr const char* kInfo = "UI/Kit/info";
inline constexpr const char* kAlert = "UI/Kit/alert";
inline constexpr const char* kVideo = "UI/Kit/video";

}  // namespace orbika::kit::art
