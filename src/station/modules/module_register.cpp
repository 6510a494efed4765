#include "station/modules/module_register.h"

#include <algorithm>

#include "engine/core/world.h"
#include "framework/providers/app_events_provider.h"
#include "sdk/api/shared_data.h"
#include "station/api/module.h"
#include "station/api/station_progress.h"
#include "station/modules/try_save.h"

namespace orbika::station {
namespace {

// Cells this close share a side. The grid's cells must be this size.
constexpr float kCellSize = 15;

bool AreAdjacent(const ICell& a, const ICell& b) {
    const float distance = glm::distance(a.Position(), b.Position());
    return distance > 0 && distance <= kCellSize;
}

bool FaceEachOther(const IDockingSocket& a, const IDockingSocket& b) {
    if (a.DockingAlignment() != b.DockingAlignment() || a.NeighborPolarity() == b.NeighborPolarity()) return false;

    const Coordinate2D offset = a.NearestCell()->GridCoordinate() - b.NearestCell()->GridCoordinate();
    switch (a.DockingAlignment()) {
        case EDockingAlignment::Vertical: return offset.X == 0;
        case EDockingAlignment::Horizontal: return offset.Y == 0;
        default: return false;
    }
}

bool AreJoinable(const IModule& module, const CellPtr& cell, const IModule& other, const CellPtr& otherCell) {
    if (!AreAdjacent(*cell, *otherCell)) return false;

    for (const Ref<IDockingSocket>& socket : module.GetCellsDockingSockets(cell)) {
        for (const Ref<IDockingSocket>& otherSocket : other.GetCellsDockingSockets(otherCell)) {
            if (FaceEachOther(*socket, *otherSocket)) return true;
        }
    }
    return false;
}

}  // namespace

void ModuleRegister::Initialize(persistence::ISaveService& saves, framework::IAppEventsProvider& appEvents) {
    _saves = saves;
    appEvents.OnApplicationQuitEvent.Add(this, &ModuleRegister::SaveRegister);
    appEvents.OnApplicationFocusEvent.Add(this, &ModuleRegister::OnFocusChanged);
}

// Coming and going

void ModuleRegister::RegisterModule(const ModulePtr& module) {
    StoreCells(module);
    AssignNeighbors(module);
    if (!_configuration.TryAdd(module->Id(), module)) {
        Log::Warning("The module:{} already is registered in the current configuration!!", module->Id());
    }
    _modulesCollection[module->ModuleType()].push_back(module);
    SaveRegister();

    AnnounceChange(module);
    if (module->ModuleType() == EModuleType::CommandModule) ShareCommandModule(*module);
}

void ModuleRegister::UnregisterModule(const ModulePtr& module) {
    // The argument may be an entry of the lists below.
    const ModulePtr leaving = module;
    if (_configuration.contains(leaving->Id())) {
        std::vector<ModulePtr>& ofType = _modulesCollection[leaving->ModuleType()];
        std::erase(ofType, leaving);
        if (ofType.empty()) _modulesCollection.erase(leaving->ModuleType());
        SaveRegister();
        _configuration.erase(leaving->Id());
    } else {
        Log::Warning("The module:{} does not exist or not registered in the current configuration!!", leaving->Id());
    }
    AnnounceChange(leaving);
}

void ModuleRegister::StoreCells(const ModulePtr& module) {
    OrderedSet<CellPtr>& stored = _occupiedModuleCellsCollection[module];
    stored.clear();
    const std::vector<CellPtr>& cells = module->OccupiedCells();
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) stored.insert(*cell);
}

void ModuleRegister::AssignNeighbors(const ModulePtr& module) {
    for (const CellPtr& cell : _occupiedModuleCellsCollection.at(module)) {
        for (const auto& [other, otherCells] : _occupiedModuleCellsCollection) {
            for (const CellPtr& otherCell : otherCells) {
                const bool isJoined = other != module && AreJoinable(*module, cell, *other, otherCell);
                if (isJoined && module->AddNeighbor(other)) other->AddNeighbor(module);
            }
        }
    }
}

// The listeners may change a module, so the placements are saved after them too.
void ModuleRegister::AnnounceChange(const ModulePtr& module) {
    OnSizeChangeEventHandler.Invoke({Size(), module});
    SaveRegister();
}

void ModuleRegister::ShareCommandModule(const IModule& registered) {
    Level = FirstOfType(EModuleType::CommandModule)->Level();
    Global<sdk::SharedData>().CommandModuleLevel = Level;
    Global<sdk::SharedData>().CommandModuleName = registered.ModuleName();
}

// Questions

int ModuleRegister::NumberOfWorkingModules(EModuleType type) const {
    return static_cast<int>(std::ranges::count(GetModulesOfType(type), EModuleState::Working, &IModule::ModuleState));
}

const std::vector<ModulePtr>& ModuleRegister::GetModulesOfType(EModuleType type) const {
    static const std::vector<ModulePtr> kNone;
    const std::vector<ModulePtr>* modules = _modulesCollection.TryGet(type);
    return modules ? *modules : kNone;
}

ModulePtr ModuleRegister::GetFirstBuildingOrUpgradingModule() const {
    for (const auto& [id, module] : _configuration) {
        if (module->IsInUnlockProcess() || module->ModuleState == EModuleState::InDevelopment) return module;
    }
    return nullptr;
}

// Saving

void ModuleRegister::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) SaveRegister();
}

void ModuleRegister::SaveRegister() {
    if (!_saves || _isRestoring) return;

    Log::Info("ModuleRegister:SaveState: START");
    for (const EModuleType type : _modulesCollection.Keys()) TrySave(*_saves, RecordsOf(type), EnumName(type));
    Log::Info("ModuleRegister:SaveState: END");
}

void ModuleRegister::EndRestore(const StationProgressProvider::Placements& read,
                                const StationProgressProvider::Placements& waiting) {
    _isRestoring = false;
    _waiting = waiting;
    if (!_saves) return;
    std::vector<EModuleType> types = _modulesCollection.Keys();
    // A kind whose every module waits too: its placements are written as they wait.
    for (const EModuleType type : _waiting.Keys()) {
        if (!_modulesCollection.contains(type)) types.push_back(type);
    }
    for (const EModuleType type : types) {
        const std::vector<StationModuleSaveAdapter> records = RecordsOf(type);
        if (records != read.GetOr(type)) TrySave(*_saves, records, EnumName(type));
    }
}

std::vector<StationModuleSaveAdapter> ModuleRegister::RecordsOf(EModuleType type) const {
    std::vector<StationModuleSaveAdapter> records;
    for (const ModulePtr& module : GetModulesOfType(type)) records.emplace_back(*module);
    const std::vector<StationModuleSaveAdapter>& waiting = _waiting.GetOr(type);
    records.insert(records.end(), waiting.begin(), waiting.end());
    return records;
}

}  // namespace orbika::station
