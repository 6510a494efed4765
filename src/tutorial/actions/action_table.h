#pragma once

namespace orbika {
class StepRegistry;
}

// Graphs know an action by its class name. Each family of actions is one source file, which lists its own.
namespace orbika::tutorial {

void RegisterActions();

void AddFlowActions(StepRegistry& registry);
void AddWindowActions(StepRegistry& registry);
void AddDialogueActions(StepRegistry& registry);
void AddCharacterActions(StepRegistry& registry);
void AddOverlayActions(StepRegistry& registry);
void AddUnmaskActions(StepRegistry& registry);
void AddProgressActions(StepRegistry& registry);
void AddHudActions(StepRegistry& registry);
void AddStationActions(StepRegistry& registry);
void AddInterfaceActions(StepRegistry& registry);
void AddSceneObjectActions(StepRegistry& registry);
void AddMiningActions(StepRegistry& registry);

}  // namespace orbika::tutorial
