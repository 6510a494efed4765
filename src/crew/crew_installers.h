#pragma once

#include "framework/boot/installer.h"

namespace orbika::crew {

// Binds the signals that the station's resources and mining attach commands to before the crew is installed.
class CrewSignalsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Binds the crew simulation, ties it to the station's announcements, and loads it.
class CrewInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// The crew's figures on the floor: the tombstones where they fell, and the equipment that follows the day.
class CrewAgentsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
};

// The agents' template and the crew's cheats.
void RegisterContent();

}  // namespace orbika::crew
