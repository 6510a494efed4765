#pragma once

#include <vector>

#include "resources/api/resource_generator.h"
#include "resources/api/station_resources.h"

namespace orbika::sdk {
class IResourcesAnalyticsServiceProvider;
}

namespace orbika::resources {

class IConsumerManager;

// Keeps every generator of the station, and puts what is collected from them into the stores.
class IResourceGenerationManager {
public:
    virtual ~IResourceGenerationManager() = default;

    // The first is raised ahead of the deposit.
    Event<AStationResource&> OnResourceCollected;
    Event<AStationResource&> OnResourceRateChanged;

    virtual void Initialize(IStationResourceManager& resourceManager, IStationResourceStorage& resourceStorage,
                            IConsumerManager& consumerManager,
                            sdk::IResourcesAnalyticsServiceProvider& analyticsService) = 0;
    // False for none, and when the module has one for that resource already: then the first stays.
    virtual bool TryRegisterResourceGenerator(GeneratorPtr generator) = 0;

    // Finding them, in the order they were registered. A module id is the word for a type, such as "power".
    virtual GeneratorPtr GetResourceGenerator(std::string_view resourceId, std::string_view moduleId,
                                              int moduleIndex) const = 0;
    virtual std::vector<GeneratorPtr> GetResourceGenerators(std::string_view moduleId, int moduleIndex) const = 0;
    virtual const std::vector<GeneratorPtr>& GetAllResourceGenerators() const = 0;
    // Both append.
    virtual void GetFullResourceGenerators(std::vector<GeneratorPtr>& list) const = 0;
    virtual void GetCollectableResourceGenerators(std::vector<GeneratorPtr>& list) const = 0;

    // All of them at once
    virtual void RewindAllGenerators(TimeSpan timeSpan) = 0;
    // They stay stopped until their `ForceStopped` is cleared.
    virtual void StopAllGenerators() = 0;
    // Takes whatever is collectable, whether or not the stores have room.
    virtual void CollectAllFullGenerators() = 0;

    // With the productivity of the crew and the station: a resource's income, and the yield of one stack.
    virtual float ResourceGenerationPerSecond(const AStationResource& resource) const = 0;
    virtual float GetResourceGeneratedAmount(const ResourceGenerator& generator) const = 0;
};

}  // namespace orbika::resources
