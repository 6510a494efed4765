#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "crew/api/crew_signals.h"
#include "engine/injection/inject.h"
#include "resources/api/consumers.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_saves.h"

namespace orbika::crew {
class IProductivityService;
}
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::station {
class IGlobalProductivityService;
}

namespace orbika::resources {

// A generator as the consumer register keeps it: where it is, and whether it runs.
class ResourceProvider : public Object, public IProvider {
public:
    // A copy of the generator now, which follows its starts and stops.
    static std::shared_ptr<ResourceProvider> From(ResourceGenerator& generator);
};

class ResourceGenerationManager : public Object, public IResourceGenerationManager {
public:
    void Initialize(IStationResourceManager& resourceManager, IStationResourceStorage& resourceStorage,
                    IConsumerManager& consumerManager,
                    sdk::IResourcesAnalyticsServiceProvider& analyticsService) override;
    // Whether the saves hold, or may hold, a module of a resource built at an index, asked once the station's configs
    // are read; without it every index may.
    void TellWhatMayHaveStood(std::function<bool(std::string_view resourceId, int moduleIndex)> mayHaveStood) {
        _mayHaveStood = std::move(mayHaveStood);
    }
    bool TryRegisterResourceGenerator(GeneratorPtr generator) override;

    GeneratorPtr GetResourceGenerator(std::string_view resourceId, std::string_view moduleId,
                                      int moduleIndex) const override;
    std::vector<GeneratorPtr> GetResourceGenerators(std::string_view moduleId, int moduleIndex) const override;
    const std::vector<GeneratorPtr>& GetAllResourceGenerators() const override { return _resourceGenerators; }
    void GetFullResourceGenerators(std::vector<GeneratorPtr>& list) const override;
    void GetCollectableResourceGenerators(std::vector<GeneratorPtr>& list) const override;

    void RewindAllGenerators(TimeSpan timeSpan) override;
    void StopAllGenerators() override;
    void CollectAllFullGenerators() override;

    float ResourceGenerationPerSecond(const AStationResource& resource) const override;
    float GetResourceGeneratedAmount(const ResourceGenerator& generator) const override;

    // Takes a generator that no module has set up out of play, with its place among the providers. It is kept as it
    // was read, for the saves, so that its module finds it again at a start that stands it.
    void SetAside(const GeneratorPtr& generator);
    // Those in play, then those set aside that no generator in play has taken the place of, then those read whose
    // module is not told yet.
    std::vector<GeneratorPtr> GeneratorsToSave() const;
    // A saved generator whose module cannot be read, makes another resource or is named by another entry too, which
    // waits for a module of its resource that stands with no entry of its own; `why` says what is spoilt.
    void HoldUntold(GeneratorPtr generator, std::string why);
    // The one that a module of the resource set up at the start with no saved generator takes, one of its kind or
    // index as written first, else the first: the writer writes an entry for every module set up. Where none is held,
    // the first saved one of the resource that no module has set up and whose index names a module that never stood,
    // as the saves tell it: the writer writes one only for a module that was built, so its index was spoilt. None for
    // a module begun in this run, or once the boot is over.
    GeneratorPtr TakeUntoldFor(std::string_view resourceId, std::string_view moduleId, int moduleIndex);
    // Once the boot is over: those that no module took are set aside as read, and told.
    void SetAsideUntold();
    // A module under its first construction has no generator yet, so one saved at its place, in play or set aside, is
    // a left-out module's, which a module built there never takes: it is dropped. Tells whether there was one.
    bool DropLeftOutGeneratorAt(std::string_view resourceId, std::string_view moduleId, int moduleIndex);
    // The room of a resource is rebuilt at each start from the modules that stand: true for the first module of its
    // type set up in this run, whatever its index, which clears the room before it adds its storage.
    bool RebuildsTheRoom(const AStationResource& resource) { return _roomsRebuilt.insert(&resource).second; }

private:
    GeneratorPtr SavedForAModuleThatNeverStood(std::string_view resourceId) const;
    float ProductivityFactor(const ResourceGenerator& generator) const;
    void OnCollected(ResourceGenerator& generator);
    void OnCrewSizeChanged(const crew::CrewModuleCrewSizeChangedArgs& args);

    InjectLazy<crew::IProductivityService> _productivity{this};
    InjectLazy<station::IGlobalProductivityService> _globalProductivity{this};
    InjectLazy<crew::CrewModuleCrewSizeChangedSignal> _crewSizeChanged{this};

    Ref<IStationResourceManager> _resourceManager;
    Ref<IStationResourceStorage> _resourceStorage;
    Ref<IConsumerManager> _consumerManager;
    Ref<sdk::IResourcesAnalyticsServiceProvider> _analytics;

    std::vector<GeneratorPtr> _resourceGenerators;
    std::vector<GeneratorPtr> _setAside;
    std::vector<std::pair<GeneratorPtr, std::string>> _untold;
    std::function<bool(std::string_view resourceId, int moduleIndex)> _mayHaveStood;
    bool _tellsUntold = true;
    // The places of the modules begun in this run, which no saved generator is.
    std::set<std::tuple<std::string, std::string, int>> _begun;
    std::map<const ResourceGenerator*, AStationResource*> _resources;
    std::map<crew::CrewModuleBasicArgs, crew::CrewModuleCrewArgs> _crewAssignedByArgs;
    std::set<const AStationResource*> _roomsRebuilt;
};

// Writes every generator under "Resource Generators", and registers the saved ones at boot.
class ResourceGenerationSaveService : public Object, public IResourceGenerationSaveService {
public:
    static constexpr const char* kSaveKey = "Resource Generators";

    void Initialize(persistence::ISaveService& saveService, ResourceGenerationManager& manager);
    void Save() override;
    void Load() override;
    // Once the station is restored: the saved generators of modules that are not there are set aside, and written on
    // with the rest.
    void SetAsideUnknownModules();

private:
    Ref<persistence::ISaveService> _saveService;
    Ref<ResourceGenerationManager> _manager;
};

// A generator without stacks, which pays its amount at the end of each cycle by itself. Nothing makes one yet.
class AutoResourceGenerator : public Object {
public:
    std::string Id;
    std::string ModuleId;
    int ModuleIndex = 0;
    AStationResource* Resource = nullptr;
    bool Enabled = true;
    float CycleDuration = 60;

    float Amount() const { return _amount; }
    void SetAmount(float amount);
    Event<AStationResource*, float> OnCollect;

    void Initialize(framework::ICoroutineProvider& routines);
    void Start();
    void Stop() { _isProcessing = false; }

private:
    Routine Process();

    Ref<framework::ICoroutineProvider> _routines;
    float _amount = 0;
    float _amountPerSec = 0;
    float _timeCounter = 0;
    float _amountCounter = 0;
    bool _isProcessing = false;
};

}  // namespace orbika::resources
