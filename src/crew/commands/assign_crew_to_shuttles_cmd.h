#pragma once

#include "crew/api/vocabulary.h"
#include "crew/commands/module_command.h"

namespace orbika::mining {
class IMiningManager;
class ISpaceShuttle;
class ISpaceShuttlesManager;
}  // namespace orbika::mining
namespace orbika::sdk {
class IShuttleAnalyticsServiceProvider;
}

namespace orbika::crew {

class CrewSaveService;
class CrewStation;

// Keeps the shuttles of a mining module told who flies them, and whether that pilot is alive.
class AssignCrewToShuttlesCmd : public ModuleCommand {
    void Execute() override;
    bool ForgetSpoiltShuttles(const mining::ISpaceShuttlesManager& fleet, bool saved);
    void NumberPilots(const mining::ISpaceShuttlesManager& fleet, bool isInitial);
    void UpdatePilots(bool isInitial);
    void UpdatePilotLives();
    void ReportPilotChange(mining::ISpaceShuttlesManager& fleet, mining::ISpaceShuttle& shuttle,
                           const CrewMemberPtr& pilot);

    Inject<CrewStation> _station{this};
    Inject<CrewSaveService> _saves{this};
    InjectOptional<mining::IMiningManager> _mining{this};
    Inject<sdk::IShuttleAnalyticsServiceProvider> _analytics{this};
    CrewModulePtr _module;
};

}  // namespace orbika::crew
