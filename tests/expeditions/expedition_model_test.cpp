#include <limits>

#include <gtest/gtest.h>

#include "crew/api/crew_member.h"
#include "crew/api/crew_progression.h"
#include "expeditions/model/expedition.h"
#include "support/world_test.h"

namespace orbika::test {
namespace {

using crew::CrewMember;
using crew::CrewMemberPtr;
using crew::ECrewMemberOccupation;
using expeditions::EExpeditionCompleteFlag;
using expeditions::EExpeditionStatusType;
using expeditions::Expedition;
using expeditions::ExpeditionData;
using expeditions::ExpeditionRequirementData;
using expeditions::ExpeditionSaveData;
using Type = expeditions::EExpeditionRequirementType;
using Restriction = expeditions::EExpeditionRestrictionType;

// Every member brings 10 of its own: 1 per level, nothing else.
class FlatProgression : public crew::ICrewProgressionManager {
public:
    void Init(const crew::CrewProgressionConfigurations&, const crew::CrewProgressionConfigurations&) override {}
    int GetMaxRank(crew::RarityType) const override { return 5; }
    bool IsRankMaxed(crew::RarityType, int) const override { return false; }
    bool CanUpgradeRank(crew::RarityType, int, int) const override { return false; }
    bool TryGetCardsAmountForRankUp(crew::RarityType, int, int&) const override { return false; }
    bool TryGetRankUpPrice(crew::RarityType, int, double&) const override { return false; }
    int GetMaxLevel(crew::RarityType) const override { return 25; }
    int GetMaxLevelByRank(crew::RarityType, int) const override { return 25; }
    int WorkingLevel(crew::RarityType, int level) const override { return level; }
    int WorkingRank(crew::RarityType, int rank) const override { return rank; }
    bool TryGetLevelUpPrice(crew::RarityType, int, double&) const override { return false; }
    bool TryGetRequiresRankToLevelUp(crew::RarityType, int, int&) const override { return false; }
    crew::ProductivityBonuses GetProductivityBonuses(crew::RarityType, int level, int) const override {
        return {.primaryBonus = static_cast<float>(level)};
    }
    float GetNeedsMaxValue(crew::RarityType, int) const override { return 100; }
    float GetKeptNeedsMaxValue(crew::RarityType, int) const override { return 100; }
    float GetConsumingMultiplier(crew::RarityType, int) const override { return 1; }
};

class FixedOdds : public expeditions::IExpeditionOddsProvider {
public:
    float Value = 0.5F;
    float RandomValue() override { return Value; }
};

CrewMemberPtr Member(std::string id, ECrewMemberOccupation job, int level = 1) {
    auto member = std::make_shared<CrewMember>();
    member->Id = std::move(id);
    member->Occupation = job;
    member->CurrentLevel = level;
    member->ProductionBonuses[job] = 9;
    return member;
}

class ExpeditionModelTest : public WorldTest {
protected:
    ExpeditionModelTest() {
        Global.AstronautTypeCoefficients = {{ECrewMemberOccupation::Astronaut, 2},
                                            {ECrewMemberOccupation::Engineer, 1}};
        Global.PointsIfRequirementsMet = 5;
        Config.Id = "moon";
        Config.MaxCrewSlots = 3;
        Config.ExpeditionPoints = 40;
        Config.Duration = TimeSpan::FromMinutes(10);
        // An engineer in the first seat, anyone of level 3 or more in the second, anyone in the third.
        Config.Requirements = {{{Type::Job, Restriction::Mandatory, 1}},
                               {{Type::Level, Restriction::Minimum, 3}, {Type::Job, Restriction::Recommended, 0}}};
    }
    std::shared_ptr<Expedition> Make(std::shared_ptr<ExpeditionSaveData> save = nullptr) {
        if (!save) save = std::make_shared<ExpeditionSaveData>(ExpeditionSaveData{.Id = "moon"});
        Save = save;
        auto expedition = std::make_shared<Expedition>(
            Config, Expedition::Services{.Global = &Global, .Odds = &Odds, .Progression = &Progression}, save);
        expedition->OnExpeditionStatusChanged.Add(
            this, [this](expeditions::IExpedition& e) { Statuses.push_back(e.Status()); });
        return expedition;
    }

    expeditions::ExpeditionGlobalData Global;
    ExpeditionData Config;
    FlatProgression Progression;
    FixedOdds Odds;
    std::shared_ptr<ExpeditionSaveData> Save;
    std::vector<EExpeditionStatusType> Statuses;
};

TEST_F(ExpeditionModelTest, SeatsTestTheirRequirementsAndPointsFollowTheCrew) {
    const auto expedition = Make();
    const CrewMemberPtr engineer = Member("eng", ECrewMemberOccupation::Engineer, 1);
    const CrewMemberPtr rookie = Member("rookie", ECrewMemberOccupation::Astronaut, 2);
    const CrewMemberPtr veteran = Member("vet", ECrewMemberOccupation::Astronaut, 3);

    EXPECT_FALSE(expedition->TryAssignCrew(rookie, 0));  // not an engineer
    EXPECT_FALSE(expedition->TryAssignCrew(rookie, 1));  // below level 3
    EXPECT_FALSE(expedition->TryAssignCrew(rookie, 3));  // no such seat
    ASSERT_TRUE(expedition->TryAssignCrew(engineer, 0));
    ASSERT_TRUE(expedition->TryAssignCrew(veteran, 1));
    // The engineer: 1 x (1 + 9). The veteran, an astronaut as recommended: 5 + 2 x (3 + 9).
    EXPECT_EQ(expedition->GetPointsForCrew(*expedition->Slots()[0], *engineer), 10);
    EXPECT_EQ(expedition->GetPointsForCrew(*expedition->Slots()[1], *veteran), 29);
    EXPECT_FLOAT_EQ(expedition->CrewPoints(), 39);
    EXPECT_EQ(Save->CrewIds, (std::vector<std::string>{"eng", "vet", ""}));
    // A seat with no recommendation gives no bonus; a member who fails a seat still has points, but no bonus.
    EXPECT_EQ(expedition->GetPointsForCrew(*expedition->Slots()[2], *veteran), 24);
    EXPECT_EQ(expedition->GetPointsForCrew(*expedition->Slots()[1], *rookie), 22);

    EXPECT_TRUE(expedition->TryRemoveCrew(engineer));
    EXPECT_FALSE(expedition->TryRemoveCrew(0));
    EXPECT_FLOAT_EQ(expedition->CrewPoints(), 29);
    EXPECT_EQ(Save->CrewIds, (std::vector<std::string>{"", "vet"}));

    // A coefficient that takes a member's points past an int gives the most that one holds, where they read as the
    // least and the expedition had no chance.
    Global.AstronautTypeCoefficients[ECrewMemberOccupation::Astronaut] = 2e9;
    EXPECT_EQ(expedition->GetPointsForCrew(*expedition->Slots()[2], *veteran), std::numeric_limits<int>::max());
}

TEST_F(ExpeditionModelTest, ARunRollsItsOutcomeWhenItsTimeIsUp) {
    struct Case {
        float Odds;
        int ExpeditionPoints;
        EExpeditionStatusType Outcome;
    };
    // One engineer brings 10 points. The rate must beat the roll: an equal roll fails, even at a rate of 1.
    for (const Case c : {Case{0.49F, 20, EExpeditionStatusType::Success}, Case{0.5F, 20, EExpeditionStatusType::Failed},
                         Case{0.99F, 10, EExpeditionStatusType::Success}, Case{1, 10, EExpeditionStatusType::Failed},
                         Case{0.99F, 0, EExpeditionStatusType::Success}}) {
        Odds.Value = c.Odds;
        Config.ExpeditionPoints = c.ExpeditionPoints;
        const auto expedition = Make();
        ASSERT_TRUE(expedition->TryAssignCrew(Member("eng", ECrewMemberOccupation::Engineer), 0));
        expedition->Start();
        EXPECT_EQ(expedition->Status(), EExpeditionStatusType::InProgress);
        StepSeconds(2);
        EXPECT_EQ(expedition->Status(), EExpeditionStatusType::InProgress);
        Host.Advance(600);
        StepSeconds(1.1);
        EXPECT_EQ(expedition->Status(), c.Outcome) << c.Odds << " against " << c.ExpeditionPoints;
    }
}

TEST_F(ExpeditionModelTest, TimeCutsAndForcedEndsStopTheRun) {
    const auto expedition = Make();
    EXPECT_THROW(expedition->Start(), std::logic_error);
    ASSERT_TRUE(expedition->TryAssignCrew(Member("eng", ECrewMemberOccupation::Engineer), 0));
    EXPECT_FALSE(expedition->TryForceComplete(EExpeditionCompleteFlag::Success));
    expedition->Start();
    expedition->ReduceDuration(TimeSpan::FromMinutes(4));
    EXPECT_EQ(expedition->ReduceTimeByAdCount(), 1);
    EXPECT_NEAR(expedition->TimeLeft().TotalMinutes(), 6, 0.01);
    expedition->ReduceDuration(TimeSpan::FromMinutes(7));
    EXPECT_EQ(expedition->Status(), EExpeditionStatusType::Failed);  // 10 of 40 against a roll of 0.5
    EXPECT_EQ(expedition->SpeedUpType(), sdk::ESpeedUpType::RewardVideo);

    expedition->ResetToDefaults();
    EXPECT_EQ(Save->CrewIds, (std::vector<std::string>{""}));
    EXPECT_EQ(Save->ReduceTimeByAdCount, 0);
    EXPECT_EQ(Save->SkippedTime, TimeSpan::FromMinutes(11));
    ASSERT_TRUE(expedition->TryAssignCrew(Member("eng", ECrewMemberOccupation::Engineer), 0));
    expedition->Start();
    EXPECT_TRUE(expedition->TryForceComplete(EExpeditionCompleteFlag::Success));
    EXPECT_EQ(expedition->Status(), EExpeditionStatusType::Success);
    StepSeconds(2);
    EXPECT_EQ(Statuses, (std::vector{EExpeditionStatusType::InProgress, EExpeditionStatusType::Failed,
                                     EExpeditionStatusType::Available, EExpeditionStatusType::InProgress,
                                     EExpeditionStatusType::Success}));
}

// The saved ids of two empty seats collapse into one, so a member may come back at the wrong position, or where the
// seat no longer takes it: every member still gets a seat.
TEST_F(ExpeditionModelTest, ARestoredRunSeatsEveryMemberItSentAway) {
    const CrewMemberPtr astronaut = Member("ast", ECrewMemberOccupation::Astronaut, 1);
    const CrewMemberPtr engineer = Member("eng", ECrewMemberOccupation::Engineer, 1);
    auto save = std::make_shared<ExpeditionSaveData>(ExpeditionSaveData{
        .Id = "moon",
        .Status = EExpeditionStatusType::InProgress,
        .StartTime = DateTime::Now(),
        .FinishTime = DateTime::Now() + TimeSpan::FromMinutes(5),
        .CrewIds = {"", "ast", "eng"},
    });
    const auto expedition = Make(save);
    expedition->Restore({nullptr, astronaut, engineer});
    EXPECT_EQ(expedition->AssignedCrewAmount(), 2);
    // The engineer keeps its position. No seat takes the astronaut any more (level 1 is below the second seat's
    // minimum), so it gets the free one.
    EXPECT_EQ(expedition->Slots()[0]->AssignedCrew(), astronaut);
    EXPECT_EQ(expedition->Slots()[1]->AssignedCrew(), nullptr);
    EXPECT_EQ(expedition->Slots()[2]->AssignedCrew(), engineer);
    EXPECT_EQ(expedition->Status(), EExpeditionStatusType::InProgress);
    EXPECT_TRUE(Statuses.empty());

    // An overdue run ends during the restore.
    auto overdue = std::make_shared<ExpeditionSaveData>(*save);
    overdue->FinishTime = DateTime::Now() - TimeSpan::FromMinutes(1);
    const auto ended = Make(overdue);
    ended->Restore({nullptr, astronaut, engineer});
    EXPECT_NE(ended->Status(), EExpeditionStatusType::InProgress);

    // A config of fewer seats, as a published one may be, bounds the runs that may be launched, never one under way:
    // each member that it sent away keeps a seat and its points, where none seated failed the run.
    const float points = save->CrewPoints;
    ASSERT_GT(points, 0);
    for (const int seats : {1, 0}) {
        Config.MaxCrewSlots = seats;
        const auto fewer = Make(std::make_shared<ExpeditionSaveData>(*save));
        fewer->Restore({nullptr, astronaut, engineer});
        EXPECT_EQ(fewer->AssignedCrewAmount(), 2) << seats << " seats";
        EXPECT_FLOAT_EQ(Save->CrewPoints, points) << seats << " seats";
        EXPECT_EQ(fewer->Status(), EExpeditionStatusType::InProgress) << seats << " seats";
    }
}

// A run under way whose saved start or end cannot be read, which the file then holds as none, is told by the other and
// its length, and one that lost both waits its whole length: each ends on time with its points, where it was taken for
// a run never launched, never timed, and its crew stayed away for good.
TEST_F(ExpeditionModelTest, ARunUnderWayWhoseStartOrEndIsLostEndsOnTime) {
    // Minutes from now, where the file names the moment; none where it holds none.
    constexpr double kNone = 1e9;
    const struct {
        double Start, Finish, Left;
    } rows[] = {{-2, kNone, 8}, {kNone, 3, 3}, {kNone, kNone, 10}, {kNone, -1, 0}};
    const auto At = [](double minutes) {
        return minutes == kNone ? DateTime::MinValue() : DateTime::UtcNow() + TimeSpan::FromMinutes(minutes);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Left << " min left");
        Odds.Value = 0;
        const auto expedition = Make(std::make_shared<ExpeditionSaveData>(ExpeditionSaveData{
            .Id = "moon",
            .Status = EExpeditionStatusType::InProgress,
            .StartTime = At(row.Start),
            .FinishTime = At(row.Finish),
            .CrewIds = {"eng"},
        }));
        expedition->Restore({Member("eng", ECrewMemberOccupation::Engineer)});
        EXPECT_GT(Save->CrewPoints, 0);
        EXPECT_EQ(Save->FinishTime - Save->StartTime, Config.Duration);
        if (row.Left > 0) {
            EXPECT_NEAR(expedition->TimeLeft().TotalSeconds(), row.Left * 60, 2);
            EXPECT_EQ(expedition->Status(), EExpeditionStatusType::InProgress);
            Host.Advance(row.Left * 60);
            StepSeconds(1.1);
        }
        EXPECT_EQ(expedition->Status(), EExpeditionStatusType::Success);
    }
}

}  // namespace
}  // namespace orbika::test
