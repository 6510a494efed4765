#pragma once

#include "framework/boot/installer.h"

namespace orbika::missions {

// The missions service, its configs and signals, and the command that starts the three tracks.
class MissionInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The missions' windows, their HUD button and their cheats.
void RegisterContent();

}  // namespace orbika::missions
