#pragma once

#include "framework/boot/installer.h"

namespace orbika::expeditions {

// Expeditions: their configs, their service, the HUD button and the windows.
class ExpeditionInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The expeditions' cheats.
void RegisterExpeditionContent();

}  // namespace orbika::expeditions
