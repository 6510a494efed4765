#pragma once

#include <optional>

#include "station/api/starting_station.h"
#include "station/api/station_progress.h"
#include "station/modules/station_module.h"

namespace orbika::station {

class IStationConfigProvider;
struct CreateStationModuleSignal;

// Makes the model of a module, with its unit and its equipment. Placing and registering it are the caller's steps.
class StationModuleFactory {
public:
    StationModuleFactory(IStationConfigProvider& configProvider, PurchaseListeners listeners,
                         Ref<CreateStationModuleSignal> createdSignal);

    // Both log an error and give null for a type without a config.
    // A level or a time that is not positive leaves the configured one. A new module takes the type's next index; a
    // starting module is given its own, and with it the saves of its unit and equipment.
    std::shared_ptr<StationModule> CreateModule(EModuleType type,
                                                const std::vector<InitialEquipmentConfig>& initialEquipment = {},
                                                int initialLevel = 0, float constructionTime = 0,
                                                std::optional<int> index = std::nullopt) const;
    // Leaves the occupied cells unset.
    std::shared_ptr<StationModule> RestoreModule(const StationModuleSaveAdapter& record) const;

private:
    ModuleConfigPtr FindConfig(EModuleType type) const;
    EquipmentMap CreateEquipment(const StationModuleConfig& config, int index,
                                 const std::vector<InitialEquipmentConfig>& initialEquipment) const;

    Ref<IStationConfigProvider> _configProvider;
    PurchaseListeners _listeners;
    Ref<CreateStationModuleSignal> _createdSignal;
};

}  // namespace orbika::station
