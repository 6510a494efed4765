/*
 * Checks the pure functions that animation is built on: eases, keyed curves and colour gradients,
 * each evaluated at chosen times and compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/tweens/curve.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/gradient.h"

namespace orbika {
namespace {

TEST(Eases, RunFromZeroToOneWithoutJumps) {
    // InOutBounce has to stay the last ease, since one declared after it would not be covered.
    for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
        const auto ease = static_cast<Ease>(index);
        for (int step = 0; step < 1000; ++step) {
            // A thousandth of the time may move the value by 0.05 at most, which a gap between two
            // pieces of an ease would exceed.
            ASSERT_NEAR(Eased(ease, step / 1000.0f), Eased(ease, (step + 1) / 1000.0f), 0.05f) << index << ' ' << step;
        }
    }
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
    EXPECT_NEAR(Eased(Ease::OutBounce, 1 / 2.75f), 1, 1e-4f);
}

TEST(Curves, HoldTheirEndsAndNeverOvershootAKey) {
    // The keys are given out of order on purpose. Halfway to time 1 the value is 10 * 0.5 / 2 =
    // 2.5.
    const Curve straight = {{2, 10}, {0, 0}};
    EXPECT_EQ(straight.Evaluate(-1), 0);
    EXPECT_EQ(straight.Evaluate(0.5f), 2.5f);
    EXPECT_EQ(straight.Evaluate(9), 10);
    EXPECT_EQ(Curve::Constant(3).Evaluate(0.5f), 3);

    // The steep rise to 0.9 would carry a careless smooth curve above 1 between the middle keys.
    const Curve smooth = Curve::Smooth({{0, 0}, {0.1f, 0.9f}, {0.9f, 1}, {1, 0}});
    for (float time = 0; time < 1; time += 0.01f) EXPECT_LE(smooth.Evaluate(time), 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.1f), 0.9f);
}

TEST(Gradients, BlendBetweenKeysAndKeepHardEdges) {
    // Two keys at the same time make a hard edge, and at 0.5 itself the later one counts.
    const Gradient gradient = {
        {0, Color::Black()}, {0.5f, Color::White()}, {0.5f, Color::Clear()}, {1, Color::Clear()}};
    EXPECT_EQ(gradient.Evaluate(0.25f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::Clear());
    EXPECT_EQ(gradient.Evaluate(NAN), Color::Black());
}

}  // namespace
}  // namespace orbika
