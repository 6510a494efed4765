#pragma once

#include "engine/core/signal.h"

namespace orbika::meta {

// The welcome-back income has been claimed.
struct OfflineIncomeCollectedSignal : Signal<> {};

}  // namespace orbika::meta
