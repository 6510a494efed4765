/*
 * Fills the global step registry with the tutorial's actions, family by family, and adds the boot
 * signal that the main tutorial waits for.
 */
#include "tutorial/actions/action_table.h"

#include "engine/core/world.h"
#include "engine/steps/step_registry.h"
#include "framework/boot/boot_signals.h"

namespace orbika::tutorial {

void RegisterActions() {
    StepRegistry& registry = Global<StepRegistry>();
    // A new family needs its call here, or graphs that name its actions will not find them.
    AddFlowActions(registry);
    AddWindowActions(registry);
    AddDialogueActions(registry);
    AddCharacterActions(registry);
    AddOverlayActions(registry);
    AddUnmaskActions(registry);
    AddProgressActions(registry);
    AddHudActions(registry);
    AddStationActions(registry);
    AddInterfaceActions(registry);
    AddSceneObjectActions(registry);
    AddMiningActions(registry);

    // The main tutorial begins during the boot, and waits for its end.
    registry.AddSignals<framework::PostInstallersSignal>();
}

}  // namespace orbika::tutorial
