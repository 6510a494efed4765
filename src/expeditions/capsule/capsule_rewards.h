#pragma once

#include <string>
#include <utility>
#include <vector>

#include "expeditions/capsule/capsule_config.h"
#include "ui/api/collect_effects.h"

namespace orbika {
class RandomGenerator;
}
namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::resources {
class AStationResource;
class IStationResourceManager;
class IStationResourceStorage;
}  // namespace orbika::resources
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}

namespace orbika::expeditions {

// The id of the counter that a kind of loot flies to. Throws std::out_of_range for a value outside the seven.
std::string RewardTypeToId(ui::Reward reward);

// How many of a kind a capsule holds when it is switched on, and that kind's chance out of 101.
int ConfigCountOf(const SpaceCapsuleMiniGameConfig& config, ui::Reward reward);
float DropChanceOf(const SpaceCapsuleMiniGameConfig& config, ui::Reward reward);

// One kind of loot as it is paid: `AmountReward` times `Multiplier`, which saturates rather than wraps.
class RewardItem {
public:
    explicit RewardItem(ui::Reward type) : Type(type) {}
    virtual ~RewardItem() = default;

    virtual void Collect(const std::string& capsuleId) = 0;
    int Total() const;

    ui::Reward Type;
    int AmountReward = 0;
    int Multiplier = 0;
};

// Cash, gems and the two keys, through the balance helper with the source "capsule".
class CurrencyRewardItem : public RewardItem {
public:
    CurrencyRewardItem(ui::Reward type, balance::ICurrencyBalance& wallet, sdk::ICurrencyBalanceHelper& helper);
    void Collect(const std::string& capsuleId) override;

private:
    balance::ICurrency* _currency = nullptr;
    sdk::ICurrencyBalanceHelper& _helper;
};

// Oxygen, power and food, straight into the station's stores, as far as they hold.
class ResourceRewardItem : public RewardItem {
public:
    ResourceRewardItem(ui::Reward type, resources::IStationResourceStorage& storage,
                       resources::IStationResourceManager& manager);
    void Collect(const std::string& capsuleId) override;

private:
    resources::AStationResource* _resource = nullptr;
    resources::IStationResourceManager& _manager;
};

// What one opening won: each kind with its count, in the order of its first win.
using CapsuleLoot = std::vector<std::pair<ui::Reward, int>>;

// Draws a target of 4 to 7 wins and makes whole passes over the kinds that are switched on until it is met. A soft win
// sets the count to the income per tick plus one; any other win adds one. A capsule in which nothing can win is empty.
CapsuleLoot RollCapsuleLoot(const SpaceCapsuleMiniGameConfig& config, RandomGenerator& chance,
                            double softIncomePerTick);

}  // namespace orbika::expeditions
