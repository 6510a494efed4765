#pragma once

#include <cstdint>
#include <deque>

#include "engine/tweens/tween.h"
#include "engine/tweens/tweens.h"

namespace orbika::resources {

// How a bar follows its stock: each change is slid to after a wait, in its turn, each slide taking over from the one
// before as it begins and starting where the bar then stands. A later change never cancels an earlier one's slide, so
// changes that come closer together than the wait, as the consumers' requests do, still bring the bar to the stock a
// wait behind it, where the bar stood still for as long as they kept coming.
class BarSlides {
public:
    BarSlides(float wait, float seconds) : _wait(wait), _seconds(seconds) {}

    // Slides `shown`, whose setter's owner the slides belong to, to `to`; `settled` runs as the last slide asked for so
    // far ends.
    void SlideTo(Tweens::Property<float> shown, float to, Callback<> settled);
    // Ends every slide where it stands.
    void Stop();

private:
    struct Waiting {
        uint64_t Number;
        Tween Slide;
    };
    void Begin(uint64_t number);

    float _wait;
    float _seconds;
    std::deque<Waiting> _waiting;
    Tween _running;
    uint64_t _asked = 0;
};

}  // namespace orbika::resources
