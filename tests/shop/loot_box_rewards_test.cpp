/*
 * Checks what a loot box deals and how rewards are reported, with chance taken out. The fixture
 * gives a creator one chest with fixed counts, a crew of five and a script of odds values, so that
 * each outcome follows from the test's own numbers. The same script answers both the rarity draws
 * and the key chances. The report and popup tests call static functions and need no world.
 */
#include <gtest/gtest.h>

#include "crew/api/crew_factory.h"
#include "shop/flow/shop_flow.h"
#include "shop/loot_boxes/loot_box_rewards.h"
#include "shop/ui/purchase_popups.h"
#include "support/world_test.h"

namespace orbika::shop {
namespace {

using crew::RarityType;

// A crew of three common and two rare members.
class FakeCrewIds : public crew::ICrewFactoryProvider {
public:
    std::vector<std::string> GetAllIdsOf(RarityType rarity) const override {
        if (rarity == RarityType::Common) return {"001", "002", "003"};
        if (rarity == RarityType::Rare) return {"010", "011"};
        return {};
    }
};

// Plays back the odds values it is given, then repeats the last.
class ScriptedOdds : public IOddsProvider {
public:
    explicit ScriptedOdds(std::vector<float> values) : _values(std::move(values)) {}
    // The script needs at least one value, as size() - 1 wraps round on an empty list. With {0.1},
    // each draw gets 0.1, however many a roll makes.
    float GetOddsValue() override { return _values[std::min(_next++, _values.size() - 1)]; }

private:
    std::vector<float> _values;
    size_t _next = 0;
};

LootBoxConfig Chest(int members, int cards) {
    LootBoxConfig config;
    config.Id = "test";
    config.TypeOfChest = EChestType::Titanium;
    // Equal lower and upper bounds leave nothing to roll, so tests can expect exact counts.
    config.MinAstronauts = config.MaxAstronauts = members;
    config.MinCards = config.MaxCards = cards;
    // Summed in order, these give the bounds 0.5, 0.8, 0.95 and 1.0, against which the tests
    // choose their odds values.
    config.CardsProbability = {{RarityType::Common, 0.5f},
                               {RarityType::Rare, 0.3f},
                               {RarityType::Epic, 0.15f},
                               {RarityType::Legendary, 0.05f}};
    return config;
}

class LootBoxRollTest : public test::WorldTest {
protected:
    LootBoxCreatorByOdds Creator(std::vector<float> odds, const LootBoxConfig& config) {
        LootBoxCreatorByOdds creator(_crewIds, std::make_shared<ScriptedOdds>(std::move(odds)));
        creator.SetConfigs({config});
        return creator;
    }

    FakeCrewIds _crewIds;
};

TEST_F(LootBoxRollTest, OddsFallOnTheCumulativeBoundsAndTheRestGoesToLegendary) {
    // A value on a bound belongs to the next rarity: 0.5 is already Rare. The exception is 1.0,
    // which has no next one and stays Legendary, while 1.5 below throws.
    const std::pair<float, RarityType> cases[] = {{0.2f, RarityType::Common},
                                                  {0.5f, RarityType::Rare},
                                                  {0.9f, RarityType::Epic},
                                                  {0.97f, RarityType::Legendary},
                                                  {1.0f, RarityType::Legendary}};
    for (const auto& [value, expected] : cases) {
        auto creator = Creator({value}, Chest(1, 1));
        EXPECT_EQ(creator.DrawRarity(EChestType::Titanium), expected) << value;
    }
    auto outside = Creator({1.5f}, Chest(1, 1));
    EXPECT_THROW(outside.DrawRarity(EChestType::Titanium), std::out_of_range);
}

TEST_F(LootBoxRollTest, AChestDealsDistinctMembersAndEveryCard) {
    // The second pair has fewer cards than members, and the total dealt rises from 1 to 2.
    for (const auto& [members, cards] : {std::pair{2, 5}, std::pair{2, 1}}) {
        auto creator = Creator({0.1f}, Chest(members, cards));
        const LootBoxReward reward = creator.GetLootBoxReward(EChestType::Titanium);
        ASSERT_EQ(reward.CrewCardsRewards.size(), 2u);
        EXPECT_NE(reward.CrewCardsRewards[0].Id, reward.CrewCardsRewards[1].Id);
        int dealt = 0;
        for (const CrewCardsReward& entry : reward.CrewCardsRewards) dealt += entry.CardsCount;
        EXPECT_EQ(dealt, std::max(members, cards));
        EXPECT_TRUE(reward.ResourceRewards.empty()) << "no cash below MaxSC 1";
    }
}

TEST_F(LootBoxRollTest, ARarityThatRunsOutIsServedFromAnotherAndACrewThatRunsOutEndsTheDeal) {
    // Only two rare members exist, and every draw is rare.
    auto rare = Creator({0.6f}, Chest(3, 3));
    const LootBoxReward mixed = rare.GetLootBoxReward(EChestType::Titanium);
    ASSERT_EQ(mixed.CrewCardsRewards.size(), 3u);
    // 0.6 draws Rare each time; 010 and 011 use that rarity up, so the third member has to be a
    // Common one.
    EXPECT_EQ(mixed.CrewCardsRewards[2].Rarity, RarityType::Common);

    // Nine members are asked for, but the crew has 3 + 2 = 5, and the deal ends short without an
    // error.
    auto greedy = Creator({0.1f}, Chest(9, 9));
    EXPECT_EQ(greedy.GetLootBoxReward(EChestType::Titanium).CrewCardsRewards.size(), 5u);
}

TEST_F(LootBoxRollTest, KeysComeByTheirChance) {
    LootBoxConfig config = Chest(0, 0);
    config.TitaniumKeyProbability = 1;
    config.GoldKeyProbability = 0;
    auto creator = Creator({0.99f}, config);
    const LootBoxReward reward = creator.GetLootBoxReward(EChestType::Titanium);
    // 0.99 is below the titanium chance of 1 but not below the gold chance of 0, so exactly one
    // key comes.
    ASSERT_EQ(reward.ResourceRewards.size(), 1u);
    EXPECT_EQ(reward.ResourceRewards[0].RewardType, EResourceRewardType::TitaniumKeys);

    // A draw has to be strictly below the chance: 1.0 against 1 wins nothing.
    auto never = Creator({1.0f}, config);
    EXPECT_TRUE(never.GetLootBoxReward(EChestType::Titanium).ResourceRewards.empty());
}

TEST(ShopReportsTest, CardsAreGroupedByMemberAndPackedIntoShortStrings) {
    const std::vector<LootBoxReward> rewards{
        {.CrewCardsRewards = {{"010", RarityType::Common, 2}, {"034", RarityType::Common, 3}}},
        {.CrewCardsRewards = {{"010", RarityType::Common, 1}, {"011", RarityType::Rare, 1}}},
    };
    // Counts of one member are summed across rewards, 2 + 1 = 3 for 010, and the Rare 011 is left
    // out.
    EXPECT_EQ(ShopReports::GroupCardsByRarity(rewards, RarityType::Common), (std::vector<std::string>{"010_3+034_3"}));
    EXPECT_TRUE(ShopReports::GroupCardsByRarity(rewards, RarityType::Epic).empty());

    std::vector<LootBoxReward> many(1);
    for (int i = 0; i < 20; ++i)
        many[0].CrewCardsRewards.push_back({"m" + std::to_string(100 + i), RarityType::Rare, 1});
    const auto packed = ShopReports::GroupCardsByRarity(many, RarityType::Rare);
    // An entry such as m100_1 has 6 characters, so twenty with their plus signs make 139. Fourteen
    // take 97, and a fifteenth would make 104, past the 99 checked below.
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_LE(packed[0].size(), 99u);
}

TEST(PurchaseInfoTest, RangesReadAsOneNumberOrTwo) {
    EXPECT_EQ(PurchaseConfirmationPopupInfoView::GetRewardText(2, 5, false), "x2-5");
    EXPECT_EQ(PurchaseConfirmationPopupInfoView::GetRewardText(500, 500, true), "x500");
    // A lower end of 0 is still shown, and only equal ends shrink to one number.
    EXPECT_EQ(PurchaseConfirmationPopupInfoView::GetRewardText(0, 1, false), "x0-1");
    EXPECT_EQ(ShopExtensions::GetChestLocalizationKey(static_cast<EChestType>(3)), "");
}

}  // namespace
}  // namespace orbika::shop
