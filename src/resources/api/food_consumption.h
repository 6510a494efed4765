#pragma once

#include "resources/api/station_resources.h"

namespace orbika::resources {

// The crew's use of food, which is taken a meal at a time and never on a timer.
class IFoodConsumption {
public:
    virtual ~IFoodConsumption() = default;

    std::string ResourceId() const { return FoodStationResource::kId; }
    // The nominal figure for the gauges: the sum of the members' recoveries.
    virtual float ConsumptionRate() const = 0;
    Event<const ResourceConsumerChangedEventArgs&> OnChangeConsumptionRate;

    // All or nothing. During a tutorial nothing is taken and there is no answer.
    virtual void RequestConsumption(float amount, Callback<bool> onResult) = 0;
    virtual float GetFoodResourceAmount() const = 0;

    // A member that is known keeps its first recovery.
    virtual void RegisterMember(const std::string& id, float recovery) = 0;
    virtual void RemoveMember(const std::string& id) = 0;
};

}  // namespace orbika::resources
