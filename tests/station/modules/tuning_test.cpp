#include "engine/data/strings.h"
#include "engine/localization/localizer.h"
#include "engine/resources/resources.h"
#include "persistence/api/config_keys.h"
#include "station/api/module_assets.h"
#include "station/api/starting_station.h"
#include "support/station_models_test.h"

namespace orbika::station {
namespace {

using enum EModuleType;
using balance::EAbilityType;

class StationTuningTest : public test::StationModelsTest {
protected:
    static bool HasText(const std::string& term) { return Global<Localizer>().TryTranslate(term).has_value(); }
};

// The provider

TEST_F(StationTuningTest, AnswersFromTheStationTable) {
    RemoteConfig.Set("DefaultStationConfig", Json::Parse(R"({"StationConfigs": [
        {"Level": 1, "ModuleConfig": {"CommandModule": 1, "PowerModule": 1}},
        {"Level": 2, "ModuleConfig": {"CommandModule": 1, "PowerModule": 1, "InfirmaryModule": 2}},
        {"Level": 3, "ModuleConfig": {"CommandModule": 5, "PowerModule": 3, "FoodModule": 1}}]})"));
    Boot();
    EXPECT_EQ(Station().StationLevel(), 0);
    AddModule(CommandModule, 2);

    EXPECT_EQ(Station().StationSize(), 4);
    EXPECT_EQ(Station().StationSizeForLevel(2), 9);
    EXPECT_EQ(Station().StationSizeForLevel(3), 9);
    EXPECT_FALSE(Station().MaximumStationModuleLevel());
    EXPECT_EQ(Station().GetModuleLimit(FoodModule), std::numeric_limits<int>::min());
    EXPECT_EQ(Station().GetModuleLimit(CommandModule, 3), 1);
    EXPECT_EQ(Station().GetDesiredStationLevelForBuild(PowerModule, 0), 2);
    EXPECT_EQ(Station().GetDesiredStationLevelForBuild(PowerModule, 1), 3);
    EXPECT_EQ(Station().GetDesiredStationLevelForBuild(PowerModule, 3), 0);

    EXPECT_FALSE(Station().IsFullStation());
    AddModule(PowerModule);
    EXPECT_TRUE(Station().IsFullStation());
}

// A level past the table's rows, as a published table of fewer rows leaves a station that stands above them, has the
// top row's limits, and one between two rows the lower's: every kind had none, so that a card read "1/-2147483648" and
// the station was full for nothing.
TEST_F(StationTuningTest, ALevelPastOrBetweenTheTablesRowsHasTheRowBelowIt) {
    RemoteConfig.Set("DefaultStationConfig", Json::Parse(R"({"StationConfigs": [
        {"Level": 1, "ModuleConfig": {"CommandModule": 1, "PowerModule": 1}},
        {"Level": 3, "ModuleConfig": {"CommandModule": 1, "PowerModule": 3, "FoodModule": 1}}]})"));
    Boot();
    AddModule(CommandModule, 5);
    AddModule(PowerModule);
    EXPECT_EQ(Station().StationLevel(), 5);
    EXPECT_EQ(Station().GetModuleLimit(PowerModule), 3);
    EXPECT_EQ(Station().GetModuleLimit(FoodModule), 1);
    EXPECT_EQ(Station().StationSize(), 5);
    EXPECT_FALSE(Station().IsFullStation());
    EXPECT_TRUE(Station().MaximumStationModuleLevel());
    EXPECT_EQ(Station().GetDesiredStationLevelForBuild(PowerModule, 1), 0);
    // Between the rows, the lower's.
    EXPECT_EQ(Station().GetModuleLimit(PowerModule, 2), 1);
    EXPECT_EQ(Station().GetModuleLimit(FoodModule, 2), std::numeric_limits<int>::min());
    EXPECT_EQ(Station().StationSizeForLevel(1), 2);
    EXPECT_EQ(Station().StationSizeForLevel(2), 5);
}

// A published table's rows are read at their levels in any order that it lists them, with a warning that names the
// config: the progression window shows them in the order of their levels, and the level that lets a further module
// stand is the lowest, where a table listed out of order showed its ranks so and asked for a rank higher than a lower
// row asks.
TEST_F(StationTuningTest, ATablesRowsAreReadInTheOrderOfTheirLevels) {
    RemoteConfig.Set("DefaultStationConfig", Json::Parse(R"({"StationConfigs": [
        {"Level": 3, "ModuleConfig": {"CommandModule": 1, "PowerModule": 3, "FoodModule": 1}},
        {"Level": 1, "ModuleConfig": {"CommandModule": 1, "PowerModule": 1}},
        {"Level": 2, "ModuleConfig": {"CommandModule": 1, "PowerModule": 2, "InfirmaryModule": 2}}]})"));
    Boot();
    EXPECT_TRUE(
        Logs.Claim("published config DefaultStationConfig: StationConfigs: its rows are listed out of the order of "
                   "their Level; each "
                   "is read at its Level"));
    std::vector<int> levels;
    for (const StationPerLevelConfig& row : Station().StationPerLevelConfigs()) levels.push_back(row.Level);
    EXPECT_EQ(levels, (std::vector{1, 2, 3}));
    AddModule(CommandModule, 1);
    EXPECT_EQ(Station().GetDesiredStationLevelForBuild(PowerModule, 1), 2);
    EXPECT_EQ(Station().GetDesiredStationLevelForBuild(PowerModule, 2), 3);
    EXPECT_EQ(Station().GetModuleLimit(PowerModule), 1);
    EXPECT_EQ(Station().StationSizeForLevel(1), 5);
}

TEST_F(StationTuningTest, BadRemoteConfigsAreLeftOutAndTheRestLoads) {
    RemoteConfig.Set("ModulesDefaultCatalog", Json::Parse(R"({"Catalog": [
        null,
        {"Id": "warp-module", "ModuleType": "MilitaryModule", "IsBuildable": true},
        {"Id": "power-module", "ModuleType": "PowerModule", "IsBuildable": true, "IconAssetName": "/etc/passwd",
         "Equipment": {"equipment-battery": "EquipmentBatteryConfig",
                       "equipment-generator": "../json/EquipmentPwrGeneratorConfig"}}]})"));
    RemoteConfig.Set("PowerModuleConfig", Json::Parse(R"({"Id": "../power", "ModuleType": "PowerModule"})"));
    Json oxygen = Json::Parse(*Resources::LoadText("Config/Modules/OxygenModuleConfig"));
    Json equipment = oxygen["Equipment"];
    equipment.Set("equipment-oxygen-generator", Json("../json/EquipmentOxgnGeneratorConfig"));
    oxygen.Set("Equipment", equipment);
    RemoteConfig.Set("OxygenModuleConfig", oxygen);
    Boot();

    const ModuleCatalog catalog = Station().GetCatalog();
    ASSERT_EQ(catalog.size(), 1u);
    // A picture outside the game's is none that it has: the entry keeps the one that it is read over.
    EXPECT_EQ(DataAssetsHelper::GetIcon(*catalog.Keys().front()).Path(), "UI/Icons/ui_icn_power");
    EXPECT_TRUE(Logs.Claim("Catalog[2].IconAssetName: \"/etc/passwd\" is no picture that the game has"));
    EXPECT_EQ(Factory().CreateModule(MilitaryModule), nullptr);

    // A module's equipment is its config's, whatever the catalogue lists, and a name that could name no config file
    // keeps the game's own.
    const ModulePtr power = AddModule(PowerModule);
    EXPECT_EQ(power->Id(), "power-module-0");
    EXPECT_EQ(power->EquipmentModels().size(), 3u);
    const ModulePtr generator = AddModule(OxygenModule);
    ASSERT_EQ(generator->EquipmentModels().size(), 3u);
    EXPECT_EQ(generator->EquipmentModels().front()->Id(), "oxygen-module-equipment-oxygen-generator-0");
    EXPECT_TRUE(Logs.Contains("warp-module"));
}

// A published module config whose equipment map names, for a piece of the game's own, no config or the config of
// another piece keeps the game's own name for that piece, with a warning that names the config and the piece, so that
// every module of the kind has the piece, where the piece was taken from each of them while it was published (a
// dormitory's beds, and their sleepers' posts with them), and a piece that the game's own lacks whose name is no
// config of it is left out, with a warning that names it. A name of a published config of the same piece is taken.
TEST_F(StationTuningTest, AnEquipmentMapNamingNoConfigOfThePieceKeepsTheGameOwnName) {
    Json copy = Json::Parse(*Resources::LoadText("Config/Equipment/DormitoryModule/json/EquipmentBunkbed1Config"));
    RemoteConfig.Set("EquipmentBunkbedCopyConfig", copy);
    const struct {
        const char* Config;
        EModuleType Type;
        const char* Piece;
        const char* Published;
        bool IsTaken;
    } rows[] = {
        {"DormitoryModuleConfig", DormitoryModule, "equipment-bunkbed1", "", false},
        {"DormitoryModuleConfig", DormitoryModule, "equipment-bunkbed1", "zz", false},
        {"DormitoryModuleConfig", DormitoryModule, "equipment-bunkbed1", "EquipmentBunkbed2Config", false},
        {"MiningModuleConfig", MiningModule, "equipment-ore-processing", "zz", false},
        {"PowerModuleConfig", PowerModule, "equipment-battery", "", false},
        // A piece that the game's own lacks, whose config is another piece's, is left out.
        {"MiningModuleConfig", MiningModule, "zz", "EquipmentUnloadingReceptacleConfig", false},
        {"DormitoryModuleConfig", DormitoryModule, "equipment-bunkbed1", "EquipmentBunkbedCopyConfig", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {} \"{}\"", row.Config, row.Piece, row.Published));
        Json config = Json::Parse(*Resources::LoadText(fmt::format("Config/Modules/{}", row.Config)));
        const Json own = config["Equipment"].Optional(row.Piece);
        const size_t pieces = config["Equipment"].Size();
        const std::string kept = own.IsNull() ? "the piece is left out" : fmt::format("{} is kept", own.ToText());
        Json equipment = config["Equipment"];
        equipment.Set(row.Piece, Json(row.Published));
        config.Set("Equipment", equipment);
        RemoteConfig.Set(row.Config, config);
        &row == rows ? Boot() : Reboot();

        const ModulePtr module = AddModule(row.Type);
        EXPECT_EQ(module->EquipmentModels().size(), pieces);
        const std::string warning =
            fmt::format("published config {}: Equipment.{}: \"{}\" is no config of the piece; {}", row.Config,
                        row.Piece, row.Published, kept);
        EXPECT_EQ(Logs.Claim(warning), !row.IsTaken) << warning;
        EXPECT_FALSE(Logs.Contains("There is no equipment config"));
        RemoteConfig.Set(row.Config, Json());
    }
}

// What other features assume of the game's own files

TEST_F(StationTuningTest, TheCatalogueAgreesWithTheModuleConfigs) {
    Boot();
    const StationTuning tuning = StationTuning::Load(RemoteConfig);
    ASSERT_EQ(tuning.Catalog.Catalog.size(), tuning.Modules.size());
    for (const ModuleConfigPtr& entry : tuning.Catalog.Catalog) {
        SCOPED_TRACE(entry->Id);
        const StationModuleConfig& config = *Station().GetConfigModuleByType(entry->ModuleType);
        EXPECT_EQ(entry->Id, config.Id);
        EXPECT_EQ(entry->Shape, config.Shape);
        EXPECT_EQ(entry->Equipment, config.Equipment);
        EXPECT_EQ(entry->Requirements, config.Requirements);
        EXPECT_TRUE(HasText(config.Name) && HasText(config.Description));
        EXPECT_TRUE(DataAssetsHelper::GetIcon(*entry) && DataAssetsHelper::GetPreviewIcon(*entry));
        EXPECT_TRUE(DataAssetsHelper::GetDisabledBuildIcon(*entry));
        EXPECT_NE(DataAssetsHelper::GetDisabledBuildIcon(*entry), DataAssetsHelper::GetBuildIcon(*entry));
    }

    EXPECT_EQ(tuning.Equipment.size(), std::size(persistence::ConfigKeys::kEquipment));
    for (const char* name : persistence::ConfigKeys::kEquipment) EXPECT_TRUE(tuning.Equipment.contains(name)) << name;
    EXPECT_EQ(tuning.Grid->Width % 2 + tuning.Grid->Height % 2, 2);
    // A new game can begin with the game's own station, each module on its own cells of the grid.
    const Json gameWide = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    const auto starting = FromJson<BuildingSystemInitialConfig>(gameWide["BuildingSystemConfig"]);
    ASSERT_FALSE(starting.Modules.empty());
    const std::map<EModuleType, StationModuleConfig> configs = LoadBuiltInModuleConfigsByKind();
    EXPECT_TRUE(IsANewGamesStation(starting.Modules, GridSize{tuning.Grid->Width, tuning.Grid->Height},
                                   [&](EModuleType type) { return &configs.at(type); }));
    // A starting dormitory at level 0 or less begins at its kind's config's initial level: it has beds where that
    // config begins it built, and none where it begins at 0, as the game's own does, or where the kind has no config.
    std::vector<ModuleConfig> atZero = starting.Modules;
    std::ranges::find(atZero, DormitoryModule, &ModuleConfig::ModuleType)->InitialLevel = 0;
    for (const std::optional<int> configLevel : {std::optional(1), std::optional(0), std::optional<int>()}) {
        StationModuleConfig dormitory = configs.at(DormitoryModule);
        dormitory.InitialLevel = configLevel.value_or(0);
        EXPECT_EQ(IsANewGamesStation(atZero, std::nullopt,
                                     [&](EModuleType type) -> const StationModuleConfig* {
                                         if (type != DormitoryModule) return &configs.at(type);
                                         return configLevel ? &dormitory : nullptr;
                                     }),
                  configLevel > 0)
            << configLevel.value_or(-1);
    }
}

TEST_F(StationTuningTest, ATypeUnlocksAtTheLevelThatFirstAllowsOne) {
    Boot();
    AddModule(CommandModule);
    for (const auto& [entry, offer] : Station().GetCatalog()) {
        SCOPED_TRACE(entry->Id);
        EXPECT_EQ(entry->Requirements.at(0).Level, Station().GetDesiredStationLevelForBuild(entry->ModuleType, 0));
        EXPECT_EQ(entry->Abilities.at(0).Type, EAbilityType::PowerConsumption);
        EXPECT_GT(offer.Price, 0);
        EXPECT_GT(offer.ConstructionTime, 0);
    }
}

TEST_F(StationTuningTest, EveryLevelOfEverythingHasAPriceAndIsWorthIt) {
    Boot();
    Cash().SetAmount(1e13);
    for (const EModuleType type : Station().StationPerLevelConfigs().front().ModuleConfig.Keys()) {
        const ModulePtr module = AddModule(type);
        SCOPED_TRACE(module->Id());
        while (!module->IsMaxLevel()) {
            ASSERT_TRUE(module->UpgradeToNextLevel(Wallet()));
            ASSERT_TRUE(module->IsUpgradeInProcess());
            module->RewindUpgradeTime(module->TimeLeft() + 1);
        }
        EXPECT_EQ(module->RecommendedOccupations().size(), static_cast<size_t>(module->AbsolutMaxCrewSize()));

        for (const auto& [unit, config] : module->EquipmentConfigs()) {
            SCOPED_TRACE(unit->Id());
            EXPECT_TRUE(HasText(unit->Name()) && HasText(unit->Description()));
            EXPECT_TRUE(DataAssetsHelper::GetIcon(unit->ImageSource()));
            EXPECT_EQ(ToJsonText(Station().GetEquipmentUpgrades(unit->Id())), ToJsonText(config->Upgrades));
            for (const Upgrade& line : config->Upgrades) EXPECT_TRUE(DataAssetsHelper::GetIcon(line.IconAssetName));

            const EAbilityType ability = unit->Abilities().at(0).Type;
            while (!unit->IsMaxLevel()) {
                const double before = unit->GetAbilityValueByType(ability);
                ASSERT_TRUE(module->UpgradeEquipment(unit, Wallet()));
                ASSERT_GT(unit->GetAbilityValueByType(ability), 0);
                ASSERT_NE(unit->GetAbilityValueByType(ability), before);
                ASSERT_GT(ModuleEquipmentUpgradeEventArgs::Of(*unit).VisualLevel, 0);
            }
        }
    }
}

TEST_F(StationTuningTest, ANewModuleWorksWithoutAFurtherPurchase) {
    Boot();
    const SharedPowerModuleData power(*AddModule(PowerModule));
    const SharedOxygenModuleData oxygen(*AddModule(OxygenModule));
    const SharedMiningModuleData mining(*AddModule(MiningModule));
    const SharedFoodModuleData food(*AddModule(FoodModule));
    const SharedHygieneModuleData hygiene(*AddModule(HygieneModule));
    const std::pair<UnitPtr, EAbilityType> essentials[] = {
        {power.PowerGenerator, EAbilityType::PowerProduction},
        {power.Battery, EAbilityType::PowerAccumulation},
        {oxygen.OxygenGenerator, EAbilityType::OxygenProduction},
        {oxygen.OxygenTanks.at(0), EAbilityType::OxygenAccumulation},
        {mining.ProcessingUnit, EAbilityType::CurrencyProduction},
        {mining.ReceptacleUnit, EAbilityType::CycleTime},
        {food.FoodCreator, EAbilityType::FoodProduction},
        {food.FoodStorage, EAbilityType::FoodAccumulation},
        {food.FoodServing, EAbilityType::InteractionTime},
        {food.Tables.at(0), EAbilityType::InteractionTime},
        {hygiene.HygieneScannerA, EAbilityType::InteractionTime},
        {hygiene.HygieneScannerB, EAbilityType::InteractionTime},
        {hygiene.HygieneSprayer, EAbilityType::InteractionTime},
        {SharedSocialModuleData(*AddModule(SocialModule)).Bar, EAbilityType::FunProvider},
    };
    for (const auto& [unit, ability] : essentials) {
        ASSERT_TRUE(unit) << EnumName(ability);
        EXPECT_GT(unit->GetAbilityValueByType(ability), 0) << unit->Id();
    }
    EXPECT_EQ(SharedDormitoryModuleData(*AddModule(DormitoryModule)).UnlockedBeds().size(), 1u);
}

// Each kind that has a module config of the game's own is drawn as its own kind's room, the one that the station's
// templates register for it: a published config's room is that one or the game's own.
TEST_F(StationTuningTest, EachKindOfTheGamesOwnIsDrawnAsItsOwnRoom) {
    const std::map<EModuleType, StationModuleConfig> configs = LoadBuiltInModuleConfigsByKind();
    ASSERT_FALSE(configs.empty());
    for (const auto& [type, config] : configs)
        EXPECT_EQ(config.AssetName, DataAssetsHelper::RoomPath(type)) << EnumName(type);
}

}  // namespace
}  // namespace orbika::station
