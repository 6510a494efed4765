#pragma once

#include "engine/core/signal.h"

// Every context has its own four, raised in this order.
namespace orbika::framework {

// Carries the number of boot commands.
struct PreInstallersSignal : Signal<int> {};
// Runs the boot sequence.
struct StartContextSignal : Signal<> {};
// Carries the index of the boot command about to run; after the last, their number.
struct NextInstallerCommandSignal : Signal<int> {};
// The context is initialised.
struct PostInstallersSignal : Signal<> {};

}  // namespace orbika::framework
