/*
 * Gives testers a single spawn on demand and an endless loop of spawns. Both go through one
 * signal, and the loop lives in a routine whose handle is what a stop needs to end it.
 */
#include "expeditions/capsule/capsule_cheats.h"

#include "expeditions/capsule/api/capsule_signals.h"
#include "framework/providers/coroutine_provider.h"

namespace orbika::expeditions {
namespace {

constexpr float kCycleSeconds = 2;

}  // namespace

void CapsuleCheats::Declare() {
    auto general = Group(ID_GENERAL, NAME_GENERAL);
    general.Operation("Spawn Capsule", "Spawn Capsule", [this](bool autoOpen) { Spawn(autoOpen); })
        .Takes({{"autoOpen", false}});
    // One loop at most: a second start replaces the running loop, so the stop always ends it.
    general.Operation("Start Cycle Spawn Capsule", "Start Cycle Spawn Capsule", [this] {
        StopCycle();
        _cycle = _routines->StartCoroutine(SpawnCycle());
    });
    general.Operation("Stop Cycle Spawn Capsule", "Stop Cycle Spawn Capsule", [this] { StopCycle(); });
}

// Clearing the handle makes a repeated stop, or one before any start, do nothing.
void CapsuleCheats::StopCycle() {
    if (_cycle) _routines->StopCoroutine(_cycle);
    _cycle = {};
}

void CapsuleCheats::Spawn(bool autoOpen) {
    if (_spawnSignal) _spawnSignal->Dispatch(CapsuleSpawnSignalOptions(autoOpen));
}

Routine CapsuleCheats::SpawnCycle() {
    while (true) {
        // Spawning comes before the wait, so capsules are sent at about 0, 2 and 4 seconds after
        // the start.
        Spawn(true);
        co_await WaitSeconds(kCycleSeconds);
    }
}

}  // namespace orbika::expeditions
