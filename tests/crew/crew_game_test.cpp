#include "crew/api/crew_agent.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "engine/canvas/sprite.h"
#include "framework/services/localization.h"
#include "support/game_test.h"

namespace orbika::crew {
namespace {

using CrewGameTest = test::GameTest;

TEST_F(CrewGameTest, EveryTemplateHasItsTextsAPortraitOfItsOwnAndRoomToGrow) {
    Boot();
    const ICrewProgressionManager& rules = Get<ICrewProgressionManager>();
    std::set<std::string> ids, names, portraits;
    std::set<std::pair<RarityType, ECrewMemberOccupation>> kinds;

    for (const CrewMemberConfig& config : Get<CrewStation>().CrewConfigs) {
        SCOPED_TRACE(config.id);
        std::string name, bio;
        EXPECT_TRUE(Get<framework::ILocalization>().TryGetTranslation(config.name, name));
        EXPECT_TRUE(Get<framework::ILocalization>().TryGetTranslation(config.bio, bio));
        EXPECT_TRUE(CrewMemberExtender::GetAvatarSprite(config.iconAssetName));
        EXPECT_TRUE(ids.insert(config.id).second && names.insert(name).second &&
                    portraits.insert(config.iconAssetName).second);
        EXPECT_EQ(config.productionBonuses.size(), EnumValues<ECrewMemberOccupation>().size());

        const int topRank = rules.GetMaxRank(config.rarity);
        EXPECT_TRUE(rules.CanUpgradeRank(config.rarity, topRank - 1, 1000));
        EXPECT_GE(rules.GetMaxLevelByRank(config.rarity, topRank), rules.GetMaxLevel(config.rarity));
        kinds.emplace(config.rarity, config.Occupation);
    }
    EXPECT_EQ(kinds.size(), EnumValues<RarityType>().size() * EnumValues<ECrewMemberOccupation>().size());
}

TEST_F(CrewGameTest, ANewStationIsStaffedKilledRevivedAndRestored) {
    Options.Cheats = true;
    Boot();
    const auto assigned = [this] { return Get<CrewStation>().GetAllAssignedCrew(); };
    ASSERT_EQ(IdsOf(assigned()), std::vector<std::string>{"049"});
    EXPECT_EQ(Get<ICrewCycleManager>().CurrentPhase(), ECrewMemberCyclePhase::Work);

    Cheat("Crew", "Hire Crew By Id", {"1"});
    Cheat("Crew", "Hire Crew By Id", {"3"});
    Cheat("Crew", "Assign Crews To All Modules");
    EXPECT_EQ(IdsOf(Get<CrewStation>().FindModule("oxygen", 0)->AllCrew), std::vector<std::string>{"003"});

    Cheat("Crew", "Kill All Crew");
    EXPECT_TRUE(Living(assigned()).empty());
    Cheat("Crew", "Revive All Crew");
    Cheat("Crew", "Set Level To All Crews", {"12"});
    Cheat("Crew", "Set Rank To All Crews", {"2"});
    Cheat("Crew", "Apply Food To All Crew", {"-1000"});
    Cheat("Crew", "Set AfterHours Phase");
    StepFrames(2);
    Restart();

    EXPECT_EQ(Get<ICrewCycleManager>().CurrentPhase(), ECrewMemberCyclePhase::AfterHours);
    ASSERT_EQ(Living(assigned()).size(), 2u);
    for (const CrewMemberPtr& member : assigned()) {
        EXPECT_EQ(std::pair(member->CurrentLevel, member->CurrentRank), std::pair(10, 2));
        EXPECT_EQ(member->Food.CurrentValue(), 0);
        EXPECT_TRUE(Get<CrewAssignmentManager>().GetCrewMemberView(member));
    }
}

}  // namespace
}  // namespace orbika::crew
