/*
 * Keeps the station's resource generators, pays what they collect into the resources, and saves
 * and restores them. Registration ties a generator to its resource, its provider and the last
 * known crew of its module; from then on its events drive the deposits and the analytics. Loaded
 * generators are either registered or, when their names can't be right, held as untold until a
 * module claims one. Once the modules stand, those left over are set aside: out of play, but still
 * written to the save. A separate automatic generator at the end yields on a timer.
 */
#include "resources/generation/generation_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "crew/api/productivity.h"
#include "engine/records/archive.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "resources/consumption/consumer_register.h"
#include "sdk/api/resource_analytics.h"
#include "station/api/global_productivity.h"

namespace orbika::resources {

// The amount, capacity and location are copies taken at this moment and don't follow the
// generator; the two events are relayed live. The relays capture a bare pointer, so the
// generator's events don't keep the provider alive.
std::shared_ptr<ResourceProvider> ResourceProvider::From(ResourceGenerator& generator) {
    auto provider = std::make_shared<ResourceProvider>();
    provider->ModuleIndex = generator.ModuleIndex;
    provider->ModuleId = generator.ModuleId;
    provider->ResourceId = generator.ResourceId;
    provider->Amount = generator.Amount;
    provider->Capacity = generator.MaxAmount();
    provider->LocationInSpace = generator.LocationInSpace;
    generator.OnGenerationStarted.Add(provider.get(), [p = provider.get()] { p->OnGenerationStarted.Invoke(); });
    generator.OnGenerationStopped.Add(provider.get(), [p = provider.get()] { p->OnGenerationStopped.Invoke(); });
    return provider;
}

void ResourceGenerationManager::Initialize(IStationResourceManager& resourceManager,
                                           IStationResourceStorage& resourceStorage, IConsumerManager& consumerManager,
                                           sdk::IResourcesAnalyticsServiceProvider& analyticsService) {
    _resourceManager = resourceManager;
    _resourceStorage = resourceStorage;
    _consumerManager = consumerManager;
    _analytics = analyticsService;
    _crewSizeChanged->AddListener(this, &ResourceGenerationManager::OnCrewSizeChanged);
}

// Returns whether the place (resource, module and index) was free. If it was taken, the generator
// is not listed or subscribed again, but its provider is still offered with the present values and
// the crew size is still sent.
bool ResourceGenerationManager::TryRegisterResourceGenerator(GeneratorPtr generator) {
    if (!generator) return false;
    // An unknown resource leaves null here: the generator is listed all the same, but what it
    // collects is not deposited.
    AStationResource* resource =
        _resourceStorage ? _resourceStorage->GetStationResource(generator->ResourceId) : nullptr;
    const bool isNew = !GetResourceGenerator(generator->ResourceId, generator->ModuleId, generator->ModuleIndex);
    if (isNew) {
        _resourceGenerators.push_back(generator);
        _resources[generator.get()] = resource;
        generator->OnProductionRateChanged.Add(this, [this, resource] {
            if (resource) OnResourceRateChanged.Invoke(*resource);
        });
        generator->OnResourceCollected.Add(this, &ResourceGenerationManager::OnCollected);
        // Lets the generator ask for its amount with the crew's and the station's bonuses applied,
        // which it can't work out by itself.
        generator->GetGeneratedAmount = [this](const ResourceGenerator& g) { return GetResourceGeneratedAmount(g); };
    }
    if (_consumerManager) _consumerManager->TryRegisterResourceProvider(ResourceProvider::From(*generator), resource);

    const crew::CrewModuleBasicArgs module{generator->ModuleId, generator->ModuleIndex};
    // The crew size may have been announced before the generator existed. It is sent again through
    // the signal, so that OnCrewSizeChanged passes it to the generator that has just been listed.
    if (const auto crew = _crewAssignedByArgs.find(module); crew != _crewAssignedByArgs.end()) {
        _crewSizeChanged->Dispatch({module, crew->second});
    }
    return isNew;
}

GeneratorPtr ResourceGenerationManager::GetResourceGenerator(std::string_view resourceId, std::string_view moduleId,
                                                             int moduleIndex) const {
    for (const GeneratorPtr& generator : _resourceGenerators) {
        if (generator->ModuleId == moduleId && generator->ModuleIndex == moduleIndex &&
            generator->ResourceId == resourceId) {
            return generator;
        }
    }
    return nullptr;
}

std::vector<GeneratorPtr> ResourceGenerationManager::GetResourceGenerators(std::string_view moduleId,
                                                                           int moduleIndex) const {
    std::vector<GeneratorPtr> found;
    for (const GeneratorPtr& generator : _resourceGenerators) {
        if (generator->ModuleId == moduleId && generator->ModuleIndex == moduleIndex) found.push_back(generator);
    }
    return found;
}

// Appends to the caller's list without clearing it, as the collectable variant below does.
void ResourceGenerationManager::GetFullResourceGenerators(std::vector<GeneratorPtr>& list) const {
    for (const GeneratorPtr& generator : _resourceGenerators) {
        if (generator->IsFull()) list.push_back(generator);
    }
}

void ResourceGenerationManager::GetCollectableResourceGenerators(std::vector<GeneratorPtr>& list) const {
    for (const GeneratorPtr& generator : _resourceGenerators) {
        if (generator->IsCollectable()) list.push_back(generator);
    }
}

void ResourceGenerationManager::RewindAllGenerators(TimeSpan timeSpan) {
    for (const GeneratorPtr& generator : _resourceGenerators) generator->Rewind(timeSpan.TotalSeconds());
}

void ResourceGenerationManager::StopAllGenerators() {
    for (const GeneratorPtr& generator : _resourceGenerators) {
        // The flag stays on after the stop, and nothing in this class lifts it again.
        generator->SetForceStopped(true);
        generator->StopGeneration();
    }
}

void ResourceGenerationManager::CollectAllFullGenerators() {
    // Walks a copy, because collecting raises events whose listeners may add or remove generators.
    for (const GeneratorPtr& generator : std::vector(_resourceGenerators)) {
        if (generator->IsCollectable()) generator->CollectResources();
    }
}

float ResourceGenerationManager::ResourceGenerationPerSecond(const AStationResource& resource) const {
    float perSecond = 0;
    for (const GeneratorPtr& generator : _resourceGenerators) {
        const auto mapped = _resources.find(generator.get());
        // Resources are compared by address, so a generator whose resource is unknown adds nothing
        // to the sum. One that makes 2 a second with a factor of 1.5 adds 3.
        if (mapped == _resources.end() || mapped->second != &resource) continue;
        perSecond += generator->AccumulationAmountPerSec() * ProductivityFactor(*generator);
    }
    return perSecond;
}

float ResourceGenerationManager::GetResourceGeneratedAmount(const ResourceGenerator& generator) const {
    return generator.GetGeneratedResources() * ProductivityFactor(generator);
}

// Takes a generator out of play but keeps it for the save. Pass a pointer held outside
// _resourceGenerators, as the callers do with a local or a copied list: erasing shifts the list's
// elements, and a reference into it would change during the search.
void ResourceGenerationManager::SetAside(const GeneratorPtr& generator) {
    // Read before the map entry is erased below, since the registry needs the resource to find the
    // provider.
    AStationResource* resource = _resources[generator.get()];
    // What registering it subscribed, so that one taken back in play pays once.
    generator->OnProductionRateChanged.RemoveAll(this);
    generator->OnResourceCollected.RemoveAll(this);
    std::erase(_resourceGenerators, generator);
    _resources.erase(generator.get());
    _setAside.push_back(generator);
    // Removing a provider is not part of the consumer interface, hence the cast; with another
    // implementation the provider stays registered.
    if (auto* registry = dynamic_cast<ConsumerRegister*>(_consumerManager.Get())) {
        registry->UnregisterResourceProvider(generator->ModuleId, generator->ModuleIndex, resource);
    }
}

bool ResourceGenerationManager::DropLeftOutGeneratorAt(std::string_view resourceId, std::string_view moduleId,
                                                       int moduleIndex) {
    // Recorded even if nothing is dropped: TakeUntoldFor refuses a place that was begun afresh, so
    // a new module there doesn't inherit a saved generator.
    _begun.emplace(resourceId, moduleId, moduleIndex);
    const auto atThePlace = [&](const GeneratorPtr& generator) {
        return generator->ResourceId == resourceId && generator->ModuleId == moduleId &&
               generator->ModuleIndex == moduleIndex;
    };
    bool dropped = std::erase_if(_setAside, atThePlace) > 0;
    // A generator that is initialized belongs to a standing module and is left alone. Another goes
    // through SetAside for the unsubscribing and is then erased from there, so it is not saved
    // again.
    if (const GeneratorPtr saved = GetResourceGenerator(resourceId, moduleId, moduleIndex);
        saved && !saved->IsInitialized()) {
        SetAside(saved);
        std::erase(_setAside, saved);
        dropped = true;
    }
    return dropped;
}

std::vector<GeneratorPtr> ResourceGenerationManager::GeneratorsToSave() const {
    std::vector<GeneratorPtr> saved = _resourceGenerators;
    for (const GeneratorPtr& generator : _setAside) {
        // A set-aside generator whose place is now held by a listed one is left out, or the next
        // load would find that place named twice and hold both back.
        if (!GetResourceGenerator(generator->ResourceId, generator->ModuleId, generator->ModuleIndex)) {
            saved.push_back(generator);
        }
    }
    for (const auto& [generator, why] : _untold) saved.push_back(generator);
    return saved;
}

namespace {

std::string GeneratorsFile() {
    return fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), ResourceGenerationSaveService::kSaveKey,
                       persistence::kSaveExtension);
}

}  // namespace

void ResourceGenerationManager::HoldUntold(GeneratorPtr generator, std::string why) {
    _untold.emplace_back(std::move(generator), std::move(why));
}

// Finds a saved generator for a module that stands without one. An untold entry of the resource
// that matches the module or the index comes first, then another untold entry of the resource,
// then a registered one whose module never stood. Asked for index 2, it prefers an entry with a
// wrong module but index 2 to one with both wrong. The result is renamed and no longer tracked
// here, so the caller has to register it. Null means that there is none, that the place was begun
// afresh, or that the search is over.
GeneratorPtr ResourceGenerationManager::TakeUntoldFor(std::string_view resourceId, std::string_view moduleId,
                                                      int moduleIndex) {
    if (!_tellsUntold || _begun.contains({std::string(resourceId), std::string(moduleId), moduleIndex})) return nullptr;
    const auto ofTheResource = [&](const auto& untold) { return untold.first->ResourceId == resourceId; };
    auto taken = std::ranges::find_if(_untold, [&](const auto& untold) {
        return ofTheResource(untold) &&
               (untold.first->ModuleId == moduleId || untold.first->ModuleIndex == moduleIndex);
    });
    if (taken == _untold.end()) taken = std::ranges::find_if(_untold, ofTheResource);
    if (taken == _untold.end()) {
        const GeneratorPtr neverStood = SavedForAModuleThatNeverStood(resourceId);
        if (!neverStood) return nullptr;
        // SetAside removes the subscriptions, so that registering it under its new name doesn't
        // make one collection pay twice. It then joins the untold, to share the log and the
        // renaming below.
        SetAside(neverStood);
        std::erase(_setAside, neverStood);
        HoldUntold(neverStood, "names a module that never stood");
        taken = std::prev(_untold.end());
    }
    // Copied out because the erase below ends the iterator. The warning comes before both the
    // erase and the renaming, as it needs the reason and the old names.
    const GeneratorPtr generator = taken->first;
    Log::Warning(
        "{}: the saved generator \"{}\"-{} of {} {}; it is {}-{}, a module of its resource that stands with "
        "no entry of its own",
        GeneratorsFile(), generator->ModuleId, generator->ModuleIndex, resourceId, taken->second, moduleId,
        moduleIndex);
    _untold.erase(taken);
    generator->ModuleId = moduleId;
    generator->ModuleIndex = moduleIndex;
    return generator;
}

// Without the _mayHaveStood check there is no way to tell, so nothing is given up. With it, a
// match has to be uninitialized and have an index at which no module of the resource can have
// stood.
GeneratorPtr ResourceGenerationManager::SavedForAModuleThatNeverStood(std::string_view resourceId) const {
    if (!_mayHaveStood) return nullptr;
    const auto found = std::ranges::find_if(_resourceGenerators, [&](const GeneratorPtr& generator) {
        return generator->ResourceId == resourceId && !generator->IsInitialized() &&
               !_mayHaveStood(resourceId, generator->ModuleIndex);
    });
    return found == _resourceGenerators.end() ? nullptr : *found;
}

void ResourceGenerationManager::SetAsideUntold() {
    // Closes the search first, so from here on TakeUntoldFor returns null and a module added later
    // gets no leftover entry.
    _tellsUntold = false;
    for (auto& [generator, why] : std::exchange(_untold, {})) {
        Log::Warning(
            "{}: the saved generator \"{}\"-{} of {} {}, and no module of its resource stands with no entry "
            "of its own; it is kept as it was",
            GeneratorsFile(), generator->ModuleId, generator->ModuleIndex, generator->ResourceId, why);
        _setAside.push_back(generator);
    }
}

// The crew's bonus in percent, and the station's as a factor.
float ResourceGenerationManager::ProductivityFactor(const ResourceGenerator& generator) const {
    // Without either service its part is neutral: 0 percent for the crew, a factor of 1 for the
    // station. A crew bonus of 20 and a station factor of 1.5 give 1.2 * 1.5 = 1.8.
    const float crewBonus = _productivity
                                ? _productivity->GetModuleTotalProductivityBonus(
                                      generator.ModuleId, generator.ModuleIndex, crew::ECrewMemberOccupation::Scientist)
                                : 0;
    const float stationBonus = _globalProductivity ? _globalProductivity->GetGeneratorProductivityBonus() : 1;
    return (1 + crewBonus / 100) * stationBonus;
}

void ResourceGenerationManager::OnCollected(ResourceGenerator& generator) {
    AStationResource* resource = _resources[&generator];
    if (!resource) return;
    // Raised before the deposit, so listeners still see the resource's old amount.
    OnResourceCollected.Invoke(*resource);
    const float accepted = _resourceManager->Deposit(*resource, generator.CollectedAmount);

    const auto crew = _crewAssignedByArgs.find({generator.ModuleId, generator.ModuleIndex});
    sdk::ReceiveResourceEventArgs args;
    // A resource id of "food" and index 2 give "food-module-2".
    args.Source = resource->Id + "-module-" + std::to_string(generator.ModuleIndex);
    args.CrewAssigned = crew == _crewAssignedByArgs.end() ? "none" : crew->second.CrewAssignedString();
    args.Stacks = generator.CollectedStacks();
    args.CollectTime = generator.SecondsReady();
    // Read after the deposit, so the balance includes this collection. AmountGenerated is what the
    // generator gave and Amount is what Deposit returned, and the two can differ.
    args.Balance = resource->Amount;
    args.MaxStorageAmount = resource->MaxAmount;
    args.AmountGenerated = generator.CollectedAmount;
    args.Amount = accepted;
    // Checked after the deposit, so a missing analytics service doesn't cost the player the
    // resource.
    if (!_analytics) return;
    if (resource->Id == PowerStationResource::kId) _analytics->OnPowerReceived(args);
    if (resource->Id == OxygenStationResource::kId) _analytics->OnOxygenReceived(args);
    if (resource->Id == FoodStationResource::kId) _analytics->OnFoodReceived(args);
}

void ResourceGenerationManager::OnCrewSizeChanged(const crew::CrewModuleCrewSizeChangedArgs& args) {
    // Stored even when no generator matches, so that TryRegisterResourceGenerator can send it once
    // the generator arrives.
    _crewAssignedByArgs[args.ModuleArgs] = args.CrewArgs;
    for (const GeneratorPtr& generator : _resourceGenerators) {
        if (generator->ModuleId == args.ModuleArgs.ModuleId && generator->ModuleIndex == args.ModuleArgs.ModuleIndex) {
            generator->OnCrewSizeChanged(args.CrewArgs.CrewAssigned());
            return;
        }
    }
}

// The save

namespace {

struct GeneratorSaveData {
    std::vector<GeneratorPtr> _resourceGenerators;

    // The string is the field's key in the save: with another one, existing saves would no longer
    // give their generators.
    void Fields(Archive& a) { a("_resourceGenerators", _resourceGenerators); }
};

}  // namespace

void ResourceGenerationSaveService::Initialize(persistence::ISaveService& saveService,
                                               ResourceGenerationManager& manager) {
    _saveService = saveService;
    _manager = manager;
}

void ResourceGenerationSaveService::Save() {
    if (!_saveService || !_manager) return;
    _saveService->Save(GeneratorSaveData{_manager->GeneratorsToSave()}, kSaveKey);
}

// Each amount costs no more than itself: one below nothing in the stack that fills starts that stack empty, and the
// yield that waits is held within what a generator reaches. The count of stacks is held to its module's limit when
// the module is added. A stack that fills past its size completes at the next step, as in play.
void ResourceGenerationSaveService::Load() {
    GeneratorSaveData save;
    if (!_saveService || !_manager || !_saveService->TryToLoad(kSaveKey, save)) return;
    // The steps below use each entry without a check, so null entries have to go first.
    std::erase(save._resourceGenerators, nullptr);
    // The game names a generator by its module, whose id is its resource's, once: one that says otherwise had a value
    // spoilt, and is told by the module that stands without its entry.
    std::map<std::tuple<std::string, std::string, int>, int> named;
    // Counted in a pass of its own because both of two entries with the same name have to be held
    // back. A single pass would accept the first before it met the second, though nothing tells
    // which one is right.
    for (const GeneratorPtr& generator : save._resourceGenerators)
        ++named[{generator->ResourceId, generator->ModuleId, generator->ModuleIndex}];
    for (GeneratorPtr& generator : save._resourceGenerators) {
        const std::string place = fmt::format("{}: {}-{}", kSaveKey, generator->ModuleId, generator->ModuleIndex);
        HoldToRange(generator->Amount, Range{0.0f, std::numeric_limits<float>::max()}, place + ".Amount");
        HoldToRange(generator->CollectedAmount, Range{0.0f, ResourceGenerator::kMostYield}, place + ".CollectedAmount");
        const bool twice = named[{generator->ResourceId, generator->ModuleId, generator->ModuleIndex}] > 1;
        // The first reason that applies is kept, in this order: a negative index, a module that
        // isn't the resource's, a name used twice. Two entries for "oxygen"-1 count 2, so both are
        // held; an empty reason means that the entry is registered.
        const std::string why = generator->ModuleIndex < 0 ? "names no module"
                                : generator->ModuleId != generator->ResourceId
                                    ? fmt::format("names a module that makes no {}", generator->ResourceId)
                                : twice ? "names a module that another saved generator names too"
                                        : "";
        if (!why.empty()) {
            _manager->HoldUntold(std::move(generator), why);
        } else {
            _manager->TryRegisterResourceGenerator(std::move(generator));
        }
    }
}

// Call it once the station's modules have been added: a generator that is still uninitialized is
// then taken to have no module and leaves play.
void ResourceGenerationSaveService::SetAsideUnknownModules() {
    if (!_manager) return;
    // Comes before the loop, so that the Save at the end already finds these among the set-aside.
    _manager->SetAsideUntold();
    bool changed = false;
    // A copy, since SetAside erases from the list being walked.
    for (const GeneratorPtr& generator : std::vector(_manager->GetAllResourceGenerators())) {
        if (generator->IsInitialized()) {
            // The exchange returns the old value, so this counts as a change when a generator that
            // was waiting has found its module.
            changed |= std::exchange(generator->WaitsForItsModule, false);
            continue;
        }
        if (!generator->WaitsForItsModule) {
            Log::Warning(
                "{}: the saved generator {}-{} has no module on the station; it is kept as it was, and waits for its "
                "module",
                GeneratorsFile(), generator->ModuleId, generator->ModuleIndex);
            generator->WaitsForItsModule = true;
            changed = true;
        }
        // Done at each start, also for one that was reported before; the flag spares the repeated
        // warning, not the setting aside.
        _manager->SetAside(generator);
    }
    // So that the next start that finds the module still left out says nothing of it.
    if (changed) Save();
}

// The automatic generator

void AutoResourceGenerator::SetAmount(float amount) {
    _amount = amount;
    // An amount of 120 over 60 seconds gives 2 a second. A duration of zero or less gives 0
    // instead of a division by zero.
    _amountPerSec = CycleDuration > 0 ? amount / CycleDuration : 0;
}

void AutoResourceGenerator::Initialize(framework::ICoroutineProvider& routines) {
    _routines = routines;
    // Worked out again, because CycleDuration may have been set after SetAmount.
    _amountPerSec = CycleDuration > 0 ? _amount / CycleDuration : 0;
}

void AutoResourceGenerator::Start() {
    // A second Start while the first still runs does nothing; two routines would share the
    // counters and fill them twice as fast.
    if (!Enabled || _isProcessing || !_routines) return;
    _isProcessing = true;
    _routines->StartCoroutine(Process());
}

// Counts in whole seconds, so a cycle ends at the first second that reaches its duration and pays
// for the time that really passed. An amount of 10 over 2.5 seconds is 4 a second: it is collected
// after 3 seconds, as 12. Clearing _isProcessing ends the loop after the wait in progress, and
// what has built up is not collected.
Routine AutoResourceGenerator::Process() {
    co_await WaitSeconds(1);
    while (_isProcessing) {
        _timeCounter += 1;
        _amountCounter += _amountPerSec;
        if (_timeCounter >= CycleDuration) {
            OnCollect.Invoke(Resource, _amountCounter);
            _timeCounter = 0;
            _amountCounter = 0;
        }
        co_await WaitSeconds(1);
    }
}

}  // namespace orbika::resources
