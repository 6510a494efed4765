#pragma once

#include <string>

namespace orbika::framework {
class ILocalization;
}

namespace orbika::missions {

inline constexpr const char* kDaysLocKey = "Menus/welcome_time_days";
inline constexpr const char* kHoursLocKey = "Menus/welcome_time_hours";
inline constexpr const char* kMinutesLocKey = "Menus/welcome_time_minutes";
inline constexpr const char* kSecondsLocKey = "Menus/welcome_time_seconds";

// The time left until a track's reset, with the units looked up anew each time.
std::string CountdownText(framework::ILocalization& localization, double secondsLeft);

}  // namespace orbika::missions
