#pragma once

#include "engine/core/signal.h"

// What the game tells tutorials about the player's doings.
namespace orbika::tutorial {

// Navigation
struct TutorialCrewTabSelectionSignal : Signal<> {};
struct TutorialShuttlesTabSelectionSignal : Signal<> {};

}  // namespace orbika::tutorial
