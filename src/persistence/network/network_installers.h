#pragma once

#include "framework/boot/installer.h"

namespace orbika::persistence {

// Binds the network service for all contexts, and starts its polling.
class NetworkServiceInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

// Holds the boot until there is a connection, and from then on opens the reconnect popup whenever it is lost. The
// scene needs the window layers and the start-up screen.
class InternetConnectionCheckerInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

void AddReconnectOnStartScreen(SceneObject& parent);

}  // namespace orbika::persistence
