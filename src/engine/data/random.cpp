/*
 * A generator steps a 64-bit state and scrambles it into bits, from which the real and whole
 * numbers are cut. One built without a seed draws it from the shared generator, so building it
 * also moves the shared stream on by one.
 */
#include "engine/data/random.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/host.h"

namespace orbika {
namespace {

struct SharedChance {
    RandomGenerator Generator{CurrentHost().Seed()};
};

}  // namespace

RandomGenerator& Random::Shared() { return Global<SharedChance>().Generator; }

RandomGenerator::RandomGenerator() : _state(Random::Shared().NextBits()) {}

// SplitMix64. The standard distributions differ between libraries, and a seed must mean the same game everywhere.
uint64_t RandomGenerator::NextBits() {
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

double RandomGenerator::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }

// The top 24 bits fit a float exactly, and dividing by the largest such number lets 1 itself come
// up.
float RandomGenerator::Value() { return static_cast<float>(NextBits() >> 40) / 0xFFFFFF; }

int RandomGenerator::Range(int min, int max) {
    // Subtracted as doubles, because the distance between two ints can overflow an int.
    const double count = static_cast<double>(max) - min;
    return static_cast<int>(min + static_cast<int64_t>(NextDouble() * count));
}

float RandomGenerator::Range(float min, float max) {
    // Rounding may carry the sum past an end. The ends are sorted because clamp needs them in
    // order, while min may be the larger.
    return std::clamp(min + (max - min) * Value(), std::min(min, max), std::max(min, max));
}

}  // namespace orbika
