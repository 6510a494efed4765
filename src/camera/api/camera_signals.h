#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"

// Each of these calls the operation of `ICameraController` that takes the same arguments.
namespace orbika::camera {

// A position and its restore offset.
using OffsetedPosition = std::pair<Vec3, Vec3>;

// `FocusAt`
struct FocusCameraSignal : Signal<Vec3, Callback<>> {};
struct OffsetedFocusCameraSignal : Signal<OffsetedPosition, Callback<>> {};
struct FocusCameraDurationSignal : Signal<Vec3, float, Callback<>> {};

// `CancelFocus`
struct ResetFocusCameraSignal : Signal<> {};
struct ResetCameraFocusParametrisedSignal : Signal<Vec3, Callback<>> {};

// `ZoomTo` and `ResetZoomToPrev`
struct ZoomCameraSignal : Signal<float, Callback<>> {};
struct PrevZoomCameraSignal : Signal<> {};

}  // namespace orbika::camera
