/*
 * Tracks the members who use the station's oxygen and, while it is critically low, puts them one
 * by one into oxygen deprivation. The first member added triggers Init, which finds the oxygen and
 * subscribes to its changes. From then on a change that is not a rise may pick a random victim,
 * and a rise above the critical level frees everyone. The breathers and the list of deprived
 * consumers must stay in step, so removal and recovery both go through StopCrewOxygenDeprivation.
 */
#include "crew/api/crew_consumption_manager.h"

#include <algorithm>

#include "crew/api/crew_agent.h"
#include "crew/api/crew_member.h"
#include "engine/core/world.h"
#include "engine/data/random.h"
#include "resources/api/consumers.h"

namespace orbika::crew {

void CrewConsumptionManager::AddOxygenConsumerMember(Ref<CrewAgent> view, CrewMemberPtr member, ConsumerPtr consumer) {
    // The first consumer's request interval becomes the pause between victims for the whole crew.
    if (!_oxygen) Init(consumer->RequestInterval);
    _breathers.push_back({std::move(consumer), std::move(member), view});
}

void CrewConsumptionManager::RemoveOxygenConsumerMember(ConsumerPtr consumer) {
    const auto found = std::ranges::find(_breathers, consumer, &Breather::Consumer);
    if (found == _breathers.end()) return;
    // Has to come before the erase, which would leave nothing to read the consumer and view from.
    StopCrewOxygenDeprivation(*found);
    _breathers.erase(found);
}

void CrewConsumptionManager::TrySetCrewOxygenDeprivation() {
    // The time moves on only when oxygen is critical, so an earlier harmless change does not delay
    // the first victim. With an interval of 5, a check at 100 blocks further ones up to and
    // including 105.
    if (_nextCheck >= Time::Now() || !IsCriticalOxygenLevel()) return;
    _nextCheck = Time::Now() + _consumptionTimer;

    // A copy, so that filtering it does not drop anyone from the breathers.
    std::vector<Breather> candidates = _breathers;
    std::erase_if(candidates, [this](const Breather& breather) {
        return !breather.Consumer->IsConsuming() || IsDeprived(breather) || !breather.Member->IsAlive();
    });
    if (candidates.empty()) return;

    const Breather victim = Random::Pick(candidates);
    victim.View->SetNegativeState(ENegativeStateType::OxygenDeprivation);
    // Recorded so that the member is not picked again and can be freed later.
    _deprived.push_back(victim.Consumer);
}

float CrewConsumptionManager::GetCrewConsumptionRate(const CrewMember& member) const {
    for (const Breather& breather : _breathers) {
        // Matched by id, so another object for the same member finds the rate too; an unregistered
        // member gets 0.
        if (breather.Member->Id == member.Id) return breather.Consumer->ConsumptionRate;
    }
    return 0;
}

// An amount equal to the limit is already critical. Before Init there is no oxygen to judge, and
// the answer is false.
bool CrewConsumptionManager::IsCriticalOxygenLevel() const { return _oxygen && _oxygen->Amount <= _criticalOxygen; }

std::vector<CrewConsumptionManager::ConsumerPtr> CrewConsumptionManager::AvailableCrewResourceConsumers() const {
    std::vector<ConsumerPtr> consumers;
    for (const Breather& breather : _breathers) consumers.push_back(breather.Consumer);
    return consumers;
}

void CrewConsumptionManager::Init(float requestInterval) {
    _consumptionTimer = requestInterval;
    _oxygen = _resourceStorage->GetStationResource<resources::OxygenStationResource>();
    // The starting limit is the current consumption rate: at a rate of 12, an amount of 12 or less
    // is critical. Later changes of consumers bring their own value.
    _criticalOxygen = _consumerRegister->GetResourceConsumptionRate(*_oxygen);

    _consumerRegister->OnResourceConsumerChanged.Add(this,
                                                     [this](const resources::ResourceConsumerChangedEventArgs& args) {
                                                         if (args.StationResource == _oxygen)
                                                             _criticalOxygen = args.CriticalValue;
                                                     });
    _oxygen->OnAmountChanged.Add(this, &CrewConsumptionManager::OnOxygenChanged);
}

void CrewConsumptionManager::OnOxygenChanged(float change) {
    if (change <= 0) return TrySetCrewOxygenDeprivation();
    // A rise that still leaves oxygen critical frees nobody.
    if (IsCriticalOxygenLevel()) return;
    for (const Breather& breather : _breathers) StopCrewOxygenDeprivation(breather);
}

bool CrewConsumptionManager::IsDeprived(const Breather& breather) const {
    return std::ranges::find(_deprived, breather.Consumer) != _deprived.end();
}

void CrewConsumptionManager::StopCrewOxygenDeprivation(const Breather& breather) {
    // Only members recorded as deprived have the state lifted. The record goes even when the view
    // is empty.
    const bool wasDeprived = std::erase(_deprived, breather.Consumer) > 0;
    if (wasDeprived && breather.View) breather.View->DeactivateNegativeState(ENegativeStateType::OxygenDeprivation);
}

}  // namespace orbika::crew
