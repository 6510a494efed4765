#pragma once

#include <optional>
#include <string>

#include "engine/core/signal.h"

namespace orbika {
class SceneObject;
}

// What the game tells tutorials about the player's doings, and what their steps ask of it.
namespace orbika::tutorial {

// Modules and their window
struct TutorialCommandModuleSelectionSignal : Signal<> {};
struct TutorialPowerModuleSelectionSignal : Signal<> {};
struct TutorialOxygenModuleSelectionSignal : Signal<> {};
struct TutorialDormitoryModuleSelectionSignal : Signal<> {};
struct TutorialMiningModuleSelectionSignal : Signal<> {};
struct TutorialUpgradeDialogOpenedSignal : Signal<> {};
struct TutorialUpgradeDialogClosedSignal : Signal<> {};
struct TutorialUpgradeEquipmentButtonSelectionSignal : Signal<> {};
struct TutorialUpgradeEquipmentBunkbedSelectionSignal : Signal<> {};
struct TutorialUpgradePopupEquipmentConveyorSelectionSignal : Signal<> {};
struct TutorialCrewTabSelectionSignal : Signal<> {};
struct TutorialShuttlesTabSelectionSignal : Signal<> {};

// Building
struct TutorialBuildButtonSelectionSignal : Signal<> {};
struct TutorialBuildWindowOpenSignal : Signal<> {};
struct TutorialSelectModuleCatalogueItemSignal : Signal<> {};
struct TutorialBuyModuleButtonSelectionSignal : Signal<> {};
struct TutorialModuleConstructionStartSignal : Signal<> {};
struct TutorialModuleConstructionFinishSignal : Signal<> {};

// Mining and income
struct TutorialMeshSelectionSignal : Signal<> {};
struct TutorialShuttleBoostSignal : Signal<> {};
struct TutorialShuttleLoadedSignal : Signal<> {};
struct TutorialShuttleUnloadedSignal : Signal<> {};
struct SoftCurrencyCollectSignal : Signal<> {};

// The crew
struct TutorialCrewButtonSelectionSignal : Signal<> {};
struct TutorialCrewDialogClosedSignal : Signal<> {};
struct TutorialCrewHirePopupOpenedSignal : Signal<> {};
struct CrewHireCardSelectionSignal : Signal<> {};
struct TutorialCrewHireButtonSelectionSignal : Signal<> {};
struct TutorialCrewAssignButtonSelectionSignal : Signal<> {};
struct TutorialCrewAssignOpenSignal : Signal<> {};
struct AssignCrewCardSelectionSignal : Signal<> {};
struct TutorialCrewAssignDialogClosedSignal : Signal<> {};
struct TutorialTombstoneStartSignal : Signal<> {
    // Set before the dispatch, and kept: only the first tombstone is announced.
    Ref<SceneObject> Tombstone;
};
struct TutorialTombstoneEndSignal : Signal<> {};

// The shop and its chests
struct TutorialShopOpenSignal : Signal<> {};
struct TutorialShopClosedSignal : Signal<> {};
struct TutorialFreeLootBoxTapSignal : Signal<> {};
struct TutorialOpenLootBoxStepSignal : Signal<> {};
struct TutorialLootBoxFinalSignal : Signal<> {};
struct TutorialLootBoxRewardClosedSignal : Signal<> {};

// Missions
struct TutorialMissionsSignal : Signal<> {};
struct MissionsListPopUpCloseSignal : Signal<> {};

// Situations that a tutorial explains
struct Tutorial0100Signal : Signal<> {};
struct TutorialNeedsSignal : Signal<> {};
struct TutorialPowerSupplySignal : Signal<> {};
struct TutorialPowerConsumptionSignal : Signal<> {};
struct TutorialOxygenSupplySignal : Signal<> {};
struct TutorialOxygenPowerCollectionSignal : Signal<> {};
struct TutorialAnxietyCriticalEventSignal : Signal<> {};

// A step's orders to the game
struct OpenTutorialLootBoxSignal : Signal<> {};
struct OpenBioPopupSignal : Signal<> {};
// Carries the page.
struct ChangeCrewBioPopupScrollPageSignal : Signal<int> {};
struct ShowMissionPointerSignal : Signal<> {};

// Starters
struct NeedsStartTutorialSignal : Signal<> {};
struct CriticalEventStartTutorialSignal : Signal<> {};
struct AstronautDeathStartTutorialSignal : Signal<> {};
struct MissionStartTutorialSignal : Signal<> {};
struct OxygenConsumptionStartTutorialSignal : Signal<> {};
struct PowerConsumptionStartTutorialSignal : Signal<> {};
struct StationResourceCollectionStartTutorialSignal : Signal<> {};

// Finishers
struct FinishConclusionTutorialSignal : Signal<> {};
struct FinishFtueTutorialSignal : Signal<> {};
struct NeedsFinishTutorialSignal : Signal<> {};
struct CriticalEventFinishTutorialSignal : Signal<> {};
struct AstronautDeathFinishTutorialSignal : Signal<> {};
struct MissionFinishTutorialSignal : Signal<> {};
struct OxygenConsumptionFinishTutorialSignal : Signal<> {};
struct PowerConsumptionFinishTutorialSignal : Signal<> {};
struct StationResourceCollectionFinishTutorialSignal : Signal<> {};

// Completes the tutorial with this id.
struct TutorialCompleteSignal : Signal<std::string> {};
// The window that a step waits for is about to show.
struct PreWindowOpenSignal : Signal<> {};

// Sets the opacity of the screen objects, and remembers it for those that come later.
struct ChangeScreenAlphaSignal : Signal<std::optional<float>> {
    std::optional<float> Value;

    void Dispatch(std::optional<float> alpha) {
        Value = alpha;
        Signal::Dispatch(alpha);
    }
};

}  // namespace orbika::tutorial
