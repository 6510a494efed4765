/*
 * Feeds one compile-time list of signal types to two consumers: the injector, which binds them,
 * and the global step registry, through which step graphs can name them. Both public functions go
 * through the same alias of the table, so the two sides cannot drift apart. The table holds no
 * data and is never instantiated; the list exists only as template arguments. The two functions
 * share no state here and do not call each other, so each has to be called for its own half.
 */
#include "tutorial/signal_table.h"

#include "engine/core/world.h"
#include "engine/injection/injector.h"
#include "engine/steps/step_registry.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::tutorial {
namespace {

// A signal added to the alias below reaches both `Bind` and `Name` with no other edit here. A
// misspelt or undeclared type stops the build instead of failing at run time.
template <class... Signals>
struct SignalTable {
    // The whole pack goes out in one call, so every tutorial signal gets the same shared scope.
    static void Bind(Injector& injector) { injector.BindSignals<Signals...>(Scope::Shared); }
    static void Name(StepRegistry& registry) { registry.AddSignals<Signals...>(); }
};

using TutorialSignals = SignalTable<
    TutorialMeshSelectionSignal, Tutorial0100Signal, FinishConclusionTutorialSignal, FinishFtueTutorialSignal,
    TutorialShuttleBoostSignal, OpenTutorialLootBoxSignal, TutorialFreeLootBoxTapSignal, TutorialOpenLootBoxStepSignal,
    TutorialLootBoxFinalSignal, TutorialBuildWindowOpenSignal, TutorialShopOpenSignal, TutorialShopClosedSignal,
    TutorialLootBoxRewardClosedSignal, TutorialNeedsSignal, NeedsStartTutorialSignal, NeedsFinishTutorialSignal,
    OpenBioPopupSignal, ChangeCrewBioPopupScrollPageSignal, TutorialTombstoneStartSignal, TutorialTombstoneEndSignal,
    TutorialOxygenPowerCollectionSignal, StationResourceCollectionStartTutorialSignal,
    StationResourceCollectionFinishTutorialSignal, OxygenConsumptionStartTutorialSignal,
    OxygenConsumptionFinishTutorialSignal, TutorialPowerSupplySignal, TutorialPowerConsumptionSignal,
    PowerConsumptionStartTutorialSignal, PowerConsumptionFinishTutorialSignal, TutorialAnxietyCriticalEventSignal,
    CriticalEventStartTutorialSignal, CriticalEventFinishTutorialSignal, TutorialUpgradeDialogOpenedSignal,
    TutorialUpgradeDialogClosedSignal, TutorialUpgradeEquipmentButtonSelectionSignal,
    TutorialUpgradeEquipmentBunkbedSelectionSignal, TutorialUpgradePopupEquipmentConveyorSelectionSignal,
    TutorialBuildButtonSelectionSignal, TutorialSelectModuleCatalogueItemSignal, TutorialBuyModuleButtonSelectionSignal,
    TutorialModuleConstructionStartSignal, TutorialModuleConstructionFinishSignal, TutorialCommandModuleSelectionSignal,
    TutorialMiningModuleSelectionSignal, TutorialDormitoryModuleSelectionSignal, TutorialOxygenModuleSelectionSignal,
    TutorialPowerModuleSelectionSignal, TutorialOxygenSupplySignal, TutorialCrewAssignButtonSelectionSignal,
    TutorialCrewButtonSelectionSignal, TutorialCrewAssignOpenSignal, TutorialCrewDialogClosedSignal,
    TutorialCrewAssignDialogClosedSignal, TutorialCrewHirePopupOpenedSignal, TutorialCrewHireButtonSelectionSignal,
    TutorialCrewTabSelectionSignal, TutorialShuttlesTabSelectionSignal, CrewHireCardSelectionSignal,
    AssignCrewCardSelectionSignal, AstronautDeathStartTutorialSignal, AstronautDeathFinishTutorialSignal,
    TutorialShuttleLoadedSignal, TutorialShuttleUnloadedSignal, TutorialMissionsSignal, MissionStartTutorialSignal,
    MissionFinishTutorialSignal, MissionsListPopUpCloseSignal, ShowMissionPointerSignal, SoftCurrencyCollectSignal>;

}  // namespace

// Works on the injector it is given, so the bindings belong to that injector alone.
void BindTutorialSignals(Injector& injector) { TutorialSignals::Bind(injector); }

// Takes no injector because names go into the one global registry.
void NameTutorialSignals() { TutorialSignals::Name(Global<StepRegistry>()); }

}  // namespace orbika::tutorial
