/*
 * Turns a list of rewards into one collect signal for each reward that has a wallet currency, all
 * starting from the same screen point.
 */
#include "missions/ui/reward_effects.h"

#include <algorithm>

#include "balance/api/currencies.h"
#include "ui/api/collect_effects.h"

namespace orbika::missions {
namespace {

const char* FlyingCurrencyOf(framework::RewardType type) {
    using framework::RewardType;
    switch (type) {
        case RewardType::Hard: return balance::HardCurrency::kId;
        case RewardType::Soft: return balance::SoftCurrency::kId;
        case RewardType::KeyA: return balance::KeyACurrency::kId;
        case RewardType::KeyB: return balance::KeyBCurrency::kId;
        // Null means the type has no flying currency, and `FlyRewards` skips that reward.
        default: return nullptr;
    }
}

}  // namespace

void FlyRewards(ui::CurrencyCollectSignal* collect, const std::vector<framework::RewardData>& rewards, Vec3 from) {
    if (!collect) return;
    for (const framework::RewardData& reward : rewards) {
        const char* currency = FlyingCurrencyOf(reward.Type);
        if (!currency) continue;
        // The amount is clamped before the cast because converting a double outside the int range
        // is undefined. So 3000000000 becomes 2147483647, -5 becomes 0 and 2.7 is cut to 2.
        collect->Dispatch(ui::CurrencyCollectedArgs{
            .From = from,
            .IsScreenPoint = true,
            .ResourceId = currency,
            .Amount = static_cast<int>(std::clamp(reward.Value, 0.0, 2147483647.0)),
            .ShowIncomeText = false,
            .FadeInAnimationStrategy = ui::FadeInAnimationStrategy::None,
        });
    }
}

}  // namespace orbika::missions
