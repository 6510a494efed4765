#pragma once

#include "engine/injection/command.h"
#include "engine/injection/inject.h"
#include "engine/scene/template.h"
#include "resources/api/initial_configs.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_saves.h"
#include "station/api/station_signals.h"

namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::station {
class IModelAbilitiesRegister;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::resources {

class ResourceGenerationManager;

// What is drawn over a producing module and collects it at a tap.
class IResourceGenerator {
public:
    virtual ~IResourceGenerator() = default;
    virtual void Initialize(GeneratorPtr model, Template resourceMarker, AStationResource* stationResource) = 0;
    // Set before Initialize. Without one, the player counts as past the tutorials.
    Ref<tutorial::ITutorialServiceProvider> TutorialServiceProvider;
};

// Gives a built power, oxygen or food module its generator, its view and its share of the station's storage. A module
// is set up once, when it is built: the level-0 announcements, with or without their timer, set nothing up, and drop a
// generator saved at the module's place, which a left-out module left there. One that is restored in the middle of an
// upgrade is built, and is set up like any other.
class OnModuleAddedCommand : public Command {
protected:
    virtual AStationResource* GetResource(station::EModuleType type) const = 0;
    virtual std::string GetModuleId() const = 0;
    virtual std::string GetViewPrefabPath() const = 0;
    virtual std::string GetResourcePrefabPath() const = 0;
    virtual Vec3 GetMarkerOffset() const { return Vec3(0); }
    virtual void HandleSharedData(ResourceGenerator& generator) = 0;
    virtual const IModuleGeneratorConfig& GeneratorConfig() const = 0;

    // The first module of the type set up in a run clears the capacity before it adds its own storage, whatever its
    // index (the one at index 0 may be left out, or stand where it began after the others): the capacity is rebuilt at
    // each start.
    void AddCapacity(AStationResource& resource, const std::vector<station::UnitPtr>& storage,
                     balance::EAbilityType ability) const;
    // Raises the capacity by what a storage unit gained with its last level.
    void AddLevelGain(AStationResource& resource, const balance::UnitModel& storage,
                      balance::EAbilityType ability) const;
    float ConfigCycle(const IModuleGeneratorConfig& config) const;

    Payload<station::StationModuleAddedSignalArgs> _args{this};
    Inject<IStationResourceStorage> _storage{this};
    Inject<IStationResourceManager> _resourceManager{this};

private:
    void Execute() final;
    void PutUpView(const GeneratorPtr& generator);
    // Tells whether a restored generator's stacks were held to what its config allows.
    bool KeepStacksWithin(ResourceGenerator& generator) const;

    Inject<ResourceGenerationManager> _generationManager{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<IResourceGenerationSaveService> _saves{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorial{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
};

class InitPowerGeneratorsCommand : public OnModuleAddedCommand {
    AStationResource* GetResource(station::EModuleType type) const override;
    std::string GetModuleId() const override { return "power"; }
    std::string GetViewPrefabPath() const override { return "Generators/Power Resource Generator"; }
    std::string GetResourcePrefabPath() const override { return "Generators/collectPower"; }
    void HandleSharedData(ResourceGenerator& generator) override;
    const IModuleGeneratorConfig& GeneratorConfig() const override { return *_config; }

    Inject<PowerModuleResourceGenConfig> _config{this};
    Inject<station::IModelAbilitiesRegister> _abilities{this};
};

class OxygenGeneratorInitializer : public OnModuleAddedCommand {
    AStationResource* GetResource(station::EModuleType type) const override;
    std::string GetModuleId() const override { return "oxygen"; }
    std::string GetViewPrefabPath() const override { return "Generators/Power Resource Generator"; }
    std::string GetResourcePrefabPath() const override { return "Generators/collectOxygen"; }
    void HandleSharedData(ResourceGenerator& generator) override;
    const IModuleGeneratorConfig& GeneratorConfig() const override { return *_config; }

    Inject<OxygenModuleResourceGenConfig> _config{this};
    Inject<station::IModelAbilitiesRegister> _abilities{this};
};

class FoodGeneratorInitializer : public OnModuleAddedCommand {
    AStationResource* GetResource(station::EModuleType type) const override;
    std::string GetModuleId() const override { return "food"; }
    std::string GetViewPrefabPath() const override { return "Generators/Food Resource Generator"; }
    std::string GetResourcePrefabPath() const override { return "Generators/collectFood"; }
    Vec3 GetMarkerOffset() const override { return {10, 0, 5}; }
    void HandleSharedData(ResourceGenerator& generator) override;
    const IModuleGeneratorConfig& GeneratorConfig() const override { return *_config; }

    Inject<FoodModuleResourceGenConfig> _config{this};
};

// A module's new level has its own cycle.
class GeneratorModuleUpgradeCommand : public Command {
protected:
    virtual station::EModuleType GetModuleType() const = 0;
    virtual std::string GetResourceId() const = 0;
    virtual std::string GetModuleId() const = 0;
    virtual const IModuleGeneratorConfig& GetConfig() const = 0;

private:
    void Execute() final;

    Payload<station::StationModuleUpgradedSignalArgs> _args{this};
    Inject<IResourceGenerationManager> _generationManager{this};
};

class PowerModuleUpgradeCommand : public GeneratorModuleUpgradeCommand {
    station::EModuleType GetModuleType() const override { return station::EModuleType::PowerModule; }
    std::string GetResourceId() const override { return PowerStationResource::kId; }
    std::string GetModuleId() const override { return "power"; }
    const IModuleGeneratorConfig& GetConfig() const override { return *_config; }

    Inject<PowerModuleResourceGenConfig> _config{this};
};

class OxygenModuleUpgradeCommand : public GeneratorModuleUpgradeCommand {
    station::EModuleType GetModuleType() const override { return station::EModuleType::OxygenModule; }
    std::string GetResourceId() const override { return OxygenStationResource::kId; }
    std::string GetModuleId() const override { return "oxygen"; }
    const IModuleGeneratorConfig& GetConfig() const override { return *_config; }

    Inject<OxygenModuleResourceGenConfig> _config{this};
};

class FoodModuleUpgradeCommand : public GeneratorModuleUpgradeCommand {
    station::EModuleType GetModuleType() const override { return station::EModuleType::FoodModule; }
    std::string GetResourceId() const override { return FoodStationResource::kId; }
    std::string GetModuleId() const override { return "food"; }
    const IModuleGeneratorConfig& GetConfig() const override { return *_config; }

    Inject<FoodModuleResourceGenConfig> _config{this};
};

}  // namespace orbika::resources
