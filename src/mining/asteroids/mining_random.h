#pragma once

#include "engine/core/world.h"
#include "engine/data/random.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace orbika::mining {

// Mining's own stream of chance, so that the asteroids and shuttles leave the rest of the game's draws as they were.
struct MiningRandom {
    RandomGenerator Generator{static_cast<uint64_t>(CurrentHost().Clock().UtcTicks()) ^ 0x9E3779B97F4A7C15ull};
};

inline RandomGenerator& MiningChance() { return Global<MiningRandom>().Generator; }

}  // namespace orbika::mining
