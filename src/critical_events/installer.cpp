/*
 * Joins the critical events to the rest of the game. MapInjections binds the signals and single
 * services that views, mediators and commands share, MapMediators ties the boost views to their
 * mediators, and MapCommands decides which commands a signal starts. A fire's start, its end and
 * an offline end each fan out to several commands.
 */
#include "critical_events/installer.h"

#include "critical_events/cheats.h"
#include "critical_events/commands/boot_commands.h"
#include "critical_events/commands/fire_commands.h"
#include "critical_events/commands/production_boost.h"
#include "critical_events/hud/fire_hud.h"
#include "critical_events/popups/fire_popups.h"
#include "critical_events/service/crew_reactions.h"
#include "critical_events/service/crit_event_service.h"
#include "critical_events/service/save_service.h"
#include "critical_events/service/timer.h"
#include "station/api/station_signals.h"

namespace orbika::critical_events {

std::vector<CommandType> CritEventsInstaller::BootSequenceCommands() const {
    return CommandTypes<LoadCriticalEventsConfigCmd, ActivationCountCmd, InitCriticalEventsCmd>();
}

void CritEventsInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<CriticalEventStartSignal, CriticalEventEndSignal>();
    injector.BindSingleton<CriticalEventHelper>();
    injector.BindSingleton<CritEventStation>();
    // One object answers to all three types. The HUD asks for ACritEventService, so binding that
    // apart would give it a second service with its own time and outcome.
    injector.BindSingleton<TimerCritEventService, ICritEventServiceProvider, ACritEventService>();
    injector.BindSignals<CritEventFireStartSignal, CritEventFireEndSignal, CritEventFireExtinguisherSignal,
                         CritEventStartTimerSignal, CritEventCloseResultSignal>();
    injector.BindSingleton<CriticalEventCrewManager>();
    injector.BindSingleton<CritEventSaveService>();
    // ProductionBoost sends the tick signal and BoostMediator listens to it, so both must get the
    // same one.
    injector.BindSignals<OfflineEndSignal, CritEventTickBonusTimerSignal>();
    injector.BindSingleton<Timer, ITimer>();
    // Has to stay a single object: Start ends the earlier boost by stopping the run it holds
    // itself, and a second instance would know nothing of that run.
    injector.BindSingleton<ProductionBoost>();

    ui::RegisterWindow<FireStationPopup>(ui::WindowLayers::Popup, &FireStationPopup::Build);
    ui::RegisterWindow<CritEventSuccessPopup>(ui::WindowLayers::Popup, &CritEventSuccessPopup::Build);
    ui::RegisterWindow<CritEventFailPopup>(ui::WindowLayers::Popup, &CritEventFailPopup::Build);
}

void CritEventsInstaller::MapMediators(MediationBinder& mediators) {
    // Both mediators share BoostMediator's logic and differ in the view they hand it, so the two
    // views follow the same endings and ticks.
    mediators.Bind<ProductionBoostView, ProductionBoostMediator>();
    mediators.Bind<ProductionBonusView, ProductionBonusMediator>();
}

// Modules, oxygen and power each have a deactivation bound to the start and an activation bound to
// both endings. A new command that shuts something down at the start needs a partner on each
// ending as well.
void CritEventsInstaller::MapCommands(CommandBinder& commands) {
    framework::CommandBindingHelper::Bind<station::StationModuleAddedSignal>(commands).To<OnModuleAddedCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireStartSignal>(commands).To<CritEventFireStartCmd>();
    commands.Bind<CritEventFireEndSignal>().To<CritEventFireEndCmd>();
    commands.Bind<CritEventFireExtinguisherSignal>().To<CritEventFireProgressCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireStartSignal>(commands).To<ModuleDeactivationCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<ModuleActivationCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<ModuleActivationCmd>();
    // Success and failure are both bound to the same ending, so the outcome is not chosen here; it
    // travels in the signal's Success flag.
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<CrewStatsSuccessCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<CrewStatsFailureCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<CrewStatsSuccessCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<CrewStatsFailureCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<ResourceProductionBoostCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<ResourceProductionBoostCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<OfflineFailureCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireStartSignal>(commands).To<StopAllResourceGenerationCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<StartAllResourceGeneratorsCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireStartSignal>(commands).To<OxygenConsumptionDeactivationCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<OxygenConsumersActivationCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<OxygenConsumersActivationCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireStartSignal>(commands).To<DisableBuildingGridCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireStartSignal>(commands).To<PowerConsumersDeactivationCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<PowerConsumersActivationCmd>();
    framework::CommandBindingHelper::Bind<OfflineEndSignal>(commands).To<PowerConsumersActivationCmd>();
    framework::CommandBindingHelper::Bind<CritEventFireEndSignal>(commands).To<SaveFireEndCmd>();
}

void RegisterContent() { cheats::RegisterCheatClass<CriticalEventCheats>(); }

}  // namespace orbika::critical_events
