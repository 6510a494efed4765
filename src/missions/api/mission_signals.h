#pragma once

#include <memory>

#include "engine/core/signal.h"

namespace orbika::missions {

class AMissionStrategy;
class IGroupMission;

// A mission reached its target.
struct CompleteMissionSignal : Signal<AMissionStrategy*> {};
// A mission's reward was paid.
struct ClaimedRewardMissionSignal : Signal<AMissionStrategy*> {};
// A group's reward was paid; the payload is a copy of the group as it was before the claim.
struct ClaimedRewardGroupMissionSignal : Signal<std::shared_ptr<IGroupMission>> {};
// Every daily mission of the day has been claimed.
struct CompleteAllDailyMissionSignal : Signal<> {};

}  // namespace orbika::missions
