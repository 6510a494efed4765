#include "crew/api/crew_agent.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/canvas/sprite.h"
#include "framework/services/localization.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "support/station_test.h"

namespace orbika::crew {
namespace {

using CrewGameTest = test::GameTest;
using CrewStationGameTest = test::StationTest;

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

// The crew of a mining module whose placement a start cannot read wait for it, free, through quits and kills, and are
// back in it when the placement is mended; a module built meanwhile takes another index and none of them.
TEST_F(CrewStationGameTest, ALeftOutModulesCrewAreBackInItWhenItStandsAgain) {
    using enum station::EModuleType;
    Options.Cheats = true;
    Boot();
    const auto build = [this](Place first) {
        station::ModulePtr module;
        for (const Place cell : {first, Place{-1, -2}, Place{1, -2}, Place{2, -1}}) {
            if ((module = StartBuilding(MiningModule, cell))) break;
        }
        if (!module) return module;
        FinishTimer(module);
        StepFrames(3);
        return module;
    };
    ASSERT_TRUE(build({1, 1}));
    Cheat("Crew", "Hire Crew By Id", {"1"});
    const auto member = [this] { return Get<CrewStation>().GetCrewById("001"); };
    const auto mining = [this](int index) { return Get<CrewStation>().FindModule("mining", index); };
    Get<CrewService>().Assign(member(), mining(0), false);
    StepAndLand(2);
    std::string placements;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", placements, {}));
    Quit();

    std::string spoilt = placements;
    spoilt.replace(spoilt.find("\"Idx\":0"), 7, "\"Idx\":-1");
    Host().Files().Write("Saves/MiningModule.data", spoilt);
    Restart();
    Logs.Claim("Idx: -1 is outside");
    EXPECT_TRUE(
        Logs.Claim("The saved crew module mining-0 is not on the station; its crew are unassigned until it "
                   "stands again"));
    ASSERT_FALSE(mining(0));
    EXPECT_EQ(member()->CurrentState, CrewMemberState::Dismissed);
    EXPECT_EQ(member()->ReturnsTo, (CrewPost{"mining", 0, false}));

    const station::ModulePtr built = build({-1, 1});
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Idx(), 1);
    ASSERT_TRUE(mining(1));
    EXPECT_TRUE(mining(1)->AllCrew.empty());
    StepAndLand(2);
    Kill();
    Logs.Claim("Idx: -1 is outside");
    EXPECT_EQ(member()->ReturnsTo, (CrewPost{"mining", 0, false}));

    // The placement written back beside the new one's, as a player may between two starts.
    std::string now;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", now, {}));
    Quit();
    Json mended = Json::Parse(now);
    Json both = mended["Save"];
    both.Add(Json::Parse(placements)["Save"][0]);
    mended.Set("Save", both);
    Host().Files().Write("Saves/MiningModule.data", mended.ToText());
    for (int start = 0; start < 2; ++start) {
        start == 0 ? Restart() : Kill();
        ASSERT_TRUE(mining(0));
        EXPECT_EQ(IdsOf(mining(0)->AllCrew), Ids{"001"}) << start;
        EXPECT_TRUE(mining(1)->AllCrew.empty());
        EXPECT_EQ(member()->CurrentState, CrewMemberState::Assigned);
        EXPECT_FALSE(member()->ReturnsTo);
        EXPECT_TRUE(Get<CrewAssignmentManager>().GetCrewMemberView(member()));
        EXPECT_FALSE(Logs.Contains("is not on the station"));
        StepAndLand(2);
    }
}

}  // namespace
}  // namespace orbika::crew
