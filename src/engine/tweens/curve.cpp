/*
 * Sorts keyframes by time and interpolates between the two around a given time. Smooth also stores
 * a slope for each key, and Evaluate takes the presence of slopes as the sign to use a cubic
 * instead of a straight line.
 */
#include "engine/tweens/curve.h"

#include <algorithm>

namespace orbika {
namespace {

float SlopeBetween(Curve::Key from, Curve::Key to) {
    return to.Time > from.Time ? (to.Value - from.Value) / (to.Time - from.Time) : 0;
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) { std::ranges::stable_sort(_keys, {}, &Key::Time); }

Curve Curve::Smooth(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    curve._slopes.resize(curve._keys.size());
    // The first and last slopes stay 0, so the curve starts and ends at rest. Slopes of 1 and 3
    // give 1.5 between them.
    for (size_t i = 1; i + 1 < curve._keys.size(); ++i) {
        const float before = SlopeBetween(curve._keys[i - 1], curve._keys[i]);
        const float after = SlopeBetween(curve._keys[i], curve._keys[i + 1]);
        // The harmonic mean keeps each stretch between its two keys; peaks and troughs stay level.
        if (before * after > 0) curve._slopes[i] = 2 * before * after / (before + after);
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Written as a negation so that a NaN time also gives the first value.
    if (!(time > _keys.front().Time)) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;

    // The checks above guarantee a key on either side. The next key is strictly later than the
    // time, so the span cannot be 0 even where keys share a time.
    const size_t next = std::ranges::upper_bound(_keys, time, {}, &Key::Time) - _keys.begin();
    const Key from = _keys[next - 1];
    const Key to = _keys[next];
    const float span = to.Time - from.Time;
    const float t = (time - from.Time) / span;
    if (_slopes.empty()) return from.Value + (to.Value - from.Value) * t;

    const float bend = (1 - t) * _slopes[next - 1] - t * _slopes[next];
    return from.Value + (to.Value - from.Value) * t * t * (3 - 2 * t) + span * t * (1 - t) * bend;
}

}  // namespace orbika
