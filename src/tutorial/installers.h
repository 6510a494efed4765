#pragma once

#include "framework/boot/installer.h"
#include "tutorial/core/tutorial_config.h"

namespace orbika::tutorial {

// The step actions, the signals' names, the overlay templates and the cheats.
void RegisterContent();

// At the launch: puts back the main tutorial's marks that lost preferences took from a played game.
class TutorialMarksInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Binds the signals between the game and its tutorials, and wipes a first run.
class TutorialSignalInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
};

// Binds what runs tutorials and shows their overlays.
class TutorialSystemInstaller : public framework::Installer {
public:
    // Puts the overlays' two canvases under this installer's object, and into its config.
    void AddCanvases();
    std::vector<CommandType> BootSequenceCommands() const override;

    const std::shared_ptr<TutorialConfig> Config = std::make_shared<TutorialConfig>();

private:
    void MapInjections(Injector& injector) override;
};

// Binds the gate, and starts the main tutorial.
class OrbikaTutorialServiceInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
};

}  // namespace orbika::tutorial
