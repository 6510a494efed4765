#include "station/api/station_progress.h"

#include <limits>

#include "engine/records/archive.h"
#include "persistence/api/save_service.h"
#include "station/api/module.h"

namespace orbika::station {

StationModuleSaveAdapter::StationModuleSaveAdapter(const IModule& module)
    : Id(module.Id()),
      Idx(module.Idx()),
      OccupiedCellsIDXs(module.OccupiedCellsIDXs()),
      OriginInGrid(module.OriginInGrid),
      BuildDirection(module.BuildDirection),
      ModuleType(module.ModuleType()),
      ModuleState(module.ModuleState),
      LookDirection(module.LookDirection) {}

void StationModuleSaveAdapter::Fields(Archive& a) {
    a("Id", Id);
    // No module has an index below 0; one above what the grid holds is left out by the configurator.
    a("Idx", Idx, Range{0, std::numeric_limits<int>::max(), OutOfRange::Damages});
    if (a.IsWriting()) {
        a("OccupiedCellsIDXs", OccupiedCellsIDXs);
    } else {
        // A cell that a spoilt coordinate costs leaves fewer than the file lists, which no shape could tell from a
        // module built in a shape of fewer cells.
        Json cells;
        a("OccupiedCellsIDXs", cells);
        ReadJson(cells, OccupiedCellsIDXs);
        LostACell = OccupiedCellsIDXs.size() < cells.Items().size();
    }
    a("OriginInGrid", OriginInGrid);
    a("BuildDirection", BuildDirection);
    a("ModuleType", ModuleType);
    a("ModuleState", ModuleState);
    a("LookDirection", LookDirection);
}

void StationProgressProvider::Initialize(persistence::ISaveService& saves) {
    for (const EModuleType type : EnumValues<EModuleType>()) {
        std::vector<StationModuleSaveAdapter> records;
        if (saves.TryToLoad(EnumName(type), records)) {
            _hasDataToRestore = true;
        } else if (std::string json; saves.TryReadJson(EnumName(type), json, {})) {
            _unreadable.insert(type);
        }
        _modulesProgressData[type] = std::move(records);
    }
}

int StationProgressProvider::NumberOfModulesSaves(EModuleType type) const {
    return static_cast<int>(GetModulesProgressByType(type).size());
}

std::vector<StationModuleSaveAdapter> StationProgressProvider::GetModulesProgressByType(EModuleType type) const {
    return _modulesProgressData.GetOr(type);
}

}  // namespace orbika::station
