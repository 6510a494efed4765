#pragma once

#include "framework/boot/installer.h"

namespace orbika::framework {

// Binds the sections of the two game-wide configs, each as a record of its own, and fills them in place at boot.
class GameConfigInstaller : public Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::framework
