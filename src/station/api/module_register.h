#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"
#include "station/api/module_type.h"
#include "station/api/station_progress.h"

namespace orbika::station {

class IModule;
using ModulePtr = std::shared_ptr<IModule>;

struct ModuleRegisterSizeChangeEventArgs {
    int Size = 0;
    ModulePtr Module;
};

// The modules that stand on the station, in the order they were registered. `IStationConfigProvider` hands it out.
class IModuleRegister {
public:
    virtual ~IModuleRegister() = default;

    virtual int Size() const = 0;
    Event<const ModuleRegisterSizeChangeEventArgs&> OnSizeChangeEventHandler;

    // Both save the placements.
    virtual void RegisterModule(const ModulePtr& module) = 0;
    virtual void UnregisterModule(const ModulePtr& module) = 0;
    virtual void PushSave() = 0;

    // While the saved station is restored its placements are not written: they are what was just read, and a list
    // written half way would lose the rest of the station to a crash. The end writes each type whose records came out
    // other than `read`, as when a module was left out or a long room now starts from its other cell. The placements
    // that `waiting` holds, of modules that no free cells hold, are written after those of their kind's modules, as
    // read, at every write of the run, so that a start with room stands them.
    virtual void BeginRestore() = 0;
    virtual void EndRestore(const StationProgressProvider::Placements& read,
                            const StationProgressProvider::Placements& waiting) = 0;

    virtual int NumberOfModules(EModuleType type) const = 0;
    virtual int NumberOfWorkingModules(EModuleType type) const = 0;
    virtual std::vector<ModulePtr> ModulesList() const = 0;
    // The register's own list, which later modules join once the type has its first.
    virtual const std::vector<ModulePtr>& GetModulesOfType(EModuleType type) const = 0;

    // Null when there is none.
    virtual ModulePtr GetModuleByID(const std::string& id) const = 0;
    virtual ModulePtr GetFirstBuildingOrUpgradingModule() const = 0;
    ModulePtr FirstOfType(EModuleType type) const {
        const std::vector<ModulePtr>& modules = GetModulesOfType(type);
        return modules.empty() ? nullptr : modules.front();
    }
};

// The command module's level, which the configurator keeps up to date.
class ICommandModuleLevel {
public:
    virtual ~ICommandModuleLevel() = default;

    int Level = 0;
};

}  // namespace orbika::station
