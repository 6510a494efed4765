#pragma once

#include "framework/boot/installer.h"

// Two examples of how a feature listens to the station. They only write to the log, and no scene of the game has them.
namespace orbika::station {

// Logs each module that is added or upgraded.
class FirstDemoStationListenerInstaller : public framework::Installer {
    void MapCommands(CommandBinder& commands) override;
};

// Adds two more commands to a signal that another installer may have bound already.
class AnotherDemoStationListenerInstaller : public framework::Installer {
    void MapCommands(CommandBinder& commands) override;
};

}  // namespace orbika::station
