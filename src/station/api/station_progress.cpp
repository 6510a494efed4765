#include "station/api/station_progress.h"

#include <limits>

#include "engine/records/archive.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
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
    a.OneOfItsValues("ModuleState", ModuleState);
    a("LookDirection", LookDirection);
}

void StationProgressProvider::Initialize(persistence::ISaveService& saves) {
    for (const EModuleType type : EnumValues<EModuleType>()) {
        std::vector<StationModuleSaveAdapter> records;
        if (saves.TryToLoad(EnumName(type), records)) {
            _hasDataToRestore = true;
            // Each kind's file holds its own kind alone, so a kind that a placement names otherwise is a spoilt value:
            // the placement is read as its file's, never as a new module of another kind, and is written so again.
            for (StationModuleSaveAdapter& record : records) {
                if (record.ModuleType == type) continue;
                Log::Warning("{}: ModuleType {} of the placement of Idx {} is not its file's kind; {} is kept",
                             EnumName(type), static_cast<int>(record.ModuleType), record.Idx, type);
                record.ModuleType = type;
                record.ReadAsAnotherKind = true;
            }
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
