#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/math.h"

namespace orbika {

// A colour that varies with time through keys, and holds its first and last colour outside them.
class Gradient {
public:
    struct Key {
        float Time = 0;
        Color Value;
    };

    // A gradient without keys is white everywhere.
    Gradient() = default;
    Gradient(std::initializer_list<Key> keys) { SetKeys(keys); }

    static Gradient Constant(Color color) { return {{0, color}}; }
    static Gradient Between(Color from, Color to) { return {{0, from}, {1, to}}; }

    Color Evaluate(float time) const;

    // Keys are kept in order of time. Two at one time make a hard edge.
    const std::vector<Key>& Keys() const { return _keys; }
    void SetKeys(std::vector<Key> keys);
    bool IsEmpty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;
};

}  // namespace orbika
