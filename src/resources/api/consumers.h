#pragma once

#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "resources/api/station_resources.h"
#include "station/api/module_type.h"

namespace orbika {
class TimeSpan;
}
namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

// Who uses the station's resources: modules use power, and the crew oxygen.
namespace orbika::resources {

inline constexpr float kSecondsInMinute = 60;

// Something that keeps asking for a resource. It takes nothing itself: whoever listens withdraws.
class IConsumer {
public:
    virtual ~IConsumer() = default;

    std::string ResourceId;
    // These two stay as they are for a consumer that is no module.
    station::EModuleType TypeOfModule = station::EModuleType::None;
    int ModuleIndex = std::numeric_limits<int>::min();
    // Per minute.
    float ConsumptionRate = 0;
    Vec3 LocationInSpace{0};

    // A regular request, and one for time spent away.
    Event<IConsumer&, float> OnConsumeRequest;
    Event<IConsumer&, float> OnLoadedConsumeRequest;

    virtual void StartConsumption() = 0;
    virtual void StopConsumption() = 0;
};
using ConsumerPtr = std::shared_ptr<IConsumer>;

// Asks at a fixed interval, and after each absence. Requests are dropped during tutorials and before the main one ends.
class PeriodicConsumer : public Object, public IConsumer {
public:
    void Initialize(framework::ICoroutineProvider& routines, tutorial::ITutorialServiceProvider& tutorial,
                    meta::IOfflineTimeManager& offlineTime);

    // Stopping is announced even when it was stopped already.
    void StartConsumption() override;
    void StopConsumption() override;
    bool IsConsuming() const { return _isConsuming; }
    Event<> OnConsumptionStarted;
    Event<> OnConsumptionStopped;

    // In seconds.
    float RequestInterval = 15;
    float RequestAmount() const { return ConsumptionRate / kSecondsInMinute * RequestInterval; }

    // Asks for what it would have used meanwhile, whether it is consuming or not. After `Initialize` this follows every
    // return from the background; the absence before the start is charged only by whoever restores the station.
    void CatchUp(TimeSpan timeAway);
    // A consumer that has been dropped stops paying for absences.
    void EndCatchUps();

private:
    Routine KeepRequesting();
    bool MayRequest() const;

    Ref<framework::ICoroutineProvider> _routines;
    Ref<tutorial::ITutorialServiceProvider> _tutorial;
    Ref<meta::IOfflineTimeManager> _offlineTime;
    RoutineHandle _requests;
    bool _isConsuming = false;
};

// A module's use of power.
class ResourceConsumer : public PeriodicConsumer {
public:
    // The word for the module's type, such as "mining".
    std::string ModuleId;
};

// A crew member's use of oxygen.
class CrewResourceConsumer : public PeriodicConsumer {
public:
    // The member has died or left, and this consumer is dropped.
    Event<> OnRemoved;
};

// Knows the consumers of each resource.
class IConsumerRegister {
public:
    virtual ~IConsumerRegister() = default;

    // Per minute. Stopped consumers count too.
    virtual float GetResourceConsumptionRate(const AStationResource& resource) const = 0;

    // False when either is null.
    virtual bool TryRegisterResourceConsumer(ConsumerPtr consumer, AStationResource* resource) = 0;
    virtual void UnregisterResourceConsumer(const ConsumerPtr& consumer, AStationResource* resource) = 0;

    // Raised when a resource's consumers change, and after every change of its amount or capacity.
    virtual void OnStationResourceManagerChanged(const StationResourceManagerChangedEventArgs& args) = 0;
    Event<const ResourceConsumerChangedEventArgs&> OnResourceConsumerChanged;

    // In the order they were registered.
    virtual std::vector<ConsumerPtr> GetAllConsumers(const AStationResource& resource) const = 0;
};

// The module that lost or regained its supply.
struct ResourceLackEventArgs {
    station::EModuleType ModuleType = station::EModuleType::None;
    int ModuleIndex = 0;
};

// Where a resource comes from: a generator as it was when it was registered. Only its module and place are used.
class IProvider {
public:
    virtual ~IProvider() = default;

    float Amount = 0;
    float Capacity = 0;
    int ModuleIndex = 0;
    std::string ModuleId;
    std::string ResourceId;
    Vec3 LocationInSpace{0};

    Event<> OnGenerationStarted;
    Event<> OnGenerationStopped;
};
using ProviderPtr = std::shared_ptr<IProvider>;

// The register's side for the generators and for the module consumption: who provides, and when to switch modules off.
class IConsumerManager {
public:
    virtual ~IConsumerManager() = default;

    // One a module and resource: a second only moves the first.
    virtual bool TryRegisterResourceProvider(ProviderPtr provider, AStationResource* resource) = 0;
    // Consumption goes on: a running switch-off stops where it is.
    virtual void OnResourceConsumptionHandler(AStationResource& resource) = 0;
    // Switches the resource's consumers off, the farthest from its providers first, over the configured time.
    virtual void OnResourceShortageHandler(AStationResource& resource) = 0;
    // Marks where the resource's providers are.
    virtual void ShowDebugView(AStationResource& resource) = 0;
    virtual void HideDebugView(AStationResource& resource) = 0;

    // Each consumer that a shortage switched off.
    Event<const ResourceLackEventArgs&> OnSwitchOffEventHandler;
};

}  // namespace orbika::resources
