/*
 * Keeps colour keys sorted by time and blends the two keys around the time asked for.
 */
#include "engine/tweens/gradient.h"

#include <algorithm>

namespace orbika {

Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) return Color::White();
    if (!(time > _keys.front().Time)) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;

    // Finds the first key later than the time, so where two keys share a time the later one in the
    // list takes over from that moment on.
    const auto to = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    const auto from = to - 1;
    return Lerp(from->Value, to->Value, InverseLerp(from->Time, to->Time, time));
}

void Gradient::SetKeys(std::vector<Key> keys) {
    _keys = std::move(keys);
    std::ranges::stable_sort(_keys, {}, &Key::Time);
}

}  // namespace orbika
