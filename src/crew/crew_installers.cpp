/*
 * Wires the crew into the game by binding its services and signals to the injector and its
 * commands to the signals that start them. The services are grouped into roster, day, needs and
 * hiring, while the commands are chained to the signals for modules and crew members. Signals,
 * agents and the main crew bindings sit in separate installers, and RegisterContent adds the agent
 * content and the cheat page outside them. A class that is injected both as itself and through an
 * interface is bound under both, so that its users share one object.
 */
#include "crew/crew_installers.h"

#include "crew/agents/agent_templates.h"
#include "crew/agents/beds_and_tombstones.h"
#include "crew/agents/hygiene_routine.h"
#include "crew/api/crew_consumption_manager.h"
#include "crew/commands/assign_crew_to_shuttles_cmd.h"
#include "crew/commands/boot_commands.h"
#include "crew/commands/effector_commands.h"
#include "crew/commands/member_commands.h"
#include "crew/commands/module_commands.h"
#include "crew/crew_cheats.h"
#include "crew/day/crew_cycle_manager.h"
#include "crew/day/day_planner.h"
#include "crew/growth/crew_progression_manager.h"
#include "crew/growth/productivity_service.h"
#include "crew/hiring/catalogue_provider.h"
#include "crew/hiring/purchase_catalogue_service.h"
#include "crew/needs/anxiety_manager.h"
#include "crew/needs/crew_parameters_manager.h"
#include "crew/roster/crew_member_factory.h"
#include "crew/roster/crew_save_service.h"
#include "crew/roster/spawner_service.h"
#include "engine/resources/resources.h"
#include "module_window/api/select_module_signal.h"

namespace orbika::crew {
namespace {

void BindRoster(Injector& injector) {
    // The first type is the one that is built, and those after it are the types it can be asked
    // for by. CrewStation names itself again because commands and cheats inject the class
    // directly.
    injector.BindSingleton<CrewStation, CrewStation, ICrewDataProvider>(Scope::Shared);
    injector.BindSingleton<CrewService, CrewService, ICrewServiceCardsProvider>(Scope::Shared);
    injector.BindSingleton<CrewMemberFactory, ICrewFactory, ICrewFactoryProvider>();
    injector.BindSingleton<CrewSaveService>();
    injector.BindSingleton<BedsAssignmentManager>();
    injector.BindSingleton<CrewAssignmentManager>();
    injector.BindSingleton<SpawnerService>();
    injector.BindSingleton<CrewProgressionManager, ICrewProgressionManager>(Scope::Shared);
    injector.BindSingleton<ProductivityService, IProductivityService>();
}

void BindDay(Injector& injector) {
    // OnModuleAddedCmd adds members through the class, while the food registration and the cheats
    // use the interface. Both names must lead to the same object, or a phase set through one would
    // not reach the members added through the other.
    injector.BindSingleton<CrewCycleManager, CrewCycleManager, ICrewCycleManager>(Scope::Shared);
    injector.BindSingleton<DayPlanner>();
    injector.BindSingleton<StationAreaManager>();
    injector.BindSingleton<DormitoryAreaManager>();
    injector.BindSingleton<SocialModulesRegister>(Scope::Shared);
    injector.BindSingleton<FoodModulesRegister>(Scope::Shared);
    injector.BindSingleton<HygieneModulesRegister>(Scope::Shared);
}

void BindNeeds(Injector& injector) {
    // One manager answers for both recovery and decrease. The food and hygiene routines receive it
    // as ICrewParameterRecover.
    injector
        .BindSingleton<CrewParametersManager, CrewParametersManager, ICrewParameterRecover, ICrewParameterDecrease>();
    injector.BindSingleton<CrewParametersMultiplierService, CrewParametersMultiplierService,
                           ICrewParametersMultiplierService>(Scope::Shared);
    injector.BindSingleton<AnxietyManager, IAnxietyManager>();
    injector.BindSingleton<CrewConsumptionManager>();
    injector.BindSingleton<GlobalEffectsManager>();
    injector.BindSingleton<ModuleEffectorsManager>();
    injector.BindSingleton<DormitoryEffectorsManager>();
}

void BindHiring(Injector& injector) {
    injector.BindSingleton<PurchaseCatalogueService, IPurchaseCatalogueService>();
    injector.BindSingleton<CatalogueSaveService, ICatalogueSaveService>();
    // The maker keeps a reference to the injector, which must therefore live as long as the maker
    // can be called. The cards creator and its random source are made anew whenever it runs.
    injector.BindMaker<CatalogueProvider, ICatalogueProvider>([&injector] {
        const auto cardsCreator = injector.Create<CardsCreatorByOddsUnique>(std::make_shared<RandomValueProvider>());
        return std::make_shared<CatalogueProvider>(std::make_shared<TutorialStatusProvider>(), cardsCreator);
    });
}

}  // namespace

void CrewSignalsInstaller::MapInjections(Injector& injector) {
    // CrewInstaller binds commands to CrewMemberAddedSignal but does not bind the signal itself,
    // and the same holds for CrewAssignedSignal below.
    injector.BindSignals<NoCrewSignal, CrewMemberAddedSignal>();
    injector.BindSignals<CrewAssignedSignal, CrewMemberReassignSignal, CrewModuleCrewSizeChangedSignal>(Scope::Shared);
}

void CrewInstaller::MapInjections(Injector& injector) {
    BindRoster(injector);
    BindDay(injector);
    BindNeeds(injector);
    BindHiring(injector);

    injector.BindSignals<CrewDeathSignal, CrewRevivedSignal, CrewDiscardedSignal, HireWindowOpenStatusSignal,
                         module_window::SelectModuleSignal>();
    injector.BindSignals<CrewDismissedSignal, CrewMemberLevelUpSignal, UpgradeRankCrewMemberSignal>(Scope::Shared);
}

void CrewInstaller::MapCommands(CommandBinder& commands) {
    // One signal serves the different module types, and the registrations sort them out
    // themselves. For a built food module, OnModuleAddedCmd and FoodModuleRegistrationCmd do their
    // work, while the social and hygiene registrations return at their first test.
    commands.Bind<station::StationModuleAddedSignal>()
        .To<OnModuleAddedCmd, SocialModuleRegistrationCmd, FoodModuleRegistrationCmd, HygieneModuleRegistrationCmd>()
        .To<CommandModuleParametersEffectorCmd, PowerModuleParametersEffectorCmd, OxygenModuleParametersEffectorCmd,
            DormModuleParametersEffectorCmd, MiningModuleParametersEffectorCmd, HygieneModuleParametersEffectorCmd,
            FoodModuleParametersEffectorCmd, SocialModuleParametersEffectorCmd>()
        .To<AssignCrewToShuttlesCmd>();

    // A command bound here can take its member from the CrewMemberAddedArgs payload. The death
    // listener belongs to this chain, and the kill cheats depend on it, since they do no more than
    // set health to zero.
    commands.Bind<CrewMemberAddedSignal>()
        .To<TombstoneInitializationCommand, OnCrewAddedCmd, AnxietyHandlingCmd, CrewDeathListenerInitializer,
            OnCrewLowMoraleCommand, RegisterModuleEffectorForCrewCmd>();
    commands.Bind<CrewAssignedSignal>().To<RegisterEffectorOnModuleAssignmentCmd>();
    commands.Bind<CrewDismissedSignal>().To<UnregisterCrewFromModuleEffectorCmd>();
    // The revive cheat sends this signal too, and relies on the command bound here for the revival
    // itself.
    commands.Bind<CrewRevivedSignal>().To<OnCrewReviveCommand>();
    commands.Bind<CrewDiscardedSignal>().To<OnCrewDiscardCommand>();
}

void CrewAgentsInstaller::MapInjections(Injector& injector) {
    // The member commands inject ITombstoneManager as optional, so they can be set up without this
    // installer.
    injector.BindSingleton<TombstoneManager, ITombstoneManager>();
}

void CrewAgentsInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<EquipmentSwitchBehaviourView, EquipmentSwitchBehaviourMediator>();
}

std::vector<CommandType> CrewInstaller::BootSequenceCommands() const { return CrewBootCommands(); }

void RegisterContent() {
    RegisterAgentContent();
    // The page is registered by its type. Its services come through its own injected fields, so no
    // injector is needed here.
    cheats::RegisterCheatClass<CrewCheats>();
}

}  // namespace orbika::crew
