#pragma once

#include "framework/boot/installer.h"

namespace orbika::station {

// Binds the station's signals. It comes before their listeners.
class BuildingSignalsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Binds the multipliers of the command module's equipment.
class BuildingServiceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Binds the judge of requirements.
class RequirementsValidatorInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Makes the builder robots. It comes before the configurator, whose loading of the station sets them to work.
class RobotAgentInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Reads the tuning and the placement saves, then creates or restores the station inside one boot command.
class StationConfiguratorInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::station
