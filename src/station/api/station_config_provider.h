#pragma once

#include "station/api/module.h"

namespace orbika::station {

// What the next module of a type costs, in cash and in seconds.
struct CatalogOffer {
    double Price = 0;
    double ConstructionTime = 0;
};
using ModuleCatalog = OrderedMap<ModuleConfigPtr, CatalogOffer>;

// Answers every question about the station's configuration, owns its module register and makes its units.
class IStationConfigProvider {
public:
    virtual ~IStationConfigProvider() = default;

    // Both exist from the start, and are empty until the station has loaded.
    virtual IModuleRegister& ModuleRegister() = 0;
    virtual ICommandModuleLevel& CommandModuleLevel() = 0;

    // The buildable types in order. It makes and saves the unit of each one's next module, so do not ask every frame.
    virtual ModuleCatalog GetCatalog() = 0;
    // An empty config for a type that has none.
    virtual ModuleConfigPtr GetConfigModuleByType(EModuleType type) const = 0;
    // By the id of an equipment unit; empty for an unknown one.
    virtual std::vector<Upgrade> GetEquipmentUpgrades(const std::string& equipmentUnitId) const = 0;
    virtual void SetEquipmentConfigs(OrderedMap<std::string, EquipmentConfig> configsByName) = 0;

    // The station's level is the command module's, and 0 while there is none.
    virtual int StationLevel() const = 0;
    virtual bool MaximumStationModuleLevel() const = 0;
    virtual const std::vector<StationPerLevelConfig>& StationPerLevelConfigs() const = 0;

    // How many modules it may hold now, and how many after the upgrade from `level`.
    virtual int StationSize() const = 0;
    virtual int StationSizeForLevel(int level) const = 0;
    virtual bool IsFullStation() const = 0;
    // The smallest int for a type that the level does not list. It governs what may be built, never what stands.
    virtual int GetModuleLimit(EModuleType type, int commandModuleLevel) const = 0;
    int GetModuleLimit(EModuleType type) const { return GetModuleLimit(type, StationLevel()); }
    // The level that allows one more than `numberBuilt`; 0 when none does.
    virtual int GetDesiredStationLevelForBuild(EModuleType type, int numberBuilt) const = 0;

    // The index of a type's next new module: the first at which no module stands and whose unit's save holds no
    // module that was built, nor may by what it holds, as one whose placement was left out as damaged keeps its saves
    // there.
    virtual int NextModuleIndex(EModuleType type) const = 0;
    // Whether the save of the unit of the type's module at `index` holds a module that was built, or may: one that is
    // there but cannot be read, or whose level cannot, may. A unit that has no save held none.
    virtual bool MayHoldABuiltModuleAt(EModuleType type, int index) const = 0;
    // Whether it holds one by a save that can be read: one that has none, or that cannot be read, holds none.
    virtual bool ReadsABuiltModuleAt(EModuleType type, int index) const = 0;
    // Whether it has a save at all, by a look that keeps nothing: one never built may have the catalogue's offer that
    // was once saved.
    virtual bool HasAUnitSaveAt(EModuleType type, int index) const = 0;

    // Units. Each is loaded from its save if it has one, and registered.
    virtual UnitPtr GetUnitModel(const std::string& id) const = 0;
    // A level or a time that is not positive leaves the configured one. Null for an unknown template.
    virtual UnitPtr CreateUnitModel(const std::string& templateId, const std::string& requiredId, int initialLevel = 0,
                                    float constructionTime = 0) = 0;
    // The unit of the module that a placement at `index` stands for, which tells whether it is marked past the module's
    // first construction. A saved level that tells none comes back at the lowest built level where the saves show that
    // construction ended: the unit's own lock is that of a later step, or, where the placement is so marked, a piece of
    // its equipment is at a built level or its first shuttle is saved. Where they do not, it comes back at its
    // config's, as under a construction.
    virtual UnitPtr RestoreUnitModel(const std::string& templateId, int index, EModuleState placedAs) = 0;
    // Equipment without a config is left out.
    virtual EquipmentMap CreateModuleEquipmentModelsConfigs(const std::string& moduleConfigId, int index,
                                                            const OrderedMap<std::string, int>& levelsById) = 0;
    virtual EquipmentMap CreateModuleEquipmentData(const std::string& moduleConfigId,
                                                   const std::vector<std::string>& equipmentIds, int index) = 0;
};

}  // namespace orbika::station
