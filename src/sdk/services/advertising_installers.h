#pragma once

#include "framework/boot/installer.h"

namespace orbika::sdk {

// Binds the core advertising service, which forwards to whichever adapter is bound.
class AdvertisingInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

// Binds the game's rewarded-video service.
class AdvertisingServiceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::sdk
