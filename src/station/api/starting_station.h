#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "station/api/coordinates.h"
#include "station/api/module_configs.h"
#include "station/api/module_type.h"
#include "station/api/station_progress.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::station {

class IStationProgress;
struct StationModuleConfig;

// The starting level of all equipment whose id contains `Id`.
struct InitialEquipmentConfig {
    std::string Id;
    int InitialLevel = 0;

    void Fields(Archive& a);
};

// One module of a new game's station.
struct ModuleConfig {
    // 0 or less keeps the type's own initial level.
    int InitialLevel = 0;
    Coordinate2D OriginInGrid;
    EModuleType ModuleType = EModuleType::None;
    EModuleState ModuleState = EModuleState::None;
    EModuleLookDirection LookDirection = EModuleLookDirection::PosY;
    std::vector<InitialEquipmentConfig> InitialEquipment;

    void Fields(Archive& a);
};

// The robots and modules that a new game starts with: a section of "GameWideInitialConfig".
struct BuildingSystemInitialConfig {
    int RobotCount = 0;
    int MaxRobotCount = 0;
    std::vector<ModuleConfig> Modules;
    // Not read from a file: the modules of the game's own config, where the one in use is published. A published
    // config's `Modules` are a new game's station: one that it adds is never given to a station that stands.
    std::optional<std::vector<ModuleConfig>> BuiltInModules;

    // Not counting the command module.
    int StationInitialSize() const { return static_cast<int>(Modules.size()) - 1; }

    void Fields(Archive& a);
};

// What a start stands of the station, asked by the configurator that stands it and, before it exists, by whoever counts
// it. The station never loses the modules that it began with: each whose placement does not stand stands where it
// began.

// One of them, with its index among those of its kind, as the first start gave it.
struct StartingModule {
    const ModuleConfig* Config;
    int Index;
};

// Those of a new game, each with its index.
std::vector<StartingModule> StartingModulesOf(const std::vector<ModuleConfig>& modules);

// Those that the next start stands where their placements do not: all of a new game's, where no placement was saved;
// and those that a station that stands began with, which are the command module, which every station has, and those of
// the game's own config or of a published one whose unit's save holds, or may hold, a module that was built, as a
// station begun under that config has. A published config's starting modules are a new game's: one that it adds is no
// module of a station that stands, and one of the game's own that it leaves out never stood on a station begun under
// it. `mayHoldABuiltModuleAt` answers for a type and an index.
std::vector<StartingModule> StartingModulesOfTheNextStart(
    const BuildingSystemInitialConfig& config, bool stationStands,
    const std::function<bool(EModuleType, int)>& mayHoldABuiltModuleAt);

// Whether the save of a module's unit holds a module that was built: a unit that was never built may be saved too, as
// the catalogue's offer of it once was at level 0, so only one past that holds a module.
bool HoldsABuiltModule(persistence::ISaveService& saves, const std::string& unitId);
// The same, asked without a word where the unit has no save, and holding no save of the run where it cannot be read,
// as of a kind never built.
bool IsThereAndHoldsABuiltModule(persistence::ISaveService& saves, const std::string& unitId);
// Whether the unit has a save there, whatever it holds, by a look that keeps nothing (`ISaveService::CanRead`): one
// whose bytes do not read as the record has, and the catalogue's offer of one never built that was once saved too.
bool HasAUnitSave(persistence::ISaveService& saves, const std::string& unitId);
// Or may: one that this run cannot read, one that is there but whose bytes do not read as the record, and one whose
// level does not, may. A unit that has no save held none.
bool MayHoldABuiltModule(persistence::ISaveService& saves, const std::string& unitId);
// Or may by what it holds: as above, but for one that this run cannot read, which tells nothing, as a folder that the
// game may not enter hides every key.
bool MayHoldABuiltModuleByWhatItHolds(persistence::ISaveService& saves, const std::string& unitId);

// The most modules of a kind that a station stands on a grid of `gridCells` cells: one command module, and of any other
// kind as many as the grid has cells, or as many as a new game's station has where that is more. A config's limit
// governs what may be built, never what stands, so no published one is asked: a lowered limit takes no module that
// stands.
int MostModulesOfType(EModuleType type, const BuildingSystemInitialConfig& config, int gridCells);

// Of a kind's placements read, those that may stand. The `Id` that the game writes beside the index names it too, so
// a spoilt index costs that value alone where the id tells it: an index that cannot be read or is below 0, one that no
// module of its kind can have (`most` or past it), one that another placement has, and one at which no module was
// ever built (`builtAt` says none) beside an id that names one where its module's saves are, stand at the index that
// the id names, where that is free of the placements that agree with their ids and within `most`. Otherwise an index
// read stands where it is free and within `most`, whatever its id says (a spoilt id takes no module from its saves),
// and the placement is left out, never a new module. With `warn` each placement left out, and each told by its id, is
// warned of.
std::vector<StationModuleSaveAdapter> PlacementsThatMayStand(EModuleType type,
                                                             std::vector<StationModuleSaveAdapter> placements, int most,
                                                             const std::string& configId,
                                                             const std::function<bool(int index)>& builtAt, bool warn);

// The columns and rows of the station's grid, whose cells are counted from its centre, as saves and shapes count them.
struct GridSize {
    int Columns = 0;
    int Rows = 0;

    int Cells() const { return Columns * Rows; }
    bool Holds(Coordinate2D cell) const;
};

// Whether a new game can begin with `modules`: one command module, from which the station grows and which nothing in
// play builds; a dormitory built, at level 1 or more (its own, else its kind's config's initial level), whose bed the
// first crew member is hired into (the main tutorial waits at that hire for good without one); and on a grid, each
// module on cells of its own there, those of its kind's shape at its origin, which the new game's station claims them
// by (its origin alone for a kind with none). `configOf` gives a kind's config, the game's own, null for a kind that
// has none. A module that begins off the grid or on another's cells is left out of the station, or cut to its origin,
// at once.
bool IsANewGamesStation(const std::vector<ModuleConfig>& modules, std::optional<GridSize> grid,
                        const std::function<const StationModuleConfig*(EModuleType)>& configOf);

// Whether a placement read stands on the grid by its cells: it lists one at least, none was lost, and each is on it.
bool StandsOnTheGrid(const StationModuleSaveAdapter& placement, GridSize grid);

// The origin of a placement read that stands, at which it is drawn and written: its own where its cells are its kind's
// shape there (that of `config`, in use or the game's own) or begin at it, as the game writes every placement with its
// origin as its first cell. Else the first cell where the shape there covers more of its cells than at its own origin,
// as where the origin alone is spoilt, also onto its own other cell; else, as where a cell is the spoilt value, its
// own.
Coordinate2D OriginThatItsCellsTell(const StationModuleSaveAdapter& placement, const StationModuleConfig* config);

// No module stands over another, and each stands on the cells that its room is drawn on. The game builds none on a cell
// that another holds, so a placement that stands on a cell held before it is a spoilt one, and is left out of
// `placements`, each kind's that may stand (with `warn`, with a warning naming the one that holds the cell). The
// command module, which no station is without and which nothing in play builds again, holds its cells first: those of
// its own placement where that stands on the grid and is whole, else, where none stands, its origin, where it then
// stands. Then the origins of the others whose cells hold them, first those that are whole, their cells those of
// their kind's shape at their own origin (`configOf` gives the kind's config, its shape in use and the game's own), as
// the game writes every placement; then the rest of the cells of the whole; then each whose cells hold its origin but
// are no shape of its kind there; then those whose cells lost their origin; within a turn in the order of the kinds and
// of each kind's file. One that is not whole takes the origin that its cells tell (`OriginThatItsCellsTell`), and where
// its cells are its kind's shape there but for a spoilt value it stands on that shape where those cells are free (the
// one that covers more of its cells first, else the game's own, which its room is drawn on), and its placement is
// changed so, to be written so: the spoilt value costs itself alone. Else, as one built under a shape of more or fewer
// cells that a published config gave, or one whose shape is taken, it stands on its own cells where they hold that
// origin and are free. So every start leaves out the same placement, the first that stands the command module where it
// began as each after it that finds it placed there. A starting module whose placement it was then stands where it
// began in its turn. Each placement left out so, and each that stands on no other's cell but whose cells on the grid
// are no shape of its kind (a cell lost, and its shape at its origin off the grid or on another's cells), is given
// back unwarned, with its kind and what its warning begins with, for the start to stand its module again on free
// cells, at its origin first (`PlacementsOfTheNextStart`).
struct PlacementLeftOut {
    EModuleType Type;
    StationModuleSaveAdapter Placement;
    // Why, as its warnings begin: "MiningModule.data: the placement of Idx 2: it stands on the cell (1, 1) of ...".
    std::string Why;
};
std::vector<PlacementLeftOut> LeavePlacementsOverAnother(
    const std::vector<StartingModule>& starting, StationProgressProvider::Placements& placements,
    const std::function<const StationModuleConfig*(EModuleType)>& configOf, GridSize grid);

// Whether the saves hold a station that stands, which the next start restores, rather than building a new game's: a
// kind's placements were read, or none was, as where every kind's file is gone, but the command module's unit's save,
// which the game writes in the frame that writes the new station's placements, holds a built module by
// `holdsABuiltModuleAt` (silent where it has no save, as at a first launch, and keeping nothing that it cannot read).
bool StationStands(const IStationProgress& progress, const std::function<bool(EModuleType, int)>& holdsABuiltModuleAt);

// Of each kind's placements read, those that the next start stands, by the one rule that the start that stands them
// and the hard reset that counts them both ask: none of a kind that has no config (`configOf` gives null), whose
// modules never stand; for a kind whose file tells no cell, whose starting modules stand where they began, one for each
// other module that its unit's save holds on free cells beside the station (the start writes them at once): where
// the file cannot be read at all, or where a station stands without it (`StationStands`), each that
// `holdsABuiltModuleAt` finds in a save that can be read, as a kind never built has no file and may have a unit's save
// that this run cannot read; of the others those that `PlacementsThatMayStand` keeps,
// under `MostModulesOfType` on that grid, by what `mayHoldABuiltModuleAt` finds in the saves; and on a grid, none over
// another module (`LeavePlacementsOverAnother`). The game never takes a module away in play, so each module of a kind
// with a config that no placement read stands for (none read, or its record left out: dropped, spoilt, of no place,
// over another module), from index 0 up to the last whose unit has a save by `hasAUnitSaveAt` (and on while one
// holds a module), each that is no starting module and whose unit's save holds a built module by
// `holdsABuiltModuleAt`, stands again on free cells by its own saves, told once: one rule for every way its record
// went. A unit's save that cannot be read as the record, or that is gone, raises no module, and the walk goes on past
// it to those after it; no published limit bounds it. On a grid a placement
// read that tells no place on it, its cells off it lost (its origin off it beside a cell lost or off it too, or no cell
// and no origin listed, as where the grid is smaller than it was or its cells are spoilt), and one whose cells on it
// are no shape of its kind, cost their cells alone: each module, built as its placement tells, stands again on free
// cells beside the station as one of a file that tells no cell does, or, a starting module, where it began; where no
// free cells are left for its module, on a grid too small for the station, its placement as read goes to `waiting`, to
// be written again as it was, so that a start with room stands it. Without a grid none is left out for its cells. With
// `warn` each placement left out, and each module stood again, is warned of.
StationProgressProvider::Placements PlacementsOfTheNextStart(
    const BuildingSystemInitialConfig& config, const IStationProgress& progress,
    const std::vector<StartingModule>& starting, const std::function<const StationModuleConfig*(EModuleType)>& configOf,
    const std::function<bool(EModuleType, int)>& mayHoldABuiltModuleAt,
    const std::function<bool(EModuleType, int)>& holdsABuiltModuleAt,
    const std::function<bool(EModuleType, int)>& hasAUnitSaveAt, std::optional<GridSize> grid, bool warn,
    StationProgressProvider::Placements* waiting = nullptr);

// A starting module that a start stands where it began, and the cells that it stands on there.
struct StartingModuleCells {
    StartingModule Module;
    // None where it is left out: another module stands on its origin, or the origin is not on the grid.
    std::vector<Coordinate2D> Cells;
};

// Where each of `starting` whose kind has no placement at its index that stands on the grid stands, in the order given.
// Such a module was built in the shape of the config that the station began under, which no save tells once its
// placement is lost, and it never stands over another module: it takes its config's shape where each of those cells is
// free, else the game's own config's shape, else its origin cell alone. A cell is free where it is on the grid, no
// placement that stands holds it, no module before it in the list took it, and no other of them began on it in the
// game's own shape. `placements` are each kind's that may stand; `configOf` gives a kind's config, null for a kind that
// has none, whose module stands on its origin alone. The start that stands them and the hard reset that counts them
// both ask here.
std::vector<StartingModuleCells> WhereStartingModulesStand(
    const std::vector<StartingModule>& starting, const StationProgressProvider::Placements& placements,
    const std::function<const StationModuleConfig*(EModuleType)>& configOf, GridSize grid);

// One module that the next start stands, and the id of its unit's save, empty where its type has no config.
struct StandingModule {
    EModuleType Type = EModuleType::None;
    int Index = 0;
    std::string UnitId;
};

// The modules that the next start stands by the saves alone, before the station exists, on that grid: each placement
// read that may stand, each module that stands again on free cells, and each starting module without one that stands
// where it began. `configOf` gives a type's module config, null for a type that has none. Without a grid no start
// stands the station, and none is left out by it.
std::vector<StandingModule> ModulesOfTheNextStart(
    const BuildingSystemInitialConfig& config, const IStationProgress& progress, persistence::ISaveService& saves,
    const std::function<const StationModuleConfig*(EModuleType)>& configOf, std::optional<GridSize> grid);

}  // namespace orbika::station
