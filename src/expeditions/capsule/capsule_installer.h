#pragma once

#include "framework/boot/installer.h"

namespace orbika::expeditions {

// The supply capsule: its signals, its service and the command that starts it.
class SpaceCapsuleGameInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The capsule's templates, its clip and its cheats.
void RegisterCapsuleContent();

}  // namespace orbika::expeditions
