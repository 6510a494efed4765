/*
 * Turns crew signals into oxygen use and into membership of the food pool. Arrivals and revivals
 * build a consumer through Create; death, discharge and dismissal take it down through Remove, and
 * the member's entry stays for a later return. A running consumer raises requests, and OnRequest
 * and OnCatchUp take them from the shared _oxygen resource. That pointer is filled by the first
 * Add that finds the resource, and since entries are made after that point, the handlers use it
 * unchecked. The commands at the end pass crew changes on to the food pool by member id.
 */
#include "resources/consumption/crew_consumption.h"

#include "crew/api/crew_consumption_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_progression.h"
#include "critical_events/api/fire_signals.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "resources/consumption/consumer_register.h"
#include "resources/consumption/module_consumption.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::resources {

// Death, discard and dismissal all end in Remove, which returns early for a member without a
// consumer, so a second of these signals for the same member changes nothing.
void CrewOxygenConsumption::OnInjected() {
    _death->AddListener(this, [this](const crew::CrewDeathSignalArgs& args) { Remove(args.CrewMember); });
    _discarded->AddListener(this, [this](const crew::CrewDiscardedSignalArgs& args) { Remove(args.CrewMember); });
    _dismissed->AddListener(this, [this](const crew::CrewSignalArgs& args) { Remove(args.CrewMember); });
    _revived->AddListener(this, &CrewOxygenConsumption::OnRevived);
    _fireStart->AddListener(this, [this](const auto&) { SwitchForFire(true); });
    _fireEnd->AddListener(this, [this](const auto&) { SwitchForFire(false); });
}

// While the storage has no oxygen resource the call returns without recording the member, so a
// later Add is needed to make them breathe.
void CrewOxygenConsumption::Add(const crew::CrewMemberAddedArgs& args) {
    if (!args.CrewMember) return;
    if (!_oxygen) {
        _oxygen = _storage->GetStationResource<OxygenStationResource>();
        if (!_oxygen) return;
        // Subscribed in the branch that first finds the resource, so there is one subscription
        // however many members arrive; one for each Add would restart the whole crew several times
        // at each gain.
        _oxygen->OnAmountChanged.Add(this, &CrewOxygenConsumption::OnOxygenChanged);
    }
    // One who is already breathing here is moved, not doubled.
    Remove(args.CrewMember);
    // Remove empties the consumer but keeps the entry, so a member who comes back reuses it and
    // keeps their place in the order.
    auto found = std::ranges::find(_breathers, args.CrewMember->Id, &std::pair<std::string, Breather>::first);
    if (found == _breathers.end()) {
        _breathers.push_back({args.CrewMember->Id, {}});
        found = std::prev(_breathers.end());
    }
    found->second.Args = args;
    Create(found->second);
}

std::shared_ptr<CrewResourceConsumer> CrewOxygenConsumption::ConsumerOf(const std::string& memberId) const {
    const auto found = std::ranges::find(_breathers, memberId, &std::pair<std::string, Breather>::first);
    return found == _breathers.end() ? nullptr : found->second.Consumer;
}

// The multiplier scales the configured rate per minute: a multiplier of 1.5 on a rate of 2 gives 3
// a minute.
float CrewOxygenConsumption::RateOf(const crew::CrewMember& member) const {
    return _progression->GetConsumingMultiplier(member.Rarity, member.CurrentLevel) * _config->ConsumptionRatePerMin;
}

// Expects a member in the entry's Args, _oxygen set, and no consumer left in the entry: an old one
// would be overwritten without being unsubscribed or unregistered, which is why both callers run
// Remove first.
void CrewOxygenConsumption::Create(Breather& breather) {
    const crew::CrewMemberPtr& member = breather.Args.CrewMember;
    auto consumer = std::make_shared<CrewResourceConsumer>();
    consumer->ConsumptionRate = RateOf(*member);
    consumer->RequestInterval = _config->ResourceRequestInterval;
    consumer->ResourceId = _oxygen->Id;
    breather.Consumer = consumer;

    _crewConsumption->AddOxygenConsumerMember(breather.Args.View, member, consumer);
    // Both handlers are attached before the consumer is initialized and started, so that a request
    // raised from then on reaches the oxygen.
    consumer->OnConsumeRequest.Add(this, &CrewOxygenConsumption::OnRequest);
    consumer->OnLoadedConsumeRequest.Add(this, &CrewOxygenConsumption::OnCatchUp);
    consumer->Initialize(*_routines, *_tutorial, *_offlineTime);
    _restore->ChargeAbsence(consumer);
    // A dead member gets a registered consumer too, but a stopped one; OnRevived replaces it with
    // one that runs.
    if (member->IsAlive()) {
        consumer->StartConsumption();
    } else {
        consumer->StopConsumption();
    }
    _register->TryRegisterResourceConsumer(consumer, _oxygen);

    // A level changes what the member breathes.
    member->OnLevelIncreased.Add(consumer.get(),
                                 [this, c = consumer.get(), m = member.get()] { c->ConsumptionRate = RateOf(*m); });
}

void CrewOxygenConsumption::Remove(const crew::CrewMemberPtr& member) {
    if (!member) return;
    const auto found = std::ranges::find(_breathers, member->Id, &std::pair<std::string, Breather>::first);
    if (found == _breathers.end() || !found->second.Consumer) return;
    // The entry is emptied before anything is told, so a listener that calls back into Remove
    // finds no consumer and returns. The local pointer keeps the consumer alive for the steps
    // below.
    const std::shared_ptr<CrewResourceConsumer> consumer = std::exchange(found->second.Consumer, nullptr);
    consumer->OnRemoved.Invoke();
    // The level listener holds the bare consumer pointer and is keyed by it, so it has to go while
    // the consumer still exists.
    member->OnLevelIncreased.RemoveAll(consumer.get());
    _crewConsumption->RemoveOxygenConsumerMember(consumer);
    consumer->StopConsumption();
    consumer->EndCatchUps();
    consumer->OnConsumeRequest.RemoveAll(this);
    consumer->OnLoadedConsumeRequest.RemoveAll(this);
    _register->UnregisterResourceConsumer(consumer, _oxygen);
}

// A revival counts for members that Add has seen before; others are ignored. The iterator stays
// valid across Remove, which erases no entry.
void CrewOxygenConsumption::OnRevived(const crew::CrewRevivedSignalArgs& args) {
    if (!args.CrewMember) return;
    const auto found = std::ranges::find(_breathers, args.CrewMember->Id, &std::pair<std::string, Breather>::first);
    if (found == _breathers.end()) return;
    Remove(args.CrewMember);
    found->second.Args = args;
    Create(found->second);
    // Create starts the consumer if the member already reads as alive; this call starts it also
    // when the signal comes before that state has changed.
    found->second.Consumer->StartConsumption();
}

void CrewOxygenConsumption::OnRequest(IConsumer&, float amount) {
    _manager->Withdraw(*_oxygen, amount);
    _crewConsumption->TrySetCrewOxygenDeprivation();
}

// Time away never takes oxygen below 70 % of the capacity, or of the room that the game's own configs give.
void CrewOxygenConsumption::OnCatchUp(IConsumer&, float amount) {
    // With a kept room of 200 the floor is 140. From 150, a request of 30 would leave 120, so 10
    // is taken; from 130 nothing is taken, though the deprivation check still runs.
    const float floor = _oxygen->KeptRoom() * kMinPercentResourceAfterLoad / 100;
    if (_oxygen->Amount >= floor) {
        _manager->Withdraw(*_oxygen, _oxygen->Amount - amount >= floor ? amount : _oxygen->Amount - floor);
    }
    _crewConsumption->TrySetCrewOxygenDeprivation();
}

// Losses and zero changes are ignored. A gain calls StartConsumption for each living member with a
// consumer, whether or not it had stopped.
void CrewOxygenConsumption::OnOxygenChanged(float change) {
    if (change <= 0) return;
    for (const auto& [id, breather] : _breathers) {
        if (breather.Consumer && breather.Args.CrewMember->IsAlive()) breather.Consumer->StartConsumption();
    }
}

void CrewOxygenConsumption::SwitchForFire(bool isStarting) {
    for (const auto& [id, breather] : _breathers) {
        if (!breather.Consumer || !breather.Args.CrewMember->IsAlive()) continue;
        if (isStarting) {
            breather.Consumer->StopConsumption();
        } else {
            breather.Consumer->StartConsumption();
        }
        _logger->PrintLog(breather.Args.CrewMember->Name +
                          (isStarting ? " stopped consuming " : " started consuming ") + breather.Consumer->ResourceId +
                          "!");
    }
}

// Food

void FoodConsumptionInitializer::Execute() {
    // The setup is not part of the interface, hence the cast; another implementation of the pool
    // is left as it is.
    if (auto* pool = dynamic_cast<FoodConsumption*>(_food.Get())) pool->Initialize(*_tutorial, *_manager, *_storage);
    _revived->AddListener(this, [this](const crew::CrewRevivedSignalArgs& args) {
        if (args.CrewMember) _food->RegisterMember(args.CrewMember->Id, args.CrewMember->Food.Recovery());
    });
}

// A member who arrives dead is not fed; the revival listener above registers them if they come
// back.
void CrewMemberAddedFoodInitializer::Execute() {
    const crew::CrewMemberPtr& member = _args->CrewMember;
    if (member && member->IsAlive()) _food->RegisterMember(member->Id, member->Food.Recovery());
}

void CrewMemberDeathFoodInitializer::Execute() {
    if (_args->CrewMember) _food->RemoveMember(_args->CrewMember->Id);
}

}  // namespace orbika::resources
