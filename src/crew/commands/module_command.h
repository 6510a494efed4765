#pragma once

#include "engine/injection/command.h"
#include "engine/scene/scene_object.h"
#include "station/api/station_signals.h"

namespace orbika::crew {

// The base of the commands that run when the station announces a module.
class ModuleCommand : public Command {
protected:
    // A new module is announced at level 0, with or without its timer, and again when it is built. One that is restored
    // in the middle of an upgrade is built, and is not announced again.
    bool IsBuilt() const { return _args->ModuleLevel() > 0; }
    bool IsBuilt(station::EModuleType type) const { return _args->ModuleType() == type && IsBuilt(); }

    template <class T>
    Ref<T> FindInModule() const {
        return _args->ModuleInstance->GetComponentInChildren<T>(Search::IncludeInactive);
    }

    Payload<station::StationModuleAddedSignalArgs> _args{this};
};

}  // namespace orbika::crew
