/*
 * Assembles a module from its configuration, its unit and its equipment, either new or from a
 * saved record. Both ways look up the configuration first and derive the module's id from it and
 * an index, so the same index leads to the same id. Only a new module is announced through the
 * signal; a restored one gets its saved placement written into it instead.
 */
#include "station/modules/module_factory.h"

#include "engine/data/strings.h"
#include "platform/log.h"
#include "station/api/module_ids.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_signals.h"
#include "station/modules/construction_terms.h"

namespace orbika::station {

StationModuleFactory::StationModuleFactory(IStationConfigProvider& configProvider, PurchaseListeners listeners,
                                           Ref<CreateStationModuleSignal> createdSignal)
    : _configProvider(configProvider), _listeners(std::move(listeners)), _createdSignal(std::move(createdSignal)) {}

std::shared_ptr<StationModule> StationModuleFactory::CreateModule(
    EModuleType type, const std::vector<InitialEquipmentConfig>& initialEquipment, int initialLevel,
    float constructionTime, std::optional<int> startingIndex) const {
    const ModuleConfigPtr config = FindConfig(type);
    if (!config) return nullptr;

    // The argument of `value_or` is evaluated in any case, so the next index is asked for even
    // when one is given.
    const int index = startingIndex.value_or(_configProvider->NextModuleIndex(type));
    const std::string id = ModuleId(config->Id, index);
    // Has to come before the unit is made, since the unit receives the time. It replaces even a
    // time that the caller passed.
    if (const float tutorialTime = ConstructionTerms::TimeOverride(type); tutorialTime > 0) {
        constructionTime = tutorialTime;
    }
    const UnitPtr unit = _configProvider->CreateUnitModel(config->Id, id, initialLevel, constructionTime);
    auto module = std::make_shared<StationModule>(id, index, config, unit,
                                                  CreateEquipment(*config, index, initialEquipment), _listeners);
    // The signal is optional, and goes out once the module has its unit and equipment, but before
    // the caller has placed it.
    if (_createdSignal) _createdSignal->Dispatch(module);
    return module;
}

std::shared_ptr<StationModule> StationModuleFactory::RestoreModule(const StationModuleSaveAdapter& record) const {
    const ModuleConfigPtr config = FindConfig(record.ModuleType);
    if (!config) return nullptr;

    const std::string id = ModuleId(config->Id, record.Idx);
    // One whose state tells nothing may stand for a construction, and one marked under its first construction may have
    // been built since, as its state is saved only at the register's next save: their units tell.
    const UnitPtr unit = _configProvider->RestoreUnitModel(config->Id, record.Idx, record.ModuleState);
    // A placed module has been paid for. If its unit's save was lost it is built again, or it would stay a bare site.
    if (unit->Level() == 0 && unit->LockStatus() == balance::LockStatuses::Locked) unit->TryUpgrade();

    auto module = std::make_shared<StationModule>(id, record.Idx, config, unit,
                                                  CreateEquipment(*config, record.Idx, {}), _listeners);
    // The constructor takes none of these four, so they are copied from the record afterwards.
    module->ModuleState = record.ModuleState;
    module->LookDirection = record.LookDirection;
    module->OriginInGrid = record.OriginInGrid;
    module->BuildDirection = record.BuildDirection;
    return module;
}

ModuleConfigPtr StationModuleFactory::FindConfig(EModuleType type) const {
    ModuleConfigPtr config = _configProvider->GetConfigModuleByType(type);
    // A type without a configuration is recognised by an empty id, not by a null pointer; callers
    // get null instead.
    if (!config->Id.empty()) return config;

    Log::Error("There is no config for a module of type {}.", type);
    return nullptr;
}

// Without initial equipment the provider gets only the ids. Otherwise it gets a level for each
// configured id, in the configuration's order.
EquipmentMap StationModuleFactory::CreateEquipment(const StationModuleConfig& config, int index,
                                                   const std::vector<InitialEquipmentConfig>& initialEquipment) const {
    const std::vector<std::string> ids = config.Equipment.Keys();
    if (initialEquipment.empty()) return _configProvider->CreateModuleEquipmentData(config.Id, ids, index);

    OrderedMap<std::string, int> levels;
    for (const std::string& id : ids) {
        // Equipment that no initial entry matches stays in the map with level 0.
        levels[id] = 0;
        for (const InitialEquipmentConfig& initial : initialEquipment) {
            // Matched with `Contains`, not by equality, so one entry may set several pieces; where
            // several entries match one piece, the last wins.
            if (Contains(id, initial.Id)) levels[id] = initial.InitialLevel;
        }
    }
    return _configProvider->CreateModuleEquipmentModelsConfigs(config.Id, index, levels);
}

}  // namespace orbika::station
