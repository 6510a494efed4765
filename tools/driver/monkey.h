#pragma once

#include <random>

#include "driver/hands.h"

namespace orbika::driver {

// Plays at random: mostly taps on what can be tapped, with some drags, pinches and absences.
class Monkey {
public:
    explicit Monkey(Rig& rig) : _rig(rig), _hands(rig), _chance(rig.GetOptions().Seed) {}

    // The absences do not count towards the time. Each move is logged, so that a failure shows what led to it. It
    // fails at an amount that is not sound, and when nothing could be tapped for three minutes of play.
    void Play(double seconds);

private:
    void Move();
    std::optional<Vec2> PickTarget();
    Vec2 PickPoint();
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_chance); }

    Rig& _rig;
    Hands _hands;
    std::mt19937_64 _chance;
    long _lastTargetFrame = 0;
};

}  // namespace orbika::driver
