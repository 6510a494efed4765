#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "station/api/module_type.h"

namespace orbika {
class SceneObject;
}
namespace orbika::station {
class IModule;
}

namespace orbika::critical_events {

class FireCritEventsManager;

// A station module that can burn.
struct CritEventModule {
    Ref<SceneObject> ModuleInstance;
    Ref<FireCritEventsManager> Manager;
    // Null when the module's object has no module view.
    std::shared_ptr<station::IModule> ModuleData;
    station::EModuleType ModuleType = station::EModuleType::None;
    int ModuleIndex = 0;
};
using CritEventModulePtr = std::shared_ptr<CritEventModule>;

// Every module that can burn, in the order they were announced. Entries are never removed.
class CritEventStation : public Object {
public:
    std::vector<CritEventModulePtr> Modules;

    // The first of that type and index; null when there is none.
    CritEventModulePtr GetModule(station::EModuleType type, int index) const {
        for (const CritEventModulePtr& module : Modules) {
            if (module->ModuleType == type && module->ModuleIndex == index) return module;
        }
        return nullptr;
    }
};

}  // namespace orbika::critical_events
