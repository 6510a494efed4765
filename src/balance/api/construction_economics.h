#pragma once

#include <vector>

namespace orbika {
class Archive;
}

namespace orbika::balance {

// What it takes to shorten a running timer: a construction, an upgrade or an expedition.
class IConstructionEconomics {
public:
    virtual ~IConstructionEconomics() = default;

    // The gems that skip that many remaining seconds.
    virtual int GetCost(float seconds) const = 0;
    // The seconds that one rewarded video takes off, and the videos that one timer allows.
    virtual double RVSkipTimeAmount() const = 0;
    virtual int RVSkipCount() const = 0;
};

// A price tier: below `Seconds`, one gem buys `Divisor` seconds.
struct SkipCostConfig {
    int Seconds = 0;
    int Divisor = 0;

    void Fields(Archive& a);
};

struct SkipConstructionCostConfig {
    // In ascending order. The last also covers every longer time.
    std::vector<SkipCostConfig> SkipCosts;
    int RVSkipCount = 0;
    int RVSkipTimeAmount = 0;

    void Fields(Archive& a);
};

}  // namespace orbika::balance
