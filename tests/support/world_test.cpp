/*
 * Counts all time in fixed frames, and moves the host's clock before the world.
 */
#include "support/world_test.h"

#include <cmath>

namespace orbika::test {

void WorldTest::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Host.Advance(kFrame);
        TheWorld.Step(kFrame);
    }
}

void WorldTest::StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

// A condition that already holds costs no frame, and is checked again after the last.
bool WorldTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds && !condition(); waited += kFrame) StepFrames();
    return condition();
}

}  // namespace orbika::test
