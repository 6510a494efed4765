#pragma once

#include "framework/boot/installer.h"

namespace orbika::mining {

// Binds mining, ties it to the station's and the crew's announcements, and sets up the asteroid field during the boot.
class MiningManagerInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The field's, the shuttles' and the HUD's templates, the shuttles' state behaviours and the asteroid cheats.
void RegisterContent();

}  // namespace orbika::mining
