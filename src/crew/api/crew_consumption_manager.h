#pragma once

#include "crew/api/vocabulary.h"
#include "engine/injection/inject.h"

namespace orbika::resources {
class AStationResource;
class CrewResourceConsumer;
class IConsumerRegister;
class IStationResourceStorage;
}  // namespace orbika::resources

namespace orbika::crew {

class CrewAgent;

// Decides who suffocates. While no more than a minute's oxygen is left, one more member does at each request interval;
// a deposit that lifts the stock above that relieves them all.
class CrewConsumptionManager : public Object {
public:
    using ConsumerPtr = std::shared_ptr<resources::CrewResourceConsumer>;

    void AddOxygenConsumerMember(Ref<CrewAgent> view, CrewMemberPtr member, ConsumerPtr consumer);
    void RemoveOxygenConsumerMember(ConsumerPtr consumer);
    // To be called after each breath. A fall of the stock calls it too.
    void TrySetCrewOxygenDeprivation();

    // Per minute; 0 for a member who is not breathing here.
    float GetCrewConsumptionRate(const CrewMember& member) const;
    bool IsCriticalOxygenLevel() const;
    // In the order they were added, and in the order they were deprived.
    std::vector<ConsumerPtr> AvailableCrewResourceConsumers() const;
    const std::vector<ConsumerPtr>& OxygenDeprivedConsumers() const { return _deprived; }
    // The game time until which nobody else is deprived.
    float NextOxygenDeprivedCheck() const { return _nextCheck; }

private:
    struct Breather {
        ConsumerPtr Consumer;
        CrewMemberPtr Member;
        Ref<CrewAgent> View;
    };

    void Init(float requestInterval);
    bool IsDeprived(const Breather& breather) const;
    void OnOxygenChanged(float change);
    void StopCrewOxygenDeprivation(const Breather& breather);

    InjectLazy<resources::IStationResourceStorage> _resourceStorage{this};
    InjectLazy<resources::IConsumerRegister> _consumerRegister{this};

    // Null until the first member breathes.
    resources::AStationResource* _oxygen = nullptr;
    std::vector<Breather> _breathers;
    std::vector<ConsumerPtr> _deprived;
    // The oxygen at or below which the crew begin to suffocate, as the register tells it: an amount, never a share of
    // the room, as a published config of no room keeps the saved stock, which a share of nothing made critical.
    float _criticalOxygen = 0;
    float _consumptionTimer = 0;
    float _nextCheck = 0;
};

}  // namespace orbika::crew
