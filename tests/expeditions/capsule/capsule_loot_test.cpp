/*
 * Checks how a capsule's content is rolled and how a reward's total is worked out, without a game
 * or scene. Each roll takes a config, a seeded generator and an income, and returns kinds with
 * their counts in a fixed order. Chances are set so that a kind wins every time or not at all,
 * which leaves the number of passes as the only thing that varies with the seed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/random.h"
#include "expeditions/capsule/capsule_rewards.h"

namespace orbika::expeditions {
namespace {

using ui::Reward;

// A chance at which every roll wins, whatever the generator returns.
constexpr float kAlways = 102;

// Switches all seven kinds on with the same chance. The amounts differ because they are what one
// win is worth; an amount of zero switches a kind off.
SpaceCapsuleMiniGameConfig Everything(float chance) {
    SpaceCapsuleMiniGameConfig config;
    config.RewardScMultiplier = 10;
    config.RewardItemsTypesHc = 2;
    config.RewardItemsTypesOxygen = 25;
    config.RewardItemsTypesEnergy = 25;
    config.RewardItemsTypesFood = 25;
    config.RewardItemsTypesKeyA = 1;
    config.RewardItemsTypesKeyB = 1;
    config.RewardItemDropChancesSc = config.RewardItemDropChancesHc = config.RewardItemDropChancesOxygen =
        config.RewardItemDropChancesEnergy = config.RewardItemDropChancesFood = config.RewardItemDropChancesKeyA =
            config.RewardItemDropChancesKeyB = chance;
    return config;
}

TEST(CapsuleLootTest, OnePassOfSureWinsTakesEveryKindOnceInTheRollOrder) {
    RandomGenerator chance(7);
    const CapsuleLoot loot = RollCapsuleLoot(Everything(kAlways), chance, 41.9);
    // The order is part of the comparison. Seven wins already reach the highest target, 7, so no
    // second pass starts, and an income of 41.9 gives a soft count of 42.
    const CapsuleLoot expected = {{Reward::Oxygen, 1}, {Reward::Power, 1}, {Reward::Hard, 1}, {Reward::Soft, 42},
                                  {Reward::Food, 1},   {Reward::KeyA, 1},  {Reward::KeyB, 1}};
    EXPECT_EQ(loot, expected);
}

TEST(CapsuleLootTest, SoftWinsDoNotAddUpAndOtherKindsCountTheirWins) {
    SpaceCapsuleMiniGameConfig config;
    config.RewardScMultiplier = 10;
    config.RewardItemDropChancesSc = kAlways;
    config.RewardItemsTypesKeyA = 1;
    config.RewardItemDropChancesKeyA = kAlways;
    // A kind that is switched off never wins, whatever its chance.
    config.RewardItemDropChancesHc = kAlways;
    // Different seeds draw different targets, so the bounds below are tried with short and long
    // runs.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        RandomGenerator chance(seed);
        const CapsuleLoot loot = RollCapsuleLoot(config, chance, 0);
        ASSERT_EQ(loot.size(), 2u);
        // Soft wins in each pass and still counts 1, which is what an income of 0 gives; further
        // wins do not raise it.
        EXPECT_EQ(loot[0], std::pair(Reward::Soft, 1));
        // Two wins a pass, until at least four of the target's 4 to 7.
        EXPECT_EQ(loot[1].first, Reward::KeyA);
        // A target of 4 is reached after two passes and one of 7 after four, with one key won in
        // each.
        EXPECT_GE(loot[1].second, 2);
        EXPECT_LE(loot[1].second, 4);
    }
}

TEST(CapsuleLootTest, ACapsuleInWhichNothingCanWinIsEmpty) {
    SpaceCapsuleMiniGameConfig switchedOff = Everything(kAlways);
    switchedOff.RewardScMultiplier = switchedOff.RewardItemsTypesHc = switchedOff.RewardItemsTypesOxygen =
        switchedOff.RewardItemsTypesEnergy = switchedOff.RewardItemsTypesFood = switchedOff.RewardItemsTypesKeyA =
            switchedOff.RewardItemsTypesKeyB = 0;
    // Covers both ways of never winning: sure chances on kinds worth nothing, and chances of zero
    // or below on kinds that are switched on. The roll has to give up by itself, since the target
    // of wins can never be reached.
    for (const SpaceCapsuleMiniGameConfig& config : {switchedOff, Everything(0), Everything(-5)}) {
        RandomGenerator chance(3);
        EXPECT_TRUE(RollCapsuleLoot(config, chance, 100).empty());
    }
}

TEST(CapsuleLootTest, AHugeIncomeSaturatesInsteadOfWrapping) {
    SpaceCapsuleMiniGameConfig config;
    config.RewardScMultiplier = 50;
    config.RewardItemDropChancesSc = kAlways;
    RandomGenerator chance(5);
    // The income is far beyond an int, so the count stops at the largest one.
    const CapsuleLoot loot = RollCapsuleLoot(config, chance, 1e15);
    ASSERT_EQ(loot.size(), 1u);
    EXPECT_EQ(loot[0].second, std::numeric_limits<int>::max());

    // A reward with an empty Collect, so that Total can be checked without paying anything.
    struct Probe : RewardItem {
        using RewardItem::RewardItem;
        void Collect(const std::string&) override {}
    } item(Reward::Soft);
    item.AmountReward = loot[0].second;
    item.Multiplier = config.RewardScMultiplier;
    // The count is already at the top and is multiplied by 50, so the product has to be held at
    // the limit as well.
    EXPECT_EQ(item.Total(), std::numeric_limits<int>::max());
    item.AmountReward = 3;
    item.Multiplier = 25;
    EXPECT_EQ(item.Total(), 75);
}

TEST(CapsuleLootTest, KindsOutsideTheSevenAreRefused) {
    EXPECT_EQ(RewardTypeToId(Reward::KeyB), "keyGold");
    // KeyB is the last of the seven kinds, so 7 is the first value past them and must throw
    // instead of giving some id.
    EXPECT_THROW(RewardTypeToId(static_cast<Reward>(7)), std::out_of_range);
}

}  // namespace
}  // namespace orbika::expeditions
