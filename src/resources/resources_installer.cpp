/*
 * Wires the station's resources into the game and brings them up at boot. The boot commands create
 * the resources, connect the services, load the saves and then start the analytics, and each step
 * relies on objects that an earlier one registered or filled in. After that the work is driven by
 * signals: modules and crew that are added, changed or lost run the commands bound in MapCommands.
 * The commands share singletons, some bound under both a concrete class and an interface, so boot
 * code can reach members that the interface does not offer to others.
 */
#include "resources/resources_installer.h"

#include "crew/api/crew_signals.h"
#include "critical_events/api/fire_signals.h"
#include "engine/data/numbers.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/boot/boot_signals.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "resources/consumption/consumer_register.h"
#include "resources/consumption/crew_consumption.h"
#include "resources/consumption/module_consumption.h"
#include "resources/generation/generation_manager.h"
#include "resources/generation/generator_setup.h"
#include "resources/resource_cheats.h"
#include "resources/store/resource_store.h"
#include "resources/ui/control_panel.h"
#include "sdk/api/resource_analytics.h"
#include "station/api/module_register.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_configurator.h"

namespace orbika::resources {
namespace {

// Creating the three resources, before any save is read.

template <class Kind>
class StationResourceInitializer : public Command {
public:
    StationResourceInitializer(float maxAmount) : _maxAmount(maxAmount) {}

private:
    // Runs ahead of the other boot commands, because the later ones look resources up in the
    // storage. A refused registration is logged and boot goes on; the new object is then dropped
    // when this method returns, as the storage did not take it.
    void Execute() override {
        const auto resource = std::make_shared<Kind>(_maxAmount, 0);
        if (!_storage->TryRegisterResource(resource)) {
            _logger->PrintLog(std::string("Failed to register ") + resource->Id + " station resource", LogType::Error);
        }
    }

    float _maxAmount;
    Inject<IStationResourceStorage> _storage{this};
    Inject<framework::ILoggerService> _logger{this};
};

// The kinds differ just in type and starting capacity: 150 for power and oxygen, 100 for food.
// Each needs a class of its own because the boot list names commands by type and cannot pass them
// an argument.
class PowerStationResourceInitializer : public StationResourceInitializer<PowerStationResource> {
public:
    PowerStationResourceInitializer() : StationResourceInitializer(150) {}
};
class OxygenStationResourceInitializer : public StationResourceInitializer<OxygenStationResource> {
public:
    OxygenStationResourceInitializer() : StationResourceInitializer(150) {}
};
class FoodResourceInitializer : public StationResourceInitializer<FoodStationResource> {
public:
    FoodResourceInitializer() : StationResourceInitializer(100) {}
};

class InitializeConsumersRegisterCommand : public Command {
    // Serves both as the remote config's key and as the last part of the built-in path, which
    // comes out as "Config/ModuleShutdownSystemConfig". Renaming it changes both lookups at once.
    static constexpr const char* kConfigName = "ModuleShutdownSystemConfig";

    void Execute() override {
        _register->Config = _remoteConfig->GetCachedOrBuiltIn<ModuleShutdownSystemConfig>(
            kConfigName, std::string("Config/") + kConfigName);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<ConsumerRegister> _register{this};
};

// The kind of module that makes a resource, whose id names its generators' module.
station::EModuleType ProducerOf(std::string_view resourceId) {
    // The ids are compared by their characters, so an id read from a save matches as well as the
    // constant itself. An id that fits none of the three gives None, which InitializeServices
    // treats as "cannot tell".
    if (resourceId == PowerStationResource::kId) return station::EModuleType::PowerModule;
    if (resourceId == OxygenStationResource::kId) return station::EModuleType::OxygenModule;
    if (resourceId == FoodStationResource::kId) return station::EModuleType::FoodModule;
    return station::EModuleType::None;
}

// Joins services that do not inject each other. It has to come after the resources are registered
// and before LoadSavesCommand, whose Load calls use the fields and links set here.
class InitializeServices : public Command {
    void Execute() override {
        _saveService->SaveService = *_saves;
        _saveService->ResourceStorage = *_storage;
        _saveService->DefaultConfig = _defaultConfig.Shared();

        _register->CoroutineProvider = *_routines;
        _register->StationConfiguration = *_stationConfiguration;
        // The register reports a lack of a resource through a plain event; this passes it on as
        // the signal that DeactivationSignalsInstaller binds, so that installer is needed as well.
        _register->OnSwitchOffEventHandler.Add(
            this, [this](const ResourceLackEventArgs& args) { _shutOffSignal->Dispatch(args); });

        _generation->Initialize(*_manager, *_storage, *_register, *_analytics);
        // This handler and the two below are added under the object that handles the event, not
        // under this command, so removing them takes that object as the key.
        _offlineTime->OnSoftStart.Add(_generation.Get(), &ResourceGenerationManager::RewindAllGenerators);
        _consumption->OnResourceConsumptionAction.Add(_register.Get(), &ConsumerRegister::OnResourceConsumptionHandler);
        _consumption->OnResourceShortageAction.Add(_register.Get(), &ConsumerRegister::OnResourceShortageHandler);
        _generation->TellWhatMayHaveStood(
            [config = Ref<station::IStationConfigProvider>(*_stationConfig)](std::string_view resource, int index) {
                // Answers whether a module could have stood at this index. An unknown resource or
                // a config that is gone counts as yes, so a record is ruled out only when the
                // config itself says that no built module can be there.
                const station::EModuleType type = ProducerOf(resource);
                return type == station::EModuleType::None || !config || config->MayHoldABuiltModuleAt(type, index);
            });
        _generationSaves->Initialize(*_saves, *_generation);
        // Comes after the register's handlers are attached, so a consumption or shortage event
        // raised while the manager starts would already find its listener.
        _consumption->Initialize(*_storage, *_manager, *_register);
    }

    Inject<persistence::ISaveService> _saves{this};
    Inject<StationResourceStorage> _storage{this};
    Inject<IStationResourceManager> _manager{this};
    Inject<StationResourcesSaveService> _saveService{this};
    Inject<StationResourcesDefaultConfig> _defaultConfig{this};
    Inject<ConsumerRegister> _register{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<station::IStationConfigurationProvider> _stationConfiguration{this};
    Inject<ResourceGenerationManager> _generation{this};
    Inject<ResourceGenerationSaveService> _generationSaves{this};
    Inject<IResourcesConsumptionManager> _consumption{this};
    Inject<sdk::IResourcesAnalyticsServiceProvider> _analytics{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<ModulePowerShutOffSignal> _shutOffSignal{this};
    Inject<station::IStationConfigProvider> _stationConfig{this};
};

class SaverInitializer : public Command {
    void Execute() override {
        // The name is the one under which RegisterContent registers the template, so that function
        // must have run before boot gets here. If nothing is found the error is logged and the
        // remaining boot commands still follow, but no saver view exists.
        const Template saver = Resources::LoadTemplate(StationResourcesSaverView::kTemplate);
        if (!saver) {
            return _logger->PrintLog(std::string("Asset ") + StationResourcesSaverView::kTemplate +
                                         " does not exist in the Resources folder!",
                                     LogType::Error);
        }
        SceneObject& object = Instantiate(saver, _root.Get());
        // The view receives its services by hand here; a template without that component is left
        // as it is.
        if (const auto view = object.GetComponent<StationResourcesSaverView>()) {
            view->Initialize(_saveService.Get(), _generationSaves.Get(), *_saves);
        }
    }

    // The tag selects the context's root object, since the type SceneObject alone would not say
    // which one is wanted.
    Inject<SceneObject> _root{this, kContextRoot};
    Inject<persistence::ISaveService> _saves{this};
    Inject<IStationResourcesSaveService> _saveService{this};
    Inject<IResourceGenerationSaveService> _generationSaves{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Loads in two stages. The amounts and generators are read at once, but checks that depend on the
// modules wait for the signal that follows the installers, because capacities are not final until
// the modules stand.
class LoadSavesCommand : public Command {
    void Execute() override {
        _saveService->Load();
        _generationSaves->Load();
        // Added for one call only, so a later dispatch of the signal does not trim the stocks
        // again. HoldToRooms comes last, after both save services have dealt with their damaged or
        // unknown entries.
        _booted->AddOnce(this, [this] {
            _saveService->TellSpoiltEntries(*_manager);
            _generationSaves->SetAsideUnknownModules();
            HoldToRooms();
        });
    }

    // The room is what the modules on the station give, once they all stand; a saved amount above it, damaged or
    // left by a module whose record was lost, comes down to it. One within the room that the game's own configs give,
    // or the one that the save says the stock was gathered in, is the player's and stays, under a published config
    // that gives less or where no module of its kind stands: it does not grow while above the room, and one above
    // them all comes down to the largest.
    void HoldToRooms() {
        for (const auto& resource : _storage->AllResources()) {
            const float room = resource->KeptRoom();
            // Written as a negated "greater than", so an amount equal to the room is left alone,
            // and so is one where either side is not a number. With 180 stored and a kept room of
            // 150, the stock goes down to 150.
            if (!(resource->Amount > room)) continue;
            // The warning quotes the amount, so it has to be made before HoldTo lowers it.
            _saveService->WarnOfSaved(*resource, "Amount",
                                      fmt::format("\"{}\" holds {} where its room is {}; it keeps {}", resource->Id,
                                                  resource->Amount, resource->MaxAmount, room));
            _manager->HoldTo(*resource, room);
        }
    }

    Inject<StationResourcesSaveService> _saveService{this};
    Inject<ResourceGenerationSaveService> _generationSaves{this};
    Inject<StationResourceStorage> _storage{this};
    Inject<StationResourceManager> _manager{this};
    Inject<framework::PostInstallersSignal> _booted{this};
};

// Tells analytics each time a resource falls to a minute's consumption or less, and not again until it has risen
// above that.
class ResourceConsumptionAnalyticsCommand : public Command {
protected:
    virtual AStationResource* GetResource() const = 0;
    virtual void FireResourceCriticalEvent(int commandModuleLevel, int criticalAmount, int currentAmount,
                                           int maxAmount) = 0;

    Inject<IStationResourceStorage> _storage{this};
    Inject<sdk::IResourcesAnalyticsServiceProvider> _analytics{this};

private:
    // A derived class supplies the resource and the event to send; the rest is shared. Without a
    // resource the command subscribes to nothing and stays idle.
    void Execute() override {
        _resource = GetResource();
        if (!_resource) return;
        // The threshold is kept as a share, so that OnChanged can compare it with amount divided
        // by capacity. It starts from the current consumption rate and is replaced whenever the
        // register reports a change for this same resource.
        _criticalLevel = _resource->ShareOf(_register->GetResourceConsumptionRate(*_resource));
        _manager->OnStationResourceManagerChangedEvent.Add(this, &ResourceConsumptionAnalyticsCommand::OnChanged);
        _register->OnResourceConsumerChanged.Add(this, [this](const ResourceConsumerChangedEventArgs& args) {
            if (args.StationResource == _resource) _criticalLevel = _resource->ShareOf(args.CriticalValue);
        });
    }

    void OnChanged(const StationResourceManagerChangedEventArgs& args) {
        // The manager raises one event for all resources, so those of others are skipped. The
        // capacity test also keeps the division below from dividing by zero.
        if (args.ResourceType != _resource || args.Capacity <= 0) return;
        const float ratio = args.Amount / args.Capacity;
        // Only a rise above the threshold rearms the report; standing exactly on it counts as
        // critical. With a capacity of 200 and a level of 0.25, a fall to 40 gives 0.2 and sends
        // 50, 40 and 200. A further fall to 30 sends nothing, and a rise to 60 allows the next
        // report.
        if (ratio > _criticalLevel) {
            _sent = false;
            return;
        }
        if (_sent) return;
        const auto& commandModules =
            _stationConfig->ModuleRegister().GetModulesOfType(station::EModuleType::CommandModule);
        // Leaves before _sent is set, so while there is no command module the report stays due and
        // is tried again at the next change.
        if (commandModules.empty()) return;
        FireResourceCriticalEvent(commandModules.front()->CurrentLevel(), ToInt(args.Capacity * _criticalLevel),
                                  ToInt(args.Amount), ToInt(args.Capacity));
        _sent = true;
    }

    Inject<IStationResourceManager> _manager{this};
    Inject<IConsumerRegister> _register{this};
    Inject<station::IStationConfigProvider> _stationConfig{this};
    AStationResource* _resource = nullptr;
    float _criticalLevel = 0;
    bool _sent = false;
};

class InitializePowerConsumptionAnalyticsCommand : public ResourceConsumptionAnalyticsCommand {
    AStationResource* GetResource() const override { return _storage->GetStationResource<PowerStationResource>(); }
    // All four values are plain integers, so a swapped pair would compile unnoticed. The order is
    // command module level, critical amount, current amount, capacity, here and in the two classes
    // below.
    void FireResourceCriticalEvent(int level, int critical, int current, int max) override {
        _analytics->OnPowerReachCriticalLevel(level, critical, current, max);
    }
};

class InitializeOxygenConsumptionAnalyticsCommand : public ResourceConsumptionAnalyticsCommand {
    AStationResource* GetResource() const override { return _storage->GetStationResource<OxygenStationResource>(); }
    void FireResourceCriticalEvent(int level, int critical, int current, int max) override {
        _analytics->OnOxygenReachCriticalLevel(level, critical, current, max);
    }
};

class InitializeFoodConsumptionAnalyticsCommand : public ResourceConsumptionAnalyticsCommand {
    AStationResource* GetResource() const override { return _storage->GetStationResource<FoodStationResource>(); }
    void FireResourceCriticalEvent(int level, int critical, int current, int max) override {
        _analytics->OnFoodReachCriticalLevel(level, critical, current, max);
    }
};

}  // namespace

void StationResourcesInstaller::MapInjections(Injector& injector) {
    // Listing the concrete class among the keys lets InitializeServices and LoadSavesCommand
    // inject it directly, while the cheats and analytics get the same storage through its
    // interface.
    injector.BindSingleton<StationResourceStorage, StationResourceStorage, IStationResourceStorage>(Scope::Shared);
    injector.BindSingleton<StationResourceManager, StationResourceManager, IStationResourceManager>();
    injector.BindSingleton<StationResourcesSaveService, StationResourcesSaveService, IStationResourcesSaveService>();
    injector.BindSingleton<ResourceGenerationManager, ResourceGenerationManager, IResourceGenerationManager>();
    injector
        .BindSingleton<ResourceGenerationSaveService, ResourceGenerationSaveService, IResourceGenerationSaveService>();
    injector.BindSingleton<ResourcesConsumptionManager, IResourcesConsumptionManager>();
    injector.BindSingleton<ConsumerRegister, ConsumerRegister, IConsumerManager, IConsumerRegister>();
    injector.BindSingleton<FoodConsumption, IFoodConsumption>();
    injector.BindSingleton<StationRestorePhase>();
    injector.BindSingleton<CrewOxygenConsumption>();
    ui::RegisterWindow<ControlPanelView>(ui::WindowLayers::Popup, &ControlPanelView::Build);
    ui::RegisterWindow<LowPowerPopup>(ui::WindowLayers::Popup, &LowPowerPopup::Build);
    injector.BindSignals<ui::ShowHintSignal, ui::HideHintSignal>();
    // Fires switch the crew's breathing; their own installer may come later.
    injector.BindSignals<critical_events::CritEventFireStartSignal, critical_events::CritEventFireEndSignal>();
}

void StationResourcesInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<ControlPanelButtonView, ControlPanelButtonMediator>();
}

void StationResourcesInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<station::StationModuleAddedSignal>()
        .To<InitPowerGeneratorsCommand, OxygenGeneratorInitializer, FoodGeneratorInitializer,
            ConsumersInitializationCommand>();
    commands.Bind<station::StationModuleUpgradedSignal>()
        .To<OnModuleUpgradeCommand, PowerModuleUpgradeCommand, OxygenModuleUpgradeCommand, FoodModuleUpgradeCommand>();
    commands.Bind<crew::CrewMemberAddedSignal>().To<CrewOxygenConsumptionInitializer, CrewMemberAddedFoodInitializer>();
    // Reassignment runs the same commands as a new arrival, so both must cope with a crew member
    // they have already handled.
    commands.Bind<crew::CrewMemberReassignSignal>()
        .To<CrewOxygenConsumptionInitializer, CrewMemberAddedFoodInitializer>();
    commands.Bind<crew::CrewDeathSignal>().To<CrewMemberDeathFoodInitializer>();
}

std::vector<CommandType> StationResourcesInstaller::BootSequenceCommands() const {
    // The order matters. Resources come first, then the services, then the loading that needs
    // both. The food consumption initializer stands before the food analytics, which reads a
    // consumption rate as soon as it executes.
    return CommandTypes<PowerStationResourceInitializer, OxygenStationResourceInitializer, FoodResourceInitializer,
                        InitializeConsumersRegisterCommand, InitializeServices, SaverInitializer, LoadSavesCommand,
                        InitializeOxygenConsumptionAnalyticsCommand, InitializePowerConsumptionAnalyticsCommand,
                        FoodConsumptionInitializer, InitializeFoodConsumptionAnalyticsCommand>();
}

void DeactivationSignalsInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<ModulePowerShutOffSignal, ModuleStartConsumptionSignal>();
}

void RegisterContent() {
    cheats::RegisterCheatClass<StationResourceCheats>();
    Resources::RegisterTemplate(StationResourcesSaverView::kTemplate,
                                [](SceneObject& root) { root.AddComponent<StationResourcesSaverView>(); });
}

}  // namespace orbika::resources
