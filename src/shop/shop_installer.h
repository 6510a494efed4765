#pragma once

#include "framework/boot/installer.h"

namespace orbika::shop {

// The shop and its chests: the catalogues, the chests' counters, the reward roll, the windows and the HUD's way in.
class IAPInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    void MapCommands(CommandBinder& commands) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The shop's cheats.
void RegisterContent();

}  // namespace orbika::shop
