#pragma once

// Lists of config keys that both the boot's download and a feature go through.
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

}  // namespace orbika::persistence::ConfigKeys
