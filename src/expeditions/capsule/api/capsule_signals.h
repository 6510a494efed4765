#pragma once

#include "engine/core/signal.h"
#include "ui/api/collect_effects.h"

// The supply capsule that now and then flies past the station and pays a random loot when tapped.
namespace orbika::expeditions {

struct CapsuleSpawnSignalOptions {
    explicit CapsuleSpawnSignalOptions(bool autoOpen = false) : AutoOpen(autoOpen) {}

    // The capsule opens by itself soon after it appears.
    bool AutoOpen = false;
};
// Spawns one capsule now, unless a fire is on.
struct CapsuleSpawnSignal : Signal<CapsuleSpawnSignalOptions> {};

// A capsule was opened.
struct CapsuleOpenSignal : Signal<> {};

// One kind of a capsule's loot was paid: `Amount` is what reached the wallet or the store.
struct CapsuleCollectArgs {
    ui::Reward Reward = ui::Reward::Soft;
    int Amount = 0;
};
struct CapsuleCollectSignal : Signal<CapsuleCollectArgs> {};

}  // namespace orbika::expeditions
