#include "station/api/starting_station.h"

#include <algorithm>
#include <map>
#include <set>

#include "balance/api/save_names.h"
#include "balance/api/unit_model.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "station/api/module_ids.h"
#include "station/api/station_progress.h"

namespace orbika::station {

std::vector<StartingModule> StartingModulesOf(const std::vector<ModuleConfig>& modules) {
    std::vector<StartingModule> starting;
    std::map<EModuleType, int> count;
    for (const ModuleConfig& item : modules) starting.push_back({&item, count[item.ModuleType]++});
    return starting;
}

std::vector<StartingModule> StartingModulesOfTheNextStart(
    const BuildingSystemInitialConfig& config, bool stationStands,
    const std::function<bool(EModuleType, int)>& mayHoldABuiltModuleAt) {
    if (!stationStands) return StartingModulesOf(config.Modules);
    const std::vector<ModuleConfig>& own = config.BuiltInModules ? *config.BuiltInModules : config.Modules;
    std::vector<StartingModule> starting;
    for (const std::vector<ModuleConfig>* modules : {&own, &config.Modules}) {
        for (const StartingModule& item : StartingModulesOf(*modules)) {
            const EModuleType type = item.Config->ModuleType;
            const bool listed = std::ranges::any_of(starting, [&](const StartingModule& other) {
                return other.Config->ModuleType == type && other.Index == item.Index;
            });
            const bool stood =
                (type == EModuleType::CommandModule && modules == &own) || mayHoldABuiltModuleAt(type, item.Index);
            if (!listed && stood) starting.push_back(item);
        }
    }
    return starting;
}

bool HoldsABuiltModule(persistence::ISaveService& saves, const std::string& unitId) {
    balance::UnitRecord saved;
    if (!balance::IsSafeSaveName(unitId) || !saves.TryToLoad(unitId, saved)) return false;
    return saved.Level > 0 || saved.LockStatus == balance::LockStatuses::InProgress ||
           saved.LockStatus == balance::LockStatuses::Unlocked;
}

bool MayHoldABuiltModuleByWhatItHolds(persistence::ISaveService& saves, const std::string& unitId) {
    if (!balance::IsSafeSaveName(unitId) || saves.IsKeptUnread(unitId)) return false;
    balance::UnitRecord saved;
    if (!saves.TryToLoad(unitId, saved)) {
        std::string json;
        return saves.TryReadJson(unitId, json, {}) && !saves.IsKeptUnread(unitId);
    }
    return !saved.UnreadLevel.empty() || HoldsABuiltModule(saves, unitId);
}

bool MayHoldABuiltModule(persistence::ISaveService& saves, const std::string& unitId) {
    if (!balance::IsSafeSaveName(unitId)) return false;
    return saves.IsKeptUnread(unitId) || MayHoldABuiltModuleByWhatItHolds(saves, unitId);
}

int MostModulesOfType(EModuleType type, const BuildingSystemInitialConfig& config, int gridCells) {
    const auto count = [type](const std::vector<ModuleConfig>& modules) {
        return static_cast<int>(std::ranges::count(modules, type, &ModuleConfig::ModuleType));
    };
    const int starting =
        std::max(count(config.Modules), count(config.BuiltInModules.value_or(std::vector<ModuleConfig>())));
    const int most = type == EModuleType::CommandModule ? 1 : gridCells;
    return std::max(most, starting);
}

std::vector<StationModuleSaveAdapter> PlacementsThatMayStand(EModuleType type,
                                                             std::vector<StationModuleSaveAdapter> placements, int most,
                                                             bool warn) {
    std::set<int> indexes;
    std::erase_if(placements, [&](const StationModuleSaveAdapter& record) {
        if (record.Idx >= most) {
            if (warn) {
                Log::Warning("{}: the placement of Idx {} is left out: the station holds at most {} of its kind", type,
                             record.Idx, most);
            }
            return true;
        }
        if (!indexes.insert(record.Idx).second) {
            if (warn) {
                Log::Warning("{}: the placement of Idx {} is left out: an earlier placement has the same Idx", type,
                             record.Idx);
            }
            return true;
        }
        return false;
    });
    return placements;
}

std::vector<StandingModule> ModulesOfTheNextStart(const BuildingSystemInitialConfig& config,
                                                  const IStationProgress& progress, persistence::ISaveService& saves,
                                                  const std::function<std::string(EModuleType)>& configIdOf,
                                                  int gridCells) {
    const auto unitId = [&](EModuleType type, int index) {
        const std::string configId = configIdOf(type);
        return configId.empty() ? std::string() : ModuleId(configId, index);
    };
    std::vector<StandingModule> standing;
    for (const EModuleType type : EnumValues<EModuleType>()) {
        const int most = MostModulesOfType(type, config, gridCells);
        for (const StationModuleSaveAdapter& record :
             PlacementsThatMayStand(type, progress.GetModulesProgressByType(type), most, false)) {
            standing.push_back({type, record.Idx, unitId(type, record.Idx)});
        }
    }
    const std::vector<StandingModule> placed = standing;
    const auto mayHold = [&](EModuleType type, int index) {
        const std::string id = unitId(type, index);
        return !id.empty() && MayHoldABuiltModule(saves, id);
    };
    for (const StartingModule& item : StartingModulesOfTheNextStart(config, progress.HasDataToRestore(), mayHold)) {
        const EModuleType type = item.Config->ModuleType;
        const bool isPlaced = std::ranges::any_of(
            placed, [&](const StandingModule& other) { return other.Type == type && other.Index == item.Index; });
        if (!isPlaced) standing.push_back({type, item.Index, unitId(type, item.Index)});
    }
    return standing;
}

}  // namespace orbika::station
