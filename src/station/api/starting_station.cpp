#include "station/api/starting_station.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "balance/api/save_names.h"
#include "balance/api/unit_model.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "station/api/module_configs.h"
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

// Looked at first, so that one that cannot be read tells nothing and holds no save of the run, as that of a kind never
// built, which the boot reads nowhere else.
bool IsThereAndHoldsABuiltModule(persistence::ISaveService& saves, const std::string& unitId) {
    return HasAUnitSave(saves, unitId) && HoldsABuiltModule(saves, unitId);
}

bool HasAUnitSave(persistence::ISaveService& saves, const std::string& unitId) {
    return balance::IsSafeSaveName(unitId) && saves.CanRead(unitId);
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

namespace {

// The index that a placement's `Id` names as the game writes it beside the index: its kind's config id, "-" and the
// index ("mining-module-2"). None for any other text, an index below 0 ("mining-module--1") or another spelling
// ("mining-module-02", "mining-module-+2").
std::optional<int> IndexThatTheIdNames(const std::string& id, const std::string& configId) {
    if (configId.empty() || !id.starts_with(configId + "-")) return std::nullopt;
    const std::string_view digits = std::string_view(id).substr(configId.size() + 1);
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0 || ModuleId(configId, index) != id)
        return std::nullopt;
    return index;
}

}  // namespace

std::vector<StationModuleSaveAdapter> PlacementsThatMayStand(EModuleType type,
                                                             std::vector<StationModuleSaveAdapter> placements, int most,
                                                             const std::string& configId,
                                                             const std::function<bool(int index)>& builtAt, bool warn) {
    std::set<int> indexes;
    std::vector<bool> stands(placements.size(), false);
    std::vector<std::optional<int>> named;
    for (const StationModuleSaveAdapter& record : placements) named.push_back(IndexThatTheIdNames(record.Id, configId));
    const auto isFree = [&](int index) { return index < most && !indexes.contains(index); };
    const auto standAt = [&](std::size_t i, int index) {
        indexes.insert(index);
        placements[i].Idx = index;
        stands[i] = true;
    };
    const auto leaveOut = [&](const StationModuleSaveAdapter& record) {
        if (!warn) return;
        if (record.Idx >= most) {
            Log::Warning("{} is left out: the station holds at most {} of its kind", PlacementName(type, record.Idx),
                         most);
        } else {
            Log::Warning("{} is left out: an earlier placement has the same Idx", PlacementName(type, record.Idx));
        }
    };
    // Those whose index was read and agrees with their id, or whose id names none, first, in the file's order, so that
    // one told by its id never takes a sound one's.
    const auto agrees = [&](std::size_t i) { return !named[i] || *named[i] == placements[i].Idx; };
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (!placements[i].UnreadIdx.empty() || !agrees(i)) continue;
        if (isFree(placements[i].Idx)) {
            standAt(i, placements[i].Idx);
        } else {
            leaveOut(placements[i]);
        }
    }
    // Then those whose index read is not the one that their id names: the index read where the station may have it
    // and the saves do not say that it is spoilt, a module built at the id's index and none at its own; else the id's
    // where it is free.
    for (std::size_t i = 0; i < placements.size(); ++i) {
        StationModuleSaveAdapter& record = placements[i];
        if (!record.UnreadIdx.empty() || agrees(i)) continue;
        const int id = *named[i];
        if (isFree(record.Idx) && (!isFree(id) || builtAt(record.Idx) || !builtAt(id))) {
            standAt(i, record.Idx);
            continue;
        }
        if (!isFree(id)) {
            leaveOut(record);
            continue;
        }
        if (warn) {
            const std::string why = record.Idx >= most ? fmt::format("the station holds at most {} of its kind", most)
                                    : indexes.contains(record.Idx) ? std::string("another placement has it")
                                                                   : std::string("no module was built at it");
            Log::Warning("{}: {} is not the index that its Id \"{}\" names, and {}; the placement stands at Idx {}",
                         record.IdxPlace, record.Idx, record.Id, why, id);
        }
        standAt(i, id);
    }
    // Then each whose index cannot be read is the module that its id names, where that index is free and within
    // what the station holds; else it is left out as before.
    for (std::size_t i = 0; i < placements.size(); ++i) {
        StationModuleSaveAdapter& record = placements[i];
        if (record.UnreadIdx.empty()) continue;
        std::string why;
        if (!named[i]) {
            constexpr std::size_t kMostShown = 40;
            why = fmt::format("its Id \"{}\" names no module of its kind", record.Id.substr(0, kMostShown));
        } else if (*named[i] >= most) {
            why = fmt::format("its Id \"{}\" names Idx {}, and the station holds at most {} of its kind", record.Id,
                              *named[i], most);
        } else if (indexes.contains(*named[i])) {
            why = fmt::format("its Id \"{}\" names Idx {}, which another placement has", record.Id, *named[i]);
        } else {
            standAt(i, *named[i]);
            if (warn) {
                Log::Warning("{}; its Id \"{}\" names Idx {}, at which the placement stands", record.UnreadIdx,
                             record.Id, *named[i]);
            }
            continue;
        }
        if (warn) Log::Warning("{}; {}: the record is left out", record.UnreadIdx, why);
    }
    std::vector<StationModuleSaveAdapter> standing;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (stands[i]) standing.push_back(std::move(placements[i]));
    }
    return standing;
}

bool GridSize::Holds(Coordinate2D cell) const {
    // As the grid finds a cell: from its centre cell, half of each count rounded down.
    const int64_t column = int64_t{cell.X} + Columns / 2;
    const int64_t row = int64_t{cell.Y} + Rows / 2;
    return column >= 0 && column < Columns && row >= 0 && row < Rows;
}

bool StandsOnTheGrid(const StationModuleSaveAdapter& placement, GridSize grid) {
    return !placement.LostACell && !placement.OccupiedCellsIDXs.empty() &&
           std::ranges::all_of(placement.OccupiedCellsIDXs, [grid](Coordinate2D cell) { return grid.Holds(cell); });
}

namespace {

// Whether a placement that lost a cell other than its origin's, its other cells on the grid, still tells where it
// stands: on its kind's shape at that origin.
bool TellsWhereItStands(const StationModuleSaveAdapter& placement, GridSize grid) {
    const std::vector<Coordinate2D>& cells = placement.OccupiedCellsIDXs;
    return placement.LostACell && std::ranges::count(cells, placement.OriginInGrid) > 0 &&
           std::ranges::all_of(cells, [grid](Coordinate2D cell) { return grid.Holds(cell); });
}

// The cells of a shape at an origin, each once; none where a cell lies past what an int holds, which no grid has.
std::vector<Coordinate2D> CellsOfShape(const ModuleShape& shape, Coordinate2D origin) {
    std::vector<Coordinate2D> cells;
    for (const auto [x, y] : shape) {
        const int64_t column = int64_t{origin.X} + x;
        const int64_t row = int64_t{origin.Y} + y;
        constexpr int64_t kLeast = std::numeric_limits<int>::min();
        constexpr int64_t kMost = std::numeric_limits<int>::max();
        if (column < kLeast || column > kMost || row < kLeast || row > kMost) return {};
        const Coordinate2D cell{static_cast<int>(column), static_cast<int>(row)};
        if (std::ranges::count(cells, cell) == 0) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

bool IsANewGamesStation(const std::vector<ModuleConfig>& modules, std::optional<GridSize> grid,
                        const std::function<const StationModuleConfig*(EModuleType)>& configOf) {
    const auto isBuilt = [&](const ModuleConfig& module) {
        const StationModuleConfig* config = configOf(module.ModuleType);
        return (module.InitialLevel > 0 ? module.InitialLevel : config ? config->InitialLevel : 0) > 0;
    };
    const auto isABuiltDormitory = [&](const ModuleConfig& module) {
        return module.ModuleType == EModuleType::DormitoryModule && isBuilt(module);
    };
    if (std::ranges::count(modules, EModuleType::CommandModule, &ModuleConfig::ModuleType) != 1 ||
        std::ranges::none_of(modules, isABuiltDormitory))
        return false;
    if (!grid) return true;
    const ModuleShape origin{{0, 0}};
    std::unordered_set<Coordinate2D> taken;
    return std::ranges::all_of(modules, [&](const ModuleConfig& module) {
        const StationModuleConfig* config = configOf(module.ModuleType);
        const ModuleShape* shape = config ? &config->Shape : nullptr;
        std::vector<Coordinate2D> cells = CellsOfShape(shape && !shape->empty() ? *shape : origin, module.OriginInGrid);
        if (std::ranges::count(cells, module.OriginInGrid) == 0) cells.push_back(module.OriginInGrid);
        return std::ranges::all_of(cells,
                                   [&](Coordinate2D cell) { return grid->Holds(cell) && taken.insert(cell).second; });
    });
}

namespace {

// The forms in which the game writes a module of a shape whose origin is written at `origin`: its cells from that
// origin, and for a long room that looks along NegY or PosX, which starts from its other cell (the view swaps its first
// two cells), also with the origin at the shape's second cell, the first two swapped. A start writes such a module
// either way.
std::vector<std::vector<Coordinate2D>> FormsAt(const ModuleShape& shape, Coordinate2D origin,
                                               EModuleLookDirection look) {
    std::vector<std::vector<Coordinate2D>> forms;
    if (std::vector<Coordinate2D> cells = CellsOfShape(shape, origin); !cells.empty()) forms.push_back(cells);
    if (shape.size() >= 2 && (look == EModuleLookDirection::NegY || look == EModuleLookDirection::PosX)) {
        const int64_t x = int64_t{origin.X} - shape[1][0];
        const int64_t y = int64_t{origin.Y} - shape[1][1];
        if (x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max() &&
            y >= std::numeric_limits<int>::min() && y <= std::numeric_limits<int>::max()) {
            std::vector<Coordinate2D> cells = CellsOfShape(shape, {static_cast<int>(x), static_cast<int>(y)});
            if (cells.size() >= 2) {
                std::swap(cells[0], cells[1]);
                forms.push_back(cells);
            }
        }
    }
    return forms;
}

// The kind's shapes, that of the config in use first, then the game's own, each once; none without a config.
std::vector<const ModuleShape*> ShapesOf(const StationModuleConfig* config) {
    std::vector<const ModuleShape*> shapes;
    if (!config) return shapes;
    for (const ModuleShape* shape : {&config->Shape, &config->BuiltInShape}) {
        if (!shape->empty() && std::ranges::none_of(shapes, [&](const ModuleShape* other) { return *other == *shape; }))
            shapes.push_back(shape);
    }
    return shapes;
}

bool SameCells(const std::vector<Coordinate2D>& cells, const std::vector<Coordinate2D>& form) {
    return form.size() == cells.size() &&
           std::ranges::all_of(form, [&](Coordinate2D cell) { return std::ranges::count(cells, cell) > 0; });
}

bool Includes(const std::vector<Coordinate2D>& cells, const std::vector<Coordinate2D>& part) {
    return std::ranges::all_of(part, [&](Coordinate2D cell) { return std::ranges::count(cells, cell) > 0; });
}

// How much of a placement read its cells tell, in the order in which placements hold their cells.
enum class Wholeness {
    // As the game writes every placement: its kind's shape at its origin, that of the config in use or of the game's
    // own.
    Whole,
    // A cell of it is its origin, but its cells are no shape of its kind there: built under a shape that a published
    // config gave and no longer gives, or spoilt in a cell other than the origin's.
    HoldsItsOrigin,
    // No cell of it is its origin.
    LostItsOrigin,
};

Wholeness WholenessOf(const StationModuleSaveAdapter& placement, const StationModuleConfig* config) {
    if (std::ranges::count(placement.OccupiedCellsIDXs, placement.OriginInGrid) == 0) return Wholeness::LostItsOrigin;
    for (const ModuleShape* shape : ShapesOf(config)) {
        // Each cell of the shape's once, and as many: a cell listed twice leaves one of them out.
        for (const std::vector<Coordinate2D>& form : FormsAt(*shape, placement.OriginInGrid, placement.LookDirection)) {
            if (SameCells(placement.OccupiedCellsIDXs, form)) return Wholeness::Whole;
        }
    }
    return Wholeness::HoldsItsOrigin;
}

// How many of its cells its kind's shape covers at that origin, at the most of its shapes and forms.
std::size_t Covered(const StationModuleSaveAdapter& placement, const StationModuleConfig* config, Coordinate2D origin) {
    std::size_t most = 0;
    for (const ModuleShape* shape : ShapesOf(config)) {
        for (const std::vector<Coordinate2D>& form : FormsAt(*shape, origin, placement.LookDirection)) {
            most = std::max<std::size_t>(most, std::ranges::count_if(form, [&](Coordinate2D cell) {
                                             return std::ranges::count(placement.OccupiedCellsIDXs, cell) > 0;
                                         }));
        }
    }
    return most;
}

// The cells that a placement read may stand on, the first that is free: a whole one its own; another its kind's shape
// at the origin that its cells tell where its cells are that shape but for a spoilt value (the shape that covers more
// of its cells there first, else the game's own, which its room is drawn on, before the one in use), else its own
// where they hold that origin. One whose cells are fewer or more than a shape there, as a module built under a smaller
// or a larger shape that a published config gave, stands on its own, and so does one that looks other than the game
// builds every module, or whose look tells nothing, whose room may lie across its shape.
std::vector<std::vector<Coordinate2D>> CellsItMayStandOn(const StationModuleSaveAdapter& placement,
                                                         const StationModuleConfig* config, Coordinate2D origin,
                                                         Wholeness wholeness) {
    const std::vector<Coordinate2D>& own = placement.OccupiedCellsIDXs;
    // One that lost a cell has fewer than it was built on, which tell no shape of their own.
    const bool lost = placement.LostACell;
    const bool turned = placement.LookDirection != EModuleLookDirection::PosY || placement.LookToldNothing;
    if (wholeness == Wholeness::Whole || (turned && !lost)) return {own};
    std::vector<std::pair<std::size_t, std::vector<Coordinate2D>>> shaped;
    std::vector<const ModuleShape*> shapes = ShapesOf(config);
    std::ranges::reverse(shapes);
    for (const ModuleShape* shape : shapes) {
        for (const std::vector<Coordinate2D>& form : FormsAt(*shape, origin, placement.LookDirection)) {
            // Its own cells, of another size: as built.
            if (!lost && (Includes(form, own) || Includes(own, form))) return {own};
            const std::size_t covered =
                std::ranges::count_if(form, [&](Coordinate2D cell) { return std::ranges::count(own, cell) > 0; });
            shaped.emplace_back(covered, form);
        }
    }
    std::ranges::stable_sort(shaped, std::greater{}, &std::pair<std::size_t, std::vector<Coordinate2D>>::first);
    std::vector<std::vector<Coordinate2D>> cells;
    for (auto& [covered, form] : shaped) cells.push_back(std::move(form));
    if (std::ranges::count(own, origin) > 0 && !lost) cells.push_back(own);
    return cells;
}

}  // namespace

Coordinate2D OriginThatItsCellsTell(const StationModuleSaveAdapter& placement, const StationModuleConfig* config) {
    const std::vector<Coordinate2D>& cells = placement.OccupiedCellsIDXs;
    if (cells.empty() || cells.front() == placement.OriginInGrid) return placement.OriginInGrid;
    if (WholenessOf(placement, config) == Wholeness::Whole) return placement.OriginInGrid;
    return Covered(placement, config, cells.front()) > Covered(placement, config, placement.OriginInGrid)
               ? cells.front()
               : placement.OriginInGrid;
}

namespace {

// Cells as a warning lists them: "(1, 2), (1, 3)".
std::string CellsShown(const std::vector<Coordinate2D>& cells) {
    std::string shown;
    for (const Coordinate2D cell : cells) shown += fmt::format("{}({}, {})", shown.empty() ? "" : ", ", cell.X, cell.Y);
    return shown;
}

// What a placement's warnings begin with where, its cells off the grid lost, it tells no place on the grid: its origin
// is off it beside a cell lost or off it too, or it lists no cell and no origin.
std::string NoPlaceOnTheGrid(EModuleType type, const StationModuleSaveAdapter& placement, GridSize grid) {
    const Coordinate2D origin = placement.OriginInGrid;
    if (grid.Holds(origin))
        return fmt::format("{}: its cells tell no place on the grid", PlacementName(type, placement.Idx));
    return fmt::format("{}: its origin ({}, {}) is not on the grid, and its cells tell no place on it",
                       PlacementName(type, placement.Idx), origin.X, origin.Y);
}

// A cell or an origin that the grid does not hold, which no module was ever built on, is a spoilt value as one that
// cannot be read is, where it left the module out for good with its crew unassigned: the origin tells a lost first
// cell, as the game writes a placement's origin as its first cell, a lost other cell is its kind's shape at the origin,
// and the first cell tells a lost origin, where it was put right without a word. A placement that lost its origin and
// a cell, or all its cells, tells no place on the grid: its module stands again on free cells
// (`PlacementsOfTheNextStart`).
void LoseTheCellsOffTheGrid(EModuleType type, StationModuleSaveAdapter& placement, GridSize grid, bool warn) {
    std::vector<Coordinate2D>& cells = placement.OccupiedCellsIDXs;
    const auto isOff = [grid](Coordinate2D cell) { return !grid.Holds(cell); };
    if (!grid.Holds(placement.OriginInGrid)) {
        if (placement.LostACell || cells.empty() || std::ranges::any_of(cells, isOff)) return;
        const Coordinate2D read = placement.OriginInGrid;
        placement.OriginInGrid = cells.front();
        placement.PutRight = true;
        if (warn) {
            Log::Warning("{}: its origin ({}, {}) is not on the grid; its first cell ({}, {}) is kept",
                         PlacementName(type, placement.Idx), read.X, read.Y, placement.OriginInGrid.X,
                         placement.OriginInGrid.Y);
        }
        return;
    }
    if (std::ranges::none_of(cells, isOff)) return;
    const std::vector<Coordinate2D> read = cells;
    std::erase_if(cells, isOff);
    const bool originTold = std::ranges::count(cells, placement.OriginInGrid) == 0;
    if (originTold) cells.insert(cells.begin(), placement.OriginInGrid);
    placement.LostACell = placement.LostACell || cells.size() < read.size();
    placement.PutRight = true;
    if (!warn) return;
    for (std::size_t place = 0; place < read.size(); ++place) {
        if (!isOff(read[place])) continue;
        const std::string told =
            place == 0 && originTold
                ? fmt::format("its first cell is its origin ({}, {})", placement.OriginInGrid.X,
                              placement.OriginInGrid.Y)
                : "the cell is left out, and the placement stands on its kind's shape at its origin where those "
                  "cells are free";
        Log::Warning("{}: its cell ({}, {}) is not on the grid; {}", PlacementName(type, placement.Idx), read[place].X,
                     read[place].Y, told);
    }
}

}  // namespace

std::vector<PlacementLeftOut> LeavePlacementsOverAnother(
    const std::vector<StartingModule>& starting, StationProgressProvider::Placements& placements,
    const std::function<const StationModuleConfig*(EModuleType)>& configOf, GridSize grid) {
    std::vector<PlacementLeftOut> leftOut;
    // Each cell held, and by which module.
    std::unordered_map<Coordinate2D, std::pair<EModuleType, int>> held;
    // No placement of its own but that at Idx 0 may stand.
    const std::vector<StationModuleSaveAdapter>& own = placements.GetOr(EModuleType::CommandModule);
    const auto placed = std::ranges::find_if(own, [grid](const StationModuleSaveAdapter& record) {
        return record.Idx == 0 && StandsOnTheGrid(record, grid);
    });
    const auto command = std::ranges::find_if(starting, [](const StartingModule& item) {
        return item.Config->ModuleType == EModuleType::CommandModule && item.Index == 0;
    });
    // One that is not whole holds its cells in its turn, as any such placement does.
    const bool commandPlaced =
        placed != own.end() && WholenessOf(*placed, configOf(EModuleType::CommandModule)) == Wholeness::Whole;
    if (commandPlaced) {
        for (const Coordinate2D cell : placed->OccupiedCellsIDXs)
            held.emplace(cell, std::pair{EModuleType::CommandModule, 0});
    } else if (command != starting.end() && placed == own.end()) {
        held.emplace(command->Config->OriginInGrid, std::pair{EModuleType::CommandModule, 0});
    }
    const auto takes = [&](EModuleType type, const StationModuleSaveAdapter& record) {
        return !(type == EModuleType::CommandModule && commandPlaced) &&
               (StandsOnTheGrid(record, grid) || TellsWhereItStands(record, grid));
    };
    const auto isHeldByAnother = [&](Coordinate2D cell, EModuleType type, int index) {
        const auto holder = held.find(cell);
        return holder != held.end() && holder->second != std::pair{type, index};
    };
    const auto leaveOut = [&](EModuleType type, const StationModuleSaveAdapter& record, Coordinate2D over) {
        const auto [holder, index] = held.at(over);
        leftOut.push_back({type, record,
                           fmt::format("{} is left out: it stands on the cell ({}, {}) of the {} of Idx {}",
                                       PlacementName(type, record.Idx), over.X, over.Y, holder, index)});
    };
    // Every placement that the game writes holds its origin, so the origins of those whose cells hold them, the whole
    // first, are held before any other cell: a spoilt cell that makes another whole in a shape of its own, or a shape
    // put right, takes no module's origin.
    for (const Wholeness turn : {Wholeness::Whole, Wholeness::HoldsItsOrigin}) {
        for (auto& [type, records] : placements) {
            const StationModuleConfig* config = configOf(type);
            std::erase_if(records, [&](const StationModuleSaveAdapter& record) {
                if (!takes(type, record) || WholenessOf(record, config) != turn) return false;
                if (!isHeldByAnother(record.OriginInGrid, type, record.Idx)) {
                    held.emplace(record.OriginInGrid, std::pair{type, record.Idx});
                    return false;
                }
                leaveOut(type, record, record.OriginInGrid);
                return true;
            });
        }
    }
    // Then the whole, then those that hold their origins, then the others, each on the first of the cells that it may
    // stand on that are free.
    for (const Wholeness turn : {Wholeness::Whole, Wholeness::HoldsItsOrigin, Wholeness::LostItsOrigin}) {
        for (auto& [type, records] : placements) {
            const StationModuleConfig* config = configOf(type);
            std::erase_if(records, [&](StationModuleSaveAdapter& record) {
                if (!takes(type, record)) return false;
                const Wholeness wholeness = WholenessOf(record, config);
                if (wholeness != turn) return false;
                const Coordinate2D origin = OriginThatItsCellsTell(record, config);
                const auto isFree = [&](Coordinate2D cell) {
                    return grid.Holds(cell) && !isHeldByAnother(cell, type, record.Idx);
                };
                for (const std::vector<Coordinate2D>& cells : CellsItMayStandOn(record, config, origin, wholeness)) {
                    if (!std::ranges::all_of(cells, isFree)) continue;
                    // An origin held before that it does not stand on is free again.
                    std::erase_if(held, [&](const auto& cell) {
                        return cell.second == std::pair{type, record.Idx} && std::ranges::count(cells, cell.first) == 0;
                    });
                    for (const Coordinate2D cell : cells) held.emplace(cell, std::pair{type, record.Idx});
                    // The spoilt value costs itself alone: it stands, and is written, on those cells at that origin.
                    record.OccupiedCellsIDXs = cells;
                    record.OriginInGrid = origin;
                    record.LostACell = false;
                    return false;
                }
                // Its origin, held before, is no more its own.
                std::erase_if(held, [&](const auto& cell) { return cell.second == std::pair{type, record.Idx}; });
                const auto over = std::ranges::find_if(record.OccupiedCellsIDXs, [&](Coordinate2D cell) {
                    return isHeldByAnother(cell, type, record.Idx);
                });
                if (over != record.OccupiedCellsIDXs.end()) {
                    leaveOut(type, record, *over);
                } else {
                    leftOut.push_back({type, record,
                                       fmt::format("{} is left out: its cells on the grid are no shape of its kind",
                                                   PlacementName(type, record.Idx))});
                }
                return true;
            });
        }
    }
    return leftOut;
}

namespace {

// A module whose placement read tells no place on the grid, or whose cells on it are no shape of its kind.
struct PlacedNowhere {
    int Index = 0;
    // What its warnings begin with.
    std::string Told;
    // Its origin, where it is on the grid, which its module stands on first where its kind's shape there is free.
    std::optional<Coordinate2D> Origin;
    // The placement as it was read, which waits in its file where no free cells hold its module: one whose origin is
    // off the grid, with its cells off it alone, so that it stands over no module at a later start, on that grid or a
    // larger one.
    std::optional<StationModuleSaveAdapter> AsRead;
    // Whether what its warnings begin with says that the placement is left out.
    bool ToldLeftOut = false;
};

// Modules of a kind that no placement read stands on the grid, and what tells them: its file tells no cell of them, as
// its placements cannot be read at all (its bytes spoilt, its placements null or no list) or the station stands without
// its file, where its modules' own saves tell which were built, those that they hold, or may (`Holds`); or placements
// of it were read that tell no place on the grid (`Placements`), whose modules were built.
struct ModulesWithoutCells {
    EModuleType Type;
    // For a kind whose file tells no cell: what it tells instead.
    const char* Why = nullptr;
    // Whether the unit of an index holds a built module, and whether it has a save at all.
    const std::function<bool(EModuleType, int)>* Holds = nullptr;
    const std::function<bool(EModuleType, int)>* HasASave = nullptr;
    // Else each placement's.
    std::vector<PlacedNowhere> Placements;
};

// The placements of the modules of a kind that no placement read stands on the grid, which the saves of their own still
// hold: the file told their cells alone. Each module given, whose placement tells no place or was left out, and with
// `Holds` each at an index from 0 on that no placement stands for and whose unit's save holds a module by `Holds`, up
// to the last whose unit has a save by `HasASave` and past it to the first that no placement stands for and whose
// save holds none (the game builds each at the next index whose save holds none, so one whose save is spoilt or gone
// stops the walk no more than a module that stands), that the station may hold and that is no starting module, which
// stands where
// it began, stands with its own level, equipment, shuttles, generator, crew and work under way on its kind's shape (the
// config's in use, else the game's own, else a cell alone) at the first origin nearest the grid's centre where those
// cells are on the grid, free of every placement and of the cells that the starting modules begin on, and beside a
// module's cell where such an origin is left. Its state and look tell nothing, which its unit tells and which the game
// builds every module with, and it is written at once. One that no free cells hold is left out, its saves kept for it,
// and the placement read of one whose placement told no place goes to `waiting`.
// Without a grid each is counted, on no cell.
void StandTheModulesThatTheirOwnSavesHold(const ModulesWithoutCells& kind, const std::vector<StartingModule>& starting,
                                          StationProgressProvider::Placements& placements,
                                          StationProgressProvider::Placements* waiting,
                                          const std::function<const StationModuleConfig*(EModuleType)>& configOf,
                                          int most, std::optional<GridSize> grid, bool warn) {
    const EModuleType type = kind.Type;
    const StationModuleConfig& config = *configOf(type);
    std::unordered_set<Coordinate2D> taken;
    for (const auto& [other, records] : placements) {
        for (const StationModuleSaveAdapter& record : records) {
            taken.insert(record.OccupiedCellsIDXs.begin(), record.OccupiedCellsIDXs.end());
        }
    }
    for (const StartingModule& item : starting) {
        taken.insert(item.Config->OriginInGrid);
        for (const ModuleShape* shape : ShapesOf(configOf(item.Config->ModuleType))) {
            for (const Coordinate2D cell : CellsOfShape(*shape, item.Config->OriginInGrid)) taken.insert(cell);
        }
    }
    std::vector<Coordinate2D> origins;
    if (grid) {
        for (int column = 0; column < grid->Columns; ++column) {
            for (int row = 0; row < grid->Rows; ++row)
                origins.push_back({column - grid->Columns / 2, row - grid->Rows / 2});
        }
        std::ranges::stable_sort(origins, {}, [](Coordinate2D cell) {
            const int x = std::abs(cell.X);
            const int y = std::abs(cell.Y);
            return std::tuple{std::max(x, y), x + y, cell.Y, cell.X};
        });
    }
    const ModuleShape alone{{0, 0}};
    std::vector<const ModuleShape*> shapes = ShapesOf(&config);
    shapes.push_back(&alone);
    const auto isFree = [&](Coordinate2D cell) { return grid->Holds(cell) && !taken.contains(cell); };
    const auto isBeside = [&](Coordinate2D cell) {
        return std::ranges::any_of(std::initializer_list<Coordinate2D>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}},
                                   [&](Coordinate2D step) {
                                       return taken.contains({cell.X + step.X, cell.Y + step.Y});
                                   });
    };
    const auto freeCells = [&](std::optional<Coordinate2D> own) -> std::vector<Coordinate2D> {
        for (const ModuleShape* shape : shapes) {
            std::vector<Coordinate2D> cells = own ? CellsOfShape(*shape, *own) : std::vector<Coordinate2D>();
            if (!cells.empty() && std::ranges::all_of(cells, isFree)) return cells;
        }
        for (const ModuleShape* shape : shapes) {
            for (const bool beside : {true, false}) {
                for (const Coordinate2D origin : origins) {
                    std::vector<Coordinate2D> cells = CellsOfShape(*shape, origin);
                    if (cells.empty() || !std::ranges::all_of(cells, isFree)) continue;
                    if (beside && std::ranges::none_of(cells, isBeside)) continue;
                    return cells;
                }
            }
        }
        return {};
    };
    const auto isStarting = [&](int index) {
        return std::ranges::any_of(starting, [&](const StartingModule& item) {
            return item.Config->ModuleType == type && item.Index == index;
        });
    };
    // Each module meant, and what its warnings begin with: those given, then those that the scan finds that no
    // placement stands.
    std::vector<PlacedNowhere> modules = kind.Placements;
    if (kind.Holds) {
        const std::string file = fmt::format("{}{}", type, persistence::kSaveExtension);
        const auto stands = [&](int index) {
            return std::ranges::count(placements[type], index, &StationModuleSaveAdapter::Idx) > 0 ||
                   std::ranges::count(kind.Placements, index, &PlacedNowhere::Index) > 0;
        };
        // The last index whose unit has a save there, by a look that keeps nothing, of those that the grid can hold:
        // the walk goes on past each below it whose save holds no built module, spoilt or gone, and past it up to
        // the first that holds none.
        int last = -1;
        for (int index = 0; grid && index < most; ++index) {
            if ((*kind.HasASave)(type, index)) last = index;
        }
        for (int index = 0; index < most; ++index) {
            if (isStarting(index) || stands(index)) continue;
            if (!(*kind.Holds)(type, index)) {
                if (index < last) continue;
                break;
            }
            modules.push_back({index,
                               kind.Why ? fmt::format("{}: {}", file, kind.Why)
                                        : fmt::format("{}: no placement of Idx {} stands", file, index),
                               std::nullopt, std::nullopt, false});
        }
    }
    for (const auto& [index, told, own, asRead, toldLeftOut] : modules) {
        if (isStarting(index)) {
            // It stands where it began, as one whose placement is lost does.
            if (warn) Log::Warning("{}{}", told, toldLeftOut ? "" : "; the placement is left out");
            continue;
        }
        StationModuleSaveAdapter record;
        record.Id = ModuleId(config.Id, index);
        record.Idx = index;
        record.ModuleType = type;
        record.ModuleState = EModuleState::None;
        record.PutRight = true;
        if (grid) {
            record.OccupiedCellsIDXs = freeCells(own);
            if (record.OccupiedCellsIDXs.empty()) {
                if (asRead && waiting) (*waiting)[type].push_back(*asRead);
                if (warn) {
                    Log::Warning("{}, and the {} of Idx {} is left out: no free cells hold its shape; {}", told, type,
                                 index,
                                 asRead ? "its placement waits in its file for them, and its saves for it"
                                        : "its saves wait for it");
                }
                continue;
            }
            record.OriginInGrid = record.OccupiedCellsIDXs.front();
            taken.insert(record.OccupiedCellsIDXs.begin(), record.OccupiedCellsIDXs.end());
            if (warn) {
                Log::Warning("{}; the {} of Idx {} stands again with its own saves, on the free cells {}", told, type,
                             index, CellsShown(record.OccupiedCellsIDXs));
            }
        }
        placements[type].push_back(std::move(record));
    }
}

}  // namespace

bool StationStands(const IStationProgress& progress, const std::function<bool(EModuleType, int)>& holdsABuiltModuleAt) {
    return progress.HasDataToRestore() || holdsABuiltModuleAt(EModuleType::CommandModule, 0);
}

StationProgressProvider::Placements PlacementsOfTheNextStart(
    const BuildingSystemInitialConfig& config, const IStationProgress& progress,
    const std::vector<StartingModule>& starting, const std::function<const StationModuleConfig*(EModuleType)>& configOf,
    const std::function<bool(EModuleType, int)>& mayHoldABuiltModuleAt,
    const std::function<bool(EModuleType, int)>& holdsABuiltModuleAt,
    const std::function<bool(EModuleType, int)>& hasAUnitSaveAt, std::optional<GridSize> grid, bool warn,
    StationProgressProvider::Placements* waiting) {
    StationProgressProvider::Placements placements;
    // Each kind's modules that no placement read may stand for.
    std::vector<ModulesWithoutCells> kinds;
    const bool stands = StationStands(progress, holdsABuiltModuleAt);
    for (const EModuleType type : EnumValues<EModuleType>()) {
        placements[type] = {};
        // Its starting modules stand where they began, and its others are told by their own saves, below.
        if (progress.IsUnreadable(type) || (progress.IsLost(type) && stands)) {
            if (!configOf(type)) continue;
            // A file that cannot be read tells no more than one that is gone: a unit's save that cannot be read as
            // its record raises no module from nothing beside either.
            const char* why = progress.IsUnreadable(type) ? "the placements cannot be read" : "the placements are lost";
            kinds.push_back({type, why, &holdsABuiltModuleAt, &hasAUnitSaveAt, {}});
            continue;
        }
        std::vector<StationModuleSaveAdapter> read = progress.GetModulesProgressByType(type);
        if (!configOf(type)) {
            for (const StationModuleSaveAdapter& record : read) {
                if (warn)
                    Log::Error("{} is left out: it has no config or no template.", PlacementName(type, record.Idx));
            }
            continue;
        }
        const int most = MostModulesOfType(type, config, grid ? grid->Cells() : std::numeric_limits<int>::max());
        placements[type] = PlacementsThatMayStand(
            type, std::move(read), most, configOf(type)->Id,
            [&](int index) { return mayHoldABuiltModuleAt(type, index); }, warn);
        if (grid) {
            // One that then tells no place on the grid costs its cells alone: its module was built, and stands again
            // on free cells as those of a file that tells no cell do, below.
            ModulesWithoutCells nowhere{type, nullptr, stands ? &holdsABuiltModuleAt : nullptr, &hasAUnitSaveAt, {}};
            std::erase_if(placements[type], [&](StationModuleSaveAdapter& record) {
                StationModuleSaveAdapter read = record;
                LoseTheCellsOffTheGrid(type, record, *grid, warn);
                if (StandsOnTheGrid(record, *grid) || TellsWhereItStands(record, *grid)) return false;
                // Where it waits, its cells on the grid, which another may take meanwhile, are none of its own.
                std::optional<StationModuleSaveAdapter> waits;
                if (!grid->Holds(read.OriginInGrid)) {
                    std::erase_if(read.OccupiedCellsIDXs, [&](Coordinate2D cell) { return grid->Holds(cell); });
                    waits = std::move(read);
                }
                nowhere.Placements.push_back(
                    {record.Idx, NoPlaceOnTheGrid(type, record, *grid), std::nullopt, waits, false});
                return true;
            });
            kinds.push_back(std::move(nowhere));
        } else if (stands) {
            kinds.push_back({type, nullptr, &holdsABuiltModuleAt, &hasAUnitSaveAt, {}});
        }
    }
    // Those left out for their cells first, each at its own origin where that is free: so one cut by the grid's edge
    // keeps its place. None waits, as it would stand over what stood at the next start.
    std::vector<ModulesWithoutCells> withoutCells;
    if (grid) {
        for (auto& [type, record, told] : LeavePlacementsOverAnother(starting, placements, configOf, *grid)) {
            withoutCells.push_back(
                {type, nullptr, nullptr, nullptr, {{record.Idx, told, record.OriginInGrid, std::nullopt, true}}});
        }
    }
    withoutCells.insert(withoutCells.end(), kinds.begin(), kinds.end());
    for (const ModulesWithoutCells& kind : withoutCells) {
        const int most = MostModulesOfType(kind.Type, config, grid ? grid->Cells() : std::numeric_limits<int>::max());
        StandTheModulesThatTheirOwnSavesHold(kind, starting, placements, waiting, configOf, most, grid, warn);
    }
    return placements;
}

std::vector<StartingModuleCells> WhereStartingModulesStand(
    const std::vector<StartingModule>& starting, const StationProgressProvider::Placements& placements,
    const std::function<const StationModuleConfig*(EModuleType)>& configOf, GridSize grid) {
    std::unordered_set<Coordinate2D> taken;
    std::set<std::pair<EModuleType, int>> placed;
    for (const auto& [type, records] : placements) {
        for (const StationModuleSaveAdapter& record : records) {
            if (!StandsOnTheGrid(record, grid)) continue;
            placed.insert({type, record.Idx});
            taken.insert(record.OccupiedCellsIDXs.begin(), record.OccupiedCellsIDXs.end());
        }
    }
    std::vector<StartingModuleCells> where;
    for (const StartingModule& item : starting) {
        if (!placed.contains({item.Config->ModuleType, item.Index})) where.push_back({item, {}});
    }

    // The shapes that each may take, the first that fits: its config's, the game's own, its origin alone.
    const ModuleShape origin{{0, 0}};
    const auto shapesOf = [&](const StartingModule& item) {
        std::vector<const ModuleShape*> shapes;
        if (const StationModuleConfig* config = configOf(item.Config->ModuleType)) {
            for (const ModuleShape* shape : {&config->Shape, &config->BuiltInShape}) {
                if (!shape->empty()) shapes.push_back(shape);
            }
        }
        shapes.push_back(&origin);
        return shapes;
    };
    // What each began on, as far as it is free of the placements and of those before it: its origin and the cells of
    // the game's own shape, or of the one in use where the game has none.
    const auto ownShape = [&](const StartingModule& item) -> const ModuleShape& {
        const StationModuleConfig* config = configOf(item.Config->ModuleType);
        if (!config) return origin;
        return config->BuiltInShape.empty() ? config->Shape : config->BuiltInShape;
    };
    std::vector<std::unordered_set<Coordinate2D>> claims;
    std::unordered_set<Coordinate2D> claimed;
    for (const StartingModuleCells& item : where) {
        std::vector<Coordinate2D> cells = CellsOfShape(ownShape(item.Module), item.Module.Config->OriginInGrid);
        cells.push_back(item.Module.Config->OriginInGrid);
        std::unordered_set<Coordinate2D>& claim = claims.emplace_back();
        for (const Coordinate2D cell : cells) {
            if (grid.Holds(cell) && !taken.contains(cell) && claimed.insert(cell).second) claim.insert(cell);
        }
    }

    std::unordered_set<Coordinate2D> given;
    for (std::size_t i = 0; i < where.size(); ++i) {
        const auto isFree = [&](Coordinate2D cell) {
            if (!grid.Holds(cell) || taken.contains(cell) || given.contains(cell)) return false;
            for (std::size_t other = 0; other < claims.size(); ++other) {
                if (other != i && claims[other].contains(cell)) return false;
            }
            return true;
        };
        for (const ModuleShape* shape : shapesOf(where[i].Module)) {
            const std::vector<Coordinate2D> cells = CellsOfShape(*shape, where[i].Module.Config->OriginInGrid);
            if (cells.empty() || !std::ranges::all_of(cells, isFree)) continue;
            where[i].Cells = cells;
            given.insert(cells.begin(), cells.end());
            break;
        }
    }
    return where;
}

std::vector<StandingModule> ModulesOfTheNextStart(
    const BuildingSystemInitialConfig& config, const IStationProgress& progress, persistence::ISaveService& saves,
    const std::function<const StationModuleConfig*(EModuleType)>& configOf, std::optional<GridSize> grid) {
    const auto unitId = [&](EModuleType type, int index) {
        const StationModuleConfig* module = configOf(type);
        return !module || module->Id.empty() ? std::string() : ModuleId(module->Id, index);
    };
    const auto mayHold = [&](EModuleType type, int index) {
        const std::string id = unitId(type, index);
        return !id.empty() && MayHoldABuiltModule(saves, id);
    };
    const auto holds = [&](EModuleType type, int index) {
        const std::string id = unitId(type, index);
        return !id.empty() && IsThereAndHoldsABuiltModule(saves, id);
    };
    const auto hasASave = [&](EModuleType type, int index) {
        const std::string id = unitId(type, index);
        return !id.empty() && HasAUnitSave(saves, id);
    };
    const std::vector<StartingModule> starting =
        StartingModulesOfTheNextStart(config, StationStands(progress, holds), mayHold);
    const StationProgressProvider::Placements placements =
        PlacementsOfTheNextStart(config, progress, starting, configOf, mayHold, holds, hasASave, grid, false);
    std::vector<StandingModule> standing;
    for (const auto& [type, records] : placements) {
        for (const StationModuleSaveAdapter& record : records) {
            standing.push_back({type, record.Idx, unitId(type, record.Idx)});
        }
    }
    const std::vector<StandingModule> placed = standing;
    std::vector<StartingModuleCells> where;
    if (grid) {
        where = WhereStartingModulesStand(starting, placements, configOf, *grid);
    } else {
        for (const StartingModule& item : starting) where.push_back({item, {item.Config->OriginInGrid}});
    }
    for (const StartingModuleCells& item : where) {
        const EModuleType type = item.Module.Config->ModuleType;
        const bool isPlaced = std::ranges::any_of(placed, [&](const StandingModule& other) {
            return other.Type == type && other.Index == item.Module.Index;
        });
        // One left out for its cells is no module of that start.
        if (!isPlaced && !item.Cells.empty())
            standing.push_back({type, item.Module.Index, unitId(type, item.Module.Index)});
    }
    return standing;
}

}  // namespace orbika::station
