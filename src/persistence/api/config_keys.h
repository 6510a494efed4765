#pragma once

#include <string>
#include <vector>

// The keys of the configs that the boot downloads. Features go through some of the lists too.
namespace orbika::persistence::ConfigKeys {

// Each file in this resource folder is a module's config, and its name is the key.
inline constexpr const char* kModulesFolder = "Config/Modules";

inline constexpr const char* kEquipment[] = {
    // Command
    "EquipmentMiningBoostConfig", "EquipmentOfflineEarningConfig", "EquipmentSupplyBoostConfig",
    // Dormitory
    "EquipmentBunkbed1Config", "EquipmentBunkbed2Config", "EquipmentBunkbed3Config",
    "EquipmentDormitoryDecorationConfig",
    // Food
    "EquipmentDecor", "EquipmentFoodCreator", "EquipmentFoodServing", "EquipmentFridge", "EquipmentTables1",
    "EquipmentTables2", "EquipmentTables3",
    // Hygiene
    "EquipmentScannerAConfig", "EquipmentScannerBConfig", "EquipmentSprayerConfig",
    // Mining
    "EquipmentMiningDecorConfig", "EquipmentOreProcessingConfig", "EquipmentUnloadingReceptacleConfig",
    // Oxygen
    "EquipmentOxgnDecorationConfig", "EquipmentOxgnGeneratorConfig", "EquipmentOxgnTank1Config",
    // Power
    "EquipmentBatteryConfig", "EquipmentPwrDecorationConfig", "EquipmentPwrGeneratorConfig",
    // Social
    "EquipmentBarConfig", "EquipmentDancefloorCenterConfig", "EquipmentDancefloorLeftConfig",
    "EquipmentDancefloorRightConfig", "EquipmentPlayerConfig"};

inline constexpr const char* kAsteroids[] = {"AsteroidSmall", "AsteroidMedium", "AsteroidBig"};

inline constexpr const char* kGameWideKeys[] = {"GameWideInitialConfig", "OfflineIncomeConfig"};
inline constexpr const char* kNotificationAndShuttleKeys[] = {"AllowedNotificationsConfig", "SpaceShuttleConfig"};
inline constexpr const char* kFeatureKeys[] = {
    // Station
    "DefaultStationConfig", "ModulesDefaultCatalog", "ResourcesInitialConfig",
    // Crew
    "CrewMemberConfiguration", "CrewProgressionConfig", "CrewCycleConfig", "FullCrewCycleConfig",
    // Fires and shut-off
    "CritEventConfiguration", "ModuleShutdownSystemConfig",
    // Capsule, missions and chapters
    "SpaceCapsuleMiniGameConfig", "DailyMissionsConfig", "WeeklyMissionsConfig", "MissionsEconomicConfig",
    "ChapterMissionsConfig", "ChaptersConfig",
    // Shop, offers and the rest
    "SkipConstructionCostConfig", "GemsCatalogueConfig", "VIPInvestorConfig", "MailNotificationsConfig",
    "HardResetConfig", "ExpeditionsData", "ExpeditionsGlobalConfig"};

// Every key that the boot downloads.
std::vector<std::string> All();

}  // namespace orbika::persistence::ConfigKeys
