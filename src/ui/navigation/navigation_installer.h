#pragma once

#include "framework/boot/installer.h"

namespace orbika::ui {

// Binds the service that keeps the selected module.
class NavigationServiceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
};

}  // namespace orbika::ui
