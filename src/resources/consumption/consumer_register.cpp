/*
 * Keeps, per resource, the consumers that draw on it and the providers that supply it, and
 * announces the total rate when a consumer list or a stock changes. A shortage starts one routine
 * per resource, which switches consumers off group by group, from the farthest from a provider to
 * the nearest, until it ends or consumption resumes and stops it. Food goes another way: its rate
 * is the sum over registered members, kept by the food class, which also withdraws the stock. Both
 * lists are keyed by the resource's address, so the same object must be passed to register, look
 * up and unregister.
 */
#include "resources/consumption/consumer_register.h"

#include <cmath>
#include <set>

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/providers/coroutine_provider.h"
#include "station/api/station_configurator.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::resources {

// The consumers

float ConsumerRegister::GetResourceConsumptionRate(const AStationResource& resource) const {
    // Food has no part in the consumer lists: its rate comes from the members, and is zero while
    // no food consumption is set.
    if (resource.Id.find(FoodStationResource::kId) != std::string::npos) {
        return _foodConsumption ? _foodConsumption->ConsumptionRate() : 0;
    }
    const auto list = _consumers.find(&resource);
    if (list == _consumers.end()) return 0;
    float rate = 0;
    for (const ConsumerPtr& consumer : list->second) rate += consumer->ConsumptionRate;
    return rate;
}

bool ConsumerRegister::TryRegisterResourceConsumer(ConsumerPtr consumer, AStationResource* resource) {
    if (!consumer || !resource) return false;
    // The list is changed before the announcement, so listeners get a rate that already includes
    // the new consumer.
    _consumers[resource].push_back(std::move(consumer));
    AnnounceRate(*resource);
    return true;
}

void ConsumerRegister::UnregisterResourceConsumer(const ConsumerPtr& consumer, AStationResource* resource) {
    if (!resource) return;
    const auto list = _consumers.find(resource);
    if (list == _consumers.end()) return;
    if (const auto found = std::ranges::find(list->second, consumer); found != list->second.end()) {
        list->second.erase(found);
    }
    // Announced even when the consumer was not in the list, with the rate unchanged.
    AnnounceRate(*resource);
}

// A changed stock leaves the rate as it was, but listeners compare the two, so the rate is sent
// again.
void ConsumerRegister::OnStationResourceManagerChanged(const StationResourceManagerChangedEventArgs& args) {
    if (args.ResourceType) AnnounceRate(*args.ResourceType);
}

// Returns a copy, so a caller can go through it while consumers come and go.
std::vector<ConsumerPtr> ConsumerRegister::GetAllConsumers(const AStationResource& resource) const {
    const auto list = _consumers.find(&resource);
    return list == _consumers.end() ? std::vector<ConsumerPtr>{} : list->second;
}

void ConsumerRegister::AnnounceRate(AStationResource& resource) {
    OnResourceConsumerChanged.Invoke({&resource, GetResourceConsumptionRate(resource)});
}

// The providers

bool ConsumerRegister::TryRegisterResourceProvider(ProviderPtr provider, AStationResource* resource) {
    if (!provider || !resource) return false;
    std::vector<ProviderPtr>& list = _providers[resource];
    for (const ProviderPtr& listed : list) {
        // A module registering again for the same resource only moves its listed provider; the new
        // object is dropped and the call still succeeds.
        if (listed->ModuleId == provider->ModuleId && listed->ModuleIndex == provider->ModuleIndex &&
            listed->ResourceId == provider->ResourceId) {
            listed->LocationInSpace = provider->LocationInSpace;
            return true;
        }
    }
    list.push_back(std::move(provider));
    return true;
}

void ConsumerRegister::UnregisterResourceProvider(std::string_view moduleId, int moduleIndex,
                                                  const AStationResource* resource) {
    const auto list = _providers.find(resource);
    if (list == _providers.end()) return;
    std::erase_if(list->second, [&](const ProviderPtr& provider) {
        return provider->ModuleId == moduleId && provider->ModuleIndex == moduleIndex;
    });
}

std::vector<ProviderPtr> ConsumerRegister::GetProviders(const AStationResource& resource) const {
    const auto list = _providers.find(&resource);
    return list == _providers.end() ? std::vector<ProviderPtr>{} : list->second;
}

// The switch-off

void ConsumerRegister::OnResourceShortageHandler(AStationResource& resource) {
    // Without a provider there is no distance to order the consumers by, and a switch-off under
    // way is not started twice.
    if (GetProviders(resource).empty() || IsShuttingDown(resource) || !CoroutineProvider) return;
    _shutdowns[&resource] = CoroutineProvider->StartCoroutine(ShutDown(&resource));
}

void ConsumerRegister::OnResourceConsumptionHandler(AStationResource& resource) {
    const auto running = _shutdowns.find(&resource);
    if (running == _shutdowns.end()) return;
    // Ends the routine between two of its waits. Consumers it has already stopped are not started
    // again here.
    running->second.Stop();
    _shutdowns.erase(running);
}

bool ConsumerRegister::IsShuttingDown(const AStationResource& resource) const {
    const auto running = _shutdowns.find(&resource);
    return running != _shutdowns.end() && running->second.IsRunning();
}

Routine ConsumerRegister::ShutDown(AStationResource* resource) {
    // Yielding first lets the caller store the handle before the routine can reach the erase at
    // its end.
    co_await EndOfFrame();

    // Each consumer's distance to its nearest provider, rounded up. One that is exactly a cell away stays so.
    const int cellSize = StationConfiguration ? StationConfiguration->CellSize() : 0;
    std::vector<std::pair<ConsumerPtr, int>> measured;
    for (const ProviderPtr& provider : GetProviders(*resource)) {
        for (const ConsumerPtr& consumer : GetAllConsumers(*resource)) {
            const int distance =
                static_cast<int>(std::ceil(glm::distance(provider->LocationInSpace, consumer->LocationInSpace)));
            // With a cell of 4, distances of 7 and then 5 give 5, while 4 and then 2 stay at 4.
            const auto known = std::ranges::find(measured, consumer, &std::pair<ConsumerPtr, int>::first);
            if (known == measured.end()) {
                measured.emplace_back(consumer, distance);
            } else if (known->second != cellSize) {
                known->second = std::min(known->second, distance);
            }
        }
    }

    // Sorted and without duplicates, so consumers at an equal distance form one group and the
    // reverse walk below begins with the farthest.
    std::set<int> distances;
    for (const auto& [consumer, distance] : measured) distances.insert(distance);
    if (!distances.empty()) {
        // Distances 3, 5 and 9 with a duration of 10 give pauses of 10 / 2 = 5. The lower bound of
        // 1 avoids dividing by zero when there is a single group.
        const float pause =
            Config.ShortageDuration / static_cast<float>(std::max(static_cast<int>(ssize(distances)) - 1, 1));
        for (auto group = distances.rbegin(); group != distances.rend(); ++group) {
            // Goes through the list measured at the start, so a consumer registered during the
            // pauses is not switched off by this run.
            for (const auto& [consumer, distance] : measured) {
                if (distance != *group) continue;
                consumer->StopConsumption();
                OnSwitchOffEventHandler.Invoke({consumer->TypeOfModule, consumer->ModuleIndex});
                co_await EndOfFrame();
            }
            // Follows the last group too, so the resource counts as shutting down until this wait
            // is over.
            co_await WaitSeconds(pause);
        }
    }
    _shutdowns.erase(resource);
}

// The markers for testers

void ConsumerRegister::ShowDebugView(AStationResource& resource) {
    const std::vector<ProviderPtr> providers = GetProviders(resource);
    if (providers.empty()) return;
    const Template marker = Resources::LoadTemplate(kDebugViewPath);
    if (!marker) return;
    for (const ProviderPtr& provider : providers) {
        SceneObject& object = Instantiate(marker, provider->LocationInSpace, Quat(1, 0, 0, 0));
        object.SetLocalScale({_debugMarkerRadius, _debugMarkerRadius, 5});
        _debugMarkers[&resource].emplace_back(object);
    }
}

void ConsumerRegister::HideDebugView(AStationResource& resource) {
    // Indexing creates an empty list for a resource that never had markers, so hiding is harmless
    // then.
    for (const Ref<SceneObject>& marker : _debugMarkers[&resource]) {
        if (marker) marker->Destroy();
    }
    _debugMarkers[&resource].clear();
}

// Food

void FoodConsumption::Initialize(tutorial::ITutorialServiceProvider& tutorial, IStationResourceManager& manager,
                                 IStationResourceStorage& storage) {
    _tutorial = tutorial;
    _manager = manager;
    _food = storage.GetStationResource(FoodStationResource::kId);
    // The arguments are ignored: a change to any resource announces the food rate again.
    manager.OnStationResourceManagerChangedEvent.Add(
        this, [this](const StationResourceManagerChangedEventArgs&) { Announce(); });
}

void FoodConsumption::RequestConsumption(float amount, Callback<bool> onResult) {
    // Returns without calling back, so a caller gets no answer before set-up or during the
    // tutorial.
    if (!_food || !_manager || (_tutorial && _tutorial->IsTutorialInProgress())) return;
    _manager->Withdraw(*_food, amount,
                       {this,
                        [onResult] {
                            if (onResult) onResult(true);
                        }},
                       {this, [onResult] {
                            if (onResult) onResult(false);
                        }});
}

void FoodConsumption::RegisterMember(const std::string& id, float recovery) {
    // A known id keeps its first recovery value; to change it, remove the member and register it
    // again.
    if (std::ranges::find(_members, id, &std::pair<std::string, float>::first) != _members.end()) return;
    _members.emplace_back(id, recovery);
    Recalculate();
}

void FoodConsumption::RemoveMember(const std::string& id) {
    std::erase_if(_members, [&id](const auto& member) { return member.first == id; });
    Recalculate();
}

void FoodConsumption::Recalculate() {
    // Summed afresh rather than adjusted, so rounding errors do not build up as members come and
    // go.
    _consumptionRate = 0;
    for (const auto& [id, recovery] : _members) _consumptionRate += recovery;
    Announce();
}

// The resource is null here until set-up has found the food stock, as members may register
// earlier.
void FoodConsumption::Announce() { OnChangeConsumptionRate.Invoke({_food, _consumptionRate}); }

}  // namespace orbika::resources
