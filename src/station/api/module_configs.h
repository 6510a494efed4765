#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "balance/api/unit_config.h"
#include "crew/api/occupation.h"
#include "engine/data/ordered_map.h"
#include "station/api/coordinates.h"
#include "station/api/grid.h"
#include "station/api/requirements.h"

namespace orbika::persistence {
class IRemoteConfigService;
}

// The station's tuning records. docs/tuning.md says where each is read from and what the numbers aim at.
namespace orbika::station {

// How many modules of each type the station may hold at one level of the command module.
struct StationPerLevelConfig {
    uint8_t Level = 0;
    OrderedMap<EModuleType, int> ModuleConfig;

    void Fields(Archive& a);
};

// The station table: one row for each level of the command module, in order from level 1.
struct StationConfig {
    std::string Id;
    std::vector<StationPerLevelConfig> StationConfigs;

    void Fields(Archive& a);
};

// Rows of tables that are read by position, level 1 first; their `Level` is only a label.
struct CrewSizePerLevelConfig {
    int Level = 0;
    int MaxCrewCount = 0;

    void Fields(Archive& a);
};

struct ShuttleCountPerLevelConfig {
    int Level = 0;
    int MaxShuttleCount = 0;

    void Fields(Archive& a);
};

// One [x, y] offset from the origin cell for each cell that a module covers.
using ModuleShape = std::vector<std::array<int, 2>>;

// One type of module. The same record serves as its config and as its entry in the catalogue.
struct StationModuleConfig {
    // The ids of modules and their equipment are built from it.
    std::string Id;
    EModuleType ModuleType = EModuleType::None;

    // Localisation terms. The name takes the module's number as {0}.
    std::string Name;
    std::string Description;

    // Resource paths. The greyed build icon has "disabled" in place of "default".
    std::string AssetName;
    std::string PreviewAssetName;
    std::string IconAssetName;
    std::string Image;
    std::string BuildIconAssetName;
    std::string PreviewIconAssetName;
    // An HTML colour.
    std::string IconBGColor;

    bool IsBuildable = false;
    bool IsUnknownModule = false;
    // That of a new module. One that stands keeps the cells that it was built on.
    ModuleShape Shape;
    // Not read from a file: that of the game's own config, where the one in use is published.
    ModuleShape BuiltInShape;
    Coordinate2D LockedDirection;
    std::vector<Requirement> Requirements;

    int MaxLevel = 0;
    // Not read from a file: that of the game's own config, where the one in use is published.
    int BuiltInMaxLevel = 0;
    int InitialLevel = 0;
    // Each module of the type that is already built multiplies the next one's price by it.
    float PrimaryModifier = 0;
    float SecondaryModifier = 0;
    balance::UnitCostConfig Cost;
    std::vector<balance::UnitAbility> Abilities;
    // The first is the construction.
    std::vector<balance::UnitLockConfig> UnitLocks;
    std::vector<UpgradeRequirement> UpgradeRequirements;

    // One for each crew slot.
    std::vector<crew::ECrewMemberOccupation> RecommendedOccupations;
    std::vector<CrewSizePerLevelConfig> MaxCrewCount;
    std::vector<ShuttleCountPerLevelConfig> MaxShuttleCount;
    // From equipment id to the name of its config.
    OrderedMap<std::string, std::string> Equipment;

    balance::UnitConfig ToUnitConfig() const;
    void Fields(Archive& a);
};
using ModuleConfigPtr = std::shared_ptr<StationModuleConfig>;

// The station's grid, the game's own: no config changes it.
std::optional<GridConfiguration> LoadGrid();

// One module's config as the station's boot reads it, by the name of its file.
std::optional<StationModuleConfig> LoadModuleConfig(persistence::IRemoteConfigService& remoteConfig,
                                                    const std::string& name);
// Every module's config as the station's boot reads it; a type's is the first of that type.
std::vector<ModuleConfigPtr> LoadModuleConfigs(persistence::IRemoteConfigService& remoteConfig);
// The game's own config of that module, as the station's boot reads it beneath a published one.
std::optional<StationModuleConfig> LoadBuiltInModuleConfig(const std::string& name);
// Each kind's module config of the game's own, the first config of a kind's, as the boot reads them.
std::map<EModuleType, StationModuleConfig> LoadBuiltInModuleConfigsByKind();

// The module types in the order that the player sees them.
struct ModuleTemplatesCatalogConfig {
    std::vector<ModuleConfigPtr> Catalog;

    void Fields(Archive& a);
};

enum class EUpgradeDemandType { None, Module, Equipment };
ORBIKA_ENUM(EUpgradeDemandType, None, Module, Equipment)
enum class EUpgradeCategoryType { None, Needs, Supplies, Production, Shuttles };
ORBIKA_ENUM(EUpgradeCategoryType, None, Needs, Supplies, Production, Shuttles)

// A line of stats shown for a piece of equipment: `StartValue` + `Step` × level.
struct Upgrade {
    EUpgradeDemandType TypeOfUpgradeDemand = EUpgradeDemandType::None;
    EUpgradeCategoryType TypeOfUpgradeCategory = EUpgradeCategoryType::None;
    std::string IconAssetName;
    float StartValue = 0;
    float Step = 0;

    void Fields(Archive& a);
};

// One kind of equipment.
struct EquipmentConfig {
    // The key under which its module lists it. A module's own copy has the unit's id here, and the key in `OriginalId`.
    std::string Id;
    std::string OriginalId;

    std::string Name;
    std::string Description;
    std::string PreviewIconAssetName;
    std::string Image;

    int MaxLevel = 0;
    // 0 until it is bought.
    int InitialLevel = 0;
    balance::UnitCostConfig Cost;
    std::vector<balance::UnitAbility> Abilities;
    std::vector<balance::UnitLockConfig> UnitLocks;
    std::vector<EquipmentUpgradeRequirement> EquipmentUpgradeRequirements;
    std::vector<Upgrade> Upgrades;
    std::vector<balance::UpdateRange> UpdatesRange;
    // The built-in config's abilities, where a published one is read over it. Not read from a file.
    std::vector<balance::UnitAbility> BuiltInAbilities;
    // The built-in config's top level, where a published one is read over it. Not read from a file.
    int BuiltInMaxLevel = 0;

    balance::UnitConfig ToUnitConfig() const;
    void Fields(Archive& a);
};

}  // namespace orbika::station
