#pragma once

#include <cstdlib>

#include "engine/data/date_time.h"

// The device's time, in the two forms that the SDK reports.
namespace orbika::sdk::Epoch {

// Seconds since 1970, UTC.
inline int32_t Current() { return static_cast<int32_t>(DateTime::UtcNow().ToUnixSeconds()); }
inline int64_t SecondsElapsed(int32_t since) { return std::abs(int64_t{Current()} - since); }

// An id for an ad or a popup: the local time in ticks.
inline std::string NewTimestampId() { return std::to_string(DateTime::Now().Ticks()); }

}  // namespace orbika::sdk::Epoch
