#include "station/api/module_configs.h"

#include <algorithm>

#include "engine/records/archive.h"
#include "engine/records/named_content.h"

namespace orbika::station {
// The station table

void StationPerLevelConfig::Fields(Archive& a) {
    a("Level", Level);
    // No station holds fewer than no modules of a kind.
    a("ModuleConfig", ModuleConfig, AtLeast(0));
}

void StationConfig::Fields(Archive& a) {
    a("Id", Id);
    a("StationConfigs", StationConfigs);
    // Each row is read at its level, in any order that a published table lists them: the progression window shows them
    // by their order, and the level that lets a further module stand is the first row that does, where a table listed
    // out of order showed its ranks so and asked for a higher rank than a lower row asks.
    ReadInTheOrderOf(a, "StationConfigs", StationConfigs, &StationPerLevelConfig::Level, "Level");
}

// Modules

void CrewSizePerLevelConfig::Fields(Archive& a) {
    a("Level", Level);
    a("MaxCrewCount", MaxCrewCount, AtLeast(0));
}

void ShuttleCountPerLevelConfig::Fields(Archive& a) {
    a("Level", Level);
    // A mining module of no shuttle mines nothing.
    a("MaxShuttleCount", MaxShuttleCount, AtLeast(1));
}

balance::UnitConfig StationModuleConfig::ToUnitConfig() const {
    return {.Id = Id,
            .InitialLevel = InitialLevel,
            .MaxLevel = MaxLevel,
            .Name = Name,
            .Description = Description,
            .Image = Image,
            .Cost = Cost,
            .PrimaryModifier = PrimaryModifier,
            .SecondaryModifier = SecondaryModifier,
            .Abilities = Abilities,
            .UnitLocks = UnitLocks,
            .BuiltInMaxLevel = BuiltInMaxLevel};
}

void StationModuleConfig::Fields(Archive& a) {
    a("Id", Id);
    // Its name, pictures and description, as the catalogue and its window show them: one that names what the game
    // does not have keeps the one read over.
    a("Name", Name, ATerm());
    a("AssetName", AssetName);
    a("PreviewAssetName", PreviewAssetName);
    a("IconAssetName", IconAssetName, APicture());
    a("Image", Image, APicture());
    a("BuildIconAssetName", BuildIconAssetName, APicture());
    a("IconBGColor", IconBGColor);
    a("PreviewIconAssetName", PreviewIconAssetName, APicture());
    a("Description", Description, ATerm());
    a("IsBuildable", IsBuildable);
    a("IsUnknownModule", IsUnknownModule);
    // No module or piece of equipment is played below level 1 once built, and none has a top past what a save holds.
    const int readOverTop = MaxLevel;
    a("MaxLevel", MaxLevel, Within(1, balance::kMostLevel));
    // A new build begins at this level, so one that the kind's levels do not hold built it at a level past its top, or
    // held below nothing to 0 without a word.
    a("InitialLevel", InitialLevel, Within(0, MaxLevel));
    // Each further module of the kind costs the first's price times this for each built: below nothing it priced every
    // other one below nothing, which built it for nothing. One that prices a further one at what no wallet pays is
    // judged by the boot, which knows how many of the kind the station table lets stand.
    a("PrimaryModifier", PrimaryModifier, AtLeast(0.f));
    a("SecondaryModifier", SecondaryModifier);
    a("RecommendedOccupations", RecommendedOccupations);
    a("MaxCrewCount", MaxCrewCount);
    // A mining module whose levels open no shuttle slot mines nothing.
    a("MaxShuttleCount", MaxShuttleCount, NotEmpty("holds no count"));
    // A module stands on one cell at least. A cell listed twice, as a damaged number read as 0 makes one, is one cell,
    // on which a module stands once.
    a("Shape", Shape, NotEmpty("holds no cell"));
    if (a.IsReading()) {
        ModuleShape cells;
        for (const auto& cell : Shape) {
            if (std::ranges::count(cells, cell) == 0) cells.push_back(cell);
        }
        if (cells.size() < Shape.size()) {
            a.Source().Warn(fmt::format("Shape lists {} of its cells more than once; each is read once",
                                        Shape.size() - cells.size()));
            Shape = std::move(cells);
        }
    }
    a("LockedDirection", LockedDirection);
    a("ModuleType", ModuleType);
    // A series that prices a step at what no wallet pays keeps the one read over.
    const balance::UnitCostConfig priced = Cost;
    a("Cost", Cost);
    balance::KeepPayableCost(a, Cost, priced, MaxLevel);
    // So does an ability that the game cannot play at a level.
    const std::vector<balance::UnitAbility> valued = Abilities;
    a("Abilities", Abilities, NotEmpty("holds no ability"));
    // At every level that a module may stand at too: one kept past a lower top works there.
    balance::KeepUsableAbilities(a, Abilities, valued, std::max(MaxLevel, readOverTop));
    a("UnitLocks", UnitLocks);
    // A step that neither prices is sold for nothing: the cost read over is kept.
    balance::KeepEveryStepPriced(a, Cost, priced, UnitLocks, InitialLevel, MaxLevel);
    a("Equipment", Equipment);
    a("Requirements", Requirements);
    a("UpgradeRequirements", UpgradeRequirements);
}

void ModuleTemplatesCatalogConfig::Fields(Archive& a) { a("Catalog", Catalog); }

// Equipment

void Upgrade::Fields(Archive& a) {
    a("TypeOfUpgradeDemand", TypeOfUpgradeDemand);
    a("TypeOfUpgradeCategory", TypeOfUpgradeCategory);
    a("IconAssetName", IconAssetName, APicture());
    a("StartValue", StartValue);
    a("Step", Step);
}

balance::UnitConfig EquipmentConfig::ToUnitConfig() const {
    return {.Id = Id,
            .OriginalId = OriginalId,
            .InitialLevel = InitialLevel,
            .MaxLevel = MaxLevel,
            .Name = Name,
            .Description = Description,
            .Image = Image,
            .Cost = Cost,
            .Abilities = Abilities,
            .UpdatesRange = UpdatesRange,
            .UnitLocks = UnitLocks,
            .BuiltInAbilities = BuiltInAbilities,
            .BuiltInMaxLevel = BuiltInMaxLevel};
}

void EquipmentConfig::Fields(Archive& a) {
    a("Id", Id);
    a("OriginalId", OriginalId);
    // As a module's.
    a("Name", Name, ATerm());
    a("PreviewIconAssetName", PreviewIconAssetName, APicture());
    a("Image", Image, APicture());
    a("Description", Description, ATerm());
    // No module or piece of equipment is played below level 1 once built, and none has a top past what a save holds.
    const int readOverTop = MaxLevel;
    a("MaxLevel", MaxLevel, Within(1, balance::kMostLevel));
    // As a module's.
    a("InitialLevel", InitialLevel, Within(0, MaxLevel));
    // A series that prices a step at what no wallet pays keeps the one read over.
    const balance::UnitCostConfig priced = Cost;
    a("Cost", Cost);
    balance::KeepPayableCost(a, Cost, priced, MaxLevel);
    // So does an ability that the game cannot play at a level.
    const std::vector<balance::UnitAbility> valued = Abilities;
    a("Abilities", Abilities, NotEmpty("holds no ability"));
    // As a module's.
    balance::KeepUsableAbilities(a, Abilities, valued, std::max(MaxLevel, readOverTop));
    a("UnitLocks", UnitLocks);
    // A step that neither prices is sold for nothing: the cost read over is kept.
    balance::KeepEveryStepPriced(a, Cost, priced, UnitLocks, InitialLevel, MaxLevel);
    a("EquipmentUpgradeRequirements", EquipmentUpgradeRequirements);
    a("Upgrades", Upgrades);
    a("UpdatesRange", UpdatesRange);
}

}  // namespace orbika::station
