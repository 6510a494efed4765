/*
 * Moves a value toward its goal as a damped spring, one step per call; the scalar form runs the
 * vector form along x.
 */
#include "engine/core/smoothing.h"

#include <algorithm>

namespace orbika {

Vec3 SmoothDamp(Vec3 position, Vec3 goal, Vec3& velocity, float smoothTime, float seconds) {
    constexpr float kShortestTime = 0.0001f;
    const float omega = 2 / std::max(smoothTime, kShortestTime);
    const float x = omega * seconds;
    // Close to e^-x.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 change = position - goal;
    const Vec3 drift = (velocity + omega * change) * seconds;
    velocity = (velocity - omega * drift) * decay;
    const Vec3 left = (change + drift) * decay;
    // An offset that points against the starting one has passed the goal: the step then ends
    // there, and clearing the velocity keeps the next one from moving on.
    if (glm::dot(change, left) >= 0) return goal + left;

    velocity = {};
    return goal;
}

float SmoothDamp(float position, float goal, float& velocity, float smoothTime, float seconds) {
    Vec3 speed{velocity, 0, 0};
    const Vec3 moved = SmoothDamp(Vec3(position, 0, 0), Vec3(goal, 0, 0), speed, smoothTime, seconds);
    velocity = speed.x;
    return moved.x;
}

}  // namespace orbika
