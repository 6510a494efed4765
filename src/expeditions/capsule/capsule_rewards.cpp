/*
 * Rolls what a capsule holds and pays it out. The roll passes over the kinds in a fixed order
 * until enough wins are gathered, and returns a count for each kind that won. Reward items pay
 * their total, currencies through the balance helper and station resources through the resource
 * manager. Lookups by kind throw for a kind that they do not cover.
 */
#include "expeditions/capsule/capsule_rewards.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "balance/api/currencies.h"
#include "engine/data/numbers.h"
#include "engine/data/random.h"
#include "resources/api/station_resources.h"
#include "sdk/api/balance_helper.h"

namespace orbika::expeditions {
namespace {

using ui::Reward;

// The order of every pass of the roll.
constexpr Reward kRollOrder[] = {Reward::Oxygen, Reward::Power, Reward::Hard, Reward::Soft,
                                 Reward::Food,   Reward::KeyA,  Reward::KeyB};
constexpr float kLowestTarget = 4;
constexpr float kHighestTarget = 8;
constexpr float kRollCeiling = 101;

// Accepts the values from 0 up to KeyB, so a kind added after KeyB in the enum is refused until
// this bound moves.
void Validate(Reward reward) {
    if (static_cast<int>(reward) < 0 || static_cast<int>(reward) > static_cast<int>(Reward::KeyB)) {
        throw std::out_of_range("reward");
    }
}

}  // namespace

std::string RewardTypeToId(Reward reward) {
    Validate(reward);
    return ui::ResourceIdOf(reward);
}

// With no default case a compiler can warn of a kind left out; the throw catches a value outside
// the enum.
int ConfigCountOf(const SpaceCapsuleMiniGameConfig& config, Reward reward) {
    switch (reward) {
        case Reward::Soft: return config.RewardScMultiplier;
        case Reward::Hard: return config.RewardItemsTypesHc;
        case Reward::Food: return config.RewardItemsTypesFood;
        case Reward::Power: return config.RewardItemsTypesEnergy;
        case Reward::Oxygen: return config.RewardItemsTypesOxygen;
        case Reward::KeyA: return config.RewardItemsTypesKeyA;
        case Reward::KeyB: return config.RewardItemsTypesKeyB;
    }
    throw std::out_of_range("reward");
}

float DropChanceOf(const SpaceCapsuleMiniGameConfig& config, Reward reward) {
    switch (reward) {
        case Reward::Soft: return config.RewardItemDropChancesSc;
        case Reward::Hard: return config.RewardItemDropChancesHc;
        case Reward::Food: return config.RewardItemDropChancesFood;
        case Reward::Power: return config.RewardItemDropChancesEnergy;
        case Reward::Oxygen: return config.RewardItemDropChancesOxygen;
        case Reward::KeyA: return config.RewardItemDropChancesKeyA;
        case Reward::KeyB: return config.RewardItemDropChancesKeyB;
    }
    throw std::out_of_range("reward");
}

// Multiplied as doubles, since 50,000 times 50,000 is 2.5 billion, past what an int holds.
int RewardItem::Total() const { return ToInt(static_cast<double>(AmountReward) * Multiplier); }

// Currencies

namespace {

const char* CurrencyIdOf(Reward type) {
    switch (type) {
        case Reward::Soft: return balance::SoftCurrency::kId;
        case Reward::Hard: return balance::HardCurrency::kId;
        case Reward::KeyA: return balance::KeyACurrency::kId;
        case Reward::KeyB: return balance::KeyBCurrency::kId;
        default: throw std::invalid_argument("Incorrect type");
    }
}

const char* StationResourceIdOf(Reward type) {
    switch (type) {
        case Reward::Oxygen: return resources::OxygenStationResource::kId;
        case Reward::Power: return resources::PowerStationResource::kId;
        case Reward::Food: return resources::FoodStationResource::kId;
        default: throw std::invalid_argument("Incorrect type");
    }
}

}  // namespace

// The lookup runs once, here: a kind that is no currency throws before the item exists, while a
// currency that the wallet lacks leaves a null, and Collect then pays nothing.
CurrencyRewardItem::CurrencyRewardItem(Reward type, balance::ICurrencyBalance& wallet,
                                       sdk::ICurrencyBalanceHelper& helper)
    : RewardItem(type), _currency(wallet.TryGetCurrency(CurrencyIdOf(type))), _helper(helper) {}

void CurrencyRewardItem::Collect(const std::string& capsuleId) {
    if (_currency) _helper.Accumulate(*_currency, Total(), "capsule", "", "", 0, capsuleId);
}

ResourceRewardItem::ResourceRewardItem(Reward type, resources::IStationResourceStorage& storage,
                                       resources::IStationResourceManager& manager)
    : RewardItem(type), _resource(storage.GetStationResource(StationResourceIdOf(type))), _manager(manager) {}

void ResourceRewardItem::Collect(const std::string&) {
    if (_resource) _manager.InstantDeposit(*_resource, static_cast<float>(Total()));
}

// The roll

CapsuleLoot RollCapsuleLoot(const SpaceCapsuleMiniGameConfig& config, RandomGenerator& chance,
                            double softIncomePerTick) {
    CapsuleLoot loot;
    // The loop below ends only by wins, so with no kind both switched on and given a chance above
    // 0 it would never end. Such a config gives empty loot.
    const bool anyCanWin = std::ranges::any_of(kRollOrder, [&config](Reward kind) {
        return ConfigCountOf(config, kind) > 0 && DropChanceOf(config, kind) > 0;
    });
    if (!anyCanWin) return loot;

    // Finds the kind's entry or adds one at 0, so the loot lists kinds in the order of their first
    // win. The reference is for use before the next call, which may grow the list and move its
    // entries.
    const auto countOf = [&loot](Reward kind) -> int& {
        const auto found = std::ranges::find(loot, kind, &CapsuleLoot::value_type::first);
        return found != loot.end() ? found->second : loot.emplace_back(kind, 0).second;
    };
    // The cast drops the fraction: a draw of 7.9 asks for 7 wins.
    const int target = static_cast<int>(chance.Range(kLowestTarget, kHighestTarget));
    int wins = 0;
    // The target is tested between passes, not within one, so the wins can pass it: with a target
    // of 4 and 3 wins so far, a pass that wins all seven kinds ends at 10.
    while (wins < target) {
        for (const Reward kind : kRollOrder) {
            // A kind that is switched off takes no draw, so switching one on or off shifts the
            // draws of those after it.
            if (ConfigCountOf(config, kind) <= 0) continue;
            if (!(DropChanceOf(config, kind) > chance.Range(0.0f, kRollCeiling))) continue;
            int& count = countOf(kind);
            // Soft currency is set, not added up: an income of 12 gives 13 however often it wins,
            // though each win counts towards the target. The added 1 makes an income of 0 still
            // pay, and is left out at the int's limit, where it would overflow.
            if (kind == Reward::Soft) {
                const int income = ToInt(softIncomePerTick);
                count = income == std::numeric_limits<int>::max() ? income : income + 1;
            } else if (count < std::numeric_limits<int>::max()) {
                ++count;
            }
            ++wins;
        }
    }
    return loot;
}

}  // namespace orbika::expeditions
