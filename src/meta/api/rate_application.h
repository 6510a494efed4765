#pragma once

#include "engine/core/signal.h"
#include "engine/data/enums.h"

namespace orbika::meta {

enum class RateApplicationResponse { None, Rate, Later, Close };
ORBIKA_ENUM(RateApplicationResponse, None, Rate, Later, Close)

// Opens the game's own star-rating popup.
struct ShowRateApplicationSignal : Signal<> {};
// Starts the store's in-app review.
struct ShowNativeRateApplicationSignal : Signal<> {};
// A player's answer to a rating prompt, and the stars given.
struct RateApplicationResponseSignal : Signal<RateApplicationResponse, int> {};

}  // namespace orbika::meta
