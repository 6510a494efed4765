#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "balance/api/construction_economics.h"
#include "balance/api/income_service.h"
#include "balance/api/unit_config.h"
#include "balance/api/upgrade_cost.h"
#include "crew/api/crew_configs.h"
#include "crew/api/crew_progression.h"
#include "crew/api/purchase_catalogue.h"
#include "critical_events/service/config.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "expeditions/api/expedition_data.h"
#include "expeditions/capsule/capsule_config.h"
#include "framework/config/game_wide_config.h"
#include "meta/hard_reset/hard_reset.h"
#include "meta/mailbox/mailbox.h"
#include "meta/notifications/notifications_service.h"
#include "meta/offline/offline_income.h"
#include "meta/vip_investor/vip_investor.h"
#include "mining/api/configs.h"
#include "missions/api/mission_records.h"
#include "persistence/api/config_keys.h"
#include "persistence/api/config_storage.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "resources/api/station_resources.h"
#include "resources/consumption/consumer_register.h"
#include "shop/api/shop_catalogue.h"
#include "station/api/module_configs.h"
#include "support/context_test.h"
#include "support/game_test.h"
#include "support/station_test.h"

namespace orbika::app {
namespace {

using persistence::IRemoteConfigService;

// Reads one config by the game's rule and writes it again, so that a member can be compared whatever its record.
using Reader = std::function<Json(IRemoteConfigService&, const std::string& key)>;

template <class T>
Reader ReadAs(std::string resourcePath) {
    return [resourcePath](IRemoteConfigService& configs, const std::string& key) {
        return ToJson(configs.GetCachedOrBuiltIn<T>(key, resourcePath));
    };
}

struct Row {
    std::string Key;
    Reader Read;
    // The built-in config's first number of this name is damaged; none for a config without numbers.
    const char* Member = nullptr;
    // A value that the game cannot use there, if the member has a range.
    std::optional<double> Outside;
};

// The first member of this name, depth first.
const Json* FindFirst(const Json& json, std::string_view name) {
    if (json.IsObject()) {
        for (const Json::Member& member : json.Members()) {
            if (member.Name == name && !member.Value.IsObject() && !member.Value.IsArray()) return &member.Value;
            if (const Json* inner = FindFirst(member.Value, name)) return inner;
        }
    } else if (json.IsArray()) {
        for (const Json& item : json.Items()) {
            if (const Json* inner = FindFirst(item, name)) return inner;
        }
    }
    return nullptr;
}

// `json` with its first member of this name set to `value`.
Json Damaged(const Json& json, std::string_view name, const Json& value, bool& done) {
    if (json.IsObject()) {
        Json object = Json::Object();
        for (const Json::Member& member : json.Members()) {
            const bool hit = !done && member.Name == name && !member.Value.IsObject() && !member.Value.IsArray();
            done = done || hit;
            object.Append(member.Name, hit ? value : Damaged(member.Value, name, value, done));
        }
        return object;
    }
    if (json.IsArray()) {
        Json array = Json::Array();
        for (const Json& item : json.Items()) array.Add(Damaged(item, name, value, done));
        return array;
    }
    return json;
}

// `json` with each list and map `depth` levels down given as `replace` makes of it. Tells whether there was one.
Json Replaced(const Json& json, int depth, const std::function<Json(const Json&)>& replace, bool& found) {
    if (!json.IsObject() && !json.IsArray()) return json;
    if (depth == 0) {
        found = true;
        return replace(json);
    }
    if (json.IsArray()) {
        Json array = Json::Array();
        for (const Json& item : json.Items()) array.Add(Replaced(item, depth - 1, replace, found));
        return array;
    }
    Json object = Json::Object();
    for (const Json::Member& member : json.Members())
        object.Append(member.Name, Replaced(member.Value, depth - 1, replace, found));
    return object;
}

constexpr const char* kReceptacle = "Config/Equipment/MiningModule/json/EquipmentUnloadingReceptacleConfig";
constexpr const char* kScanner = "Config/Equipment/HygieneModule/json/EquipmentScannerAConfig";

// A member of a published config that holds a length of time: past the calendar's end it is kept out, and any length
// that the calendar holds is taken.
struct Length {
    std::string Key;
    Reader Read;
    const char* Member;
};

std::vector<Length> EveryPublishedLength() {
    const Reader gameWide = ReadAs<framework::GameWideConfigContainer>("GameWideInitialConfig");
    const Reader shuttle = ReadAs<mining::SpaceShuttleConfig>("Config/SpaceShuttleConfig");
    const Reader offline = ReadAs<meta::OfflineIncomeConfigData>("OfflineIncomeConfig");
    const Reader fires = ReadAs<critical_events::CriticalEventConfig>("Configs/CritEventConfiguration");
    const Reader capsule = ReadAs<expeditions::SpaceCapsuleMiniGameConfig>(expeditions::kCapsuleConfigPath);
    std::vector<Length> lengths = {
        // A fire or a boost that would never end.
        {"CritEventConfiguration", fires, "TimeDuration"},
        {"CritEventConfiguration", fires, "ProductionDuration"},
        // A generator's cycle that would never complete.
        {"ResourcesInitialConfig", ReadAs<framework::StationResourcesConfigContainer>("ResourcesInitialConfig"),
         "CycleDuration"},
        // A wait that never ends: an absence never long enough to pay, or paid to no cap, a fire's pause or step for
        // good, a capsule that never comes or never leaves, a VIP offer never made again.
        {"OfflineIncomeConfig", offline, "MinOfflineTime"},
        {"OfflineIncomeConfig", offline, "MaxOfflineTime"},
        {"CritEventConfiguration", fires, "CooldownDelay"},
        {"CritEventConfiguration", fires, "SuccessFinisherDelay"},
        {"CritEventConfiguration", fires, "SuccessUiDisplayDelay"},
        {"CritEventConfiguration", fires, "FailFinisherDelay"},
        {"CritEventConfiguration", fires, "FailUiDisplayDelay"},
        {"CritEventConfiguration", fires, "ActivationCheckCooldown"},
        {"CritEventConfiguration", fires, "ExtinguisherHighlightDelay"},
        {"SpaceCapsuleMiniGameConfig", capsule, "SpawnTimeIntervalFrom"},
        {"SpaceCapsuleMiniGameConfig", capsule, "SpawnTimeIntervalTo"},
        {"SpaceCapsuleMiniGameConfig", capsule, "CapsuleEnteringSpeed"},
        {"SpaceCapsuleMiniGameConfig", capsule, "CapsuleExitingSpeed"},
        {"SpaceCapsuleMiniGameConfig", capsule, "CapsuleStationaryTimeStop"},
        {"SpaceCapsuleMiniGameConfig", capsule, "CapsuleStationaryTimeRound"},
        {"SpaceCapsuleMiniGameConfig", capsule, "CapsuleStationaryTimeStart"},
        {"VIPInvestorConfig", ReadAs<meta::VipInvestorConfigData>("DefaultConfig/VIPInvestorConfig"), "Cooldown"},
        // A shuttle's stop, the switching off over a shortage and the crew's breath that never end: the bays paid
        // nothing, and the crew breathed no oxygen.
        {"SpaceShuttleConfig", shuttle, "MiningDuration"},
        {"SpaceShuttleConfig", shuttle, "UnloadDuration"},
        {"ModuleShutdownSystemConfig",
         ReadAs<resources::ModuleShutdownSystemConfig>("Config/ModuleShutdownSystemConfig"), "ShortageDuration"},
        {"GameWideInitialConfig", gameWide, "ResourceRequestInterval"},
        // A hire deal or a member woken at night that never came to an end, and a suffocating member who never lost
        // health.
        {"GameWideInitialConfig", gameWide, "CatalogueRefreshDuration"},
        {"GameWideInitialConfig", gameWide, "AwakenStateDuration"},
        {"GameWideInitialConfig", gameWide, "HealthReductionTick"},
        // A piece's time that never ends: a receptacle's cycle of it paid its bay nothing.
        {"EquipmentUnloadingReceptacleConfig", ReadAs<station::EquipmentConfig>(kReceptacle), "AbilityInitialValue"},
        {"EquipmentScannerAConfig", ReadAs<station::EquipmentConfig>(kScanner), "AbilityInitialValue"},
    };
    // A phase that held the crew in it for good.
    for (const char* cycle : {"CrewCycleConfig", "FullCrewCycleConfig"}) {
        const Reader day = ReadAs<crew::CrewCycleConfig>(std::string("DefaultConfig/") + cycle);
        for (const char* phase : {"WorkPhaseDuration", "SleepPhaseDuration", "EatPhaseDuration",
                                  "DecontaminationPhaseDuration", "AfterHoursPhaseDuration"})
            lengths.push_back({cycle, day, phase});
    }
    return lengths;
}

std::vector<Row> EveryPublishedConfig() {
    using namespace std::string_literals;
    const auto defaults = [](const char* key) { return "DefaultConfig/"s + key; };
    // The configs with more than one member of a range.
    const Reader gameWide = ReadAs<framework::GameWideConfigContainer>("GameWideInitialConfig");
    const Reader shuttle = ReadAs<mining::SpaceShuttleConfig>("Config/SpaceShuttleConfig");
    const Reader stationResources = ReadAs<framework::StationResourcesConfigContainer>("ResourcesInitialConfig");
    const Reader skips = ReadAs<balance::SkipConstructionCostConfig>("SkipConstructionCostConfig");
    const Reader expeditionData = ReadAs<expeditions::ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    const Reader lootBoxes = ReadAs<shop::LootBoxCatalogueConfig>(defaults("IapCatalogue"));
    const Reader fires = ReadAs<critical_events::CriticalEventConfig>("Configs/CritEventConfiguration");
    const Reader capsule = ReadAs<expeditions::SpaceCapsuleMiniGameConfig>(expeditions::kCapsuleConfigPath);
    std::vector<Row> rows = {
        {"GameWideInitialConfig", gameWide, "SoftCurrencyAmount", -5},
        {"GameWideInitialConfig", gameWide, "CatalogueRefreshDuration", 0},
        {"GameWideInitialConfig", gameWide, "RobotCount", 0},
        // The hire catalogue refuses odds past 1, and counts one more than the most cards that it may offer.
        {"GameWideInitialConfig", gameWide, "CommonCardOdds", 2},
        // Each in range, and past 1 with the others.
        {"GameWideInitialConfig", gameWide, "CommonCardOdds", 0.95},
        {"GameWideInitialConfig", gameWide, "MaxCatalogueCount", 2147483647},
        // Each in range, and the least past the most: the catalogue would draw its count the wrong way round.
        {"GameWideInitialConfig", gameWide, "MinCatalogueCount", 9},
        // The first starting module's origin, whose cell no int holds.
        {"GameWideInitialConfig", gameWide, "X"},
        // Morale is counted from 0 to 100, and at none takes at most a member's whole bonus, where a member's
        // productivity fell below nothing and a shuttle's load with it.
        {"GameWideInitialConfig", gameWide, "NeutralMoraleValue", 1000},
        {"GameWideInitialConfig", gameWide, "ProductivityPerMorale", 5},
        {"GameWideInitialConfig", gameWide, "ProductivityPerMorale", -5},
        {"OfflineIncomeConfig", ReadAs<meta::OfflineIncomeConfigData>("OfflineIncomeConfig"),
         "ActiveModuleIncomeModifier", -1},
        {"AllowedNotificationsConfig", ReadAs<meta::AllowedNotificationsConfig>("AllowedNotificationsConfig")},
        {"SpaceShuttleConfig", shuttle, "MiningDuration", -5},
        // A stop of none, shown as a rate of nothing.
        {"SpaceShuttleConfig", shuttle, "MiningDuration", 0},
        {"SpaceShuttleConfig", shuttle, "UnloadDuration", 0},
        // A gem pack that pays none sells nothing for its price.
        {"GemsCatalogueConfig", ReadAs<shop::GemsConfig>("DefaultConfig/GemsCatalogueConfig"), "Amount", 0},
        // A shuttle that carries no ore mines nothing, and a row of no shuttle would leave the first shuttle free.
        {"SpaceShuttleConfig", shuttle, "OreCapacity", 0},
        {"SpaceShuttleConfig", shuttle, "Number", 0},
        // A shuttle bought at a price below nothing would pay the player.
        {"SpaceShuttleConfig", shuttle, "Cost", -5},
        {"DefaultStationConfig", ReadAs<station::StationConfig>("Config/DefaultStationConfig"), "MiningModule"},
        {"ModulesDefaultCatalog", ReadAs<station::ModuleTemplatesCatalogConfig>("Config/ModulesDefaultCatalog"),
         "Amount"},
        {"ResourcesInitialConfig", stationResources, "CycleDuration", -5},
        {"ResourcesInitialConfig", stationResources, "StacksLimit", 0},
        {"CrewMemberConfiguration", ReadAs<crew::CrewMemberConfigurations>("Config/CrewMemberConfiguration"), "price"},
        {"CrewProgressionConfig", ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig"),
         "maxValue"},
        // A level's price below nothing would pay the player.
        {"CrewProgressionConfig", ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig"),
         "priceStartValue", -5},
        // A maximum of the needs of none would empty them.
        {"CrewProgressionConfig", ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig"),
         "maxNeedsStartValue", 0},
        {"CrewProgressionConfig", ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig"),
         "maxNeedsStepValue", -5},
        // A member could never rise a level.
        {"CrewProgressionConfig", ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig"),
         "rankRequiresStepValue", 0},
        {"CrewCycleConfig", ReadAs<crew::CrewCycleConfig>(defaults("CrewCycleConfig")), "WorkPhaseDuration", -5},
        {"FullCrewCycleConfig", ReadAs<crew::CrewCycleConfig>(defaults("FullCrewCycleConfig")), "WorkPhaseDuration",
         -5},
        {"CritEventConfiguration", fires, "TimeDuration", 0},
        {"CritEventConfiguration", fires, "CooldownDelay", -5},
        {"CritEventConfiguration", fires, "FailUiDisplayDelay", -5},
        // A penalty past the whole rate, or a boost below it, runs the burning module's generators below nothing, and a
        // share of all of the needs or more, taken at a fire's end, leaves every member with no health.
        {"CritEventConfiguration", fires, "ProductionPenalty", 5},
        {"CritEventConfiguration", fires, "ProductionPenalty", -5},
        {"CritEventConfiguration", fires, "ProductionBoost", -5},
        {"CritEventConfiguration", fires, "CrewFailStatsBonus", -5},
        {"CritEventConfiguration", fires, "CrewSuccessStatsBonus", -1},
        {"ModuleShutdownSystemConfig",
         ReadAs<resources::ModuleShutdownSystemConfig>("Config/ModuleShutdownSystemConfig"), "ShortageDuration", 0},
        // A capsule every frame: one is sent at the end of each wait between the two.
        {"SpaceCapsuleMiniGameConfig", capsule, "SpawnTimeIntervalFrom", 0},
        {"SpaceCapsuleMiniGameConfig", capsule, "SpawnTimeIntervalTo", -5},
        // A capsule's reward below nothing would take from the wallet.
        {"SpaceCapsuleMiniGameConfig", capsule, "RewardScMultiplier", -5},
        {"SpaceCapsuleMiniGameConfig", capsule, "RewardItemsTypesKeyB", -5},
        {"DailyMissionsConfig", ReadAs<missions::MissionsConfig>(defaults("DailyMissionsConfig")), "ObjectiveQuantity"},
        // A target below 1 is a mission done as it is drawn: a day's set of them is claimed for nothing.
        {"DailyMissionsConfig", ReadAs<missions::MissionsConfig>(defaults("DailyMissionsConfig")), "ObjectiveQuantity",
         -5},
        {"WeeklyMissionsConfig", ReadAs<missions::MissionsConfig>(defaults("WeeklyMissionsConfig")),
         "ObjectiveQuantity"},
        {"WeeklyMissionsConfig", ReadAs<missions::MissionsConfig>(defaults("WeeklyMissionsConfig")),
         "ObjectiveQuantity", 0},
        // A reward's value is saved with the reward too, so that its range is that of what the game writes.
        {"MissionsEconomicConfig", ReadAs<missions::MissionsEconomicConfig>(defaults("MissionsEconomicConfig")),
         "Type"},
        // A reroll below nothing would pay the player.
        {"MissionsEconomicConfig", ReadAs<missions::MissionsEconomicConfig>(defaults("MissionsEconomicConfig")),
         "RerollMissionCost", -5},
        {"ChapterMissionsConfig", ReadAs<missions::MissionsConfig>(defaults("ChapterMissionsConfig")),
         "ObjectiveQuantity"},
        {"ChapterMissionsConfig", ReadAs<missions::MissionsConfig>(defaults("ChapterMissionsConfig")),
         "ObjectiveQuantity", -5},
        {"ChaptersConfig", ReadAs<missions::ChaptersConfig>(defaults("ChaptersConfig")), "Type"},
        {"SkipConstructionCostConfig", skips, "Seconds"},
        // A video that added time to the wait, or a tier's divisor that prices a skip at nothing or less.
        {"SkipConstructionCostConfig", skips, "RVSkipTimeAmount", -5},
        {"SkipConstructionCostConfig", skips, "Divisor", 0},
        {"SkipConstructionCostConfig", skips, "RVSkipCount", -5},
        {"GemsCatalogueConfig", ReadAs<shop::GemsConfig>(defaults("GemsCatalogueConfig")), "Amount"},
        // A chest's least of a range past its most: the purchase popup would show the range the wrong way round.
        {"IapCatalogue", lootBoxes, "MinCards", 9},
        {"IapCatalogue", lootBoxes, "MinSC", 1000},
        // Soft currency below nothing would take from the wallet.
        {"IapCatalogue", lootBoxes, "MinSC", -5},
        {"IapCatalogue", lootBoxes, "MinAstronauts", 9},
        // Keys at a rate below nothing would pay the player, and a chest's wait below nothing is none.
        {"IapCatalogue", lootBoxes, "ExchangeRate", -5},
        {"IapCatalogue", lootBoxes, "Cooldown", -5},
        {"VIPInvestorConfig", ReadAs<meta::VipInvestorConfigData>(defaults("VIPInvestorConfig")), "VisibleDuration", 0},
        {"MailNotificationsConfig", ReadAs<meta::MailNotificationsConfig>(defaults("MailNotificationsConfig"))},
        {"HardResetConfig", ReadAs<meta::HardResetConfig>(defaults("HardResetConfig")), "BaseReward", -5},
        {"ExpeditionsData", expeditionData, "MaxCrewSlots"},
        // More crew slots than an expedition's windows seat, or a launch that would pay the player.
        {"ExpeditionsData", expeditionData, "MaxCrewSlots", 4},
        {"ExpeditionsData", expeditionData, "LaunchPrice", -5},
        {"ExpeditionsData", expeditionData, "MinCrew", -5},
        {"ExpeditionsData", expeditionData, "ExpeditionPoints", -5},
        {"ExpeditionsGlobalConfig", ReadAs<expeditions::ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath),
         "MaxActiveExpeditions", -5},
        {"CritEventConfiguration", fires, "ExtinguisherHighlightDelay", -5},
        // A member who meets a slot's recommendation would earn fewer points than one who does not.
        {"ExpeditionsGlobalConfig", ReadAs<expeditions::ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath),
         "PointsIfRequirementsMet", -5},
        // A launch that no wallet pays, as a module's price past 2^53.
        {"ExpeditionsData", expeditionData, "LaunchPrice", 1e30},
    };
    // An asteroid of no ore would never be mined.
    for (const char* asteroid : persistence::ConfigKeys::kAsteroids) {
        rows.push_back({asteroid, ReadAs<mining::AsteroidConfig>("Config/"s + asteroid), "Amount", 0});
    }
    // A top level of 0 would play every module of the kind at level 0, and a price below nothing would pay the
    // player for the build or the step; so would a further module's multiplier below nothing, which built every other
    // one for nothing.
    for (const Resources::File& file : Resources::ListFiles(persistence::ConfigKeys::kModulesFolder)) {
        const Reader module = ReadAs<station::StationModuleConfig>(file.Path);
        rows.push_back({file.Name, module, "MaxLevel", 0});
        rows.push_back({file.Name, module, "startValue", -5});
        rows.push_back({file.Name, module, "PrimaryModifier", -5});
        // A construction's wait below nothing, or moved to a level below 0, built every module of the kind at once.
        rows.push_back({file.Name, module, "unlockTime", -5});
        rows.push_back({file.Name, module, "level", -5});
    }
    const Reader mining = ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig");
    rows.push_back({"MiningModuleConfig", mining, "amount", -5});
    rows.push_back({"MiningModuleConfig", mining, "MaxCrewCount", -5});
    rows.push_back({"MiningModuleConfig", mining, "MaxShuttleCount", 0});
    for (const Resources::File& file : Resources::ListFiles("Config/Equipment", "json")) {
        const Reader equipment = ReadAs<station::EquipmentConfig>(file.Path);
        rows.push_back({file.Name, equipment, "MaxLevel", 0});
        rows.push_back({file.Name, equipment, "startValue", -5});
        // Its price is a power of the step: every other level would be priced below nothing, and could not be bought.
        rows.push_back({file.Name, equipment, "valueStep", -5});
        // A look past the fifty that a piece is drawn with draws none: the piece is gone from every module.
        rows.push_back({file.Name, equipment, "Rank", 500});
    }
    // A work phase of no time: the crew would never work.
    for (const char* cycle : {"CrewCycleConfig", "FullCrewCycleConfig"})
        rows.push_back({cycle, ReadAs<crew::CrewCycleConfig>(defaults(cycle)), "WorkPhaseDuration", 0});
    // A member's base productivity below nothing would take from what its module gives.
    rows.push_back({"CrewMemberConfiguration", ReadAs<crew::CrewMemberConfigurations>("Config/CrewMemberConfiguration"),
                    "Astronaut", -5});
    // Sleep begun past the last phase's length left the phases after midnight never begun: it is a moment of the day,
    // bounded by the phases, and not a length of its own.
    for (const char* cycle : {"CrewCycleConfig", "FullCrewCycleConfig"}) {
        const Reader day = ReadAs<crew::CrewCycleConfig>(defaults(cycle));
        for (const double start : {1e30, -5.0, 100.0}) rows.push_back({cycle, day, "StartSleepPhase", start});
    }
    // A renewal priced past 2^53 is one that no wallet holds.
    rows.push_back({"GameWideInitialConfig", gameWide, "CatalogueRefreshCost", 1e30});
    // A level's productivity below nothing, under which a member took from its module's income.
    rows.push_back({"CrewProgressionConfig",
                    ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig"),
                    "productivityPrimaryStartValue", -5});
    // A factor on the fall of needs below nothing, under which each phase raised them, and a top level below 1, under
    // which every member was paid as at level 1.
    const Reader progression = ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig");
    rows.push_back({"CrewProgressionConfig", progression, "consumingStartValue", -500});
    rows.push_back({"CrewProgressionConfig", progression, "maxValue", -1});
    // A shuttle's price past 2^53 is one that no wallet holds.
    rows.push_back({"SpaceShuttleConfig", shuttle, "Price", 1e30});
    // A length past the calendar's end never ends.
    for (const Length& length : EveryPublishedLength()) rows.push_back({length.Key, length.Read, length.Member, 1e30});
    // A health of none that a member is hired at, or revived to: every hire arrived dead, and a revival left the member
    // dead. The first need of a template is its health.
    const Reader templates = ReadAs<crew::CrewMemberConfigurations>("Config/CrewMemberConfiguration");
    rows.push_back({"CrewMemberConfiguration", templates, "CurrentValue", -1});
    rows.push_back({"CrewMemberConfiguration", templates, "InitialValue", 0});
    // A new build's first level past the kind's top built it past what the kind has, and one below nothing was held to
    // 0 without a word.
    for (const Resources::File& file : Resources::ListFiles(persistence::ConfigKeys::kModulesFolder)) {
        const Reader module = ReadAs<station::StationModuleConfig>(file.Path);
        for (const int level : {60, -1}) rows.push_back({file.Name, module, "InitialLevel", level});
    }
    for (const Resources::File& file : Resources::ListFiles("Config/Equipment", "json")) {
        const Reader equipment = ReadAs<station::EquipmentConfig>(file.Path);
        for (const int level : {60, -1}) rows.push_back({file.Name, equipment, "InitialLevel", level});
    }
    // A further module's multiplier that prices the kind's next one, as many as the station's table lets stand, past
    // 2^53: 1e30 priced a mining module's second at 1e32 and its third at infinity. A kind that stands alone is
    // priced at the first's alone, which takes any. The boot judges it, which reads the table.
    const Reader asTheBootReadsIt = [](IRemoteConfigService& configs, const std::string& key) {
        return ToJson(station::LoadModuleConfig(configs, key).value());
    };
    for (const char* kind : {"MiningModuleConfig", "DormitoryModuleConfig", "PowerModuleConfig", "OxygenModuleConfig"})
        rows.push_back({kind, asTheBootReadsIt, "PrimaryModifier", 1e30});
    // A station that may hold fewer than no modules of a kind: its card read "4/-5".
    rows.push_back(
        {"DefaultStationConfig", ReadAs<station::StationConfig>("Config/DefaultStationConfig"), "MiningModule", -5});
    // A welcome back's multiplier below 1, which paid a video watched, or the gems paid, with less than the plain claim
    // of what the absence earned: 0 paid nothing of it.
    for (const char* multiplier : {"RewardMultiplierRV", "RewardMultiplierHC"})
        rows.push_back(
            {"OfflineIncomeConfig", ReadAs<meta::OfflineIncomeConfigData>("OfflineIncomeConfig"), multiplier, 0});
    // A video that cut none of a wait, watched for nothing and counted among the wait's videos.
    rows.push_back({"SkipConstructionCostConfig", skips, "RVSkipTimeAmount", 0});
    return rows;
}

// Lengths that the calendar holds, which a published config may give, however long: a year, and 3e9 s, past an int's
// seconds.
std::vector<Row> EveryLengthThatTheCalendarHolds() {
    std::vector<Row> rows;
    for (const Length& length : EveryPublishedLength()) {
        for (const double taken : {365 * 86400.0, 3e9}) rows.push_back({length.Key, length.Read, length.Member, taken});
    }
    return rows;
}

class PublishedConfigsTest : public test::ContextTest {};

// Whatever a published config damages or has outside what the game can use keeps the built-in config's value.
TEST_F(PublishedConfigsTest, ADamagedMemberOfEveryPublishedConfigKeepsTheBuiltInValue) {
    const std::vector<Row> rows = EveryPublishedConfig();
    std::set<std::string> covered;
    for (const Row& row : rows) covered.insert(row.Key);
    for (const std::string& key : persistence::ConfigKeys::All()) EXPECT_TRUE(covered.contains(key)) << key;

    std::set<std::string> told;
    for (const Row& row : rows) {
        if (!row.Member) continue;
        SCOPED_TRACE(row.Key);
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        const Json* expected = FindFirst(builtIn, row.Member);
        ASSERT_TRUE(expected && expected->IsNumber()) << row.Key << " " << row.Member;
        // What the operator started from: the built-in config as the game wrote it. A value of another type is
        // damage to that member alone too.
        std::vector<Json> damages = {Json("NaN"), Json(1e308), Json("abc"), Json::Array(), Json::Object()};
        if (row.Outside) damages.emplace_back(*row.Outside);
        for (const Json& damage : damages) {
            bool done = false;
            const std::string published = Damaged(builtIn, row.Member, damage, done).ToText();
            RemoteConfig.Set(row.Key, published);
            ASSERT_TRUE(done) << row.Key;
            const Json config = row.Read(RemoteConfig, row.Key);
            const Json* read = FindFirst(config, row.Member);
            EXPECT_TRUE(read && read->ToText() == expected->ToText())
                << row.Member << " " << damage.ToText() << ": " << (read ? read->ToText() : "none") << " for "
                << expected->ToText();
            EXPECT_FALSE(Logs.Claim("the built-in config is used")) << row.Member << " " << damage.ToText();
            const std::string named = fmt::format("published config {}: ", row.Key);
            // A text that this run has read already, as a member of two rows damaged alike, may have told of it.
            if (told.insert(published).second) {
                EXPECT_TRUE(std::ranges::any_of(Logs.Lines(),
                                                [&](const test::LogCapture::Line& line) {
                                                    return line.Text.starts_with(named) &&
                                                           line.Text.find(row.Member) != std::string::npos &&
                                                           line.Text.ends_with(" kept");
                                                }))
                    << row.Member << " " << damage.ToText();
            }
            Logs.Claim("published config ");
        }
        RemoteConfig.Set(row.Key, Json());
    }
}

// A published list that the game cannot use, emptied, keeps the built-in one, with a warning that names the config and
// the list and says what is kept, as a member outside what the game can use does: a mining module's shuttle slots,
// where every bay flew no shuttle, an ability of a module or of a piece of equipment, where the ore processor paid
// nothing, and a module's cells. A list that the game plays emptied, as a module's requirements, is the published one.
TEST_F(PublishedConfigsTest, AnEmptiedListThatTheGameCannotUseKeepsTheBuiltInOne) {
    const Reader mining = ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig");
    std::optional<Row> processor;
    for (const Resources::File& file : Resources::ListFiles("Config/Equipment", "json")) {
        if (file.Name == "EquipmentOreProcessingConfig") {
            processor = Row{file.Name, ReadAs<station::EquipmentConfig>(file.Path), "Abilities"};
        }
    }
    ASSERT_TRUE(processor);
    const struct {
        Row Config;
        // What its warning says of it; none where the emptied list is used.
        const char* Lacks;
    } rows[] = {
        {{"MiningModuleConfig", mining, "MaxShuttleCount"}, "the list holds no count; the 5 read over are kept"},
        {{"MiningModuleConfig", mining, "Abilities"}, "the list holds no ability; the 1 read over is kept"},
        {*processor, "the list holds no ability; the 1 read over is kept"},
        {{"MiningModuleConfig", mining, "Shape"}, "the list holds no cell; the 2 read over are kept"},
        // Without tiers a gem bought one second: a rank's ten minutes left cost 552 gems where they cost 11.
        {{"SkipConstructionCostConfig", ReadAs<balance::SkipConstructionCostConfig>("SkipConstructionCostConfig"),
          "SkipCosts"},
         "the list holds no tier; the 5 read over are kept"},
        // Without rows every shuttle flew with its template's figures: the bays paid several times their income.
        {{"SpaceShuttleConfig", ReadAs<mining::SpaceShuttleConfig>("Config/SpaceShuttleConfig"), "ShuttleConfigs"},
         "the list holds no level; the 10 read over are kept"},
        {{"MiningModuleConfig", mining, "Requirements"}, nullptr},
        // Without ore every asteroid held its template's, 1200, whatever its kind: four times a small one's.
        {{"AsteroidSmall", ReadAs<mining::AsteroidConfig>("Config/AsteroidSmall"), "Ores"},
         "the list holds no ore; the 1 read over is kept"},
    };
    for (const auto& [config, lacks] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", config.Key, config.Member));
        const Json builtIn = config.Read(RemoteConfig, config.Key);
        ASSERT_GT(builtIn[config.Member].Size(), 0);
        Json published = builtIn;
        published.Set(config.Member, Json::Array());
        RemoteConfig.Set(config.Key, published.ToText());
        const Json read = config.Read(RemoteConfig, config.Key);
        if (lacks) {
            EXPECT_EQ(read[config.Member].ToText(), builtIn[config.Member].ToText());
            EXPECT_TRUE(Logs.Claim(fmt::format("published config {}: {}: {}", config.Key, config.Member, lacks)));
        } else {
            EXPECT_EQ(read[config.Member].Size(), 0);
        }
        EXPECT_FALSE(Logs.Claim("the built-in config is used"));
        RemoteConfig.Set(config.Key, Json());
    }
}

// The value at a path of member names and list places, "Modules.0.OriginInGrid.X"; null where there is none.
Json At(const Json& json, std::string_view path) {
    const size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    const Json* next = nullptr;
    if (json.IsArray()) {
        const int place = std::stoi(std::string(step));
        if (place < json.Size()) next = &json[place];
    } else {
        next = json.Find(step);
    }
    if (!next) return Json();
    return dot == std::string_view::npos ? *next : At(*next, path.substr(dot + 1));
}

// A number as one, whether the game writes it as a whole number or a float.
std::string Shown(const Json& json) { return json.IsNumber() ? ToString(json.AsDouble()) : json.ToText(); }

// `json` with the value at `path` set to `value`.
Json With(const Json& json, std::string_view path, const Json& value) {
    const size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    const auto inner = [&](const Json& child) {
        return dot == std::string_view::npos ? value : With(child, path.substr(dot + 1), value);
    };
    if (json.IsArray()) {
        Json array = Json::Array();
        for (int i = 0; i < json.Size(); ++i) array.Add(i == std::stoi(std::string(step)) ? inner(json[i]) : json[i]);
        return array;
    }
    Json object = json;
    object.Set(step, inner(json.Optional(step)));
    return object;
}

// A member that a published config damages, or has outside what the game can use, keeps the built-in config's value
// for that member alone, and the rest of the published config stands: a member of each kind, whole, a fraction, a
// duration, an entry of a list, a list, a map's entry, a map, a member of a record within the config and a member of
// a list's entry, where a member that damages its record (a coordinate) made the whole published config unused, and a
// starting module's damaged origin took the built-in module whole.
TEST_F(PublishedConfigsTest, ADamagedMemberKeepsTheBuiltInValueAndThePublishedConfigStands) {
    using namespace std::string_literals;
    const Reader gameWide = ReadAs<framework::GameWideConfigContainer>("GameWideInitialConfig");
    const Reader crew = ReadAs<crew::CrewMemberConfigurations>("Config/CrewMemberConfiguration");
    const Reader progression = ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig");
    const Reader command = ReadAs<station::StationModuleConfig>("Config/Modules/CommandModuleConfig");
    const Reader expeditions = ReadAs<expeditions::ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    // kNamed: a whole number that holds a value of an enum, which 99 names none of.
    enum Kind { kWhole = 1, kFloored = 2, kNamed = 4 };
    const struct {
        const char* Key;
        Reader Read;
        const char* Member;
        int Kinds;
        // Another member of the same config, or of the same entry, and what the operator publishes there.
        const char* Other;
        Json Published;
    } rows[] = {
        {"HardResetConfig", ReadAs<meta::HardResetConfig>("DefaultConfig/HardResetConfig"), "BaseReward",
         kWhole | kFloored, "RewardPerModule", Json(7)},
        {"OfflineIncomeConfig", ReadAs<meta::OfflineIncomeConfigData>("OfflineIncomeConfig"),
         "ActiveModuleIncomeModifier", kFloored, "IdleShuttleIncomeModifier", Json(0.25)},
        {"GameWideInitialConfig", gameWide, "CrewSystemConfig.CatalogueRefreshDuration", kFloored,
         "CurrencyConfig.SoftCurrencyAmount", Json(777)},
        {"CrewProgressionConfig", progression, "CrewProgressionConfigs.0.rankProgression.cardsNeededForRankUp.1",
         kWhole, "CrewProgressionConfigs.0.rankProgression.cardsNeededForRankUp.2", Json(31)},
        {"CrewProgressionConfig", progression, "CrewProgressionConfigs.0.rankProgression.cardsNeededForRankUp", 0,
         "CrewProgressionConfigs.0.rankProgression.maxValue", Json(4)},
        // A rank's price is a power of its step: a step below nothing would pay the player at every other rise.
        {"CrewProgressionConfig", progression, "CrewProgressionConfigs.0.rankProgression.priceStepValue", kFloored,
         "CrewProgressionConfigs.0.rankProgression.maxValue", Json(4)},
        {"CrewMemberConfiguration", crew, "Crew.0.productionBonuses.Engineer", 0, "Crew.0.productionBonuses.Pilot",
         Json(9)},
        {"CrewMemberConfiguration", crew, "Crew.0.productionBonuses", 0, "Crew.0.price", Json(75)},
        {"CommandModuleConfig", command, "LockedDirection.X", kWhole, "MaxLevel", Json(4)},
        {"CommandModuleConfig", command, "AssetName", 0, "MaxLevel", Json(4)},
        {"GameWideInitialConfig", gameWide, "BuildingSystemConfig.Modules.0.OriginInGrid.X", kWhole,
         "BuildingSystemConfig.Modules.0.InitialLevel", Json(2)},
        {"CrewMemberConfiguration", crew, "Crew.0.health.Penalty", kFloored, "Crew.0.price", Json(75)},
        {"GameWideInitialConfig", gameWide, "CrewSystemConfig.Modules.0.AllCrew.0.DormIndex", kWhole,
         "CrewSystemConfig.Modules.0.AllCrew.0.BedIndex", Json(1)},
        // A reward below nothing would take from the wallet at the claim.
        {"ExpeditionsData", expeditions, "Expeditions.0.Rewards.0.Value", kFloored, "Expeditions.0.ExpeditionPoints",
         Json(55)},
        // A slot's job or rarity that names none: no member could fill the slot, and a slot that must be filled held
        // its expedition back for good.
        {"ExpeditionsData", expeditions, "Expeditions.2.Requirements.0.0.Value", kWhole | kFloored | kNamed,
         "Expeditions.2.ExpeditionPoints", Json(55)},
        {"ExpeditionsData", expeditions, "Expeditions.0.Requirements.0.0.Value", kWhole | kFloored | kNamed,
         "Expeditions.0.Requirements.0.0.RestrictionType", ToJson(expeditions::EExpeditionRestrictionType::Minimum)},
        // A job's coefficient below nothing took points from its members, down to no chance at all.
        {"ExpeditionsGlobalConfig", ReadAs<expeditions::ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath),
         "AstronautTypeCoefficients.Engineer", kFloored, "AstronautTypeCoefficients.Pilot", Json(7)},
    };
    for (const auto& row : rows) {
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        const Json expected = At(builtIn, row.Member);
        ASSERT_FALSE(expected.IsNull()) << row.Key << " " << row.Member;
        ASSERT_NE(At(builtIn, row.Other).ToText(), row.Published.ToText()) << row.Key << " " << row.Other;
        // A value of another type is damage to that member alone, as a number's is.
        std::vector<Json> damages = {Json()};
        if (expected.IsString()) damages.insert(damages.end(), {Json::Array(), Json::Object()});
        if (expected.IsNumber()) {
            damages.insert(damages.end(), {Json("NaN"), Json(1e308), Json("abc"), Json::Array(), Json::Object()});
            if (row.Kinds & kFloored) damages.emplace_back(-5);
            if (row.Kinds & kWhole) damages.emplace_back(2.5);
            if (row.Kinds & kNamed) damages.emplace_back(99);
        }
        // The warning's place, as "BuildingSystemConfig.Modules[0].OriginInGrid.X".
        const std::string place = std::regex_replace(row.Member, std::regex("\\.([0-9]+)"), "[$1]");
        for (const Json& damage : damages) {
            SCOPED_TRACE(row.Key + " "s + row.Member + " " + damage.ToText());
            RemoteConfig.Set(row.Key, With(With(builtIn, row.Member, damage), row.Other, row.Published).ToText());
            const Json read = row.Read(RemoteConfig, row.Key);
            EXPECT_EQ(Shown(At(read, row.Member)), Shown(expected));
            EXPECT_EQ(Shown(At(read, row.Other)), Shown(row.Published));
            EXPECT_FALSE(Logs.Claim("the built-in config is used"));
            const std::string named = fmt::format("published config {}: {}: ", row.Key, place);
            EXPECT_TRUE(std::ranges::any_of(Logs.Lines(), [&](const test::LogCapture::Line& line) {
                return line.Text.starts_with(named) && line.Text.ends_with(" is kept");
            })) << named;
        }
        RemoteConfig.Set(row.Key, Json());
    }
}

// Configs whose members name the game's content by text, and what a warning says of a name of each kind that it lacks.
struct NamingConfigs {
    Reader Crew = ReadAs<crew::CrewMemberConfigurations>("Config/CrewMemberConfiguration");
    Reader Weekly = ReadAs<missions::MissionsConfig>("DefaultConfig/WeeklyMissionsConfig");
    Reader Chapter = ReadAs<missions::MissionsConfig>("DefaultConfig/ChapterMissionsConfig");
    Reader Daily = ReadAs<missions::MissionsConfig>("DefaultConfig/DailyMissionsConfig");
    Reader Battery = ReadAs<station::EquipmentConfig>("Config/Equipment/PowerModule/json/EquipmentBatteryConfig");
    Reader Expeditions = ReadAs<expeditions::ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    Reader Gems = ReadAs<shop::GemsConfig>("DefaultConfig/GemsCatalogueConfig");
};
constexpr const char* kTerm = "is a term with no text";
constexpr const char* kModel = "is no model that the game has";
constexpr const char* kPicture = "is no picture that the game has";

// A published member that names what the game does not have, a term with no text, a model or a picture that is not
// there, keeps the built-in's, with a warning that names the config and the member, and the rest of the config
// stands: a crew template's name, bio, portrait and figure, a mission's card and details, a module's or a piece of
// equipment's name, description and pictures, an expedition's name, a gem pack's title and picture, where the boot, or
// the window that showed it, reported it as a fault of the game's own content and a release game showed the term, or no
// figure. A value that names what the game has is taken, and a mission's details may name none.
TEST_F(PublishedConfigsTest, APublishedMemberNamingWhatTheGameDoesNotHaveKeepsTheBuiltIns) {
    using namespace std::string_literals;
    const auto [crew, weekly, chapter, daily, battery, expeditions, gems] = NamingConfigs();
    const Reader command = ReadAs<station::StationModuleConfig>("Config/Modules/CommandModuleConfig");
    const struct {
        const char* Key;
        Reader Read;
        const char* Member;
        Json Published;
        // The warning's end, or none where the published value is taken.
        const char* Problem;
        // Another member, which the operator publishes as 7 and which stands.
        const char* Other;
    } rows[] = {
        {"CrewMemberConfiguration", crew, "Crew.0.name", Json("zz"), kTerm, "Crew.0.price"},
        {"CrewMemberConfiguration", crew, "Crew.0.name", Json(""), kTerm, "Crew.0.price"},
        {"CrewMemberConfiguration", crew, "Crew.3.bio", Json("Crewtexts/zz"), kTerm, "Crew.3.price"},
        {"CrewMemberConfiguration", crew, "Crew.0.modelAssetName", Json(""), kModel, "Crew.0.price"},
        {"CrewMemberConfiguration", crew, "Crew.0.modelAssetName", Json("zz"), kModel, "Crew.0.price"},
        {"CrewMemberConfiguration", crew, "Crew.0.modelAssetName", Json("Models/Figures/astronaut style=zz"), kModel,
         "Crew.0.price"},
        {"CrewMemberConfiguration", crew, "Crew.1.iconAssetName", Json("zz"), kPicture, "Crew.1.price"},
        {"WeeklyMissionsConfig", weekly, "Missions.0.ObjectiveLocalizationKey", Json("zz"), kTerm,
         "Missions.0.ObjectiveQuantity"},
        {"WeeklyMissionsConfig", weekly, "Missions.0.ObjectiveLocalizationKey", Json(""), kTerm,
         "Missions.0.ObjectiveQuantity"},
        {"ChapterMissionsConfig", chapter, "Missions.0.ObjectiveLocalizationKey", Json("zz"), kTerm,
         "Missions.0.ObjectiveQuantity"},
        {"DailyMissionsConfig", daily, "Missions.0.DetailsLocalizationKey", Json("zz"), kTerm,
         "Missions.0.ObjectiveQuantity"},
        {"CommandModuleConfig", command, "Name", Json("zz"), kTerm, "MaxLevel"},
        {"CommandModuleConfig", command, "BuildIconAssetName", Json("zz"), kPicture, "MaxLevel"},
        {"EquipmentBatteryConfig", battery, "Description", Json(""), kTerm, "MaxLevel"},
        {"EquipmentBatteryConfig", battery, "Upgrades.0.IconAssetName", Json("zz"), kPicture, "MaxLevel"},
        {"ExpeditionsData", expeditions, "Expeditions.0.NameKey", Json("zz"), kTerm, "Expeditions.0.ExpeditionPoints"},
        {"GemsCatalogueConfig", gems, "Catalogue.0.TitleLocKey", Json("zz"), kTerm, "Catalogue.0.Payouts.0.Amount"},
        {"GemsCatalogueConfig", gems, "Catalogue.1.ResourceIconPath", Json("UI/Shop/zz"), kPicture,
         "Catalogue.1.Payouts.0.Amount"},
        // Taken: what the game has, and details of none.
        {"CrewMemberConfiguration", crew, "Crew.0.name", Json("Crewtexts/crew_name_2"), nullptr, "Crew.0.price"},
        {"CrewMemberConfiguration", crew, "Crew.0.modelAssetName", Json("Models/Figures/astronaut style=1"), nullptr,
         "Crew.0.price"},
        {"WeeklyMissionsConfig", weekly, "Missions.0.ObjectiveLocalizationKey", Json("weekly_spend_upgrades"), nullptr,
         "Missions.0.ObjectiveQuantity"},
        {"ChapterMissionsConfig", chapter, "Missions.4.DetailsLocalizationKey", Json(""), nullptr,
         "Missions.4.ObjectiveQuantity"},
        {"CommandModuleConfig", command, "IconAssetName", Json("UI/Icons/ui_icn_power"), nullptr, "MaxLevel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key + " "s + row.Member + " " + row.Published.ToText());
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        ASSERT_NE(Shown(At(builtIn, row.Member)), Shown(row.Published));
        ASSERT_NE(Shown(At(builtIn, row.Other)), "7");
        RemoteConfig.Set(row.Key, With(With(builtIn, row.Member, row.Published), row.Other, Json(7)).ToText());
        const Json read = row.Read(RemoteConfig, row.Key);

        EXPECT_EQ(Shown(At(read, row.Other)), "7");
        const std::string place = std::regex_replace(row.Member, std::regex("\\.([0-9]+)"), "[$1]");
        const std::string warning = fmt::format("published config {}: {}: {} {}", row.Key, place,
                                                row.Published.ToText(), row.Problem ? row.Problem : "");
        if (row.Problem) {
            EXPECT_EQ(Shown(At(read, row.Member)), Shown(At(builtIn, row.Member)));
            EXPECT_TRUE(Logs.Claim(warning)) << warning;
        } else {
            EXPECT_EQ(Shown(At(read, row.Member)), Shown(row.Published));
            EXPECT_FALSE(Logs.Contains(warning));
        }
        RemoteConfig.Set(row.Key, Json());
    }
}

// A published entry with none of the game's under it, past the built-in list's end or of an id that the game's own
// lack, that names what the game does not have has nothing to keep: it is left out, with a warning that names the
// config and the member, where it stood and failed as a fault of the game's own content where it was shown, as the
// Shop's gem packs; and so is one that lacks such a member, which names nothing by it, as "" does, where it stood
// without a word and the Shop showed a gem pack of no title. One that names what the game has is taken. So with a
// member that the game cannot use outside its range whose default lies outside it: an entry that lacks it or gives it
// outside is left out, where it was taken with the default (an 11th shuttle level that carried no ore, a skip tier of
// no divisor, a daily mission of no target, done as it came, an expedition of no length, paid at once), and one that
// lacks only members whose defaults are usable is taken with them.
TEST_F(PublishedConfigsTest, APublishedEntryWithNoneUnderItThatTheGameCannotUseIsLeftOut) {
    using namespace std::string_literals;
    const auto [crew, weekly, chapter, daily, battery, expeditions, gems] = NamingConfigs();
    const Reader catalog = ReadAs<station::ModuleTemplatesCatalogConfig>("Config/ModulesDefaultCatalog");
    const Reader shuttles = ReadAs<mining::SpaceShuttleConfig>("Config/SpaceShuttleConfig");
    const Reader skips = ReadAs<balance::SkipConstructionCostConfig>("SkipConstructionCostConfig");
    const Reader asteroid = ReadAs<mining::AsteroidConfig>("Config/AsteroidSmall");
    const Reader mining = ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig");
    constexpr const char* kNoCount = "is outside 1 to 2147483647";
    constexpr const char* kNoLength = "is not above 0";
    const struct {
        const char* Key;
        Reader Read;
        const char* List;
        // The member that tells one entry from another, which the new one is given anew; none for a list by place.
        const char* Id;
        const char* Member;
        Json Published;
        // The warning's problem, or none where the entry is taken.
        const char* Problem;
        Json NewId = Json("zz-new");
        // The entry lacks the member, whose default stands in its place: one that names nothing as "" does, where it
        // stood with "" without a word.
        bool Lacks = false;
        Json Default = Json("");
    } rows[] = {
        {"CrewMemberConfiguration", crew, "Crew", "id", "name", Json("zz"), kTerm},
        {"CrewMemberConfiguration", crew, "Crew", "id", "name", Json(""), kTerm},
        {"CrewMemberConfiguration", crew, "Crew", "id", "bio", Json("Crewtexts/zz"), kTerm},
        {"CrewMemberConfiguration", crew, "Crew", "id", "modelAssetName", Json("zz"), kModel},
        {"CrewMemberConfiguration", crew, "Crew", "id", "iconAssetName", Json("zz"), kPicture},
        // Past the end with no id, which is read over the game's own at its place where there is one.
        {"CrewMemberConfiguration", crew, "Crew", "id", "name", Json("Crewtexts/zz"), kTerm, Json()},
        {"WeeklyMissionsConfig", weekly, "Missions", nullptr, "ObjectiveLocalizationKey", Json("zz"), kTerm},
        {"ChapterMissionsConfig", chapter, "Missions", nullptr, "ObjectiveLocalizationKey", Json(""), kTerm},
        {"DailyMissionsConfig", daily, "Missions", nullptr, "DetailsLocalizationKey", Json("zz"), kTerm},
        {"ModulesDefaultCatalog", catalog, "Catalog", nullptr, "IconAssetName", Json("zz"), kPicture},
        {"EquipmentBatteryConfig", battery, "Upgrades", nullptr, "IconAssetName", Json("zz"), kPicture},
        {"ExpeditionsData", expeditions, "Expeditions", "Id", "NameKey", Json("zz"), kTerm},
        {"GemsCatalogueConfig", gems, "Catalogue", nullptr, "TitleLocKey", Json("zz"), kTerm},
        // Taken: what the game has, and details of none.
        {"CrewMemberConfiguration", crew, "Crew", "id", "name", Json("Crewtexts/crew_name_2"), nullptr},
        {"WeeklyMissionsConfig", weekly, "Missions", nullptr, "ObjectiveLocalizationKey", Json("weekly_spend_upgrades"),
         nullptr},
        {"DailyMissionsConfig", daily, "Missions", nullptr, "DetailsLocalizationKey", Json(""), nullptr},
        {"ExpeditionsData", expeditions, "Expeditions", "Id", "NameKey",
         At(expeditions(RemoteConfig, "ExpeditionsData"), "Expeditions.1.NameKey"), nullptr},
        {"GemsCatalogueConfig", gems, "Catalogue", nullptr, "TitleLocKey", Json(), kTerm, Json(), true},
        {"CrewMemberConfiguration", crew, "Crew", "id", "bio", Json(), kTerm, Json("zz-new"), true},
        {"CrewMemberConfiguration", crew, "Crew", "id", "modelAssetName", Json(), kModel, Json("zz-new"), true},
        {"WeeklyMissionsConfig", weekly, "Missions", nullptr, "ObjectiveLocalizationKey", Json(), kTerm, Json(), true},
        {"ModulesDefaultCatalog", catalog, "Catalog", nullptr, "IconAssetName", Json(), kPicture, Json(), true},
        {"ExpeditionsData", expeditions, "Expeditions", "Id", "NameKey", Json(), kTerm, Json("zz-new"), true},
        // Details of none are the game's to show.
        {"DailyMissionsConfig", daily, "Missions", nullptr, "DetailsLocalizationKey", Json(), nullptr, Json(), true},
        // Of no use outside its range, whose default lies outside it.
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "OreCapacity", Json(), kNoCount, Json(), true,
         Json(0)},
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "OreCapacity", Json(0), kNoCount},
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "OreCapacity", Json(-5), kNoCount},
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "OreCapacity", Json(900), nullptr},
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "MovingSpeed", Json(), kNoLength, Json(), true,
         Json(0)},
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "MovingSpeed", Json(), "is not a finite number"},
        {"SkipConstructionCostConfig", skips, "SkipCosts", nullptr, "Divisor", Json(), kNoLength, Json(), true,
         Json(0)},
        {"AsteroidSmall", asteroid, "Ores", nullptr, "Amount", Json(), kNoCount, Json(), true, Json(0)},
        {"MiningModuleConfig", mining, "MaxShuttleCount", nullptr, "MaxShuttleCount", Json(), kNoCount, Json(), true,
         Json(0)},
        {"DailyMissionsConfig", daily, "Missions", nullptr, "ObjectiveQuantity", Json(), kNoCount, Json(), true,
         Json(0)},
        {"ExpeditionsData", expeditions, "Expeditions", "Id", "Duration", Json(), "is not above 00:00:00",
         Json("zz-new"), true, Json("00:00:00")},
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "MiningDuration", Json(), kNoLength, Json(), true,
         Json(0)},
        {"GemsCatalogueConfig", gems, "Catalogue", nullptr, "Payouts", Json(), "holds no payout", Json(), true,
         Json::Array()},
        // A default that the game can use stands: a level's own number tells nothing.
        {"SpaceShuttleConfig", shuttles, "ShuttleConfigs", nullptr, "Level", Json(), nullptr, Json(), true, Json(0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key + " "s + row.Member + " " + row.Published.ToText());
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        const Json& listed = builtIn[row.List];
        ASSERT_GT(listed.Size(), 0);
        Json added = With(listed[listed.Size() - 1], row.Member, row.Published);
        if (row.Id) added = With(added, row.Id, row.NewId);
        if (row.Lacks) added.Remove(row.Member);
        Json list = listed;
        list.Add(added);
        Json published = builtIn;
        published.Set(row.List, list);
        RemoteConfig.Set(row.Key, published.ToText());
        const Json read = row.Read(RemoteConfig, row.Key);

        const std::string warning = fmt::format(
            "published config {}: {}[{}].{}: {} {}: the record is left out", row.Key, row.List, listed.Size(),
            row.Member, row.Lacks ? "none is given, and " + Shown(row.Default) : Shown(row.Published),
            row.Problem ? row.Problem : "");
        if (row.Problem) {
            EXPECT_EQ(read[row.List].ToText(), listed.ToText());
            EXPECT_TRUE(Logs.Claim(warning)) << warning;
        } else {
            ASSERT_EQ(read[row.List].Size(), listed.Size() + 1);
            EXPECT_EQ(Shown(read[row.List][listed.Size()][row.Member]), Shown(row.Lacks ? row.Default : row.Published));
            EXPECT_FALSE(Logs.Contains("the record is left out"));
        }
        RemoteConfig.Set(row.Key, Json());
    }

    // A gem pack whose one payout gives no amount pays none: the payout is left out, and the pack of no payout with it,
    // where the Shop sold it for nothing.
    const Json builtIn = gems(RemoteConfig, "GemsCatalogueConfig");
    const Json& packs = builtIn["Catalogue"];
    Json payout = packs[packs.Size() - 1]["Payouts"][0];
    payout.Remove("Amount");
    Json payouts = Json::Array();
    payouts.Add(payout);
    Json list = packs;
    list.Add(With(packs[packs.Size() - 1], "Payouts", payouts));
    RemoteConfig.Set("GemsCatalogueConfig", With(builtIn, "Catalogue", list).ToText());
    EXPECT_EQ(gems(RemoteConfig, "GemsCatalogueConfig")["Catalogue"].ToText(), packs.ToText());
    const std::string place = fmt::format("published config GemsCatalogueConfig: Catalogue[{}].Payouts", packs.Size());
    EXPECT_TRUE(
        Logs.Claim(place + "[0].Amount: none is given, and 0 is outside 1 to 4294967295: the record is left out"));
    EXPECT_TRUE(Logs.Claim(place + ": [] holds no payout: the record is left out"));
    RemoteConfig.Set("GemsCatalogueConfig", Json());
}

// A published price that prices a step that a unit or a member may take at what no wallet pays, below nothing or past
// 2^53, keeps the series or the price that it is read over, with a warning that names the config, where such a step
// could not be bought (a piece of equipment's level, a module's build) or paid the player (a rank's rise). A price
// that falls and stays a price is taken, and so is a top past which the game's own prices would pass 2^53 too.
TEST_F(PublishedConfigsTest, APublishedPriceThatAStepCannotBePaidAtKeepsTheOneReadOver) {
    using namespace std::string_literals;
    const Reader battery = ReadAs<station::EquipmentConfig>("Config/Equipment/PowerModule/json/EquipmentBatteryConfig");
    const Reader mining = ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig");
    const Reader progression = ReadAs<crew::CrewProgressionConfigurations>("Config/CrewProgressionConfig");
    const char* const series = "Cost.calculated.0";
    const char* const rank = "CrewProgressionConfigs.0.rankProgression";
    const char* const level = "CrewProgressionConfigs.0.levelProgression";
    const struct {
        const char* Key;
        Reader Read;
        const char* Record;
        std::vector<std::pair<std::string, Json>> Published;
        bool IsKept;
    } rows[] = {
        // A power of a base below nothing, or of one that passes 2^53 by the top.
        {"EquipmentBatteryConfig", battery, series, {{"valueStep", Json(-5)}}, true},
        {"EquipmentBatteryConfig", battery, series, {{"valueStep", Json(3)}}, true},
        // Steps that fall below nothing before the top, and a logarithm of a base below 1.
        {"EquipmentBatteryConfig",
         battery,
         series,
         {{"valueMethod", ToJson(balance::ValueCalcMethod::Plus)}, {"valueStep", Json(-1)}},
         true},
        {"EquipmentBatteryConfig",
         battery,
         series,
         {{"valueMethod", ToJson(balance::ValueCalcMethod::Minus)}, {"valueStep", Json(1)}},
         true},
        {"EquipmentBatteryConfig",
         battery,
         series,
         {{"valueMethod", ToJson(balance::ValueCalcMethod::Log)}, {"valueStep", Json(0.5)}},
         true},
        {"EquipmentBatteryConfig",
         battery,
         series,
         {{"valueMethod", ToJson(balance::ValueCalcMethod::Plus)}, {"valueStep", Json(-0.2)}},
         false},
        {"EquipmentBatteryConfig", battery, "", {{"MaxLevel", Json(200)}}, false},
        // A module's levels past its raw prices are priced by its formula.
        {"MiningModuleConfig",
         mining,
         series,
         {{"valueMethod", ToJson(balance::ValueCalcMethod::Plus)}, {"valueStep", Json(-1e8)}},
         false},
        {"MiningModuleConfig",
         mining,
         "",
         {{"MaxLevel", Json(8)},
          {"Cost.calculated.0.valueMethod", ToJson(balance::ValueCalcMethod::Plus)},
          {"Cost.calculated.0.valueStep", Json(-1e8)}},
         true},
        {"CrewProgressionConfig", progression, rank, {{"priceStepValue", Json(-5)}}, true},
        // A higher top, under which the game's own prices pass 2^53, with a step below nothing as well.
        {"CrewProgressionConfig", progression, rank, {{"maxValue", Json(20)}, {"priceStepValue", Json(-5)}}, true},
        {"EquipmentBatteryConfig",
         battery,
         "",
         {{"MaxLevel", Json(200)}, {"Cost.calculated.0.valueStep", Json(-5)}},
         true},
        {"CrewProgressionConfig", progression, rank, {{"priceStepValue", Json(0.5)}}, false},
        {"CrewProgressionConfig", progression, level, {{"priceStepValue", Json(2)}}, true},
        {"CrewProgressionConfig", progression, level, {{"priceStepValue", Json(-1)}}, false},
        // A series that leaves out a step that a unit buys sold it for nothing, where no lock's unlock cost prices it.
        {"EquipmentBatteryConfig", battery, series, {{"endLevel", Json(0)}}, true},
        {"MiningModuleConfig", mining, series, {{"startLevel", Json(3)}}, true},
        {"MiningModuleConfig", mining, series, {{"endLevel", Json(4)}}, false},
        {"MiningModuleConfig",
         mining,
         "",
         {{"Cost.calculated.0.startLevel", Json(1)},
          {"UnitLocks.0.unlockCost", Json::Parse(R"([{"Type": "soft", "Amount": 5}])")}},
         false},
        // A series begun at a published first level leaves out no step that a unit buys: those below it are bought by
        // none.
        {"MiningModuleConfig",
         mining,
         "",
         {{"InitialLevel", Json(2)}, {"Cost.calculated.0.startLevel", Json(2)}},
         false},
    };
    for (const auto& row : rows) {
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        const auto path = [&](const std::string& member) { return *row.Record ? row.Record + "."s + member : member; };
        Json published = builtIn;
        std::string shown;
        for (const auto& [member, value] : row.Published) {
            published = With(published, path(member), value);
            shown += path(member) + " " + value.ToText() + " ";
        }
        SCOPED_TRACE(row.Key + " "s + shown);
        RemoteConfig.Set(row.Key, published.ToText());
        const Json read = row.Read(RemoteConfig, row.Key);
        // The series or the price is kept whole, its start and method too; the rest of the config stands.
        const Json& expected = row.IsKept ? builtIn : published;
        for (const char* member : {"startValue", "valueStep", "valueMethod", "priceStartValue", "priceStepValue"}) {
            if (At(builtIn, path(member)).IsNull()) continue;
            EXPECT_EQ(Shown(At(read, path(member))), Shown(At(expected, path(member)))) << member;
        }
        for (const auto& [member, value] : row.Published) {
            if (member.find('.') != std::string::npos || *row.Record) continue;
            EXPECT_EQ(Shown(At(read, member)), Shown(value)) << member;
        }
        EXPECT_EQ(Logs.Claim(fmt::format("published config {}: ", row.Key)), row.IsKept);
        RemoteConfig.Set(row.Key, Json());
    }
}

// A published ability that is worth what the game cannot play at a level up to the top, below nothing, no number or
// past a float, keeps the one that it is read over, with a warning that names the config: a storage room below nothing
// emptied the stock, an ore hopper's cycle below nothing paid ten times the income and one past a float paid nothing.
// So does one under which a level bought takes from what the piece gives where the one read over adds to it, as a
// battery's room that shrank with each level to a quarter of the stock that it held, and a storage's room that no level
// bought adds to, as a battery's or a fridge's step of nothing, under which the room shown stood below the stock; and
// one that is
// worth so much only between a lowered top and the game's own, where a piece kept past the top works. An ability
// lowered but sound is the operator's to give, and so is a top raised to where the one read over is worth so much too;
// one worth so much where the one read over is a value is kept out under a raised top as well.
TEST_F(PublishedConfigsTest, APublishedAbilityTheGameCannotPlayKeepsTheOneReadOver) {
    const auto equipment = [](const char* module, const char* key) {
        return ReadAs<station::EquipmentConfig>(fmt::format("Config/Equipment/{}/json/{}", module, key));
    };
    const struct {
        const char* Key;
        Reader Read;
        const char* Member;
        Json Value;
        bool IsKept;
        int Top = 0;
    } rows[] = {
        {"EquipmentFridge", equipment("FoodModule", "EquipmentFridge"), "AbilityStep", Json(-5), true},
        {"EquipmentFridge", equipment("FoodModule", "EquipmentFridge"), "AbilityStep", Json(-1), true},
        {"EquipmentFridge", equipment("FoodModule", "EquipmentFridge"), "AbilityStep", Json(5), false},
        {"EquipmentFridge", equipment("FoodModule", "EquipmentFridge"), "AbilityInitialValue", Json(0), false},
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "AbilityStep", Json(-1), true},
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "AbilityStep", Json(0), true},
        // An ore processor that pays less at each level, a cycle that grows longer.
        {"EquipmentOreProcessingConfig", equipment("MiningModule", "EquipmentOreProcessingConfig"), "AbilityStep",
         Json(0.9), true},
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityStep", Json(-0.18), true},
        // Below nothing from level 22, past a lowered top of 10, at which a piece of level 50 works.
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityStep", Json(0.5), true, 10},
        {"EquipmentOxgnTank1Config", equipment("OxygenModule", "EquipmentOxgnTank1Config"), "AbilityInitialValue",
         Json(-5), true},
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityInitialValue", Json(-5), true},
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityInitialValue", Json(1e308), true},
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityStep", Json(0), false},
        // The built-in cycle is below nothing from level 57.
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityInitialValue", Json(-5), true, 60},
        {"EquipmentUnloadingReceptacleConfig", equipment("MiningModule", "EquipmentUnloadingReceptacleConfig"),
         "AbilityStep", Json(0.18), false, 60},
        {"EquipmentMiningBoostConfig", equipment("CommandModule", "EquipmentMiningBoostConfig"), "AbilityInitialValue",
         Json(1e308), true},
        {"MiningModuleConfig", ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig"),
         "RawAbilities.1.Value", Json(-5), true},
        // A use that grows with the level, as the game's own does, is the operator's to give; one below nothing only
        // past a lowered top, at a level at which a module kept past it works, is not.
        {"MiningModuleConfig", ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig"),
         "RawAbilities.1.Value", Json(24), false},
        {"MiningModuleConfig", ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig"),
         "RawAbilities.3.Value", Json(-5), true, 3},
        // A room of raw values that shrinks from the third level, where the game's own grows.
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "RawAbilities",
         Json::Parse(R"([{"Level": 1, "Value": 300}, {"Level": 2, "Value": 360}, {"Level": 3, "Value": 100}])"), true},
        // A scan that grows longer with each level, where the game's own grows shorter.
        {"EquipmentScannerAConfig", equipment("HygieneModule", "EquipmentScannerAConfig"), "AbilityStep", Json(-0.04),
         true},
        // A room that no level bought adds to, where the game's own grows, stood at the first level's whatever the
        // levels bought, below the stock that they held; one that adds a little, or at some levels, is the operator's
        // to give.
        {"EquipmentFridge", equipment("FoodModule", "EquipmentFridge"), "AbilityStep", Json(0), true},
        {"EquipmentOxgnTank1Config", equipment("OxygenModule", "EquipmentOxgnTank1Config"), "AbilityStep", Json(0),
         true},
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "RawAbilities",
         Json::Parse(R"([{"Level": 1, "Value": 300}, {"Level": 2, "Value": 300}])"), true},
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "RawAbilities",
         Json::Parse(R"([{"Value": 300.0, "Level": 1}, {"Value": 300.0, "Level": 2}, {"Value": 800.0, "Level": 9}])"),
         false},
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "AbilityStep", Json(1), false},
        // A power of a step below nothing alternates between two values, each a room: a level bought at every other
        // level takes, whether the first step is a gain or a loss.
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "",
         Json::Parse(R"({"Type": "PowerAccumulation", "AbilityInitialValue": 0.5, "AbilityStep": -1,
                         "ApplicationMethod": "Pow"})"),
         true},
        {"EquipmentBatteryConfig", equipment("PowerModule", "EquipmentBatteryConfig"), "",
         Json::Parse(R"({"Type": "PowerAccumulation", "AbilityInitialValue": 2, "AbilityStep": -1,
                         "ApplicationMethod": "Pow"})"),
         true},
        // So of a pay, which is no room: its first step takes. One that stays at every level is the operator's.
        {"EquipmentOreProcessingConfig", equipment("MiningModule", "EquipmentOreProcessingConfig"), "",
         Json::Parse(R"({"Type": "CurrencyProduction", "AbilityInitialValue": 2, "AbilityStep": -1,
                         "ApplicationMethod": "Pow"})"),
         true},
        {"EquipmentOreProcessingConfig", equipment("MiningModule", "EquipmentOreProcessingConfig"), "AbilityStep",
         Json(1), false},
        // A pay or a multiplier of nothing at a level where the one read over gives something: an ore processor's rate
        // of nothing took the whole station's income. A boost that stays at every level is the operator's.
        {"EquipmentOreProcessingConfig", equipment("MiningModule", "EquipmentOreProcessingConfig"), "AbilityStep",
         Json(0), true},
        {"EquipmentMiningBoostConfig", equipment("CommandModule", "EquipmentMiningBoostConfig"), "AbilityStep", Json(0),
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {} {} top {}", row.Key, row.Member, row.Value.ToText(), row.Top));
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        // The whole ability, for a row of no member.
        const std::string path = *row.Member ? std::string("Abilities.0.") + row.Member : "Abilities.0";
        Json published = With(builtIn, path, row.Value);
        if (row.Top) published = With(published, "MaxLevel", Json(row.Top));
        RemoteConfig.Set(row.Key, published.ToText());
        const Json read = row.Read(RemoteConfig, row.Key);
        EXPECT_EQ(Shown(At(read, path)), Shown(At(row.IsKept ? builtIn : published, path)));
        EXPECT_EQ(Logs.Claim(fmt::format("published config {}: Abilities[0]", row.Key)), row.IsKept);
        RemoteConfig.Set(row.Key, Json());
    }

    // So of every piece whose ability is a pay or a multiplier of one, from its first level, or at one level alone
    // between two that give what the game's own gives there.
    const struct {
        const char* Module;
        const char* Key;
        int Ability = 0;
    } gives[] = {
        {"MiningModule", "EquipmentOreProcessingConfig"},
        {"PowerModule", "EquipmentPwrGeneratorConfig"},
        {"OxygenModule", "EquipmentOxgnGeneratorConfig"},
        {"FoodModule", "EquipmentFoodCreator"},
        {"CommandModule", "EquipmentMiningBoostConfig"},
        {"CommandModule", "EquipmentSupplyBoostConfig"},
        {"CommandModule", "EquipmentOfflineEarningConfig"},
        {"DormitoryModule", "EquipmentDormitoryDecorationConfig"},
        {"DormitoryModule", "EquipmentBunkbed1Config"},
        {"DormitoryModule", "EquipmentBunkbed2Config"},
        {"DormitoryModule", "EquipmentBunkbed3Config"},
        {"PowerModule", "EquipmentPwrDecorationConfig"},
        {"OxygenModule", "EquipmentOxgnDecorationConfig"},
        {"HygieneModule", "EquipmentSprayerConfig"},
        {"MiningModule", "EquipmentMiningDecorConfig"},
        {"FoodModule", "EquipmentDecor"},
        {"SocialModule", "EquipmentPlayerConfig"},
        {"SocialModule", "EquipmentBarConfig"},
        {"SocialModule", "EquipmentBarConfig", 1},
        {"SocialModule", "EquipmentDancefloorCenterConfig"},
        {"SocialModule", "EquipmentDancefloorLeftConfig", 1},
        {"SocialModule", "EquipmentDancefloorRightConfig"},
    };
    for (const auto& piece : gives) {
        const Reader read = equipment(piece.Module, piece.Key);
        const Json builtIn = read(RemoteConfig, piece.Key);
        const std::string path = fmt::format("Abilities.{}", piece.Ability);
        const Json first = At(builtIn, path + ".AbilityInitialValue");
        ASSERT_GT(first.AsDouble(), 0) << piece.Key;
        const Json raw = Json::Parse(fmt::format(R"([{{"Level": 1, "Value": {0}}}, {{"Level": 2, "Value": 0}},
                                                    {{"Level": 3, "Value": {0}}}])",
                                                 first.ToText()));
        for (const auto& [member, value, level] :
             {std::tuple{"AbilityInitialValue", Json(0), 1}, std::tuple{"RawAbilities", raw, 2}}) {
            SCOPED_TRACE(fmt::format("{} {} {}", piece.Key, path, member));
            RemoteConfig.Set(piece.Key, With(builtIn, path + "." + member, value).ToText());
            EXPECT_EQ(Shown(At(read(RemoteConfig, piece.Key), path)), Shown(At(builtIn, path)));
            EXPECT_TRUE(Logs.Contains(fmt::format(" 0 at level {}: the piece gives nothing there", level)));
            EXPECT_TRUE(Logs.Claim(fmt::format("published config {}: Abilities[{}]: ", piece.Key, piece.Ability)));
            RemoteConfig.Set(piece.Key, Json());
        }
    }

    // A room that no level adds to where the game's own stays too is the config's own concern: it is taken.
    const std::string battery = "Config/Equipment/PowerModule/json/EquipmentBatteryConfig";
    const Json flat = With(Json::Parse(*Resources::LoadText(battery)), "Abilities.0.AbilityStep", Json(0));
    Resources::Override(battery, flat.ToText());
    RemoteConfig.Set("EquipmentBatteryConfig", With(flat, "Abilities.0.AbilityInitialValue", Json(400)).ToText());
    const Json read = equipment("PowerModule", "EquipmentBatteryConfig")(RemoteConfig, "EquipmentBatteryConfig");
    EXPECT_EQ(Shown(At(read, "Abilities.0.AbilityInitialValue")), "400");
    EXPECT_FALSE(Logs.Claim("published config EquipmentBatteryConfig"));
}

// A list or a map given as null is damage like a number's null: a module config's shuttle counts so would play the
// mining with no shuttle, and a catalogue's entry so would be no module. So is a list, a map or a record given as a
// value of another type (text, a number, a map where a list is, a list where a map or a record is), which keeps the
// built-in's, the rest of the config standing, where the whole published config was not used.
TEST_F(PublishedConfigsTest, AListOrAMapGivenAsNullOrAnotherTypeInEveryPublishedConfigKeepsTheBuiltIns) {
    const std::pair<const char*, std::function<Json(const Json&)>> replacements[] = {
        {"null", [](const Json&) { return Json(); }},
        {"text", [](const Json&) { return Json("abc"); }},
        {"a number", [](const Json&) { return Json(7); }},
        {"the other shape", [](const Json& json) { return json.IsArray() ? Json::Object() : Json::Array(); }},
    };
    std::set<std::string> read;
    for (const Row& row : EveryPublishedConfig()) {
        if (!read.insert(row.Key).second) continue;
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        for (const auto& [name, replace] : replacements) {
            SCOPED_TRACE(row.Key + " given " + name);
            bool found = true;
            for (int depth = 1; found; ++depth) {
                found = false;
                const Json published = Replaced(builtIn, depth, replace, found);
                if (!found) break;
                RemoteConfig.Set(row.Key, published.ToText());
                const Json config = row.Read(RemoteConfig, row.Key);
                EXPECT_EQ(config.ToText(), builtIn.ToText()) << "at depth " << depth;
                // A null section is a config that lacks it, which is not used.
                const bool unused = Logs.Claim("the built-in config is used");
                if (std::string_view(name) != "null") {
                    EXPECT_FALSE(unused) << "at depth " << depth;
                }
            }
        }
        RemoteConfig.Set(row.Key, Json());
    }
    EXPECT_TRUE(
        Logs.Contains("published config DefaultStationConfig: StationConfigs: null is not a value; the one "
                      "that it is read over is kept"));
}

// The warning names the published config, and tells once what is kept.
TEST_F(PublishedConfigsTest, TheWarningNamesThePublishedConfigAndWhatIsKept) {
    const std::string text = R"({"BaseReward": "NaN", "RewardPerCmndLevel": -5})";
    RemoteConfig.Set("HardResetConfig", text);
    const auto config = RemoteConfig.GetCachedOrBuiltIn<meta::HardResetConfig>("HardResetConfig", "");
    const auto builtIn = persistence::ReadBuiltInConfig<meta::HardResetConfig>("DefaultConfig/HardResetConfig");

    EXPECT_EQ(config.BaseReward, builtIn.BaseReward);
    EXPECT_EQ(config.RewardPerCmndLevel, builtIn.RewardPerCmndLevel);
    EXPECT_EQ(Logs.Count(fmt::format("published config HardResetConfig: BaseReward: NaN is not a finite number; {} is "
                                     "kept",
                                     builtIn.BaseReward)),
              1);
    EXPECT_TRUE(
        Logs.Claim(fmt::format("published config HardResetConfig: RewardPerCmndLevel: -5 is outside 0 to "
                               "2147483647; {} is kept",
                               builtIn.RewardPerCmndLevel)));
    EXPECT_FALSE(Logs.Contains("; 0 is kept"));

    // Odds that pass 1 together name the config's section and keep the three that the sum is of.
    bool done = false;
    const Json wide = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    RemoteConfig.Set("GameWideInitialConfig", Damaged(wide, "RareCardOdds", Json(0.5), done).ToText());
    const auto crew =
        *RemoteConfig
             .GetCachedOrBuiltIn<framework::GameWideConfigContainer>("GameWideInitialConfig", "GameWideInitialConfig")
             .CrewSystemConfig;
    EXPECT_EQ(crew.RareCardOdds, wide["CrewSystemConfig"]["RareCardOdds"].AsFloat());
    EXPECT_TRUE(
        Logs.Claim("published config GameWideInitialConfig: CrewSystemConfig: CommonCardOdds, RareCardOdds and "
                   "EpicCardOdds add up to 1.23, past 1; 0.65, 0.25 and 0.08 are kept"));
}

// A published tutorial's hire that names a crew member the game does not have, an empty name too, or that names none
// keeps the built-in one, with a warning that names the config and the list: the one failed a new game's boot at that
// hire, the other left it with no card to take for good. One that names members of the game's own, another of them or
// one twice, is the operator's.
TEST_F(PublishedConfigsTest, APublishedTutorialHireOfCrewTheGameLacksKeepsTheBuiltInOne) {
    const Json wide = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    const auto read = [this] {
        return RemoteConfig
            .GetCachedOrBuiltIn<framework::GameWideConfigContainer>("GameWideInitialConfig", "GameWideInitialConfig")
            .CrewSystemConfig->TutorialCatalogueIds;
    };
    const std::vector<std::string> builtIn = read();
    ASSERT_FALSE(builtIn.empty());
    const struct {
        const char* Ids;
        bool IsKept;
    } rows[] = {
        {R"(["zz", "002", "003"])", true},
        {R"(["", "002", "003"])", true},
        {R"(["001", "002", "003", "zz"])", true},
        {"[]", true},
        {R"(["050", "002"])", false},
        {R"(["002", "002"])", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Ids);
        const Json ids = Json::Parse(row.Ids);
        Json crew = wide["CrewSystemConfig"];
        crew.Set("TutorialCatalogueIds", ids);
        Json published = wide;
        published.Set("CrewSystemConfig", crew);
        RemoteConfig.Set("GameWideInitialConfig", published.ToText());
        std::vector<std::string> expected = builtIn;
        if (!row.IsKept) {
            expected.clear();
            for (const Json& id : ids.Items()) expected.push_back(id.AsString());
        }
        EXPECT_EQ(read(), expected);
        EXPECT_EQ(Logs.Claim("published config GameWideInitialConfig: CrewSystemConfig.TutorialCatalogueIds: the list "
                             "names a crew member that the game does not have, or none"),
                  row.IsKept);
        RemoteConfig.Set("GameWideInitialConfig", Json());
    }
}

// A published list of no chapter keeps the built-in chapters: a saved chapter is shown as the config's last, and with
// none the chapters' tab offered a reward of no chapter and then showed chapter 0.
TEST_F(PublishedConfigsTest, APublishedListOfNoChapterKeepsTheBuiltInChapters) {
    const auto read = [this] {
        return RemoteConfig.GetCachedOrBuiltIn<missions::ChaptersConfig>("ChaptersConfig",
                                                                         "DefaultConfig/ChaptersConfig");
    };
    const missions::ChaptersConfig builtIn = read();
    ASSERT_FALSE(builtIn.Chapters.empty());
    RemoteConfig.Set("ChaptersConfig", R"({"Chapters": []})");
    EXPECT_EQ(ToJson(read()).ToText(), ToJson(builtIn).ToText());
    EXPECT_TRUE(Logs.Claim("published config ChaptersConfig: Chapters: the list is empty"));
}

// A published chapter numbered below 1, which no player reaches, or of no mission, whose reward was there at once for
// nothing, is left out with a warning that names the config and the member, the other chapters standing, where it was
// taken without a word; so is one of the id of a chapter before it, which no player reaches either (the first is the
// one played), where the config was read so without a word. One of the id of a chapter that is left out stands.
TEST_F(PublishedConfigsTest, APublishedChapterThatNoPlayerPlaysIsLeftOutWithAWarning) {
    const auto read = [this] {
        return RemoteConfig.GetCachedOrBuiltIn<missions::ChaptersConfig>("ChaptersConfig",
                                                                         "DefaultConfig/ChaptersConfig");
    };
    const missions::ChaptersConfig builtIn = read();
    ASSERT_GE(builtIn.Chapters.size(), 10u);
    Json published = ToJson(builtIn);
    published = With(With(published, "Chapters.0.Id", Json(0)), "Chapters.2.Id", Json(-5));
    published = With(published, "Chapters.4.MissionsIds", Json::Array());
    published = With(published, "Chapters.7.Id", Json(builtIn.Chapters[5].Id));
    published = With(published, "Chapters.9.Id", Json(builtIn.Chapters[4].Id));
    RemoteConfig.Set("ChaptersConfig", published.ToText());
    const missions::ChaptersConfig config = read();
    std::vector<int> ids;
    for (const missions::Chapter& chapter : config.Chapters) ids.push_back(chapter.Id);
    const auto& own = builtIn.Chapters;
    std::vector<int> expected = {own[1].Id, own[3].Id, own[5].Id, own[6].Id, own[8].Id, own[4].Id};
    for (size_t i = 10; i < own.size(); ++i) expected.push_back(own[i].Id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(config.Chapters[2].MissionsIds, own[5].MissionsIds);
    for (const std::string& place :
         std::vector<std::string>{"Chapters[0].Id: 0 names no chapter", "Chapters[2].Id: -5 names no chapter",
                                  "Chapters[4].MissionsIds: the chapter holds no mission",
                                  fmt::format("Chapters[7].Id: {} is the id of a chapter before it", own[5].Id)}) {
        EXPECT_TRUE(Logs.Claim(fmt::format("published config ChaptersConfig: {}", place))) << place;
    }
    EXPECT_FALSE(Logs.Contains("Chapters[9]"));
}

// A chest whose most soft currency is below 1 pays none, so its least is no range's, and the config is read as
// published: the free chest's least of 150 stays beside a most of 0, where both were taken back to the built-in's.
TEST_F(PublishedConfigsTest, AChestThatPaysNoSoftCurrencyKeepsItsLeastAsPublished) {
    bool done = false;
    const Json builtIn = Json::Parse(*Resources::LoadText("DefaultConfig/IapCatalogue"));
    RemoteConfig.Set("IapCatalogue", Damaged(builtIn, "MaxSC", Json(0), done).ToText());
    const auto catalogue =
        RemoteConfig.GetCachedOrBuiltIn<shop::LootBoxCatalogueConfig>("IapCatalogue", "DefaultConfig/IapCatalogue");
    ASSERT_FALSE(catalogue.Catalogue.empty());
    EXPECT_EQ(catalogue.Catalogue.front().MaxSC, 0);
    EXPECT_EQ(catalogue.Catalogue.front().MinSC, builtIn["Catalogue"][0]["MinSC"].AsInt());
    EXPECT_FALSE(Logs.Contains("MinSC"));
}

// A published config whose section is null lacks a whole record of what the boot installs: none of it is used, and the
// built-in config is, whole, with a warning that names the published one.
TEST_F(PublishedConfigsTest, APublishedConfigThatLacksASectionIsNotUsed) {
    const struct {
        const char* Key;
        Reader Read;
        const char* Section;
    } rows[] = {
        {"GameWideInitialConfig", ReadAs<framework::GameWideConfigContainer>("GameWideInitialConfig"),
         "CrewSystemConfig"},
        {"ResourcesInitialConfig", ReadAs<framework::StationResourcesConfigContainer>("ResourcesInitialConfig"),
         "MiningGenerationConfig"},
    };
    for (const auto& row : rows) {
        const Json builtIn = row.Read(RemoteConfig, row.Key);
        Json published = builtIn;
        published.Set(row.Section, Json());
        RemoteConfig.Set(row.Key, published.ToText());
        EXPECT_EQ(row.Read(RemoteConfig, row.Key).ToText(), builtIn.ToText()) << row.Key;
        EXPECT_TRUE(
            Logs.Claim(fmt::format("The published config {} lacks a section; the built-in config is used", row.Key)))
            << row.Key;
        RemoteConfig.Set(row.Key, Json());
    }
}

// A published price in a currency that the wallet does not hold, a series' or one of its raw amounts', prices nothing,
// and a step so priced was taken for nothing: every config with a price keeps the price that it is read over, whole,
// with a warning that names the config and the member, where the price read none and only the factory of currencies
// told of it, naming no config.
TEST_F(PublishedConfigsTest, APublishedPriceInACurrencyTheGameLacksKeepsTheOneReadOver) {
    std::vector<std::pair<std::string, Reader>> priced;
    for (const Resources::File& file : Resources::ListFiles(persistence::ConfigKeys::kModulesFolder)) {
        priced.emplace_back(file.Name, ReadAs<station::StationModuleConfig>(file.Path));
    }
    for (const Resources::File& file : Resources::ListFiles("Config/Equipment", "json")) {
        priced.emplace_back(file.Name, ReadAs<station::EquipmentConfig>(file.Path));
    }
    int rows = 0;
    for (const auto& [key, read] : priced) {
        SCOPED_TRACE(key);
        const Json builtIn = read(RemoteConfig, key);
        ASSERT_FALSE(At(builtIn, "Cost.calculated.0.type").IsNull());
        for (const char* member : {"Cost.calculated.0.type", "Cost.calculated.0.rawValues.0.type"}) {
            if (At(builtIn, member).IsNull()) continue;
            ++rows;
            RemoteConfig.Set(key, With(builtIn, member, Json("zz")).ToText());
            EXPECT_EQ(At(read(RemoteConfig, key), "Cost").ToText(), At(builtIn, "Cost").ToText()) << member;
            const std::string place = std::regex_replace(member, std::regex("\\.([0-9]+)"), "[$1]");
            EXPECT_TRUE(Logs.Claim(
                fmt::format(R"(published config {}: {}: "zz" is no currency that the game prices in)", key, place)))
                << member;
            EXPECT_FALSE(Logs.Claim("UpgradeCurrencyFactory.Create"));
        }
        RemoteConfig.Set(key, Json());
    }
    EXPECT_GT(rows, static_cast<int>(priced.size()));
}

using PublishedConfigsGameTest = test::GameTest;

// A published duration of nothing or less is one that the game cannot count down: a running catalogue keeps its own.
TEST_F(PublishedConfigsGameTest, APublishedDurationOfNothingLeavesARunningCountdownAsItWas) {
    Boot();
    StepSeconds(2);
    const auto left = [this] { return static_cast<double>(Get<crew::IPurchaseCatalogueService>().TimeLeft); };
    const float builtIn = Get<crew::CrewSystemInitialConfig>().CatalogueRefreshDuration;
    ASSERT_GT(left(), 60);
    const Json config = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    for (const Json& duration : {Json(-5), Json(0)}) {
        bool done = false;
        const std::string published = Damaged(config, "CatalogueRefreshDuration", duration, done).ToText();
        // Downloaded at an earlier start, and still the release that the remote values point at.
        Host().Files().Write("RemoteConfigs/GameWideInitialConfig.save",
                             ToJsonText(persistence::ConfigData{"1.2.3", 4, published}));
        Json served = Json::Object();
        served.Set("GameWideInitialConfig", ToJsonText(persistence::ConfigData{"1.2.3", 4, "gs://orbika/x.json"}));
        Host().Files().Write("remote_config.json", served.ToText());
        const double before = left();
        Restart();
        StepSeconds(2);

        EXPECT_TRUE(Logs.Claim("published config GameWideInitialConfig: CrewSystemConfig.CatalogueRefreshDuration"))
            << duration.ToText();
        EXPECT_EQ(Get<crew::CrewSystemInitialConfig>().CatalogueRefreshDuration, builtIn);
        // The start itself takes some seconds; a countdown held at nothing would show none.
        EXPECT_GT(left(), before - 30) << duration.ToText();
    }
}

using PublishedStartingStationTest = test::StationTest;

// A new game under a published starting config that would give it no command module, which nothing in play can build,
// stands the built-in one where it begins, with the rest of the built-in station: one whose command module's origin no
// int holds, one whose list is empty and one whose list leaves it out, where each new game had none and its tutorial
// could build nothing.
TEST_F(PublishedStartingStationTest, APublishedStartWithoutItsCommandModuleKeepsTheBuiltInModules) {
    Boot();
    const Json config = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    const Json& builtIn = config["BuildingSystemConfig"]["Modules"];
    const auto withModules = [&config](const Json& modules) {
        Json building = config["BuildingSystemConfig"];
        building.Set("Modules", modules);
        Json published = config;
        published.Set("BuildingSystemConfig", building);
        return published;
    };
    Json withoutCommand = Json::Array();
    for (const Json& module : builtIn.Items()) {
        if (module["ModuleType"].AsString() != "CommandModule") withoutCommand.Add(module);
    }
    bool done = false;
    const struct {
        const char* Name;
        Json Published;
        const char* Warning;
    } rows[] = {
        {"an origin that no int holds", Damaged(config, "X", Json(1e308), done),
         "BuildingSystemConfig.Modules[0].OriginInGrid.X: 1E+308 is outside -2147483648 to 2147483647; 0 is kept"},
        {"no modules", withModules(Json::Array()), "the list has no command module"},
        {"no command module", withModules(withoutCommand), "the list has no command module"},
    };
    ASSERT_TRUE(done);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Publish("GameWideInitialConfig", row.Published);
        Restart();
        StepSeconds(1);

        const station::ModulePtr command = Modules().FirstOfType(station::EModuleType::CommandModule);
        ASSERT_TRUE(command);
        EXPECT_EQ(std::tuple(command->OriginInGrid.X, command->OriginInGrid.Y), std::tuple(0, 0));
        EXPECT_EQ(Modules().ModulesList().size(), builtIn.Items().size());
        EXPECT_TRUE(Logs.Claim(row.Warning));
    }
}

// A countdown that the game wrote under a longer published wait is no damage once the built-in wait is back: the next
// start cuts it to the built-in's length and says so in those words, and the start after that has nothing to say.
TEST_F(PublishedStartingStationTest, AWaitWrittenUnderALongerPublishedOneIsCutToTheBuiltInsAndToldSo) {
    using station::EModuleType;
    struct Wait {
        const char* Name;
        std::string Key;
        // The config with a longer wait.
        std::function<Json(Json)> Longer;
        std::function<bool()> Begin;
        std::function<double()> Left;
        // The wait's length under the config in use.
        std::function<double()> Length;
        // The field of its record.
        const char* Field;
    };
    Boot();
    // The game-wide config with the catalogue renewing each hour.
    const auto hourlyCatalogue = [](Json config) {
        Json crew = config["CrewSystemConfig"];
        crew.Set("CatalogueRefreshDuration", 3600);
        config.Set("CrewSystemConfig", crew);
        return config;
    };
    // A module's config with each of its steps locked ten times as long.
    const auto slowerSteps = [](Json config) {
        Json locks = Json::Array();
        for (Json lock : config["UnitLocks"].Items()) {
            lock.Set("UnlockTime", lock["UnlockTime"].AsDouble() * 10);
            locks.Add(std::move(lock));
        }
        config.Set("UnitLocks", locks);
        return config;
    };
    const auto moduleWait = [&](const char* name, EModuleType type, std::function<bool()> begin) {
        return Wait{name,
                    fmt::format("{}Config", EnumName(type)),
                    slowerSteps,
                    std::move(begin),
                    [this, type] { return static_cast<double>(Modules().FirstOfType(type)->TimeLeft()); },
                    [this, type] { return static_cast<double>(Modules().FirstOfType(type)->ConstructionTime()); },
                    "TimeToUnlock"};
    };
    const std::vector<Wait> waits = {
        {"the hire catalogue", "GameWideInitialConfig", hourlyCatalogue,
         [this] {
             Get<crew::IPurchaseCatalogueService>().UpdateCatalogue();
             return true;
         },
         [this] { return static_cast<double>(Get<crew::IPurchaseCatalogueService>().TimeLeft); },
         [this] { return static_cast<double>(Get<crew::CrewSystemInitialConfig>().CatalogueRefreshDuration); },
         "Crew Catalogue Save.data: TimeLeftBeforeUpdate"},
        moduleWait("a construction", EModuleType::FoodModule,
                   [this] {
                       return static_cast<bool>(StartBuilding(EModuleType::FoodModule, {1, 1}));
                   }),
        moduleWait("an upgrade", EModuleType::PowerModule,
                   [this] { return StartUpgrade(Modules().FirstOfType(EModuleType::PowerModule)); }),
        moduleWait("a rank-up", EModuleType::CommandModule,
                   [this] { return StartUpgrade(Modules().FirstOfType(EModuleType::CommandModule)); }),
    };
    for (const Wait& wait : waits) {
        SCOPED_TRACE(wait.Name);
        const std::string path = wait.Key == "GameWideInitialConfig" ? wait.Key : "Config/Modules/" + wait.Key;
        const Json builtIn = Json::Parse(*Resources::LoadText(path));
        Publish(wait.Key, wait.Longer(builtIn));
        Restart();
        ASSERT_TRUE(wait.Begin());
        StepSeconds(2);
        const double written = wait.Left();
        Publish(wait.Key, builtIn);
        Restart();
        const double length = wait.Length();
        ASSERT_LT(length, written);
        EXPECT_LE(wait.Left(), length);
        EXPECT_GT(wait.Left(), length - 30);
        // One warning of the wait, in the words of what happened.
        EXPECT_EQ(Logs.Count(wait.Field), 1);
        EXPECT_TRUE(Logs.Claim(fmt::format(
            " s were left of a longer wait published before; the wait is cut to the config's {} s", length)));
        Restart();
        EXPECT_FALSE(Logs.Contains(wait.Field));
        EXPECT_FALSE(Logs.Contains("is outside 0 to"));
    }

    // A time left that no config could have made is still told as damage.
    for (const char* spoilt : {"-5", "1e18"}) {
        std::string text;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("Crew Catalogue Save", text, {}));
        Relaunch();
        Json record = Json::Parse(text);
        Json save = record["Save"];
        save.Set("TimeLeftBeforeUpdate", Json::Parse(spoilt));
        record.Set("Save", save);
        Host().Files().Write("Saves/Crew Catalogue Save.data", record.ToText());
        Boot();
        EXPECT_TRUE(
            Logs.Claim(fmt::format("Crew Catalogue Save.data: TimeLeftBeforeUpdate: {} is outside 0 to 900; it is held",
                                   spoilt[0] == '-' ? "-5" : "1E+18")))
            << spoilt;
        EXPECT_FALSE(Logs.Contains("s were left of a longer wait")) << spoilt;
    }
}

// A published config's entry or member that the game cannot use stands as the built-in's at every start that reads
// it, told at each, and the built-in config published again changes nothing: a gem pack past the built-in list that
// lacks its title is left out, where the Shop showed one with none; a battery's or a fridge's step of no room keeps
// the built-in's, so that the room held and shown is the one that the levels bought give, where it stood at their
// first level's, below the stock held; and a room's name that holds a NUL byte and a terminal's escape is told with
// both escaped, where they were written raw into the log.
TEST_F(PublishedStartingStationTest, WhatAPublishedConfigCannotUseStandsAsTheBuiltInsOverRestarts) {
    using namespace std::string_literals;
    using station::EModuleType;
    Boot();
    FinishTimer(StartBuilding(EModuleType::FoodModule, {1, 1}));
    StepSeconds(1);
    const auto storage = [this](std::string_view id) -> resources::AStationResource& {
        return *Get<resources::IStationResourceStorage>().GetStationResource(id);
    };
    for (const auto& [type, piece, id] : {std::tuple{EModuleType::PowerModule, "battery", "power"},
                                          std::tuple{EModuleType::FoodModule, "fridge", "food"}}) {
        const station::ModulePtr module = Modules().FirstOfType(type);
        ASSERT_TRUE(module) << piece;
        station::UnitPtr unit;
        for (const station::UnitPtr& each : module->EquipmentModels()) {
            if (each->Id().find(piece) != std::string::npos) unit = each;
        }
        ASSERT_TRUE(unit) << piece;
        for (int step = 0; step < 9; ++step) {
            Cash().SetAmount(1e12);
            ASSERT_TRUE(module->UpgradeEquipment(unit, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        }
        resources::AStationResource& stock = storage(id);
        Get<resources::IStationResourceManager>().InstantDeposit(stock, stock.MaxAmount - stock.Amount);
    }
    Restart();
    // The rooms held and shown, and the gem packs on sale.
    const auto stands = [&] {
        std::vector<std::string> lines;
        for (const char* id : {"power", "food"}) {
            std::string shown = "no gauge";
            for (const Ref<Text>& text : FindComponents<Text>()) {
                const std::string path = text->GetObject().Path();
                if (path.find(fmt::format("{}Gauge", id)) != std::string::npos && path.ends_with("/Label")) {
                    shown = text->GetText();
                }
            }
            lines.push_back(fmt::format("{} room {}, shown {}", id, storage(id).MaxAmount,
                                        shown.substr(std::min(shown.find('/'), shown.size()))));
        }
        for (const shop::IAPOffer& pack : Get<shop::IIAPConfigProvider>().GemsCatalogue().Catalogue) {
            lines.push_back(fmt::format("gem pack {} \"{}\"", pack.ProductId, pack.TitleLocKey));
        }
        return lines;
    };
    const std::vector<std::string> before = stands();
    const float power = storage("power").Amount;
    const float food = storage("food").Amount;
    ASSERT_GT(power, 600);
    ASSERT_GT(food, 400);

    const auto builtIn = [](const std::string& path) { return Json::Parse(*Resources::LoadText(path)); };
    const auto withTheAbilityStep = [&](const std::string& path, double step) {
        Json config = builtIn(path);
        Json abilities = Json::Array();
        abilities.Add(With(config["Abilities"][0], "AbilityStep", Json(step)));
        config.Set("Abilities", abilities);
        return config;
    };
    const std::string gems = "DefaultConfig/GemsCatalogueConfig";
    Json untitled = builtIn(gems)["Catalogue"];
    const int packs = untitled.Size();
    Json pack = With(untitled[packs - 1], "ProductId", Json("com.orbika.gems.untitled"));
    pack.Remove("TitleLocKey");
    untitled.Add(pack);
    const std::string battery = "Config/Equipment/PowerModule/json/EquipmentBatteryConfig";
    const std::string fridge = "Config/Equipment/FoodModule/json/EquipmentFridge";
    const std::string powerModule = "Config/Modules/PowerModuleConfig";
    const struct {
        const char* Key;
        std::string Path;
        Json Published;
        std::string Warning;
    } rows[] = {
        {"GemsCatalogueConfig", gems, With(builtIn(gems), "Catalogue", untitled),
         fmt::format(
             "Catalogue[{}].TitleLocKey: none is given, and \"\" is a term with no text: the record is left out",
             packs)},
        {"EquipmentBatteryConfig", battery, withTheAbilityStep(battery, 0),
         "Abilities[0]: AbilityInitialValue 300, AbilityStep 0 and ApplicationMethod Plus give PowerAccumulation 300 "
         "at level 1 and 300 at level 50: the levels bought add no room, where the ability read over adds; the "
         "ability read over, from 300 by 60 (Plus), is kept"},
        {"EquipmentFridge", fridge, withTheAbilityStep(fridge, 0),
         "Abilities[0]: AbilityInitialValue 200, AbilityStep 0 and ApplicationMethod Plus give FoodAccumulation 200 "
         "at level 1 and 200 at level 50: the levels bought add no room, where the ability read over adds; the "
         "ability read over, from 200 by 30 (Plus), is kept"},
        {"PowerModuleConfig", powerModule,
         With(builtIn(powerModule), "AssetName", Json("Prefabs/Modules/Power\0Module\x1b[31m"s)),
         R"(AssetName: "Prefabs/Modules/Power\x00Module\x1b[31m" names no room of this kind)"},
        {"PowerModuleConfig", powerModule,
         With(builtIn(powerModule), "AssetName", Json("Prefabs/Modules/Power\n[   6.08] warning: forged"s)),
         R"(AssetName: "Prefabs/Modules/Power\x0a[   6.08] warning: forged" names no room of this kind)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Key);
        const std::string named = fmt::format("published config {}: ", row.Key);
        for (const bool published : {true, false}) {
            Publish(row.Key, published ? row.Published : builtIn(row.Path));
            for (int start = 0; start < 2; ++start) {
                Restart();
                StepSeconds(1);
                EXPECT_EQ(stands(), before) << published << " start " << start;
                EXPECT_GT(storage("power").Amount, power * 0.9f) << published << " start " << start;
                EXPECT_GT(storage("food").Amount, food * 0.9f) << published << " start " << start;
                EXPECT_EQ(Logs.Claim(named + row.Warning), published) << "start " << start;
                EXPECT_FALSE(Logs.Claim(named)) << published << " start " << start;
                for (const test::LogCapture::Line& line : Logs.Lines()) {
                    EXPECT_FALSE(std::ranges::any_of(line.Text, [](char c) {
                        return c == '\0' || c == '\x1b' || c == '\n';
                    })) << line.Text;
                }
            }
        }
    }
}

// A module whose published price names a currency that the wallet does not hold is priced as the game's own says, in
// play, over a restart and with the game's own published again, where its step read a price of nothing and was
// taken with an empty wallet.
TEST_F(PublishedStartingStationTest, AModulePricedInACurrencyTheGameLacksCostsTheBuiltInPrice) {
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("Config/Modules/CommandModuleConfig"));
    Json published = builtIn;
    Json cost = published["Cost"];
    Json series = Json::Array();
    for (Json each : cost["Calculated"].Items()) {
        each.Set("Type", "zz");
        Json raw = Json::Array();
        for (Json amount : each["RawValues"].Items()) {
            amount.Set("Type", "zz");
            raw.Add(amount);
        }
        each.Set("RawValues", raw);
        series.Add(each);
    }
    cost.Set("Calculated", series);
    published.Set("Cost", cost);
    const auto command = [this] { return Modules().FirstOfType(station::EModuleType::CommandModule); };
    const int level = command()->Level();
    for (const bool isPublished : {true, true, false}) {
        Publish("CommandModuleConfig", isPublished ? published : builtIn);
        Restart();
        Cash().SetAmount(0);
        EXPECT_FALSE(command()->UpgradeToNextLevel(Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        StepFrames(3);
        EXPECT_EQ(command()->Level(), level);
        EXPECT_FALSE(command()->IsInUnlockProcess());
        EXPECT_EQ(Logs.Claim("published config CommandModuleConfig: Cost.Calculated[0].Type: \"zz\""), isPublished);
        EXPECT_FALSE(Logs.Contains("UpgradeCurrencyFactory.Create"));
    }
}

// An ore processor published to pay nothing, from its first level or at the level that it stands at alone, pays at
// the built-in's rate, in each start under it, with a warning that names the config, and with the game's own published
// again, where the station's whole mining income fell to nothing without a word.
TEST_F(PublishedStartingStationTest, AnOreProcessorPublishedToPayNothingPaysAtTheBuiltInsRate) {
    Boot();
    const station::ModulePtr mining = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepSeconds(2);
    const auto income = [this] {
        return Get<balance::IIncomeService>().GetResourcePredictedIncomePerTick("SoftCurrency");
    };
    const double before = income();
    ASSERT_GT(before, 0);
    const std::string key = "EquipmentOreProcessingConfig";
    const Json builtIn = Json::Parse(*Resources::LoadText("Config/Equipment/MiningModule/json/" + key));
    const Json raw = Json::Parse(R"([{"Level": 1, "Value": 0}, {"Level": 2, "Value": 5.5}])");
    for (const auto& [published, warned] :
         {std::pair{With(builtIn, "Abilities.0.AbilityInitialValue", Json(0)), true},
          std::pair{With(builtIn, "Abilities.0.RawAbilities", raw), true}, std::pair{builtIn, false}}) {
        Publish(key, published);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(fmt::format("{} start {}", published.ToText(), start));
            Restart();
            StepSeconds(2);
            EXPECT_EQ(income(), before);
            EXPECT_EQ(Logs.Claim(fmt::format("published config {}: Abilities[0]: AbilityInitialValue ", key)), warned);
        }
    }
}

// A length that the calendar holds is the operator's to give, however long: it is taken as published, without a word.
TEST_F(PublishedConfigsTest, APublishedLengthThatTheCalendarHoldsIsTaken) {
    for (const Row& row : EveryLengthThatTheCalendarHolds()) {
        SCOPED_TRACE(fmt::format("{} {} {}", row.Key, row.Member, ToString(*row.Outside)));
        bool done = false;
        RemoteConfig.Set(row.Key,
                         Damaged(row.Read(RemoteConfig, row.Key), row.Member, Json(*row.Outside), done).ToText());
        ASSERT_TRUE(done);
        const Json readBack = row.Read(RemoteConfig, row.Key);
        const Json* read = FindFirst(readBack, row.Member);
        ASSERT_TRUE(read && read->IsNumber());
        EXPECT_EQ(read->AsDouble(), *row.Outside);
        EXPECT_FALSE(Logs.Claim("published config "));
        RemoteConfig.Set(row.Key, Json());
    }
}

// A new build's first level is bounded by the top that the config ends with: the published top where it is taken, the
// built-in's where it is kept, so a first level that a lowered top no longer holds keeps the built-in's, warned, and
// one that a top kept for damage holds is taken.
TEST_F(PublishedConfigsTest, APublishedFirstLevelIsBoundedByTheTopThatTheConfigEndsWith) {
    const Reader mining = ReadAs<station::StationModuleConfig>("Config/Modules/MiningModuleConfig");
    const Json builtIn = mining(RemoteConfig, "MiningModuleConfig");
    const int builtInTop = At(builtIn, "MaxLevel").AsInt();
    const int builtInFirst = At(builtIn, "InitialLevel").AsInt();
    const struct {
        Json Top;
        int First;
        int TopRead;
        int FirstRead;
    } rows[] = {
        {Json(3), 4, 3, builtInFirst},
        {Json(3), 3, 3, 3},
        {Json("NaN"), builtInTop, builtInTop, builtInTop},
        {Json(0), builtInTop, builtInTop, builtInTop},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Top.ToText() + " " + std::to_string(row.First));
        RemoteConfig.Set("MiningModuleConfig",
                         With(With(builtIn, "MaxLevel", row.Top), "InitialLevel", Json(row.First)).ToText());
        const Json read = mining(RemoteConfig, "MiningModuleConfig");
        EXPECT_EQ(At(read, "MaxLevel").AsInt(), row.TopRead);
        EXPECT_EQ(At(read, "InitialLevel").AsInt(), row.FirstRead);
        EXPECT_EQ(Logs.Claim("InitialLevel: "), row.FirstRead != row.First);
        Logs.Claim("MaxLevel: ");
    }
    RemoteConfig.Set("MiningModuleConfig", Json());
}

// A published table of shuttle prices prices each shuttle that the built-in one does: one that it lacks keeps the
// built-in row, with a warning that names the config and the shuttle, and one that it prices is priced so, where a
// shuttle that it lacked was sold for nothing. A row past the built-in ones that gives no price prices nothing and is
// left out, where it sold its shuttle for nothing too.
TEST_F(PublishedConfigsTest, APublishedTableOfShuttlePricesPricesEachShuttleThatTheBuiltInOneDoes) {
    const Json builtIn =
        ToJson(persistence::ReadBuiltInConfig<mining::SpaceShuttleConfig>("Config/SpaceShuttleConfig"));
    const Json rows = builtIn["ShuttleUnlockCostConfigs"];
    ASSERT_EQ(rows.Size(), 3);
    const auto row = [](int number, std::optional<double> cost) {
        Json json = Json::Object();
        json.Set("Number", Json(number));
        if (cost) json.Set("Cost", Json(*cost));
        return json;
    };
    const double first = rows[0]["Cost"].AsDouble();
    const double second = rows[1]["Cost"].AsDouble();
    const double third = rows[2]["Cost"].AsDouble();
    const struct {
        const char* Name;
        std::vector<Json> Published;
        // The prices of shuttles 1 to 4, none for one that no row prices.
        std::vector<std::optional<double>> Prices;
        // What is told, after "published config SpaceShuttleConfig: ShuttleUnlockCostConfigs".
        std::vector<std::string> Told;
    } cases[] = {
        {"each priced anew", {row(1, 0), row(2, 10), row(3, 20)}, {0, 10, 20, std::nullopt}, {}},
        {"the third alone",
         {row(3, 5)},
         {first, second, 5, std::nullopt},
         {": no row prices shuttle 1; the row read over, 0, is kept", ": no row prices shuttle 2"}},
        {"a fourth", {row(1, 0), row(2, 10), row(3, 20), row(4, 7e7)}, {0, 10, 20, 7e7}, {}},
        {"a fourth of no price",
         {row(1, 0), row(2, 10), row(3, 20), row(4, std::nullopt)},
         {0, 10, 20, std::nullopt},
         {"[3].Cost: none is given, and 0 would sell the shuttle for nothing: the record is left out"}},
        {"renumbered",
         {rows[0], rows[1], row(4, 7e7)},
         {first, second, third, 7e7},
         {": no row prices shuttle 3; the row read over, 50000000, is kept"}},
    };
    for (const auto& [name, published, prices, told] : cases) {
        SCOPED_TRACE(name);
        Json config = builtIn;
        Json table = Json::Array();
        for (const Json& entry : published) table.Add(entry);
        config.Set("ShuttleUnlockCostConfigs", table);
        RemoteConfig.Set("SpaceShuttleConfig", config.ToText());
        const auto read = RemoteConfig.GetCachedOrBuiltIn<mining::SpaceShuttleConfig>("SpaceShuttleConfig",
                                                                                      "Config/SpaceShuttleConfig");
        for (int number = 1; number <= std::ssize(prices); ++number) {
            const auto priced =
                std::ranges::find(read.ShuttleUnlockCostConfigs, number, &mining::SpaceShuttleCostConfig::Number);
            const std::optional<double> price =
                priced == read.ShuttleUnlockCostConfigs.end() ? std::nullopt : std::optional(priced->Cost);
            EXPECT_EQ(price, prices[number - 1]) << number;
        }
        for (const std::string& line : told)
            EXPECT_TRUE(Logs.Claim("published config SpaceShuttleConfig: ShuttleUnlockCostConfigs" + line)) << line;
        EXPECT_FALSE(Logs.Contains("SpaceShuttleConfig"));
    }
    RemoteConfig.Set("SpaceShuttleConfig", Json());
}

}  // namespace
}  // namespace orbika::app
