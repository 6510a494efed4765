#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "balance/api/currencies.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_signals.h"
#include "crew/api/crew_station.h"
#include "engine/data/numbers.h"
#include "mining/api/mining_signals.h"
#include "missions/api/mission_signals.h"
#include "missions/api/mission_strategy.h"
#include "missions/model/missions_service.h"
#include "missions/strategies/crew_missions.h"
#include "missions/strategies/economy_missions.h"
#include "missions/strategies/reward_missions.h"
#include "missions/strategies/station_missions.h"
#include "persistence/api/save_service.h"
#include "station/api/module_register.h"
#include "station/api/station_config_provider.h"
#include "support/station_test.h"

namespace orbika::test {
namespace {

using namespace missions;

// Strategies of their own, started on records of their own, hearing the running game's signals.
class MissionStrategiesTest : public StationTest {
protected:
    template <class T, class... Args>
    std::shared_ptr<T> Start(int target, ETimePeriodMission period, Args... args) {
        auto strategy = Injections().Create<T>(args...);
        strategy->SetConfig(
            MissionConfig{.Id = 99, .ObjectiveQuantity = target, .ObjectiveLocalizationKey = "daily_mine_ore"});
        strategy->StartMission(std::make_shared<MissionSave>(), 0, DefaultObjectiveMultipliers(), period, _level,
                               _initializator);
        return strategy;
    }
    balance::ICurrency& SoftCurrency() {
        return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    }

    station::ICommandModuleLevel _level;
    MissionInitializator _initializator;
};

TEST_F(MissionStrategiesTest, MiningAndWalletKindsCountWholeUnitsAndOnlyRises) {
    Boot();
    auto ore = Start<MiningOreMission>(100, ETimePeriodMission::Daily);
    auto collections = Start<CollectCashFromMiningMission>(3, ETimePeriodMission::Daily, true);
    auto& mined = Get<mining::MineResourcesSignal>();
    mined.Dispatch(nullptr, 2.9);
    mined.Dispatch(nullptr, 0.5);
    EXPECT_EQ(ore->CurrentProgress(), 2);
    // A load below nothing counts nothing, and a count that one left below its start comes back at its start.
    mined.Dispatch(nullptr, -5);
    EXPECT_EQ(ore->CurrentProgress(), 2);
    const auto saved = Injections().Create<MiningOreMission>();
    saved->SetConfig(MissionConfig{.Id = 9, .ObjectiveQuantity = 100, .ObjectiveLocalizationKey = "daily_mine_ore"});
    saved->ContinueMission(
        std::make_shared<MissionSave>(MissionSave{.Id = 9, .CurrentValue = -2.4e16, .ObjectiveQuantity = 100}),
        ETimePeriodMission::Daily);
    EXPECT_TRUE(
        Logs.Claim("DailyMission.data: mission 9: CurrentValue: -2.4e+16 is below the ore counted at its start; "
                   "it is held to 0"));
    EXPECT_EQ(saved->CurrentProgress(), 0);
    mined.Dispatch(nullptr, 3);
    EXPECT_EQ(saved->CurrentProgress(), 3);

    auto& income = Get<mining::SoftCurrencyIncomeOnMiningSignal>();
    for (int i = 0; i < 3; ++i) income.Dispatch(0.4);
    EXPECT_TRUE(collections->IsCompleted());
    // Complete, it hears nothing more.
    income.Dispatch(5);
    EXPECT_EQ(collections->CurrentProgress(), 3);

    // Rises of the balance count; spending does not, and income after it counts from the lower balance.
    SoftCurrency().SetAmount(1000);
    auto cash = Start<CollectCashMission>(10000, ETimePeriodMission::Weekly);
    SoftCurrency().SetAmount(1200);
    SoftCurrency().SetAmount(700);
    SoftCurrency().SetAmount(800);
    EXPECT_EQ(cash->CurrentProgress(), 300);
}

TEST_F(MissionStrategiesTest, EquipmentKindsStartEachMissionWithNothingCounted) {
    Boot();
    const station::ModulePtr module = Get<station::IStationConfigProvider>().ModuleRegister().ModulesList().front();
    ASSERT_FALSE(module->EquipmentModels().empty());
    const station::UnitPtr piece = module->EquipmentModels().front();
    auto& upgraded = Get<station::UpgradeEquipmentSignal>();

    auto pieces = Start<UpgradePiecesEquipment>(2, ETimePeriodMission::Daily);
    auto modules = Start<UpgradeEquipmentFromDifferentModules>(2, ETimePeriodMission::Daily);
    upgraded.Dispatch(module, piece);
    upgraded.Dispatch(module, piece);
    EXPECT_EQ(modules->CurrentProgress(), 1);
    EXPECT_EQ(pieces->CurrentProgress(), piece->Level() > 1 ? 1 : 0);

    // The same object's next mission counts the same module and piece again.
    modules->StartMission(std::make_shared<MissionSave>(), 0, DefaultObjectiveMultipliers(), ETimePeriodMission::Daily,
                          _level, _initializator);
    upgraded.Dispatch(module, piece);
    EXPECT_EQ(modules->CurrentProgress(), 1);

    // Nor does a mining piece upgraded twice for one mission count towards thrice in the next, after a reload too.
    const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(bay);
    FinishTimer(bay);
    StepFrames(3);
    ASSERT_FALSE(bay->EquipmentModels().empty());
    const station::UnitPtr gear = bay->EquipmentModels().front();
    auto mining = Start<UpgradeMiningEquipmentToLevel>(1, ETimePeriodMission::Daily);
    upgraded.Dispatch(bay, gear);
    upgraded.Dispatch(bay, gear);
    EXPECT_FALSE(mining->IsCompleted());
    mining->StartMission(std::make_shared<MissionSave>(), 0, DefaultObjectiveMultipliers(), ETimePeriodMission::Daily,
                         _level, _initializator);
    auto reloaded = Injections().Create<UpgradeMiningEquipmentToLevel>();
    reloaded->SetConfig(MissionConfig{.Id = 99, .ObjectiveQuantity = 1});
    auto record = std::make_shared<MissionSave>();
    record->ObjectiveQuantity = 1;
    reloaded->ContinueMission(record, ETimePeriodMission::Daily);
    ASSERT_FALSE(reloaded->IsCompleted());
    upgraded.Dispatch(bay, gear);
    EXPECT_FALSE(mining->IsCompleted());
    EXPECT_FALSE(reloaded->IsCompleted());
}

// A chest counts for the kinds of its type or of any type; a capsule for the capsule kind; each only while it runs.
TEST_F(MissionStrategiesTest, ChestAndCapsuleKindsCountTheirOpenings) {
    Boot();
    auto any = Start<TOpenLootBoxesMission<ADailyMissionStrategy>>(3, ETimePeriodMission::Daily);
    auto free =
        Start<TOpenLootBoxesMission<AChapterMissionStrategy>>(2, ETimePeriodMission::Chapter, shop::EChestType::Free);
    auto capsules = Start<CollectCapsuleMission>(2, ETimePeriodMission::Daily);
    shop::LootBoxConfig gold;
    gold.TypeOfChest = shop::EChestType::Gold;
    shop::LootBoxConfig freeChest;
    freeChest.TypeOfChest = shop::EChestType::Free;
    auto& chests = Get<shop::ILootBoxService>();
    chests.CallOnOpenLootBox(gold);
    chests.CallOnOpenLootBox(freeChest);
    EXPECT_EQ(any->CurrentProgress(), 2);
    EXPECT_EQ(free->CurrentProgress(), 1);
    EXPECT_EQ(capsules->CurrentProgress(), 0);

    auto& capsule = Get<expeditions::CapsuleOpenSignal>();
    capsule.Dispatch();
    capsule.Dispatch();
    EXPECT_TRUE(capsules->IsCompleted());
    // Complete, it hears no more.
    capsule.Dispatch();
    EXPECT_EQ(capsules->CurrentProgress(), 2);
}

TEST_F(MissionStrategiesTest, WeeklyCompletionKindsCountOnlyClaimsOfDailyMissions) {
    Boot();
    auto claims = Start<CompleteDailyMissions>(5, ETimePeriodMission::Weekly);
    auto days = Start<CompleteDailyMissionInDifferentDay>(5, ETimePeriodMission::Weekly);
    MissionsService& service = Get<MissionsService>();
    AMissionStrategy& daily = *service.Daily().MissionsList()[0];
    AMissionStrategy& second = *service.Daily().MissionsList()[1];
    AMissionStrategy& chapter = *service.Chapters().MissionsList()[0];

    // Complete but unclaimed counts for nothing; a chapter claim neither.
    service.CompleteMission(ETimePeriodMission::Daily, daily.Id());
    service.CompleteMission(ETimePeriodMission::Daily, second.Id());
    service.CompleteMission(ETimePeriodMission::Chapter, chapter.Id());
    EXPECT_EQ(claims->CurrentProgress(), 0);
    service.ClaimMissionReward(chapter);
    EXPECT_EQ(claims->CurrentProgress(), 0);

    service.ClaimMissionReward(daily);
    service.ClaimMissionReward(second);
    EXPECT_EQ(claims->CurrentProgress(), 2);
    // Two claims on one calendar day are one day.
    EXPECT_EQ(days->CurrentProgress(), 1);
}

// A saved day that no day of the week is (99, -3) is none on which a daily mission was claimed: it is left out with a
// warning, where each counted as a day and one claim completed the mission at once, and the list is written without
// it, where a list of such days alone was told of again at every start until the next claim.
TEST_F(MissionStrategiesTest, ASavedDayOfNoWeekdayCountsForNothing) {
    Boot();
    const int today = MissionUtils::NowDateTime().DayOfWeek();
    auto& saves = Get<persistence::ISaveService>();
    const auto read = [this](const std::vector<int>& saved) {
        Get<persistence::ISaveService>().Save(saved, CompleteDailyMissionInDifferentDay::kSaveKey);
        auto days = Injections().Create<CompleteDailyMissionInDifferentDay>();
        days->SetConfig(MissionConfig{.Id = 5, .ObjectiveQuantity = 4, .ObjectiveLocalizationKey = "daily_mine_ore"});
        days->ContinueMission(
            std::make_shared<MissionSave>(MissionSave{.Id = 5, .CurrentValue = 1, .ObjectiveQuantity = 4}),
            ETimePeriodMission::Weekly);
        return days;
    };
    const auto written = [&saves] {
        return saves.Load<std::vector<int>>(CompleteDailyMissionInDifferentDay::kSaveKey).value_or(std::vector{-1});
    };
    read({99});
    EXPECT_TRUE(Logs.Claim("DaysForDailyMission.data: 99 is no day of the week; it is left out"));
    EXPECT_EQ(written(), std::vector<int>());
    read(written());
    EXPECT_FALSE(Logs.Contains("no day of the week"));

    auto days = read({(today + 1) % 7, 99, -3});
    EXPECT_TRUE(Logs.Claim("DaysForDailyMission.data: 99 is no day of the week; it is left out"));
    EXPECT_TRUE(Logs.Claim("DaysForDailyMission.data: -3 is no day of the week; it is left out"));
    EXPECT_EQ(written(), std::vector{(today + 1) % 7});

    MissionsService& service = Get<MissionsService>();
    AMissionStrategy& daily = *service.Daily().MissionsList()[0];
    service.CompleteMission(ETimePeriodMission::Daily, daily.Id());
    service.ClaimMissionReward(daily);
    EXPECT_EQ(days->CurrentProgress(), 2);
    EXPECT_FALSE(days->IsCompleted());
    EXPECT_EQ(saves.Load<std::vector<int>>(CompleteDailyMissionInDifferentDay::kSaveKey).value_or(std::vector<int>{}),
              (std::vector<int>{std::min(today, (today + 1) % 7), std::max(today, (today + 1) % 7)}));
}

// The staffing kinds hear the crew service itself: a member taken out of a module counts against the daily kind of its
// type and the chapter counts follow the station, while a revival's announcement adds nothing to the daily kind.
TEST_F(MissionStrategiesTest, CrewKindsFollowTheCrewServicesAssignments) {
    Boot();
    crew::CrewService& service = Get<crew::CrewService>();
    crew::CrewStation& station = Get<crew::CrewStation>();
    const auto withOne = std::ranges::find_if(
        station.Modules, [](const crew::CrewModulePtr& module) { return module && module->CurrentCrewCount() == 1; });
    ASSERT_NE(withOne, station.Modules.end());
    const crew::CrewModulePtr module = *withOne;
    const crew::CrewMemberPtr member = module->AllCrew.front();
    const EModuleType type = module->ModuleType();

    auto joined = Start<ACrewAssignMission>(5, ETimePeriodMission::Daily, std::optional(type),
                                            std::optional<crew::ECrewMemberOccupation>(), 2);
    auto staffed = Start<AAssignAstronautsToModuleMission>(2, ETimePeriodMission::Chapter, std::optional(type));
    auto aboard = Start<IncreaseCrewNumberMission>(50, ETimePeriodMission::Chapter);
    const double crewAtStart = aboard->CurrentProgress();
    const double staffedAtStart = staffed->CurrentProgress();
    EXPECT_GE(staffedAtStart, 1);
    EXPECT_EQ(crewAtStart, station.AllAssignedCrewCount());

    service.Dismiss(module, member);
    EXPECT_EQ(joined->CurrentProgress(), -1);
    EXPECT_EQ(aboard->CurrentProgress(), crewAtStart - 1);
    EXPECT_EQ(staffed->CurrentProgress(), staffedAtStart - 1);

    service.Assign(member, module);
    StepFrames(2);
    EXPECT_EQ(joined->CurrentProgress(), 0);
    EXPECT_EQ(aboard->CurrentProgress(), crewAtStart);
    EXPECT_EQ(staffed->CurrentProgress(), staffedAtStart);

    crew::CrewSignalArgs revival = crew::CrewSignalArgs::Of(module, member);
    revival.IsRevive = true;
    Get<crew::CrewAssignedSignal>().Dispatch(revival);
    EXPECT_EQ(joined->CurrentProgress(), 0);
}

TEST_F(MissionStrategiesTest, ChapterBuildAndLevelKindsReadTheStationAtTheirStart) {
    Boot();
    station::IModuleRegister& modules = Get<station::IStationConfigProvider>().ModuleRegister();
    const int commandLevel = modules.FirstOfType(station::EModuleType::CommandModule)->Level();
    auto command = Start<AUpgradeModulesByLevelMission>(
        commandLevel, ETimePeriodMission::Chapter,
        ModuleLevelRule{.Type = station::EModuleType::CommandModule, .IconFromObjective = true});
    EXPECT_TRUE(command->IsCompletedFromStart);
    EXPECT_TRUE(command->IsCompleted());

    const int power = FinishedModules(Get<station::IStationConfigProvider>(), station::EModuleType::PowerModule);
    auto built =
        Start<ABuildNewModuleMission>(power + 1, ETimePeriodMission::Chapter, station::EModuleType::PowerModule);
    EXPECT_EQ(built->CurrentProgress(), power);
    EXPECT_FALSE(built->IsCompleted());
}

}  // namespace
}  // namespace orbika::test

namespace orbika::missions {
namespace {

// Levels outside the multiplier table take its nearest end, and an income too large for 32 bits saturates, so that
// neither a station without its command module nor a rich one breaks the draw or turns a reward negative.
TEST(MissionTargets, ComeFromTheNearestLevelAndASaturatedIncome) {
    const ObjectiveMultipliers table = DefaultObjectiveMultipliers();
    const std::pair<int, int> levels[] = {{-1, 1}, {0, 1}, {1, 1}, {3, 4}, {5, 10}, {6, 10}, {40, 10}};
    for (const auto& [level, factor] : levels) EXPECT_EQ(ObjectiveMultiplierOf(table, level), factor) << level;

    constexpr int kMax = std::numeric_limits<int>::max();
    const std::pair<double, int> incomes[] = {
        {12.9, 12}, {-3.5, -3}, {1e12, kMax}, {-1e12, std::numeric_limits<int>::min()}, {std::nan(""), 0}};
    for (const auto& [income, base] : incomes) EXPECT_EQ(ToInt(income), base) << income;

    MissionConfig config{.ObjectiveQuantity = 3,
                         .Rewards = {RewardData{.Type = RewardType::Soft, .Value = 1}},
                         .RewardMultiplier = 2,
                         .CalculateRewardQuantity = true,
                         .UseObjectiveMultiplier = true};
    MissionSave save;
    station::ICommandModuleLevel level;
    MissionInitializator().InitializeMission(config, save, ToInt(1e15), table, level, {});
    EXPECT_EQ(save.ObjectiveQuantity, 3);
    ASSERT_EQ(save.CalculatedReward.size(), 1u);
    EXPECT_GT(save.CalculatedReward[0].Value, 4e9);
}

}  // namespace
}  // namespace orbika::missions
