#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "missions/api/mission_strategy.h"

namespace orbika {
class Injector;
}

namespace orbika::missions {

// A mission kind of one track and the strategy class that tracks it.
struct StrategyKind {
    const char* Name = "";
    std::function<std::shared_ptr<AMissionStrategy>(Injector&)> Make;
};

// None for `None` and for numbers that name no kind of the track.
std::optional<StrategyKind> FindStrategyKind(ETimePeriodMission track, int id);

}  // namespace orbika::missions
