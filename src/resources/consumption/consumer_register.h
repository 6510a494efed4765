#pragma once

#include <map>

#include "engine/injection/inject.h"
#include "engine/records/archive.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "persistence/api/time_provider.h"
#include "resources/api/consumers.h"
#include "resources/api/food_consumption.h"

namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::station {
class IStationConfigurationProvider;
}

namespace orbika::resources {

struct ModuleShutdownSystemConfig {
    // The seconds over which one shortage switches every module off.
    float ShortageDuration = 10;

    // One past the calendar's end switches the farthest modules off alone and waits for good to go on.
    void Fields(Archive& a) { a("ShortageDuration", ShortageDuration, Above(0.f, persistence::kLongestWait<float>)); }
};

// Knows who consumes and who provides each resource. When power runs short it switches the consumers off in groups,
// the farthest from any generator first, one a frame and with a pause between groups.
class ConsumerRegister : public Object, public IConsumerManager, public IConsumerRegister {
public:
    static constexpr const char* kDebugViewPath = "cylinder";

    // The consumers
    float GetResourceConsumptionRate(const AStationResource& resource) const override;
    bool TryRegisterResourceConsumer(ConsumerPtr consumer, AStationResource* resource) override;
    void UnregisterResourceConsumer(const ConsumerPtr& consumer, AStationResource* resource) override;
    void OnStationResourceManagerChanged(const StationResourceManagerChangedEventArgs& args) override;
    std::vector<ConsumerPtr> GetAllConsumers(const AStationResource& resource) const override;

    // The providers and the switch-off
    bool TryRegisterResourceProvider(ProviderPtr provider, AStationResource* resource) override;
    void UnregisterResourceProvider(std::string_view moduleId, int moduleIndex, const AStationResource* resource);
    void OnResourceConsumptionHandler(AStationResource& resource) override;
    void OnResourceShortageHandler(AStationResource& resource) override;
    bool IsShuttingDown(const AStationResource& resource) const;
    std::vector<ProviderPtr> GetProviders(const AStationResource& resource) const;

    void ShowDebugView(AStationResource& resource) override;
    void HideDebugView(AStationResource& resource) override;

    // Set at boot.
    ModuleShutdownSystemConfig Config;
    Ref<framework::ICoroutineProvider> CoroutineProvider;
    Ref<station::IStationConfigurationProvider> StationConfiguration;

private:
    Routine ShutDown(AStationResource* resource);
    void AnnounceRate(AStationResource& resource);

    InjectOptional<IFoodConsumption> _foodConsumption{this};
    std::map<const AStationResource*, std::vector<ConsumerPtr>> _consumers;
    std::map<const AStationResource*, std::vector<ProviderPtr>> _providers;
    std::map<const AStationResource*, RoutineHandle> _shutdowns;
    std::map<const AStationResource*, std::vector<Ref<SceneObject>>> _debugMarkers;
    float _debugMarkerRadius = 3;
};

// The crew's food: who eats, and how much they would eat in a minute.
class FoodConsumption : public Object, public IFoodConsumption {
public:
    void Initialize(tutorial::ITutorialServiceProvider& tutorial, IStationResourceManager& manager,
                    IStationResourceStorage& storage);

    float ConsumptionRate() const override { return _consumptionRate; }
    void RequestConsumption(float amount, Callback<bool> onResult) override;
    float GetFoodResourceAmount() const override { return _food ? _food->Amount : 0; }
    void RegisterMember(const std::string& id, float recovery) override;
    void RemoveMember(const std::string& id) override;

private:
    void Recalculate();
    void Announce();

    Ref<tutorial::ITutorialServiceProvider> _tutorial;
    Ref<IStationResourceManager> _manager;
    AStationResource* _food = nullptr;
    std::vector<std::pair<std::string, float>> _members;
    float _consumptionRate = 0;
};

}  // namespace orbika::resources
