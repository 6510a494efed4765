#pragma once

#include <initializer_list>
#include <vector>

namespace orbika {

// A number that varies with time through keyframes, and holds its first and last value outside them.
//
//     Curve fade = {{0, 0}, {0.2f, 1}, {1, 0}};          // straight lines between the keys
//     Curve hop = Curve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
    };

    // A curve without keys is 0 everywhere.
    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
    explicit Curve(std::vector<Key> keys);

    // Rounds the corners without overshooting any key, and starts and ends at rest.
    static Curve Smooth(std::vector<Key> keys);
    static Curve Constant(float value) { return {{0, value}}; }
    static Curve Linear(float from = 0, float to = 1) { return {{0, from}, {1, to}}; }
    static Curve EaseInOut(float from = 0, float to = 1) { return Smooth({{0, from}, {1, to}}); }

    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }
    float EndTime() const { return _keys.empty() ? 0 : _keys.back().Time; }

private:
    std::vector<Key> _keys;
    std::vector<float> _slopes;  // one for each key of a smooth curve, else none
};

}  // namespace orbika
