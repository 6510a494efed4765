/*
 * Prices the skip of a wait in whole gems, rounded up; GetCost reads the table that Initialize
 * stores, so Initialize has to run first.
 */
#pragma once

#include "balance/api/construction_economics.h"
#include "engine/core/object.h"

namespace orbika::balance {

// Prices skips from a table of tiers.
class ConstructionEconomicsProvider : public Object, public IConstructionEconomics {
public:
    void Initialize(SkipConstructionCostConfig config);

    // With tiers of 60 s by 10 and 600 s by 20, a wait of 90 s costs 90 / 20 = 4.5, so 5.
    int GetCost(float seconds) const override;
    double RVSkipTimeAmount() const override { return _config.RVSkipTimeAmount; }
    int RVSkipCount() const override { return _config.RVSkipCount; }

private:
    SkipConstructionCostConfig _config;
};

}  // namespace orbika::balance
