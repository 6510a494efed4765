#pragma once

#include "critical_events/api/fire_signals.h"
#include "engine/injection/command.h"
#include "station/api/module_type.h"

namespace orbika::crew {
class CrewStation;
class IAnxietyManager;
}  // namespace orbika::crew
namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::mining {
class IMiningManager;
}
namespace orbika::resources {
class IConsumerRegister;
class IResourceGenerationManager;
class IStationResourceStorage;
class ModuleDeactivationManager;
class ResourceGenerator;
}  // namespace orbika::resources
namespace orbika::sdk {
class ICriticalEventAnalyticsServiceProvider;
}
namespace orbika::station {
class IStationConfigurator;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}
namespace orbika::ui {
struct OpenWindowSignal;
}

namespace orbika::critical_events {

class CritEventSaveService;

class ACritEventService;
class CriticalEventCrewManager;
class ProductionBoost;

// Lets a module work again as far as fires go; during the main tutorial it stays off for that until the tutorial is
// done, which the owner waits for. The command and dormitory modules are never switched.
void ActivateForFires(resources::ModuleDeactivationManager& deactivator, station::EModuleType type, int index,
                      tutorial::ITutorialServiceProvider* tutorial, Object& owner);

// A command of the start chain, which does nothing when the service did not take the fire up.
class FireStartChainCommand : public Command {
protected:
    bool FireHasStarted() const;

    Payload<CritEventFireStartArgs> _args{this};
    Inject<ACritEventService> _service{this};
};

class CritEventFireStartCmd : public Command {
    void Execute() override;

    Payload<CritEventFireStartArgs> _args{this};
    Inject<ACritEventService> _service{this};
    InjectOptional<CriticalEventCrewManager> _crewManager{this};
    InjectOptional<sdk::ICriticalEventAnalyticsServiceProvider> _analytics{this};
    InjectOptional<crew::IAnxietyManager> _anxiety{this};
    InjectOptional<crew::CrewStation> _crewStation{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
};

class ModuleDeactivationCmd : public FireStartChainCommand {
    void Execute() override;

    InjectOptional<resources::ModuleDeactivationManager> _deactivator{this};
};

class StopAllResourceGenerationCmd : public FireStartChainCommand {
    void Execute() override;

    InjectOptional<resources::IResourceGenerationManager> _generation{this};
    InjectOptional<mining::IMiningManager> _mining{this};
};

// Oxygen, then power.
class OxygenConsumptionDeactivationCmd : public FireStartChainCommand {
    void Execute() override;

    InjectOptional<resources::IStationResourceStorage> _storage{this};
    InjectOptional<resources::IConsumerRegister> _consumers{this};
};

class DisableBuildingGridCmd : public FireStartChainCommand {
    void Execute() override;

    InjectOptional<station::IStationConfigurator> _configurator{this};
};

class PowerConsumersDeactivationCmd : public FireStartChainCommand {
    void Execute() override;

    InjectOptional<resources::IStationResourceStorage> _storage{this};
    InjectOptional<resources::IConsumerRegister> _consumers{this};
    Inject<framework::ILoggerService> _logger{this};
};

// The end chains

class CritEventFireEndCmd : public Command {
    void Execute() override;

    Payload<CritEventFireEndSignalArgs> _args{this};
    Inject<ACritEventService> _service{this};
    InjectOptional<CriticalEventCrewManager> _crewManager{this};
    InjectOptional<sdk::ICriticalEventAnalyticsServiceProvider> _analytics{this};
    InjectOptional<crew::IAnxietyManager> _anxiety{this};
    InjectOptional<crew::CrewStation> _crewStation{this};
};

class ModuleActivationCmd : public Command {
    void Execute() override;

    Payload<CritEventFireEndSignalArgs> _args{this};
    InjectOptional<resources::ModuleDeactivationManager> _deactivator{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
};

class StartAllResourceGeneratorsCmd : public Command {
    void Execute() override;

    InjectOptional<resources::IResourceGenerationManager> _generation{this};
    InjectOptional<mining::IMiningManager> _mining{this};
    InjectOptional<resources::ModuleDeactivationManager> _deactivator{this};
};

class OxygenConsumersActivationCmd : public Command {
    void Execute() override;

    InjectOptional<resources::IStationResourceStorage> _storage{this};
    InjectOptional<resources::IConsumerRegister> _consumers{this};
};

class PowerConsumersActivationCmd : public Command {
    void Execute() override;

    InjectOptional<resources::IStationResourceStorage> _storage{this};
    InjectOptional<resources::IConsumerRegister> _consumers{this};
};

// Queues the result of a fire that burnt out while the game was closed.
class OfflineFailureCmd : public Command {
    void Execute() override;

    Payload<CritEventFireEndSignalArgs> _args{this};
    InjectOptional<ui::OpenWindowSignal> _openWindow{this};
};

class CritEventFireProgressCmd : public Command {
    void Execute() override;

    Inject<ACritEventService> _service{this};
    InjectOptional<CriticalEventCrewManager> _crewManager{this};
};

// The crew's needs after a fire, each for its own outcome. A boost resumed after a restart changes nothing.
class CrewStatsCmd : public Command {
protected:
    void Apply(bool success);

    Payload<CritEventFireEndSignalArgs> _args{this};
    InjectOptional<crew::CrewStation> _station{this};
    Inject<ACritEventService> _service{this};
    Inject<framework::ILoggerService> _logger{this};
};
class CrewStatsSuccessCmd : public CrewStatsCmd {
    void Execute() override { Apply(true); }
};
class CrewStatsFailureCmd : public CrewStatsCmd {
    void Execute() override { Apply(false); }
};

// The burning module produces faster or slower for a while.
class ResourceProductionBoostCmd : public Command {
    void Execute() override;

    Payload<CritEventFireEndSignalArgs> _args{this};
    InjectOptional<resources::IResourceGenerationManager> _generation{this};
    Inject<ACritEventService> _service{this};
    InjectOptional<mining::IMiningManager> _mining{this};
    Inject<ProductionBoost> _boost{this};
};

// Last of the end chain: the fire is over and its boost or penalty runs, and both are written in that frame, so that a
// kill during the result neither lights the fire again nor loses what putting it out won.
class SaveFireEndCmd : public Command {
    void Execute() override;

    Inject<CritEventSaveService> _saves{this};
};

}  // namespace orbika::critical_events
