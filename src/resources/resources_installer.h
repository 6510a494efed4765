#pragma once

#include "framework/boot/installer.h"

namespace orbika::resources {

// Binds the station's resources, loads them before the station announces its modules, and sets each module up as it
// is announced.
class StationResourcesInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    void MapCommands(CommandBinder& commands) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The two signals through which modules learn that they lost or regained their power.
class DeactivationSignalsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// The resources' templates, windows and cheats.
void RegisterContent();

}  // namespace orbika::resources
