/*
 * Writes log entries when the station signals that a module was added or upgraded. Each installer
 * binds signals to commands, and a command reads the signal's arguments from its payload and hands
 * them to one of two shared log functions.
 */
#include "station/demo_listeners.h"

#include "engine/scene/scene_object.h"
#include "platform/log.h"
#include "station/api/station_signals.h"

namespace orbika::station {
namespace {

// Takes the arguments by their common type, so that the commands for added and for upgraded
// modules can share it.
void LogWithLevel(std::string_view command, const ModuleAnnouncementArgs& module) {
    Log::Info("{} caught module added signal:\nModuleInstance: {}\nModuleType: {}\nModuleLevel: {}\nModuleNumber: {}",
              command, module.ModuleInstance->Name(), module.ModuleType(), module.ModuleLevel(),
              module.ModuleInstanceNumber());
}

// Leaves out the level. The header may hold more than a command's name, as the extra command's
// "also" shows.
void LogBriefly(std::string_view header, const ModuleAnnouncementArgs& module) {
    Log::Info("{} caught module added signal:\nModuleInstance: {}\nModulType: {}\nModuleNumber: {}", header,
              module.ModuleInstance->Name(), module.ModuleType(), module.ModuleInstanceNumber());
}

class FirstDemoCatchModuleAddedCommand : public Command {
    void Execute() override { LogWithLevel("FirstDemoCatchModuleAddedCommand", *_moduleAddedArgs); }

    // The payload's type has to fit the signal that MapCommands binds this command to.
    Payload<StationModuleAddedSignalArgs> _moduleAddedArgs{this};
};

class FirstDemoCatchModuleUpgradedCommand : public Command {
    void Execute() override { LogWithLevel("FirstDemoCatchModuleUpgradedCommand", *_moduleAddedArgs); }

    Payload<StationModuleUpgradedSignalArgs> _moduleAddedArgs{this};
};

class AnotherDemoCatchModuleAddedCommand : public Command {
    void Execute() override { LogBriefly("AnotherDemoCatchModuleAddedCommand", *_moduleAddedArgs); }

    Payload<StationModuleAddedSignalArgs> _moduleAddedArgs{this};
};

class AnotherDemoStationListenerExtraCommand : public Command {
    void Execute() override { LogBriefly("AnotherDemoStationListenerExtraCommand also", *_moduleAddedArgs); }

    Payload<StationModuleAddedSignalArgs> _moduleAddedArgs{this};
};

}  // namespace

void FirstDemoStationListenerInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<StationModuleAddedSignal>().To<FirstDemoCatchModuleAddedCommand>();
    commands.Bind<StationModuleUpgradedSignal>().To<FirstDemoCatchModuleUpgradedCommand>();
}

void AnotherDemoStationListenerInstaller::MapCommands(CommandBinder& commands) {
    // Two commands answer one signal, so each added module gives two entries here, and a third if
    // the first installer is in use as well.
    commands.Bind<StationModuleAddedSignal>()
        .To<AnotherDemoCatchModuleAddedCommand, AnotherDemoStationListenerExtraCommand>();
}

}  // namespace orbika::station
