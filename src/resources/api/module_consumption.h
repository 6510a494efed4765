#pragma once

#include "resources/api/consumers.h"

namespace orbika::resources {

// Takes what the modules' power consumers ask for, and tells when power runs short or comes back.
class IResourcesConsumptionManager {
public:
    virtual ~IResourcesConsumptionManager() = default;

    virtual void Initialize(IStationResourceStorage& storage, IStationResourceManager& manager,
                            IConsumerRegister& consumerRegister) = 0;
    // False for a second consumer of one module and resource.
    virtual bool TryRegisterResourceConsumer(std::shared_ptr<ResourceConsumer> consumer) = 0;
    // Null when there is none. A module id is the word for a type, such as "mining".
    virtual std::shared_ptr<ResourceConsumer> GetResourceConsumer(std::string_view resourceId,
                                                                  std::string_view moduleId, int moduleIndex) const = 0;
    virtual std::shared_ptr<ResourceConsumer> GetResourceConsumer(std::string_view moduleId, int moduleIndex) const = 0;

    // A gain restarted this consumer; a request of it failed.
    Event<ResourceConsumer&> OnStartConsumption;
    Event<ResourceConsumer&> OnResourceShortage;
    // For the whole resource: consumption may go on, or modules must be switched off.
    Event<AStationResource&> OnResourceConsumptionAction;
    Event<AStationResource&> OnResourceShortageAction;
};

}  // namespace orbika::resources
