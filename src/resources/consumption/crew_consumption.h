#pragma once

#include <map>

#include "crew/api/crew_signals.h"
#include "engine/injection/command.h"
#include "engine/injection/inject.h"
#include "resources/api/consumers.h"
#include "resources/api/food_consumption.h"
#include "resources/api/initial_configs.h"

namespace orbika::crew {
class CrewConsumptionManager;
class ICrewProgressionManager;
}  // namespace orbika::crew
namespace orbika::critical_events {
struct CritEventFireStartSignal;
struct CritEventFireEndSignal;
}  // namespace orbika::critical_events
namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::resources {

class StationRestorePhase;

// Gives each crew member on the station one oxygen consumer, and takes what it breathes. A member has at most one,
// however often it is moved or revived; a consumer that is dropped stops breathing, and stops paying for absences.
class CrewOxygenConsumption : public Object {
public:
    static constexpr float kMinPercentResourceAfterLoad = 70;

    // A member arrived in a module, or was put back after a move.
    void Add(const crew::CrewMemberAddedArgs& args);
    std::shared_ptr<CrewResourceConsumer> ConsumerOf(const std::string& memberId) const;

private:
    struct Breather {
        crew::CrewMemberAddedArgs Args;
        std::shared_ptr<CrewResourceConsumer> Consumer;
    };

    void OnInjected() override;
    void Create(Breather& breather);
    void Remove(const crew::CrewMemberPtr& member);
    void OnRevived(const crew::CrewRevivedSignalArgs& args);
    void OnRequest(IConsumer& consumer, float amount);
    void OnCatchUp(IConsumer& consumer, float amount);
    void OnOxygenChanged(float change);
    void SwitchForFire(bool isStarting);
    float RateOf(const crew::CrewMember& member) const;

    Inject<IStationResourceStorage> _storage{this};
    Inject<IStationResourceManager> _manager{this};
    Inject<IConsumerRegister> _register{this};
    Inject<CrewOxygenConsumptionConfig> _config{this};
    Inject<crew::ICrewProgressionManager> _progression{this};
    Inject<crew::CrewConsumptionManager> _crewConsumption{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<StationRestorePhase> _restore{this};
    Inject<crew::CrewDeathSignal> _death{this};
    Inject<crew::CrewDiscardedSignal> _discarded{this};
    Inject<crew::CrewDismissedSignal> _dismissed{this};
    Inject<crew::CrewRevivedSignal> _revived{this};
    Inject<critical_events::CritEventFireStartSignal> _fireStart{this};
    Inject<critical_events::CritEventFireEndSignal> _fireEnd{this};

    AStationResource* _oxygen = nullptr;
    // By member id, in the order they came.
    std::vector<std::pair<std::string, Breather>> _breathers;
};

class CrewOxygenConsumptionInitializer : public Command {
    void Execute() override { _consumption->Add(*_args); }

    Payload<crew::CrewMemberAddedArgs> _args{this};
    Inject<CrewOxygenConsumption> _consumption{this};
};

// The food pool follows the living crew.
class FoodConsumptionInitializer : public Command {
    void Execute() override;

    Inject<IFoodConsumption> _food{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<IStationResourceManager> _manager{this};
    Inject<IStationResourceStorage> _storage{this};
    Inject<crew::CrewRevivedSignal> _revived{this};
};

class CrewMemberAddedFoodInitializer : public Command {
    void Execute() override;

    Payload<crew::CrewMemberAddedArgs> _args{this};
    Inject<IFoodConsumption> _food{this};
};

class CrewMemberDeathFoodInitializer : public Command {
    void Execute() override;

    Payload<crew::CrewDeathSignalArgs> _args{this};
    Inject<IFoodConsumption> _food{this};
};

}  // namespace orbika::resources
