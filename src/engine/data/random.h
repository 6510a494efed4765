#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace orbika {

// A stream of chance. All streams derive from the host's seed, so one seed gives one game.
class RandomGenerator {
public:
    // An independent stream, seeded from the shared one.
    RandomGenerator();
    explicit RandomGenerator(uint64_t seed) : _state(seed) {}

    // Never `max`. An empty range gives `min`.
    int Range(int min, int max);
    // Either end may come up.
    float Range(float min, float max);
    // From 0 to 1, either included.
    float Value();
    // From 0 up to, but never, 1.
    double NextDouble();
    uint64_t NextBits();

    // One item of a list, which must not be empty.
    template <class List>
    auto Pick(const List& list) {
        if (std::empty(list)) throw std::out_of_range("There is nothing to pick from.");
        return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
    }

    template <class List>
    void Shuffle(List& list) {
        for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
            std::swap(list[count - 1], list[Range(0, count)]);
        }
    }

private:
    uint64_t _state;
};

// The stream that the whole game shares.
namespace Random {

RandomGenerator& Shared();

inline int Range(int min, int max) { return Shared().Range(min, max); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
inline float Value() { return Shared().Value(); }

template <class List>
auto Pick(const List& list) {
    return Shared().Pick(list);
}

template <class List>
void Shuffle(List& list) {
    Shared().Shuffle(list);
}

}  // namespace Random
}  // namespace orbika
