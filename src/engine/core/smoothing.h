#pragma once

#include "engine/core/math.h"

namespace orbika {

// One step of a critically damped approach that takes about `smoothTime` seconds and never passes its goal.
// `velocity` carries over from step to step.
Vec3 SmoothDamp(Vec3 position, Vec3 goal, Vec3& velocity, float smoothTime, float seconds);
float SmoothDamp(float position, float goal, float& velocity, float smoothTime, float seconds);

}  // namespace orbika
