#pragma once

#include "framework/boot/installer.h"

namespace orbika::persistence {

// Switches the snapshot tool on. No scene of the game has it: a tester's build lists it in the launcher, after the save
// package. Remote snapshots also need a backend address in the settings.
class SnapshotToolInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
};

// The console's page "Save Service". Without the tool, its entry reaches only the null object.
void RegisterSaveCheats();

}  // namespace orbika::persistence
