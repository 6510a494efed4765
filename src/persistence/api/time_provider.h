#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/data/date_time.h"

namespace orbika::persistence {

namespace TimeConstants {

inline constexpr int kSecondsPerDay = 86400;
inline constexpr int kSecondsPerMinute = 60;

}  // namespace TimeConstants

// The game's clock: the device's, corrected by the server's and moving in steps of a second. A stamp counts seconds
// since 1970 on the local wall clock (DateTime::ToWallSeconds), so it is not Unix time.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;

    // The daily reset. Raised once, however many days were missed.
    Event<> OnDayChange;

    // Start and stop the clock.
    virtual void Initialize() = 0;
    virtual void Release() {}

    virtual int64_t NextDayStartStamp() const = 0;
    virtual int64_t CurrentTimeStamp() const = 0;
    // Local time.
    virtual DateTime CurrentDateTime() const = 0;
};

}  // namespace orbika::persistence
