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

// Builds the models of the saved station's modules in the launcher, one a frame, while its loading screen waits:
// restoring the station then finds them built instead of building them all in one frame. It adds no step to the boot.
class StationModelsInstaller : public framework::Installer {
public:
    // The building begins as the boot command `startWith`, one that waits, does.
    explicit StationModelsInstaller(TypeId startWith) : _startWith(startWith) {}

private:
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;

    TypeId _startWith;
};

// Reads the tuning and the placement saves, then creates or restores the station inside one boot command.
class StationConfiguratorInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::station
