#include "station/api/station_progress.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/records/archive.h"
#include "persistence/api/save_data.h"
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

namespace {

// Whether an id ends in the index as the game writes it beside the index ("mining-module-2" for 2).
bool EndsInTheIndex(const std::string& id, int index) { return id.ends_with("-" + std::to_string(index)); }

}  // namespace

// An index that cannot be read at all, no whole number, past an int or below 0, which no module has, is a spoilt value,
// and so may be one read that the `Id` beside it does not end in: the start tells them by the `Id`.
void StationModuleSaveAdapter::ReadIdx(Archive& a) {
    constexpr Range<int> kIndexes{0, std::numeric_limits<int>::max(), OutOfRange::Damages};
    Json idx;
    if (!a.ReadOnly("Idx", idx)) return;
    try {
        records::ReadWithin(idx, Idx, kIndexes);
        if (!EndsInTheIndex(Id, Idx)) IdxPlace = idx.Place();
    } catch (const JsonError& unread) {
        Idx = 0;
        UnreadIdx = unread.what();
    }
}

// The game writes every placement with its origin as its first cell, so the one tells the other where a spoilt value
// costs either: an origin that cannot be read is its first cell, and a lost first cell is its origin. A cell that a
// spoilt coordinate costs otherwise leaves fewer than the file lists, which no shape could tell from a module built in
// a shape of fewer cells, and so does a list that cannot be read, or none; the start stands such a placement on its
// kind's shape at its origin where it can. An origin that cannot be read beside a lost cell, or beside none, tells no
// place: the placement is read without cells, and the start stands its module again on free cells. Each lost cell's
// warning says which of these comes of it.
void StationModuleSaveAdapter::ReadCells(Archive& a) {
    Json cells;
    const bool listed = a.ReadOnly("OccupiedCellsIDXs", cells);
    const bool isAList = cells.IsArray() && !cells.Items().empty();
    // What the reading of each lost cell found, by its place in the list.
    std::vector<std::pair<std::size_t, std::string>> lost;
    if (isAList) {
        for (std::size_t place = 0; place < cells.Items().size(); ++place) {
            const Json& entry = cells.Items()[place];
            try {
                if (!entry.IsObject()) entry.Fail("expected an object");
                Coordinate2D cell;
                ReadJson(entry, cell);
                OccupiedCellsIDXs.push_back(cell);
            } catch (const JsonError& unread) {
                lost.emplace_back(place, unread.what());
            }
        }
    }
    LostACell = !isAList || !lost.empty();
    const auto tell = [&](bool firstIsOrigin) {
        for (const auto& [place, what] : lost) {
            records::WarnOnce(
                place == 0 && firstIsOrigin
                    ? fmt::format("{}; its first cell is its origin ({}, {})", what, OriginInGrid.X, OriginInGrid.Y)
                    : fmt::format("{}; the cell is left out, and the placement stands on its kind's shape at its "
                                  "origin where those cells are free",
                                  what));
        }
    };
    Json origin;
    if (a.ReadOnly("OriginInGrid", origin)) {
        try {
            ReadJson(origin, OriginInGrid);
        } catch (const JsonError& unread) {
            // Nothing else tells it, where the record was left out for good beside its module's saves.
            if (LostACell || OccupiedCellsIDXs.empty()) {
                for (const auto& [place, what] : lost) records::WarnOnce(what + "; the cell is left out");
                records::WarnOnce(fmt::format("{}; nothing tells where the placement stands", unread.what()));
                OriginInGrid = {};
                OccupiedCellsIDXs.clear();
                LostACell = true;
                return;
            }
            OriginInGrid = OccupiedCellsIDXs.front();
            PutRight = true;
            Log::Warning("{}; its first cell ({}, {}) is kept", unread.what(), OriginInGrid.X, OriginInGrid.Y);
            return;
        }
    } else if (!isAList) {
        return;
    }
    if (!LostACell || std::ranges::count(OccupiedCellsIDXs, OriginInGrid) > 0) return tell(false);
    OccupiedCellsIDXs.insert(OccupiedCellsIDXs.begin(), OriginInGrid);
    PutRight = true;
    if (isAList) {
        LostACell = OccupiedCellsIDXs.size() < cells.Items().size();
        tell(true);
    } else {
        (listed ? cells : a.Source())
            .Warn(fmt::format("{} is no list of cells; its first cell is its origin ({}, {}), and its kind's shape "
                              "there the rest",
                              listed ? records::Shown(cells) : "OccupiedCellsIDXs", OriginInGrid.X, OriginInGrid.Y));
    }
}

// A build direction, which only the construction's effect is drawn by, costs that value alone where it cannot be read,
// as any member does, though a coordinate that no int holds damages a cell.
void StationModuleSaveAdapter::ReadBuildDirection(Archive& a) {
    Json direction;
    if (!a.ReadOnly("BuildDirection", direction)) return;
    Coordinate2D read = BuildDirection;
    try {
        ReadJson(direction, read);
        BuildDirection = read;
    } catch (const JsonError& unread) {
        records::KeepUnreadable(unread, records::ShownAsKept(ToJson(BuildDirection)), false);
        PutRight = true;
    }
}

// A look that names none, as a number past the four quarters, tells nothing: the module is drawn as the game builds
// every one, where a number of quarters turned the room it drew while its sockets and fittings faced as built.
void StationModuleSaveAdapter::ReadLook(Archive& a) {
    constexpr auto kToldNothing = static_cast<EModuleLookDirection>(-1);
    LookDirection = kToldNothing;
    a.OneOfItsValues("LookDirection", LookDirection);
    LookToldNothing = LookDirection == kToldNothing;
    if (LookToldNothing) LookDirection = EModuleLookDirection::PosY;
}

void StationModuleSaveAdapter::Fields(Archive& a) {
    a("Id", Id);
    // No module has an index below 0; one above what the grid holds is left out by the configurator.
    if (a.IsWriting()) {
        a("Idx", Idx);
    } else {
        ReadIdx(a);
    }
    if (a.IsWriting()) {
        a("OccupiedCellsIDXs", OccupiedCellsIDXs);
        a("OriginInGrid", OriginInGrid);
    } else {
        ReadCells(a);
    }
    if (a.IsWriting()) {
        a("BuildDirection", BuildDirection);
    } else {
        ReadBuildDirection(a);
    }
    if (a.IsWriting()) {
        a("ModuleType", ModuleType);
    } else if (const Json* kind = a.Source().Find("ModuleType")) {
        // The kind is told by its file, which says so where it names another or none (StationProgressProvider).
        KindAsWritten = records::Shown(*kind);
        const std::optional<int64_t> named = records::NamedValue(*kind, EnumTableOf(ModuleType));
        ModuleType = named ? static_cast<EModuleType>(*named) : EModuleType::None;
        a.WriteOnly("ModuleType", ModuleType);
    }
    a.OneOfItsValues("ModuleState", ModuleState, IsAStateThatTheGameWrites);
    if (a.IsWriting()) {
        a("LookDirection", LookDirection);
    } else {
        ReadLook(a);
    }
}

std::string PlacementName(EModuleType type, int index) {
    return fmt::format("{}{}: the placement of Idx {}", type, persistence::kSaveExtension, index);
}

void StationProgressProvider::Initialize(persistence::ISaveService& saves) {
    for (const EModuleType type : EnumValues<EModuleType>()) {
        std::vector<StationModuleSaveAdapter> records;
        if (saves.TryToLoad(EnumName(type), records)) {
            _hasDataToRestore = true;
            // Each kind's file holds its own kind alone, so a kind that a placement names otherwise is a spoilt value:
            // the placement is read as its file's, never as a new module of another kind, and is written so again.
            for (StationModuleSaveAdapter& record : records) {
                const std::string written = std::exchange(record.KindAsWritten, {});
                if (record.ModuleType == type) continue;
                Log::Warning("{}: its ModuleType {} is not its file's kind; {} is kept",
                             PlacementName(type, record.Idx), written.empty() ? "none" : written, type);
                record.ModuleType = type;
                record.ReadAsAnotherKind = true;
            }
        } else if (std::string json; saves.TryReadJson(EnumName(type), json, {})) {
            // No record, null too, which the game never writes for a kind's placements, is as spoilt as bytes that do
            // not parse: the file is named once, whichever way it is.
            records::WarnOnce(
                fmt::format("{}{}: the placements of the kind cannot be read; the modules that their own "
                            "saves hold stand again",
                            EnumName(type), persistence::kSaveExtension));
            _unreadable.insert(type);
        } else {
            _lost.insert(type);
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
