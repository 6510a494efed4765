/*
 * Checks the fire texts and the marker's visible share against tables of inputs with fixed
 * answers. The text cases give seconds and compare the whole string. The share cases pass a plain
 * function as the projection to the screen, so they need no camera.
 */
#include <gtest/gtest.h>

#include "critical_events/hud/fire_hud.h"
#include "critical_events/popups/fire_popups.h"

namespace orbika::critical_events {
namespace {

TEST(FireTexts, TheCountdownHasTwoDigitsForEachPart) {
    for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{{45, "00:00:45"},
                                                                                  {5, "00:00:05"},
                                                                                  {0, "00:00:00"},
                                                                                  {-1, "00:00:00"},
                                                                                  {65, "00:01:05"},
                                                                                  {3725, "01:02:05"}}) {
        EXPECT_EQ(ClockText(seconds), text) << seconds;
    }
}

TEST(FireTexts, ABoostShowsMinutesAndSecondsWithoutHours) {
    EXPECT_EQ(BoostTimeText(75, "min", "s"), "01min15s");
    // 3700 s is 61 min 40 s; with no hours to carry into, the minutes start again at 60, which
    // leaves 01.
    EXPECT_EQ(BoostTimeText(3700, "min", "s"), "01min40s");
    EXPECT_EQ(BoostTimeText(0.5f, "min", "s"), "00min00s");
}

Vec3 Identity(Vec3 point) { return point; }
// As the station's camera sees it, at a slant: a box's lowest and highest corners land one above the other.
Vec3 Slanted(Vec3 point) { return {point.x - point.z + 50, point.x + point.z + 50, 0}; }

TEST(FireMarker, TheVisibleShareIsTheBoundsOnScreenOverTheirWholeArea) {
    const Vec2 screen{100, 200};
    struct Case {
        Bounds Box;
        float Share;
    };
    // The second box is 80 by 40 with half its width left of the screen: 1600 / 3200 = 0.5. The
    // last has no area, which must give 0 and not the result of 0 / 0.
    for (const Case& c : std::vector<Case>{
             {{{10, 10, 0}, {50, 50, 0}}, 1},
             {{{-40, 10, 0}, {40, 50, 0}}, 0.5f},
             {{{200, 300, 0}, {250, 350, 0}}, 0},
             {{{20, 20, 0}, {20, 20, 0}}, 0},
         }) {
        EXPECT_FLOAT_EQ(CriticalEventDirectionView::VisibleShare(c.Box, screen, &Identity), c.Share);
    }
    EXPECT_FLOAT_EQ(CriticalEventDirectionView::VisibleShare({{0, 0, 0}, {10, 0, 10}}, screen, &Slanted), 1);
    // The projected corners span -15 to 5 in x, so 5 of 20 are visible. The lowest and highest
    // corner alone would both land at x = -5 and give no width.
    EXPECT_FLOAT_EQ(CriticalEventDirectionView::VisibleShare({{0, 0, 55}, {10, 0, 65}}, screen, &Slanted), 0.25f);
}

}  // namespace
}  // namespace orbika::critical_events
