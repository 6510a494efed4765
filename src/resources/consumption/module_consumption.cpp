/*
 * Keeps the consumers of the station's modules, takes what they request from the resources, and
 * announces shortages and restarts. A command builds one power consumer for each built module and
 * registers it with the manager, which listens to its requests and to the gains of its resource.
 * Requests pass through Find to Take, and a gain goes the other way, through OnGain, to start the
 * consumers again. The restore phase collects consumers made during the boot and charges them for
 * the time away when it ends.
 */
#include "resources/consumption/module_consumption.h"

#include "engine/scene/scene_object.h"
#include "framework/boot/boot_signals.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/offline_time_manager.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::resources {

using balance::EAbilityType;
using station::EModuleType;

void StationRestorePhase::OnInjected() {
    _booted->AddOnce(this, [this] {
        // Set before the loop, so that a consumer made while the others catch up is not queued for
        // an absence that it should not pay for.
        _isBooted = true;
        const TimeSpan away = _offlineTime->GetOfflineTimeSpan();
        for (const auto& restored : std::exchange(_restored, {})) {
            // The list holds weak pointers, so a consumer that was dropped during the boot has
            // expired by now and pays nothing.
            if (const auto consumer = restored.lock()) consumer->CatchUp(away);
        }
    });
}

// The list is not searched for duplicates: a consumer passed twice would pay twice, so callers
// pass it once, when it is made.
void StationRestorePhase::ChargeAbsence(const std::shared_ptr<PeriodicConsumer>& consumer) {
    if (!_isBooted && consumer) _restored.push_back(consumer);
}

// The manager

void ResourcesConsumptionManager::Initialize(IStationResourceStorage& storage, IStationResourceManager& manager,
                                             IConsumerRegister& consumerRegister) {
    _storage = storage;
    _manager = manager;
    _register = consumerRegister;
    manager.OnStationResourceManagerChangedEvent.Add(this, [this](const StationResourceManagerChangedEventArgs& args) {
        if (_register) _register->OnStationResourceManagerChanged(args);
    });
}

// Returns false for a null consumer, before Initialize, or when the same resource, module and
// index are already listed; the listed consumer then stays. One whose resource the storage doesn't
// know is still listed, with a null resource, and its requests are dropped.
bool ResourcesConsumptionManager::TryRegisterResourceConsumer(std::shared_ptr<ResourceConsumer> consumer) {
    if (!consumer || !_storage) return false;
    if (GetResourceConsumer(consumer->ResourceId, consumer->ModuleId, consumer->ModuleIndex)) return false;

    _resourceConsumers.push_back(consumer);
    AStationResource* resource = _storage->GetStationResource(consumer->ResourceId);
    // Checked before this consumer enters the map, so that each resource is subscribed to once.
    // With five modules on power, five subscriptions would run OnGain five times for one gain.
    const bool isFirstOfResource =
        std::ranges::none_of(_resources, [resource](const auto& mapped) { return mapped.second == resource; });
    if (resource && isFirstOfResource) {
        resource->OnAmountChanged.Add(this, [this, resource](float change) { OnGain(*resource, change); });
    }
    _resources[consumer.get()] = resource;
    consumer->OnConsumeRequest.Add(this, &ResourcesConsumptionManager::OnRequest);
    consumer->OnLoadedConsumeRequest.Add(this, &ResourcesConsumptionManager::OnCatchUp);
    if (_register) _register->TryRegisterResourceConsumer(consumer, resource);
    return true;
}

std::shared_ptr<ResourceConsumer> ResourcesConsumptionManager::GetResourceConsumer(std::string_view resourceId,
                                                                                   std::string_view moduleId,
                                                                                   int moduleIndex) const {
    for (const auto& consumer : _resourceConsumers) {
        if (consumer->ResourceId == resourceId && consumer->ModuleId == moduleId &&
            consumer->ModuleIndex == moduleIndex) {
            return consumer;
        }
    }
    return nullptr;
}

// Ignores the resource and returns the first registered match, which is enough while a module has
// a single consumer.
std::shared_ptr<ResourceConsumer> ResourcesConsumptionManager::GetResourceConsumer(std::string_view moduleId,
                                                                                   int moduleIndex) const {
    for (const auto& consumer : _resourceConsumers) {
        if (consumer->ModuleId == moduleId && consumer->ModuleIndex == moduleIndex) return consumer;
    }
    return nullptr;
}

// The events hand over the interface, so the consumer is recognised by its address. The keys are
// const but point to objects that the list owns as non-const, which is what allows the cast.
ResourceConsumer* ResourcesConsumptionManager::Find(const IConsumer& consumer) const {
    for (const auto& [listed, resource] : _resources) {
        if (listed == &consumer) return const_cast<ResourceConsumer*>(listed);
    }
    return nullptr;
}

void ResourcesConsumptionManager::OnRequest(IConsumer& requester, float amount) {
    ResourceConsumer* consumer = Find(requester);
    AStationResource* resource = consumer ? _resources.at(consumer) : nullptr;
    if (resource) Take(*consumer, *resource, amount);
}

// Time away never takes a resource below 70 % of its capacity, or of the room that the game's own configs give where
// a published config gives less.
void ResourcesConsumptionManager::OnCatchUp(IConsumer& requester, float amount) {
    ResourceConsumer* consumer = Find(requester);
    AStationResource* resource = consumer ? _resources.at(consumer) : nullptr;
    if (!resource) return;
    // With a kept room of 500 the floor is 350. From 400, a request of 80 would leave 320, so 50
    // is taken; below 350 the request is dropped and no shortage is announced.
    const float floor = resource->KeptRoom() * kMinPercentResourceAfterLoad / 100;
    if (resource->Amount < floor) return;
    Take(*consumer, *resource, resource->Amount - amount >= floor ? amount : resource->Amount - floor);
}

// A minute's consumption or less left counts as a shortage too.
void ResourcesConsumptionManager::Take(ResourceConsumer& consumer, AStationResource& resource, float amount) {
    // The flag is a local that the callback writes by reference, so it works for a failure
    // reported before Withdraw returns. A failure raises the consumer's event and the resource's.
    bool failed = false;
    _manager->Withdraw(resource, amount, {}, {this, [&failed] { failed = true; }});
    if (failed) {
        OnResourceShortage.Invoke(consumer);
        OnResourceShortageAction.Invoke(resource);
    } else if (resource.Amount <= _register->GetResourceConsumptionRate(resource)) {
        OnResourceShortageAction.Invoke(resource);
    }
}

void ResourcesConsumptionManager::OnGain(AStationResource& resource, float change) {
    if (change <= 0) return;
    bool found = false;
    // Walks a copy, since a listener may register another consumer and so move the list's storage.
    // The resource's action comes last, when its consumers have been started, and not at all if it
    // has none.
    for (const auto& consumer : std::vector(_resourceConsumers)) {
        if (_resources[consumer.get()] != &resource) continue;
        found = true;
        consumer->StartConsumption();
        OnStartConsumption.Invoke(*consumer);
    }
    if (found) OnResourceConsumptionAction.Invoke(resource);
}

// The wiring

std::string ModuleIdOf(EModuleType type) {
    switch (type) {
        case EModuleType::CommandModule: return "command";
        // The power module has a word although it gets no consumer: the initialization command
        // turns it away by type, and the upgrade command then finds nothing to change.
        case EModuleType::PowerModule: return "power";
        case EModuleType::OxygenModule: return "oxygen";
        case EModuleType::DormitoryModule: return "dormitory";
        case EModuleType::MiningModule: return "mining";
        case EModuleType::SocialModule: return "social";
        case EModuleType::HygieneModule: return "hygiene";
        case EModuleType::FoodModule: return "food";
        default: return {};
    }
}

// A module is set up once it is built: not at the level-0 announcements, with or without a timer. One that is restored
// in the middle of an upgrade is built.
void ConsumersInitializationCommand::Execute() {
    if (_args->ModuleType() == EModuleType::PowerModule || _args->ModuleLevel() <= 0) return;
    const std::string moduleId = ModuleIdOf(_args->ModuleType());
    AStationResource* power = _storage->GetStationResource<PowerStationResource>();
    if (moduleId.empty() || !power) return;

    auto consumer = std::make_shared<ResourceConsumer>();
    consumer->ModuleId = moduleId;
    consumer->ResourceId = power->Id;
    consumer->TypeOfModule = _args->ModuleType();
    consumer->ModuleIndex = _args->ModuleInstanceNumber();
    consumer->LocationInSpace = _args->ModuleInstance->Position();
    const bool isNew = _consumption->TryRegisterResourceConsumer(consumer);
    // When the module is announced again, the consumer already listed for it is updated in place
    // of the new one.
    if (!isNew) consumer = _consumption->GetResourceConsumer(power->Id, moduleId, consumer->ModuleIndex);

    _module = {_args->ModuleType(), _args->ModuleInstanceNumber()};
    // Subscribed for a new consumer alone, or a module announced twice would have its start
    // dispatched twice. The listener reads _module later, so that is a member and not a local.
    if (isNew) {
        _consumption->OnStartConsumption.Add(this, [this](ResourceConsumer&) { _startSignal->Dispatch(_module); });
    }

    // Zeroed first, so that a reused consumer doesn't keep its old rate when the module's
    // abilities list no power consumption. The first matching ability counts.
    consumer->ConsumptionRate = 0;
    for (const auto& [ability, value] : _args->ModuleAbilities) {
        if (ability.Type != EAbilityType::PowerConsumption) continue;
        consumer->ConsumptionRate = static_cast<float>(value);
        break;
    }
    consumer->Initialize(*_routines, *_tutorial, *_offlineTime);
    if (isNew) _restore->ChargeAbsence(consumer);

    // The comparison is strict: a request of 5 with exactly 5 left keeps the module off, and it
    // starts with anything above 5.
    if (consumer->RequestAmount() < power->Amount) {
        consumer->StartConsumption();
        _startSignal->Dispatch(_module);
    } else {
        consumer->StopConsumption();
        _shutOffSignal->Dispatch(_module);
    }
}

void OnModuleUpgradeCommand::Execute() {
    const std::string moduleId = ModuleIdOf(_args->ModuleType());
    if (moduleId.empty()) return;
    if (const auto consumer = _consumption->GetResourceConsumer(moduleId, _args->ModuleInstanceNumber())) {
        // Changes the rate and nothing else: a module that is off stays off until power is gained.
        consumer->ConsumptionRate = static_cast<float>(_args->GetAbilityValueByType(EAbilityType::PowerConsumption));
    }
}

}  // namespace orbika::resources
