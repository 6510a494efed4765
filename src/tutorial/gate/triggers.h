#pragma once

#include "engine/injection/command.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/tutorial.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::resources {
class IStationResourceManager;
class IResourceGenerationManager;
class AStationResource;
struct StationResourceManagerChangedEventArgs;
}  // namespace orbika::resources
namespace orbika::crew {
class IAnxietyManager;
}

// The watchers that start a tutorial when the station runs into what it explains. Each lives as long as it listens.
namespace orbika::tutorial {

// A store below this share of its room is low.
inline constexpr float kLowResourceShare = 0.25f;

// Whether a change leaves the resource of that kind strictly below a quarter of its room.
bool IsLowChange(const resources::StationResourceManagerChangedEventArgs& change, std::string_view resourceId);

// What every trigger asks before it speaks.
class TriggerCommand : public Command {
protected:
    // No fire burns, and nothing on screen holds tutorials back.
    bool IsStationCalm() const;

    Inject<ITutorialServiceProvider> _gate{this};
    Inject<framework::ITutorialService> _tutorials{this};
    Inject<Injector> _injector{this};
};

// Power low after the main tutorial, until that lesson has been taken.
class InitPowerSupplyTutorialCommand : public TriggerCommand {
    void Execute() override;
    void OnChange(const resources::StationResourceManagerChangedEventArgs& change);

    InjectOptional<resources::IStationResourceManager> _resources{this};
    Inject<TutorialPowerSupplySignal> _signal{this};
};

// Power low at any time.
class InitPowerConsumptionTutorialCommand : public TriggerCommand {
    void Execute() override;
    void OnChange(const resources::StationResourceManagerChangedEventArgs& change);

    InjectOptional<resources::IStationResourceManager> _resources{this};
    Inject<TutorialPowerConsumptionSignal> _signal{this};
};

// Oxygen low after the main tutorial.
class InitTutorialOxygenConsumptionCommand : public TriggerCommand {
    void Execute() override;
    void OnChange(const resources::StationResourceManagerChangedEventArgs& change);

    InjectOptional<resources::IStationResourceManager> _resources{this};
    Inject<TutorialOxygenSupplySignal> _signal{this};
};

// The crew close to despair. No installer runs it.
class InitTutorialAnxietyCriticalEventCommand : public TriggerCommand {
    void Execute() override;
    void OnChange();

    Inject<crew::IAnxietyManager> _anxiety{this};
    Inject<TutorialAnxietyCriticalEventSignal> _signal{this};
};

// Notes which resources the player collects in the first half minute after the main tutorial.
class InitTutorialOxygenPowerCollectCommand : public TriggerCommand {
public:
    static constexpr float kWaitSeconds = 30;

    bool OxygenCollected() const { return _oxygenCollected; }
    bool PowerCollected() const { return _powerCollected; }
    bool FoodCollected() const { return _foodCollected; }

private:
    void Execute() override;
    void Arm();
    Routine Disarm();
    void OnCollected(resources::AStationResource& resource);

    InjectOptional<resources::IResourceGenerationManager> _generation{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<FinishConclusionTutorialSignal> _conclusion{this};
    bool _oxygenCollected = false;
    bool _powerCollected = false;
    bool _foodCollected = false;
};

}  // namespace orbika::tutorial
