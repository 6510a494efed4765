#pragma once

#include "engine/data/ordered_map.h"
#include "station/api/grid.h"
#include "station/api/module_register.h"

namespace orbika::framework {
class IAppEventsProvider;
}
namespace orbika::persistence {
class ISaveService;
}

namespace orbika::station {

// Keeps the placed modules, works out which are docked to which, and saves where they stand.
class ModuleRegister final : public Object, public IModuleRegister, public ICommandModuleLevel {
public:
    // From here on it saves: at every change, at the loss of focus and on quitting.
    void Initialize(persistence::ISaveService& saves, framework::IAppEventsProvider& appEvents);

    int Size() const override { return static_cast<int>(_configuration.size()); }
    void RegisterModule(const ModulePtr& module) override;
    void UnregisterModule(const ModulePtr& module) override;
    void PushSave() override { SaveRegister(); }
    void BeginRestore() override { _isRestoring = true; }
    void EndRestore(const StationProgressProvider::Placements& read,
                    const StationProgressProvider::Placements& waiting) override;

    int NumberOfModules(EModuleType type) const override { return static_cast<int>(GetModulesOfType(type).size()); }
    int NumberOfWorkingModules(EModuleType type) const override;
    std::vector<ModulePtr> ModulesList() const override { return _configuration.Values(); }
    const std::vector<ModulePtr>& GetModulesOfType(EModuleType type) const override;
    ModulePtr GetModuleByID(const std::string& id) const override { return _configuration.GetOr(id); }
    ModulePtr GetFirstBuildingOrUpgradingModule() const override;

private:
    void StoreCells(const ModulePtr& module);
    void AssignNeighbors(const ModulePtr& module);
    void AnnounceChange(const ModulePtr& module);
    void ShareCommandModule(const IModule& registered);
    void OnFocusChanged(bool hasFocus);
    void SaveRegister();
    std::vector<StationModuleSaveAdapter> RecordsOf(EModuleType type) const;

    Ref<persistence::ISaveService> _saves;
    bool _isRestoring = false;
    OrderedMap<std::string, ModulePtr> _configuration;
    OrderedMap<EModuleType, std::vector<ModulePtr>> _modulesCollection;
    StationProgressProvider::Placements _waiting;
    OrderedMap<ModulePtr, OrderedSet<CellPtr>> _occupiedModuleCellsCollection;
};

}  // namespace orbika::station
