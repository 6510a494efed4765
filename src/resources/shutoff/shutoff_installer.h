#pragma once

#include "framework/boot/installer.h"

namespace orbika::resources {

// Switches modules off for a lack of power, a fire or the main tutorial, and shows it.
class ModuleShutOffInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
};

}  // namespace orbika::resources
