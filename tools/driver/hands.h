#pragma once

#include "driver/rig.h"
#include "driver/script.h"
#include "engine/core/math.h"

namespace orbika::driver {

// Touches the screen as a player does: through the host's input queue, while frames pass. Points are y up.
class Hands {
public:
    explicit Hands(Rig& rig) : _rig(rig) {}

    // Where a tap reaches the target. Throws StepFailure, with the reason, when it is missing, off screen or covered.
    static Vec2 Aim(const Word& target);
    static bool CanReach(const Word& target);

    void Tap(Vec2 point) { Hold(point, kTapSeconds); }
    void Hold(Vec2 point, double seconds);
    void HoldRightButton(double seconds);
    // Resting before the release takes the swing out of a drag.
    void Drag(Vec2 from, Vec2 to, double seconds, double restSeconds = 0);
    // Two fingers about the middle of the window end that much further apart; closer for a negative distance.
    void Pinch(float pixels);
    // Drags the list or the world that the target lies in until it is in the middle, or nothing moves any more.
    void Reveal(const Word& target);

    void Type(const std::string& text);
    void Press(platform::Key key);

private:
    static constexpr double kTapSeconds = 0.05;

    struct Stroke {
        Vec2 From;
        Vec2 To;
    };

    // One finger for each stroke, all at once.
    void Perform(const std::vector<Stroke>& strokes, double seconds, double restSeconds);
    void Touch(const std::vector<Stroke>& strokes, platform::TouchAction action, float progress);

    Rig& _rig;
};

}  // namespace orbika::driver
