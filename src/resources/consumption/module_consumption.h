#pragma once

#include <map>

#include "engine/injection/command.h"
#include "engine/injection/inject.h"
#include "resources/api/module_consumption.h"
#include "resources/api/resource_signals.h"
#include "station/api/station_signals.h"

namespace orbika::framework {
class ICoroutineProvider;
struct PostInstallersSignal;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::resources {

// Whether the station is being restored at boot. Only consumers made then pay for the absence before this start: later
// ones would pay for it a second time. They pay once the boot is over, when the tutorials' gate can tell whether they
// may.
class StationRestorePhase : public Object {
public:
    bool IsRestoring() const { return !_isBooted; }
    // Does nothing once the boot is over.
    void ChargeAbsence(const std::shared_ptr<PeriodicConsumer>& consumer);

private:
    void OnInjected() override;

    Inject<framework::PostInstallersSignal> _booted{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    std::vector<std::weak_ptr<PeriodicConsumer>> _restored;
    bool _isBooted = false;
};

class ResourcesConsumptionManager : public Object, public IResourcesConsumptionManager {
public:
    static constexpr float kMinPercentResourceAfterLoad = 70;

    void Initialize(IStationResourceStorage& storage, IStationResourceManager& manager,
                    IConsumerRegister& consumerRegister) override;
    bool TryRegisterResourceConsumer(std::shared_ptr<ResourceConsumer> consumer) override;
    std::shared_ptr<ResourceConsumer> GetResourceConsumer(std::string_view resourceId, std::string_view moduleId,
                                                          int moduleIndex) const override;
    std::shared_ptr<ResourceConsumer> GetResourceConsumer(std::string_view moduleId, int moduleIndex) const override;

private:
    void OnRequest(IConsumer& consumer, float amount);
    void OnCatchUp(IConsumer& consumer, float amount);
    void Take(ResourceConsumer& consumer, AStationResource& resource, float amount);
    void OnGain(AStationResource& resource, float change);
    ResourceConsumer* Find(const IConsumer& consumer) const;

    Ref<IStationResourceStorage> _storage;
    Ref<IStationResourceManager> _manager;
    Ref<IConsumerRegister> _register;
    std::vector<std::shared_ptr<ResourceConsumer>> _resourceConsumers;
    std::map<const ResourceConsumer*, AStationResource*> _resources;
};

// The word for a module's type, such as "mining"; empty for a type that uses no power.
std::string ModuleIdOf(station::EModuleType type);

// Gives every built module except the power modules its power consumer, and tells the shut-off whether it starts
// powered. It listens for the rest of the game, since every gain of power starts its module again.
class ConsumersInitializationCommand : public Command {
    void Execute() override;

    Payload<station::StationModuleAddedSignalArgs> _args{this};
    Inject<IStationResourceStorage> _storage{this};
    Inject<IResourcesConsumptionManager> _consumption{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<StationRestorePhase> _restore{this};
    Inject<ModuleStartConsumptionSignal> _startSignal{this};
    Inject<ModulePowerShutOffSignal> _shutOffSignal{this};
    ResourceLackEventArgs _module;
};

// An upgraded module uses the power of its new level.
class OnModuleUpgradeCommand : public Command {
    void Execute() override;

    Payload<station::StationModuleUpgradedSignalArgs> _args{this};
    Inject<IResourcesConsumptionManager> _consumption{this};
};

}  // namespace orbika::resources
