/*
 * Maps a track and a numeric mission id to a name and a factory for the strategy that runs it.
 * Each track has its own table, so the same id can stand for different missions: 1 is
 * CollectCashMining, CollectCash or BuildMiningModules. The tables hold closures, not missions; a
 * strategy is created only when a caller runs Make with an injector. FindStrategyKind builds the
 * table of the requested track, looks up the id and returns a copy of the entry.
 */
#include "missions/strategies/strategy_registry.h"

#include <map>

#include "engine/injection/injector.h"
#include "missions/strategies/crew_missions.h"
#include "missions/strategies/economy_missions.h"
#include "missions/strategies/expedition_missions.h"
#include "missions/strategies/reward_missions.h"
#include "missions/strategies/station_missions.h"
#include "resources/api/station_resources.h"

namespace orbika::missions {
namespace {

using station::EModuleType;
using Table = std::map<int, StrategyKind>;

// Arguments are taken by value and copied into the closure, so it stays usable after the table is
// gone and can create more than one strategy. The name is kept as a bare pointer and must outlive
// the entry, which string literals do. Args is deduced from what the entry writes, so entries
// spell out std::string or std::optional where that type is wanted.
template <class T, class... Args>
StrategyKind Kind(const char* name, Args... args) {
    return {name, [=](Injector& injector) -> std::shared_ptr<AMissionStrategy> { return injector.Create<T>(args...); }};
}

StrategyKind BuildOf(const char* name, EModuleType type) { return Kind<ABuildNewModuleMission>(name, type); }

StrategyKind LevelOf(const char* name, ModuleLevelRule rule) { return Kind<AUpgradeModulesByLevelMission>(name, rule); }

// Callers below fill either the single id or the list, never both. Each is a text to look for
// inside a unit id, not a full id.
StrategyKind EquipmentOf(const char* name, std::string id, std::vector<std::string> ids = {}) {
    return Kind<AUpgradeEquipmentMission>(name, std::move(id), std::move(ids));
}

StrategyKind AssignedTo(const char* name, std::optional<EModuleType> type) {
    return Kind<AAssignAstronautsToModuleMission>(name, type);
}

// Filled at run time during static initialisation, so a lookup from another file's static
// initialiser could find it still empty. Each rule takes its own copy.
const std::vector<std::string> kPowerModules = {"power-module-0", "power-module-1", "power-module-2"};

Table DailyKinds() {
    using crew::ECrewMemberOccupation;
    // The key is the id that callers look up, not a position, so inserting or reordering lines is
    // harmless while renumbering changes which mission an id gives. Numbers without a line, such
    // as 8, 21 and 25 to 28, yield no kind. UpgradeAnyEquipmentToLevel serves three entries: 12
    // uses its defaults and counts any piece, while 18 and 19 narrow it by a part of the unit id
    // and set their own difficulty.
    return {
        {1, Kind<CollectCashFromMiningMission>("CollectCashMining", false)},
        {2, Kind<ACollectResourceMission>("CollectPower", std::string(resources::PowerStationResource::kId), false,
                                          IconType::Power, 1)},
        {3, Kind<ACollectResourceMission>("CollectOxygen", std::string(resources::OxygenStationResource::kId), false,
                                          IconType::Oxygen, 2)},
        {4, Kind<AMineAsteroidsMission>("MineAsteroids",
                                        std::vector<std::string>{"asteroid", "asteroid_medium", "asteroid_big"})},
        {5, Kind<CollectCashFromMiningMission>("CollectCashNTimes", true)},
        {6, Kind<ACollectResourceNTimesMission>("CollectPowerNTimes", std::string(resources::PowerStationResource::kId),
                                                IconType::Power)},
        {7, Kind<ACollectResourceNTimesMission>("CollectOxygenNTimes",
                                                std::string(resources::OxygenStationResource::kId), IconType::Oxygen)},
        {9, Kind<MiningOreMission>("MineOre")},
        {10, Kind<CollectCapsuleMission>("OpenSpaceCapsule")},
        {11, Kind<UpgradePiecesEquipment>("UpgradePiecesEquipment")},
        {12, Kind<UpgradeAnyEquipmentToLevel>("UpgradeAnyEquipmentLevels")},
        {13, Kind<UpgradeAnyModuleByLevel>("UpgradeAnyModuleByLevel")},
        {14, Kind<BuildNewBunkBeds>("BuildBunkBeds")},
        {15, Kind<BuildNewModuleMission>("BuildNewModule")},
        {16, Kind<UpgradeMiningEquipmentToLevel>("UpgradeMiningEquipmentLevels")},
        {17, Kind<ACollectResourceMission>("IncreasePowerStorage", std::string(resources::PowerStationResource::kId),
                                           true, IconType::IncreaseStorage, 1)},
        {18, Kind<UpgradeAnyEquipmentToLevel>("UpgradeAnyPowerGeneratorByLevels",
                                              std::string("power-module-equipment-generator"), 2)},
        {19, Kind<UpgradeAnyEquipmentToLevel>("UpgradeAnyOxygenTankByLevels",
                                              std::string("oxygen-module-equipment-oxygen-tank"), 1)},
        {20, Kind<UpgradeEquipmentFromDifferentModules>("UpgradeEquipmentFromDifferentModules")},
        {23, Kind<ACrewAssignMission>("AssignScientist", std::optional<EModuleType>(),
                                      std::optional(ECrewMemberOccupation::Scientist), 1)},
        {24, Kind<ACrewAssignMission>("AssignEngineer", std::optional<EModuleType>(),
                                      std::optional(ECrewMemberOccupation::Engineer), 1)},
        {29, Kind<ACrewAssignMission>("AssignNewCrewMembersToAnyMiningModule", std::optional(EModuleType::MiningModule),
                                      std::optional<ECrewMemberOccupation>(), 2)},
        {30, Kind<ACrewAssignMission>("AssignNewCrewToPowerModule", std::optional(EModuleType::PowerModule),
                                      std::optional<ECrewMemberOccupation>(), 1)},
        {31, Kind<SpendCashOnUpgradingAstronautsMission>("SpendCashOnUpgradingAstronauts")},
        {32, Kind<TOpenLootBoxesMission<ADailyMissionStrategy>>("OpenLootBoxes")},
        {33, Kind<CompleteExpeditionDailyMission>("CompleteExpedition")},
        {34, Kind<ClaimRewardFromExpeditionMission>("ClaimRewardFromExpedition")},
    };
}

Table WeeklyKinds() {
    // Names are unique only within a track: OpenLootBoxes is also daily kind 32, built there on
    // the daily base class instead of the weekly one.
    return {
        {1, Kind<CollectCashMission>("CollectCash")},
        {2, Kind<SpentOnUpgradeMission>("SpendUpgrades")},
        {3, Kind<BuildModulesMission>("BuildModules")},
        {4, Kind<CompleteDailyMissions>("CompleteDailyMission")},
        {5, Kind<CompleteDailyMissionInDifferentDay>("CompleteDailyMissionsInDifferentDay")},
        {6, Kind<CompletedAllDailyMission>("CompleteAllMissionOfDay")},
        {7, Kind<UpgradeAstronautMission>("UpgradeAstronaut")},
        {8, Kind<TOpenLootBoxesMission<AWeeklyMissionStrategy>>("OpenLootBoxes")},
    };
}

Table ChapterKinds() {
    // Filled group by group, because many chapter missions are stages of one kind. Ids run from 1
    // to 71, with 18 and 22 unused.
    Table kinds;
    const auto add = [&kinds](std::initializer_list<std::pair<int, const char*>> members, auto make) {
        // make runs once per member, giving each id its own entry. emplace keeps the entry already
        // there, so an id listed twice would silently hold on to its first meaning.
        for (const auto& [id, name] : members) kinds.emplace(id, make(name));
    };
    // Works in two steps: the outer call fixes the module type, and the function it returns takes
    // the name that add supplies. The helpers for equipment, levels and assignments have the same
    // shape.
    const auto build = [](EModuleType type) { return [type](const char* name) { return BuildOf(name, type); }; };
    // Stages of a group differ in id and name alone; no target is given here.
    add({{1, "BuildMiningModules"},
         {7, "BuildMiningModules2"},
         {15, "BuildMiningModules3"},
         {25, "BuildMiningModules4"}},
        build(EModuleType::MiningModule));
    add({{2, "BuildFoodModule"}, {27, "BuildFoodModule2"}}, build(EModuleType::FoodModule));
    add({{6, "BuildHygieneModule"}, {32, "BuildHygieneModule2"}}, build(EModuleType::HygieneModule));
    add({{9, "BuildDormitory"}}, build(EModuleType::DormitoryModule));
    add({{13, "BuildOxygenModule"}, {30, "BuildOxygenModule2"}}, build(EModuleType::OxygenModule));
    add({{19, "BuildSocialModule"}, {29, "BuildSocialModule2"}}, build(EModuleType::SocialModule));
    add({{56, "BuildPowerModules"}}, build(EModuleType::PowerModule));

    add({{3, "IncreaseCrewNumber"}, {11, "IncreaseCrewNumber2"}, {26, "IncreaseCrewNumber3"}},
        [](const char* name) { return Kind<IncreaseCrewNumberMission>(name); });

    const auto equipment = [](std::string id, std::vector<std::string> ids = {}) {
        // Captures by copy, since the outer parameters end with the call. EquipmentOf receives
        // fresh copies and moves from those, so one maker can serve all the stages of a group.
        return [=](const char* name) { return EquipmentOf(name, id, ids); };
    };
    add({{4, "UpgradeOreProcessingUnit"},
         {53, "UpgradeOreProcessingUnit2"},
         {58, "UpgradeOreProcessingUnit3"},
         {66, "UpgradeOreProcessingUnit4"},
         {70, "UpgradeOreProcessingUnit5"}},
        equipment("ore-processing"));
    // The trailing digit is part of the searched text: an id ending in oxygen-tank2 does not
    // match, though daily kind 19, whose text has no digit, would accept it.
    add({{21, "UpgradeOxygenTank"}}, equipment("equipment-oxygen-tank1"));
    add({{38, "UpgradeUnloadingReceptacle"}}, equipment("unloading-receptacle"));
    add({{31, "UpgradeFoodCreator"}}, equipment("equipment-food-creator"));
    // The empty id switches the single-text test off, and a unit counts when its id holds any of
    // the three words.
    add({{33, "UpgradeDecorations"}}, equipment("", {"decoration", "decor", "player"}));
    add({{34, "UpgradeSprayer"}}, equipment("equipment-sprayer"));
    add({{37, "UpgradeBattery"}}, equipment("equipment-battery"));

    const auto level = [](ModuleLevelRule rule) { return [rule](const char* name) { return LevelOf(name, rule); }; };
    // MustUpdateAllModules keeps its default of false, so progress is the highest level among the
    // modules of the type.
    add({{5, "UpgradeCommandModule"},
         {14, "UpgradeCommandModule2"},
         {23, "UpgradeCommandModule3"},
         {35, "UpgradeCommandModule4"}},
        level({.Type = EModuleType::CommandModule, .IconFromObjective = true}));
    // Progress is the highest level among the power modules whose id holds one of the listed
    // texts.
    add({{8, "UpgradePowerModule"}}, level({.Type = EModuleType::PowerModule, .ModulesIds = kPowerModules}));
    // Same modules, other measure: progress is how many of them are at level 3 or above, so levels
    // 3, 2 and 5 give 2. The icon shows rank 3, from the required level.
    add({{20, "UpgradePowerModule2"}}, level({.Type = EModuleType::PowerModule,
                                              .ModulesIds = kPowerModules,
                                              .MustUpdateAllModules = true,
                                              .ModuleLevelRequired = 3}));
    // Without an id list, every module of the type is considered.
    add({{47, "UpgradeFoodModule"}}, level({.Type = EModuleType::FoodModule}));
    add({{52, "UpgradeMiningModule"}}, level({.Type = EModuleType::MiningModule}));
    add({{12, "UpgradeOxygenModule"}}, level({.Type = EModuleType::OxygenModule}));

    // The order within a group is free, since the map sorts by id. The daily and weekly tracks use
    // the same template without naming a chest type.
    add({{49, "OpenFreeLootBox"}, {55, "OpenFreeLootBox2"}, {45, "OpenFreeLootBox3"}, {63, "OpenFreeLootBox4"}},
        [](const char* name) {
            return Kind<TOpenLootBoxesMission<AChapterMissionStrategy>>(name, std::optional(shop::EChestType::Free));
        });
    add({{40, "OpenTitaniumLootBox"}, {51, "OpenTitaniumLootBox2"}}, [](const char* name) {
        return Kind<TOpenLootBoxesMission<AChapterMissionStrategy>>(name, std::optional(shop::EChestType::Titanium));
    });

    const auto assigned = [](EModuleType type) { return [type](const char* name) { return AssignedTo(name, type); }; };
    // The name does not select the class: the Automate and Assign entries here create the same
    // mission kind with the same module type.
    add({{48, "AutomateMiningModule"},
         {16, "AssignAstronautsToMining"},
         {59, "AssignAstronautsToMining2"},
         {62, "AssignAstronautsToMining3"},
         {64, "AssignAstronautsToMining4"}},
        assigned(EModuleType::MiningModule));
    add({{17, "AutomatePowerModule"}, {68, "AutomatePowerModule2"}}, assigned(EModuleType::PowerModule));
    add({{50, "AssignAstronautsToFood"}, {69, "AssignAstronautsToFood2"}}, assigned(EModuleType::FoodModule));
    add({{61, "AssignAstronautsToOxygenModules"}, {65, "AssignAstronautsToOxygenModules2"}},
        assigned(EModuleType::OxygenModule));
    // The assigned helper accepts only a concrete module type, so these entries call AssignedTo
    // directly to pass none.
    add({{24, "AssignFullCrewMembersToModules"}, {36, "AssignFullCrewMembersToModules2"}},
        [](const char* name) { return AssignedTo(name, std::nullopt); });

    add({{41, "UpgradeAstronautLevel"}}, [](const char* name) { return Kind<UpgradeAstronautLevelMission>(name); });
    // Same class as kind 41, which passes no rarity.
    add({{43, "UpgradeRankRareCrewMember"}}, [](const char* name) {
        return Kind<UpgradeAstronautLevelMission>(name, std::optional(crew::RarityType::Rare));
    });
    add({{42, "UpgradeEngineerRank"}}, [](const char* name) { return Kind<UpgradeEngineerRankMission>(name); });

    // Name suffixes do not follow the ids: AutomateShuttles4 is 28, while AutomateShuttles2 is 44.
    // Take the id from the pair, never from the name.
    add({{10, "AutomateShuttles"},
         {44, "AutomateShuttles2"},
         {46, "AutomateShuttles3"},
         {28, "AutomateShuttles4"},
         {39, "AutomateShuttles5"}},
        [](const char* name) { return Kind<AutomateShuttlesMission>(name); });

    // Daily kind 33 is also named CompleteExpedition but is made from a class of its own.
    add({{54, "CompleteExpedition"},
         {57, "CompleteExpedition2"},
         {60, "CompleteExpedition3"},
         {67, "CompleteExpedition4"},
         {71, "CompleteExpedition5"}},
        [](const char* name) { return Kind<CompleteExpeditionChapterMission>(name); });
    return kinds;
}

}  // namespace

std::optional<StrategyKind> FindStrategyKind(ETimePeriodMission track, int id) {
    const Table table = track == ETimePeriodMission::Daily    ? DailyKinds()
                        : track == ETimePeriodMission::Weekly ? WeeklyKinds()
                                                              : ChapterKinds();
    const auto found = table.find(id);
    // The entry is copied out because the table is local and ends with this call. An id without an
    // entry, such as daily 8, gives nullopt.
    return found != table.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace orbika::missions
