#pragma once

#include "framework/boot/installer.h"

namespace orbika::station {
struct ModuleParts;
}
namespace orbika::ui {
struct MainScreen;
}

namespace orbika::critical_events {

// Module fires: the service, its saves, the crew's reactions, the commands of a fire's start and end, and its views.
class CritEventsInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    void MapCommands(CommandBinder& commands) override;
};

// The console's page.
void RegisterContent();

}  // namespace orbika::critical_events
