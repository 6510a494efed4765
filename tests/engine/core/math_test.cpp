/*
 * Checks that whole-degree angles survive the trip into a rotation and back exactly, and that yaw
 * and look rotations agree about which way is right and up.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace orbika {

TEST(Math, WholeAnglesReadBackExactly) {
    for (Vec3 angles : {Vec3{0, 90, 0}, Vec3{0, 180, 0}, Vec3{0, 270, 0}, Vec3{35, 45, 10}, Vec3{90, 30, 0}}) {
        EXPECT_EQ(EulerAngles(Euler(angles)), angles);
    }
}

TEST(Math, YawTurnsForwardToTheRight) {
    EXPECT_NEAR(glm::distance(Euler(0, 90, 0) * kForward, kRight), 0, 1e-6);
    EXPECT_EQ(EulerAngles(LookRotation(kRight)), Vec3(0, 90, 0));
    EXPECT_NEAR(glm::distance(LookRotation(kUp) * kForward, kUp), 0, 1e-6);
    // A zero vector names no direction, so the identity rotation is expected.
    EXPECT_EQ(LookRotation({}), Quat());
}

}  // namespace orbika
