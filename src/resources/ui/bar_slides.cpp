/*
 * Queues delayed slides under rising numbers and lets each take over the bar when its wait ends.
 * SlideTo adds at the back, Begin takes from the front, and Stop ends the running slide and the
 * queue together.
 */
#include "resources/ui/bar_slides.h"

namespace orbika::resources {

void BarSlides::SlideTo(Tweens::Property<float> shown, float to, Callback<> settled) {
    Object* owner = shown.Set.Owner();
    if (!owner) return;
    const uint64_t number = ++_asked;
    const Tween slide = Tweens::To(std::move(shown), to, _seconds)
                            .SetDelay(_wait)
                            .OnStart(owner, [this, number] { Begin(number); })
                            .OnComplete(owner, [this, number, settled] {
                                // Only the newest request settles; a slide that ends while another
                                // waits stays quiet.
                                if (number == _asked && settled) settled();
                            });
    _waiting.push_back({number, slide});
}

// Slides begin in the order asked for, as each waits as long; one that was passed over ends.
void BarSlides::Begin(uint64_t number) {
    _running.Kill();
    // If 2 begins while 1 still waits, 1 is killed and 3 stays queued.
    while (!_waiting.empty() && _waiting.front().Number <= number) {
        Waiting first = std::move(_waiting.front());
        _waiting.pop_front();
        if (first.Number == number) {
            _running = first.Slide;
        } else {
            first.Slide.Kill();
        }
    }
}

void BarSlides::Stop() {
    _running.Kill();
    for (const Waiting& waiting : _waiting) waiting.Slide.Kill();
    _waiting.clear();
}

}  // namespace orbika::resources
