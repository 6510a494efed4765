#pragma once

#include <optional>

#include "balance/api/unit_config.h"
#include "engine/injection/inject.h"
#include "station/api/station_config_provider.h"
#include "station/config/station_tuning.h"
#include "station/modules/module_register.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::station {

// Holds the station's tuning after the boot, and is the only maker of the units of modules and their equipment.
class StationConfigProvider final : public Object, public IStationConfigProvider {
public:
    void Initialize(const StationTuning& tuning);

    IModuleRegister& ModuleRegister() override { return _modules; }
    ICommandModuleLevel& CommandModuleLevel() override { return _modules; }

    // The catalogue and the configs
    ModuleCatalog GetCatalog() override;
    ModuleConfigPtr GetConfigModuleByType(EModuleType type) const override;
    std::vector<Upgrade> GetEquipmentUpgrades(const std::string& equipmentUnitId) const override;
    void SetEquipmentConfigs(OrderedMap<std::string, EquipmentConfig> configsByName) override;

    // The station table
    int StationLevel() const override;
    bool MaximumStationModuleLevel() const override;
    const std::vector<StationPerLevelConfig>& StationPerLevelConfigs() const override { return _config.StationConfigs; }
    int StationSize() const override { return StationSizeForLevel(StationLevel() - 1); }
    int StationSizeForLevel(int level) const override;
    bool IsFullStation() const override;
    using IStationConfigProvider::GetModuleLimit;
    int GetModuleLimit(EModuleType type, int commandModuleLevel) const override;
    int GetDesiredStationLevelForBuild(EModuleType type, int numberBuilt) const override;
    int NextModuleIndex(EModuleType type) const override;
    bool MayHoldABuiltModuleAt(EModuleType type, int index) const override;
    bool ReadsABuiltModuleAt(EModuleType type, int index) const override;
    bool HasAUnitSaveAt(EModuleType type, int index) const override;

    // Units
    UnitPtr GetUnitModel(const std::string& id) const override { return _units->GetUnitById(id); }
    UnitPtr CreateUnitModel(const std::string& templateId, const std::string& requiredId, int initialLevel = 0,
                            float constructionTime = 0) override;
    UnitPtr RestoreUnitModel(const std::string& templateId, int index, EModuleState placedAs) override;
    EquipmentMap CreateModuleEquipmentModelsConfigs(const std::string& moduleConfigId, int index,
                                                    const OrderedMap<std::string, int>& levelsById) override;
    EquipmentMap CreateModuleEquipmentData(const std::string& moduleConfigId,
                                           const std::vector<std::string>& equipmentIds, int index) override;

private:
    // The row of the table that holds at a command module's level: the one of the highest level at or below it, so
    // that a level past the table's rows, as a published table of fewer rows leaves a station, has its top row's
    // limits, where it had none of any kind; none below its first row.
    const StationPerLevelConfig* RowOfLevel(int level) const;
    // That row's limits; below the first row, as a station without its command module, the first's.
    const OrderedMap<EModuleType, int>& LimitsOfLevel(int level) const;
    // Where a unit is restored for a placement: the placement's index, and whether it is marked past its first
    // construction.
    struct Placed {
        int Index;
        bool PastItsConstruction;
        bool UnderUpgrade;
    };
    UnitPtr OfferUnitModel(const std::string& templateId, const std::string& requiredId, float constructionTime);
    std::optional<balance::UnitConfig> UnitConfigOf(const std::string& templateId, const std::string& requiredId,
                                                    int initialLevel, float constructionTime) const;
    UnitPtr MakeUnitModel(const std::string& templateId, const std::string& requiredId, int initialLevel,
                          float constructionTime, std::optional<Placed> placed);
    UnitPtr RegisterNewUnit(const balance::UnitConfig& config);
    void KeepAsRestored(const UnitPtr& unit);
    UnitPtr AddEquipment(EquipmentMap& equipment, const std::string& moduleConfigId, const std::string& equipmentId,
                         int index, int leastLevel);

    Inject<balance::IGameUnitRegister> _units{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::ILoggerService> _logger{this};

    StationConfig _config;
    ModuleTemplatesCatalogConfig _moduleTemplatesCatalog;
    std::vector<ModuleConfigPtr> _unitConfigCollection;
    OrderedMap<std::string, EquipmentConfig> _equipmentConfigCollection;
    station::ModuleRegister _modules;
};

}  // namespace orbika::station
