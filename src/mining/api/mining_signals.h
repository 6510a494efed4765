#pragma once

#include "engine/core/signal.h"
#include "mining/api/asteroid.h"

namespace orbika::mining {

struct OnAsteroidTapSignal : Signal<Ref<IAsteroid>> {};
// A shuttle has taken that much ore.
struct MineResourcesSignal : Signal<Ref<IAsteroid>, double> {};
// It was mined out.
struct DestroyAsteroidSignal : Signal<Ref<IAsteroid>> {};
// A mining module was collected, for that much cash.
struct SoftCurrencyIncomeOnMiningSignal : Signal<double> {};
// How many shuttles stand idle.
struct ShuttleIdleWarningSignal : Signal<int> {};

}  // namespace orbika::mining
