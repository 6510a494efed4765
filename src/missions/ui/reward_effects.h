#pragma once

#include <vector>

#include "engine/core/math.h"
#include "framework/utilities/reward_data.h"

namespace orbika::ui {
struct CurrencyCollectSignal;
}

namespace orbika::missions {

// Flies the wallet's rewards (gems, cash and the two keys) from a point of the screen to their counters; station
// resources fly nothing, nor does anything without the signal.
void FlyRewards(ui::CurrencyCollectSignal* collect, const std::vector<framework::RewardData>& rewards, Vec3 from);

}  // namespace orbika::missions
