/*
 * Checks how station modules are built, upgraded, equipped, saved and restored, using a dormitory
 * whose prices and timers are fixed here. The fixture boots the station with 1000 in cash, and its
 * helper makes a module whose events and payments land in two shared logs. A test then drives
 * purchases and time, and compares the logs, the level and the cash left. The order of entries in
 * the logs is part of what is checked, so moving an event or a signal in the module code can fail
 * a test.
 */
#include "engine/resources/resources.h"
#include "platform/preferences.h"
#include "sdk/api/station_analytics.h"
#include "support/station_models_test.h"

namespace orbika::station {
namespace {

using enum EModuleType;
using Lines = std::vector<std::string>;

// Writes down what is spent.
struct SpendingLog : Object, sdk::IEconomicsAnalyticsProvider {
    using Text = const std::string&;

    // The line begins with the reason, then the source, the reverse of the parameters. The balance
    // is the one before the payment: a 270 purchase that empties the wallet reads "270 of 270".
    void OnScSpent(Text source, Text reason, uint64_t amount, uint64_t balance, Text moduleId, int moduleLevel,
                   Text sourceId) override {
        Spent.push_back(fmt::format("{} {} {} of {}, {} at {}, {}", reason, source, amount, balance, moduleId,
                                    moduleLevel, sourceId));
    }
    // The handlers from here on record nothing, so Spent holds just the lines of OnScSpent and can
    // be compared whole.
    void OnScReceived(Text, uint64_t, uint64_t, EModuleType, Text, int, Text) override {}
    void OnHcReceived(Text, uint64_t, uint64_t, EModuleType, Text, int, Text) override {}
    void OnHcSpent(Text, Text, uint64_t, uint64_t, Text, int, Text) override {}
    void OnOfflinePopupEarn(Text, Text, uint64_t, uint64_t, int) override {}
    void OnKeysGet(Text, Text, Text) override {}

    Lines Spent;
};

// A dormitory with round numbers of its own, built in, so that retuning the game does not disturb these tests.
class StationModuleTest : public test::StationModelsTest {
protected:
    // Both overrides go in before Boot, so that the station starts with them. The amounts expected
    // below follow from these numbers: going up from level L costs 80 + 20 * L, which is 100 from
    // level 1 and 140 from level 3.
    StationModuleTest() {
        // UnitLocks has rows for levels 0 and 1 alone: construction takes 5 s, the step from 1 to
        // 2 takes 60 s, and level 3 has no timer to wait for.
        Resources::Override("Config/Modules/DormitoryModuleConfig", R"({
            "Id": "dormitory-module", "ModuleType": "DormitoryModule", "MaxLevel": 4, "PrimaryModifier": 1.5,
            "Cost": {"Calculated": [{"Type": "soft", "StartValue": 80, "ValueStep": 20}]},
            "UnitLocks": [{"Level": 0, "UnlockTime": 5}, {"Level": 1, "UnlockTime": 60}],
            "MaxCrewCount": [{"MaxCrewCount": 1}, {"MaxCrewCount": 1}, {"MaxCrewCount": 3}],
            "MaxShuttleCount": [{"MaxShuttleCount": 2}, {"MaxShuttleCount": 4}],
            "Equipment": {"equipment-bunkbed2": "EquipmentBunkbed2Config"}})");
        Resources::Override("Config/Equipment/DormitoryModule/json/EquipmentBunkbed2Config", R"({
            "Id": "equipment-bunkbed2", "MaxLevel": 3,
            "Cost": {"Calculated": [{"Type": "soft", "StartValue": 10}]},
            "UpdatesRange": [{"FromLevel": 1, "ToLevel": 2, "Rank": 7}, {"FromLevel": 2, "ToLevel": 3, "Rank": 8}]})");
        Boot();
        Cash().SetAmount(1000);
    }

    // Handlers are attached after the factory returns, so Events starts with what happens to the
    // finished module. The spending signal is shared rather than the module's own, and its
    // listener does not look at which module paid.
    std::shared_ptr<StationModule> Create(int level) {
        auto module = Factory({.EconomicsAnalytics = Analytics}).CreateModule(DormitoryModule, {}, level);
        module->OnUnlockStartEventHandler.Add(this, [this] { Events.push_back("start"); });
        module->OnUnlockFinishedEventHandler.Add(this, [this] { Events.push_back("built"); });
        module->OnUpgradeHandler.Add(this, [this] { Events.push_back("upgraded"); });
        Get<SpentMoneyOnUpgradeModuleSignal>().AddListener(
            this, [this](const ModulePtr&, double price) { Events.push_back(fmt::format("spent {}", price)); });
        return module;
    }

    SpendingLog Analytics;
    Lines Events;
};

TEST_F(StationModuleTest, BuildingChargesWhatTheCatalogueShows) {
    // Three dormitories already stand, so the fourth costs 80 * 1.5^3 = 270.
    for (int i = 0; i < 3; ++i) AddModule(DormitoryModule);
    double shown = 0;
    for (const auto& [entry, offer] : Station().GetCatalog()) {
        if (entry->ModuleType == DormitoryModule) shown = offer.Price;
    }
    EXPECT_EQ(shown, 270);

    const auto module = Create(0);
    // One short of the price: the refusal must neither take money nor start the timer.
    Cash().SetAmount(269);
    EXPECT_FALSE(module->Build(Wallet()));
    EXPECT_EQ(Cash().Amount(), 269);
    EXPECT_FALSE(module->IsInUnlockProcess());

    Cash().SetAmount(270);
    EXPECT_TRUE(module->Build(Wallet()));
    EXPECT_EQ(Cash().Amount(), 0);
    EXPECT_EQ(Analytics.Spent,
              Lines{"purchase dormitory-module 270 of 270, dormitory-module-3 at 0, dormitory-module-3"});
}

TEST_F(StationModuleTest, GoesThroughConstructionAndATimedUpgrade) {
    const auto module = Create(0);
    ASSERT_TRUE(module->Build(Wallet()));
    EXPECT_TRUE(module->IsInUnlockProcess());
    EXPECT_FALSE(module->IsUpgradeInProcess());
    // A module still under construction refuses an upgrade, though the wallet could pay for it.
    EXPECT_FALSE(module->UpgradeToNextLevel(Wallet()));
    StepSeconds(6);
    EXPECT_EQ(module->Level(), 1);

    // The flag alone blocks the purchase here. The final cash shows that neither refusal charged:
    // 1000 - 80 - 100 = 820.
    module->CanBeUpgraded = false;
    EXPECT_FALSE(module->UpgradeToNextLevel(Wallet()));
    module->CanBeUpgraded = true;
    ASSERT_TRUE(module->UpgradeToNextLevel(Wallet()));
    EXPECT_TRUE(module->IsUpgradeInProcess());

    // The 60 s timer drops to about 40, with a tolerance for time already passed. The second cut
    // uses up the rest, which raises the level at once, with no step of time, and sets the count
    // back to 0.
    module->RewindUpgradeTime(20, 1);
    EXPECT_NEAR(module->TimeLeft(), 40, 0.2);
    EXPECT_EQ(module->RvUsedCount(), 1);
    module->RewindUpgradeTime(40, 1);
    EXPECT_EQ(module->Level(), 2);
    EXPECT_EQ(module->RvUsedCount(), 0);
    // Construction sends no "spent" entry, and in the upgrade the timer starts before the spending
    // is announced.
    EXPECT_EQ(Events, (Lines{"start", "built", "start", "spent 100", "upgraded"}));
    EXPECT_EQ(Cash().Amount(), 820);
}

TEST_F(StationModuleTest, ALevelWithoutATimerRisesInsideThePurchase) {
    const auto module = Create(3);
    ASSERT_TRUE(module->UpgradeToNextLevel(Wallet()));
    // With no timer there is no "start" entry, and the level has risen by the time the call
    // returns.
    EXPECT_EQ(Events, (Lines{"spent 140", "upgraded"}));
    EXPECT_TRUE(module->IsMaxLevel());

    EXPECT_FALSE(module->UpgradeToNextLevel(Wallet()));
    EXPECT_EQ(Cash().Amount(), 860);
}

TEST_F(StationModuleTest, ASkippedLevelCannotBeBoughtAgainBeforeItRises) {
    const auto module = Create(1);
    // Nothing is running yet, so there is no time to skip.
    EXPECT_FALSE(module->TrySkipUpgradeTime());
    ASSERT_TRUE(module->UpgradeToNextLevel(Wallet()));
    ASSERT_TRUE(module->TrySkipUpgradeTime());
    // After a skip the timer is gone but the level rises on a later update. In that gap the module
    // looks idle, and a second purchase must still be refused, or level 1 would be paid for twice:
    // the cash would be 800, not 900.
    EXPECT_FALSE(module->IsInUnlockProcess());
    EXPECT_EQ(module->Level(), 1);

    EXPECT_FALSE(module->UpgradeToNextLevel(Wallet()));
    StepSeconds(0.3);
    EXPECT_EQ(module->Level(), 2);
    EXPECT_EQ(Cash().Amount(), 900);
}

TEST_F(StationModuleTest, ACutThatComesAfterTheTimerLeavesTheNextLevelAlone) {
    const auto module = Create(1);
    // No upgrade is running, so the cut is dropped: TimeLeft still gives the full 60 s of the next
    // upgrade, and no use is counted.
    module->RewindUpgradeTime(45, 1);
    EXPECT_EQ(module->TimeLeft(), 60);
    EXPECT_EQ(module->RvUsedCount(), 0);
}

TEST_F(StationModuleTest, EquipmentIsBoughtLevelByLevelWithItsVisualRank) {
    const auto module = Create(1);
    const UnitPtr bunk = module->EquipmentModels().front();
    Get<UpgradeEquipmentSignal>().AddListener(this, [this] { Events.push_back("signal"); });
    module->OnEquipmentUpgradeEventHandler.Add(this, [this](IModule&, const ModuleEquipmentUpgradeEventArgs& args) {
        Events.push_back(fmt::format("{}/{} rank {}", args.Level, args.MaxLevel, args.VisualLevel));
    });

    // The bed starts at level 0 and stops at MaxLevel 3, so three purchases at 10 pass and the
    // fourth is refused without a charge.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(module->UpgradeEquipment(bunk, Wallet()));
    EXPECT_FALSE(module->UpgradeEquipment(bunk, Wallet()));

    EXPECT_EQ(Cash().Amount(), 970);
    // The upper end of a range is exclusive: level 2 takes rank 8 from the second range, not 7
    // from the first. Level 3 lies in no range and gives -1.
    EXPECT_EQ(Events, (Lines{"signal", "1/3 rank 7", "signal", "2/3 rank 8", "signal", "3/3 rank -1"}));
    EXPECT_EQ(Analytics.Spent.front(),
              "purchase_equipment equipment-bunkbed2 10 of 1000, dormitory-module-0 at 1, "
              "dormitory-module-equipment-bunkbed2-0");
    EXPECT_TRUE(Analytics.Spent.back().starts_with("upgrade_equipment"));
}

TEST_F(StationModuleTest, TablesAreReadByPosition) {
    const auto site = AddModule(DormitoryModule, 0);
    const auto top = AddModule(DormitoryModule, 4);
    // Crew rows start at level 1, so a site at level 0 has no crew, while for shuttles it already
    // has the first row's 2. Level 4 is past both tables and takes their last rows.
    EXPECT_EQ(site->MaxCrewSize(), 0);
    EXPECT_EQ(site->MaxShuttleCount(), 2);
    EXPECT_EQ(site->AbsolutMaxCrewSize(), 3);
    EXPECT_EQ(top->MaxCrewSize(), 3);
    EXPECT_EQ(top->MaxShuttleCount(), 4);
    EXPECT_EQ(top->LevelOfSlot(1), 1);
    EXPECT_EQ(top->LevelOfSlot(3), 3);
    // LevelOfSlot looks for a row with exactly that count. The crew counts go 1, 1, 3, so slot 2
    // has no row and the lowest int stands for "none".
    EXPECT_EQ(top->LevelOfSlot(2), std::numeric_limits<int>::min());
}

TEST_F(StationModuleTest, TheTutorialsMineIsQuickAndHasNoSurcharge) {
    // Returns a copy, so the tutorial's offer can be compared with the one read after the
    // preference changes.
    const auto offerOfMine = [this] {
        for (const auto& [entry, offer] : Station().GetCatalog()) {
            if (entry->ModuleType == MiningModule) return offer;
        }
        return CatalogOffer();
    };
    const ModuleConfigPtr config = Station().GetConfigModuleByType(MiningModule);
    AddModule(MiningModule);
    Saves.SetSaveState(false);
    const CatalogOffer inTutorial = offerOfMine();
    EXPECT_EQ(inTutorial.ConstructionTime, 10);
    EXPECT_EQ(Factory().CreateModule(MiningModule, {}, 0, 99)->ConstructionTime(), 10);

    CurrentHost().Preferences().SetInt("FinishTutorialBuildingAction", 1);
    // One mine already stands, so outside the tutorial the price carries the modifier once.
    EXPECT_EQ(offerOfMine().Price, inTutorial.Price * config->PrimaryModifier);
    EXPECT_GT(offerOfMine().ConstructionTime, 10);
}

TEST_F(StationModuleTest, StartingEquipmentMatchesBySubstringAndSurvivesARestart) {
    int created = 0;
    Get<CreateStationModuleSignal>().AddListener(this, [&] { ++created; });
    // The key "tables" matches all three tables and sets them to 4, then "tables3" sets the third
    // to 2.
    const auto food = Factory().CreateModule(FoodModule, {{"tables", 4}, {"tables3", 2}}, 3);
    food->LookDirection = EModuleLookDirection::NegX;
    food->OriginInGrid = {2, -1};
    Modules().RegisterModule(food);
    EXPECT_EQ(created, 1);

    Reboot();
    // Subscribed again after the restart, so that the unchanged count shows that restoring a
    // module does not announce a new one.
    Get<CreateStationModuleSignal>().AddListener(this, [&] { ++created; });
    StationProgressProvider progress;
    progress.Initialize(Saves);
    ASSERT_EQ(progress.NumberOfModulesSaves(FoodModule), 1);
    StationModuleSaveAdapter record = progress.GetModulesProgressByType(FoodModule).front();
    // The restored id is built from the kind and its number, not taken from the record.
    record.Id = "ignored";
    const auto restored = Factory().RestoreModule(record);

    EXPECT_EQ(created, 1);
    EXPECT_EQ(restored->Id(), "food-module-0");
    EXPECT_EQ(restored->Level(), 3);
    EXPECT_EQ(restored->LookDirection, EModuleLookDirection::NegX);
    EXPECT_EQ(restored->OriginInGrid, (Coordinate2D{2, -1}));
    std::vector<int> tableLevels;
    const SharedFoodModuleData equipment(*restored);
    for (const UnitPtr& table : equipment.Tables) tableLevels.push_back(table->Level());
    EXPECT_EQ(tableLevels, (std::vector{4, 4, 2}));
}

TEST_F(StationModuleTest, APlacedModuleWhoseUnitWasLostIsBuiltAgainForFree) {
    // The record holds a kind and no saved unit. Construction starts by itself, ends within the 6
    // s stepped, and leaves the cash untouched.
    StationModuleSaveAdapter record;
    record.ModuleType = DormitoryModule;
    const auto module = Factory().RestoreModule(record);
    StepSeconds(6);
    EXPECT_EQ(module->Level(), 1);
    EXPECT_EQ(Cash().Amount(), 1000);
}

}  // namespace
}  // namespace orbika::station
