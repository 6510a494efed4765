#include "balance/units/construction_economics_provider.h"

#include <algorithm>

#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "platform/log.h"

namespace orbika::balance {

void SkipCostConfig::Fields(Archive& a) {
    a("Seconds", Seconds);
    a("Divisor", Divisor, Above(0));
}

void SkipConstructionCostConfig::Fields(Archive& a) {
    // Without a tier a gem would buy one second: a rank's ten minutes would cost fifty times their price.
    a("SkipCosts", SkipCosts, NotEmpty("holds no tier"));
    // A wait is priced by the first tier that is longer, so the tiers are read from the shortest: listed out of that
    // order, a longer tier's divisor priced the waits of the shorter ones after it.
    ReadInTheOrderOf(a, "SkipCosts", SkipCosts, &SkipCostConfig::Seconds, "Seconds");
    a("RVSkipCount", RVSkipCount, AtLeast(0));
    // A video's cut of a wait: one of none was watched for nothing, and counted among the videos of the wait.
    a("RVSkipTimeAmount", RVSkipTimeAmount, Above(0));
}

void ConstructionEconomicsProvider::Initialize(SkipConstructionCostConfig config) {
    _config = std::move(config);
    // A negative price would pay the player for skipping.
    if (std::erase_if(_config.SkipCosts, [](const SkipCostConfig& tier) { return tier.Divisor <= 0; }) > 0) {
        Log::Error("SkipConstructionCostConfig: tiers without a positive divisor are ignored.");
    }
    if (_config.SkipCosts.empty()) Log::Error("SkipConstructionCostConfig: there are no tiers; a gem buys one second.");
}

int ConstructionEconomicsProvider::GetCost(float seconds) const {
    if (!(seconds > 0)) return 0;

    int divisor = 1;
    for (const SkipCostConfig& tier : _config.SkipCosts) {
        divisor = tier.Divisor;
        if (static_cast<float>(tier.Seconds) > seconds) break;
    }
    return CeilToInt(seconds / static_cast<float>(divisor));
}

}  // namespace orbika::balance
