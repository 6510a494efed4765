/*
 * Wires the station's services, signals and boot steps into the game scene. The installers bind
 * singletons and values, and name the commands that run in the boot sequence or in answer to a
 * signal. During boot those commands fill the robot pool, give the progress provider its saves,
 * and load the tuning from which the configurator lays out the station. Two signals drive work
 * beside the sequence: one starts loading room models ahead of a chosen step, the other sends the
 * robots out once the station has loaded.
 */
#include "station/station_installers.h"

#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/boot/boot_manifest.h"
#include "framework/boot/boot_signals.h"
#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "sdk/api/station_analytics.h"
#include "station/api/configurator_state.h"
#include "station/api/robots.h"
#include "station/api/station_signals.h"
#include "station/config/config_provider.h"
#include "station/construction/build_progress_view.h"
#include "station/modules/model_abilities_register.h"
#include "station/modules/module_factory.h"
#include "station/modules/station_services.h"
#include "station/placement/station_configurator.h"
#include "station/robots/builder_robot.h"
#include "station/robots/builder_robot_agent.h"
#include "station/templates/room_art.h"
#include "station/views/module_view_factory.h"
#include "ui/api/hud_signals.h"

namespace orbika::station {
namespace {

// The step does nothing between its two log lines; what it asks for is the injected validator.
class InitializeRequirementsValidatorCommand : public Command {
    void Execute() override {
        _logger->PrintLog("Begin The Requirements Validator Initialization Command");
        _logger->PrintLog("Finish The Requirements Validator Initialization Command");
    }

    Inject<IModuleRequirementsValidator> _validator{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Makes the whole pool up front. With a MaxRobotCount of 5 and a RobotCount of 2, five robots
// exist but two are available; AddBot later raises that number without instantiating anything.
class InitializeRobotAgentCommand : public Command {
    void Execute() override {
        _logger->PrintLog("Begin The Initialize Robot Agent Command Initialization");
        const Template robotTemplate = Resources::LoadTemplate(BuilderRobot::kTemplatePath);
        std::vector<Ref<SceneObject>> robots;
        for (int i = 0; i < _config->MaxRobotCount; ++i) {
            SceneObject& robot = Instantiate(robotTemplate);
            // Stays inactive until InitBotAiQueue brings it into play.
            robot.SetActive(false);
            robots.push_back(robot);
        }
        _agent->Initialize(std::move(robots), _config->RobotCount, _config->MaxRobotCount);
        _logger->PrintLog("Finish The Initialize Robot Agent Command Initialization");
    }

    Inject<IAIAgent> _agent{this};
    Inject<BuildingSystemInitialConfig> _config{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Robots need the station's floor to stand on.
class OnStationLoadedCommand : public Command {
    // Robots already listed are passed over, so a repeated signal does not queue one twice.
    void Execute() override { _agent->InitBotAiQueue(); }

    Inject<IAIAgent> _agent{this};
};

// Holds the boot step at which model loading starts. The wrapper gives that TypeId a type of its
// own to be bound and injected by.
struct StationModelsStart {
    TypeId Command;
};

// A type whose placements file is there has modules to restore. The file is only looked at: it is read for the
// station later, after the first-run wipe.
class PrepareStationModelsCommand : public Command {
    void Execute() override {
        CommandType next;
        // The signal announces other boot steps too, so a cursor without a command, or with
        // another one, ends here.
        if (!_manifest->TryGetCommandType(*_cursor, next) || next.Type != _start->Command) return;

        std::vector<const RoomArt*> rooms;
        for (const RoomArt& art : RoomArt::All()) {
            if (std::string json; _saves->TryReadJson(EnumName(art.Type), json, {})) rooms.push_back(&art);
        }
        // Prepare is static and takes the list by value, so it does not depend on this command
        // once it has started.
        if (!rooms.empty()) StartRoutine(Prepare(std::move(rooms)));
    }

    // Listing a room's recipes builds its first level. A model that is built already costs no frame.
    static Routine Prepare(std::vector<const RoomArt*> rooms) {
        for (const RoomArt* art : rooms) {
            co_await NextFrame();
            for (const std::string& recipe : art->Recipes()) {
                if (Resources::Find<Model>(recipe)) continue;
                // Gives each model that is still to be loaded a frame of its own: three missing
                // recipes spread over three frames instead of stalling one.
                co_await NextFrame();
                LoadModel(recipe);
            }
        }
    }

    // The boot step that is about to run
    Payload<int> _cursor{this};
    Inject<framework::BootSequenceManifest> _manifest{this};
    Inject<StationModelsStart> _start{this};
    // Until the save service's own step has run, nothing may make it.
    InjectLazy<persistence::ISaveService> _saves{this};
};

// Hands the save service to the progress provider. The installer lists this step ahead of the
// configurator's.
class InitializeStationProgressLoaderCommand : public Command {
    void Execute() override {
        Log::Info("Begin The Station Progress Loader Initialization Command");
        _progress->Initialize(*_saves);
        Log::Info("Finish The Station Progress Loader Initialization Command Initialization");
    }

    Inject<StationProgressProvider> _progress{this};
    Inject<persistence::ISaveService> _saves{this};
};

// Loads the tuning once and shares it out. The config provider is initialised first, because the
// module factory made for the configurator holds on to that provider's settings from then on.
class InitializeStationConfiguratorCommand : public Command {
    void Execute() override {
        Log::Info("Begin The Orbika Configurator Command Initialization");
        const StationTuning tuning = StationTuning::Load(*_remoteConfig);
        _configProvider->Initialize(tuning);
        // The grid is optional in the tuning but not here, as the next call dereferences it.
        // Throwing ends the step before the configurator is touched.
        if (!tuning.Grid) throw std::runtime_error("the station cannot be laid out without its grid");
        _configurator->Initialize(*tuning.Grid, MakeModuleFactory());
        Log::Info("Finish The Orbika Configurator Command Initialization");
    }

    // Gathers what a purchase has to inform. The two analytics providers are optional injections
    // and may be absent, while the three signals have to be bound.
    StationModuleFactory MakeModuleFactory() const {
        const PurchaseListeners listeners{_economicsAnalytics.Get(), _buildingAnalytics.Get(), _equipmentUpgraded.Get(),
                                          _moneySpent.Get()};
        return StationModuleFactory(*_configProvider, listeners, _moduleCreated.Get());
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<StationConfigProvider> _configProvider{this};
    Inject<StationConfigurator> _configurator{this};
    InjectOptional<sdk::IEconomicsAnalyticsProvider> _economicsAnalytics{this};
    InjectOptional<sdk::IBuildingAnalyticsServiceProvider> _buildingAnalytics{this};
    Inject<UpgradeEquipmentSignal> _equipmentUpgraded{this};
    Inject<SpentMoneyOnUpgradeModuleSignal> _moneySpent{this};
    Inject<CreateStationModuleSignal> _moduleCreated{this};
};

}  // namespace

// The game scene is the only context that builds, so nothing here is shared with another.

void BuildingSignalsInstaller::MapInjections(Injector& injector) {
    // Commands in other installers rely on these bindings: the robots wait for
    // StationLoadedSignal, and the configurator's step injects three of the others.
    injector
        .BindSignals<StationLoadedSignal, StationModuleAddedSignal, StationModuleUpgradeStartSignal,
                     StationModuleUpgradedSignal, RequestSkipConstructionSignal, UpgradeEquipmentSignal,
                     SpentMoneyOnUpgradeModuleSignal, CreateStationModuleSignal, BuildingStateChangedSignal,
                     SelectCommandModuleSignal, SelectBuildingOrUpgradingModuleSignal, ui::UIMainButtonFadeSignal>();
}

void BuildingServiceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<GlobalProductivityService, IGlobalProductivityService>();
}

void RequirementsValidatorInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<ModuleRequirementsValidator, IModuleRequirementsValidator>();
}

std::vector<CommandType> RequirementsValidatorInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeRequirementsValidatorCommand>();
}

void RobotAgentInstaller::MapInjections(Injector& injector) { injector.BindSingleton<BuilderRobotAgent, IAIAgent>(); }

void RobotAgentInstaller::MapCommands(CommandBinder& commands) {
    // The robots go out on this signal and not in the boot sequence, which only creates them.
    commands.Bind<StationLoadedSignal>().To<OnStationLoadedCommand>();
}

std::vector<CommandType> RobotAgentInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeRobotAgentCommand>();
}

void StationModelsInstaller::MapInjections(Injector& injector) {
    // Passes the installer's chosen step on to PrepareStationModelsCommand, which compares each
    // announced step with it.
    injector.BindValue<StationModelsStart>(std::make_shared<StationModelsStart>(StationModelsStart{_startWith}));
}

void StationModelsInstaller::MapCommands(CommandBinder& commands) {
    // Listening to the boot's own signal lets the loading run alongside the sequence without
    // adding a step to it.
    commands.Bind<framework::NextInstallerCommandSignal>().To<PrepareStationModelsCommand>();
}

void StationConfiguratorInstaller::MapInjections(Injector& injector) {
    // The class is listed beside its interface because the boot command injects the concrete type
    // to initialise it, while other users ask for the interface. The progress provider and the
    // configurator are bound in the same way.
    injector.BindSingleton<StationConfigProvider, StationConfigProvider, IStationConfigProvider>();
    injector.BindSingleton<StationProgressProvider, StationProgressProvider, IStationProgress>();
    injector.BindSingleton<ModelAbilitiesRegister, IModelAbilitiesProvider, IModelAbilitiesRegister>();
    injector
        .BindSingleton<StationConfigurator, StationConfigurator, IStationConfigurator, IStationConfigurationProvider>();
    injector.BindSingleton<ModuleViewFactory>();

    // The view factory is a component in the scene, so it is bound as a value and not made by the
    // injector. The search includes inactive objects, and its result is dereferenced, so
    // AddSceneObjects must have run before this.
    const SceneObject& root = injector.Get<SceneObject>(kContextRoot);
    injector.BindValue<BuildProgressViewFactory>(
        *root.GetComponentInChildren<BuildProgressViewFactory>(Search::IncludeInactive));
}

std::vector<CommandType> StationConfiguratorInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeStationProgressLoaderCommand, InitializeStationConfiguratorCommand>();
}

}  // namespace orbika::station
