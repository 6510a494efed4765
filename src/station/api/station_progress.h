#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/ordered_map.h"
#include "station/api/coordinates.h"
#include "station/api/module_type.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::station {

class IModule;

// Where one module stands. Each type's records are saved as a list under the type's name; levels and timers are not
// here but in the saves of the units.
struct StationModuleSaveAdapter {
    StationModuleSaveAdapter() = default;
    explicit StationModuleSaveAdapter(const IModule& module);

    // Only for whoever reads the file: a restored module's id is made anew from its config and `Idx`.
    std::string Id;
    int Idx = 0;
    std::vector<Coordinate2D> OccupiedCellsIDXs;
    Coordinate2D OriginInGrid;
    Coordinate2D BuildDirection;
    EModuleType ModuleType = EModuleType::None;
    EModuleState ModuleState = EModuleState::None;
    EModuleLookDirection LookDirection = EModuleLookDirection::PosY;
    // Not written: an entry of the saved cells could not be read, so that the placement does not say where it stands.
    bool LostACell = false;
    // Not written: the file named another kind, which is read as the file's own, so that the placement is written
    // again.
    bool ReadAsAnotherKind = false;
    // Not written: the kind as the file has it, a number that names none too, for the warning that the file's kind
    // is kept. The provider clears it once read, so that a placement read as it stands equals its module's record.
    std::string KindAsWritten;
    // Not written: a spoilt origin or first cell that the other told, or a spoilt build direction, so that the
    // placement is written again.
    bool PutRight = false;
    // Not written: the look that the file holds names none, so that the module is drawn as the game builds every one,
    // and stands on the cells that it saved whatever their shape, as a module turned does.
    bool LookToldNothing = false;
    // Not written: what the reading of an `Idx` that no index is found ("x", null, 1.5, 1e18, -1), with the file and
    // the field, for the start to tell the index by the `Id` that the game writes beside it (`PlacementsThatMayStand`),
    // and to write the placement again. Empty where it was read, or where the file lacks it.
    std::string UnreadIdx;
    // Not written: the file and the field of an `Idx` read that the `Id` beside it does not end in, for the start's
    // warning where the id tells the index. Empty where they agree, so that a placement read as it stands still equals
    // its module's record.
    std::string IdxPlace;

    void Fields(Archive& a);
    bool operator==(const StationModuleSaveAdapter&) const = default;

private:
    void ReadIdx(Archive& a);
    void ReadCells(Archive& a);
    void ReadBuildDirection(Archive& a);
    void ReadLook(Archive& a);
};

// How a warning names a placement read from its kind's file: "MiningModule.data: the placement of Idx 2".
std::string PlacementName(EModuleType type, int index);

// The placements that were saved when the game started. It does not follow later building.
class IStationProgress {
public:
    virtual ~IStationProgress() = default;

    virtual bool HasDataToRestore() const = 0;
    virtual int NumberOfModulesSaves(EModuleType type) const = 0;
    virtual std::vector<StationModuleSaveAdapter> GetModulesProgressByType(EModuleType type) const = 0;
    // Whether a kind's placements were saved but cannot be read, so that its starting modules stand where they began.
    virtual bool IsUnreadable(EModuleType type) const = 0;
    // Whether a kind has no file of placements: one never built has none, and one whose file is gone neither.
    virtual bool IsLost(EModuleType type) const = 0;
};

// Reads the placement saves once. The hard reset makes one of its own, before the station exists.
class StationProgressProvider : public Object, public IStationProgress {
public:
    using Placements = OrderedMap<EModuleType, std::vector<StationModuleSaveAdapter>>;

    void Initialize(persistence::ISaveService& saves);

    bool HasDataToRestore() const override { return _hasDataToRestore; }
    int NumberOfModulesSaves(EModuleType type) const override;
    std::vector<StationModuleSaveAdapter> GetModulesProgressByType(EModuleType type) const override;
    bool IsUnreadable(EModuleType type) const override { return _unreadable.contains(type); }
    bool IsLost(EModuleType type) const override { return _lost.contains(type); }
    const Placements& ModulesProgressSave() const { return _modulesProgressData; }

private:
    Placements _modulesProgressData;
    std::set<EModuleType> _unreadable;
    std::set<EModuleType> _lost;
    bool _hasDataToRestore = false;
};

}  // namespace orbika::station
