#include <algorithm>
#include <limits>

#include "engine/data/strings.h"
#include "engine/records/archive.h"
#include "station/api/grid.h"
#include "station/api/module_configs.h"
#include "station/api/requirements.h"
#include "station/api/starting_station.h"

namespace orbika::station {

// Coordinates

std::vector<SerializableVector3> SerializableVector3::GetSerializableList(const std::vector<Vec3>& vectors) {
    return std::vector<SerializableVector3>(vectors.begin(), vectors.end());
}

std::vector<Vec3> SerializableVector3::GetSerializableList(const std::vector<SerializableVector3>& vectors) {
    std::vector<Vec3> points;
    for (const SerializableVector3& vector : vectors) points.push_back(vector.ToVector3());
    return points;
}

void SerializableVector3::Fields(Archive& a) {
    a("x", x);
    a("y", y);
    a("z", z);
}

std::string Coordinate2D::ToString() const { return fmt::format("X:{}, Y:{}", X, Y); }

// A coordinate that no int holds is damage to the place, never a cell of the grid's edge.
void Coordinate2D::Fields(Archive& a) {
    constexpr Range kAnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), OutOfRange::Damages};
    a("X", X, kAnyInt);
    a("Y", Y, kAnyInt);
}

void GridConfiguration::Fields(Archive& a) {
    a("Width", Width);
    a("Height", Height);
    a("CellWidth", CellWidth);
    a("CellHeight", CellHeight);
}

// Requirements

void Requirement::Fields(Archive& a) {
    a("TypeOfDemand", TypeOfDemand);
    a("Scope", Scope);
    a("ModuleType", ModuleType);
    a("Amount", Amount);
    a("Level", Level);
}

void UpgradeRequirement::Fields(Archive& a) {
    a("ForLevel", ForLevel);
    a("Requirements", Requirements);
}

// The starting station

void InitialEquipmentConfig::Fields(Archive& a) {
    a("Id", Id);
    a("InitialLevel", InitialLevel);
}

void ModuleConfig::Fields(Archive& a) {
    a("InitialLevel", InitialLevel);
    a("OriginInGrid", OriginInGrid);
    a("ModuleType", ModuleType);
    // A starting module's state or look that names none of its type's, or a state that the game never writes, tells
    // nothing, as one that the entry lacks, with a warning that names the config and the member, so that the module
    // is made, and its placement written, with a value that the game writes: a look of no quarter is drawn as the
    // game builds every module, where it turned the room against its sockets and was written so, to be read as one
    // that tells nothing and drawn the other way at the next start. (The module works, and is never written
    // conserved.)
    a.OneOfItsValues("ModuleState", ModuleState, IsAStateThatTheGameWrites);
    a.OneOfItsValues("LookDirection", LookDirection);
    a("InitialEquipment", InitialEquipment);
}

void BuildingSystemInitialConfig::Fields(Archive& a) {
    a("RobotCount", RobotCount, AtLeast(1));
    a("MaxRobotCount", MaxRobotCount, AtLeast(1));
    // A new game's station grows from its command module, which nothing in play can build, its first crew member is
    // hired into a dormitory's bed, and each module stands on the game's grid, which no config changes, where it
    // begins: a published list that a new game cannot begin with (`IsANewGamesStation`: an empty one too), which it
    // would be without that module for good or stuck in its tutorial, keeps the modules that it is read over.
    constexpr std::string_view kProblem =
        "has no command module, or two, or no dormitory built, or a module off the grid or on another's cells";
    a("Modules", Modules,
      Usable{kProblem, [](const std::vector<ModuleConfig>& modules) {
                 const std::optional<GridConfiguration> grid = LoadGrid();
                 const std::map<EModuleType, StationModuleConfig> configs = LoadBuiltInModuleConfigsByKind();
                 return IsANewGamesStation(modules,
                                           grid ? std::optional(GridSize{grid->Width, grid->Height}) : std::nullopt,
                                           [&](EModuleType type) -> const StationModuleConfig* {
                                               const auto config = configs.find(type);
                                               return config == configs.end() ? nullptr : &config->second;
                                           });
             }});
}

}  // namespace orbika::station
