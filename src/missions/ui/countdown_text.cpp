/*
 * Looks up the four unit labels on every call and passes them with the seconds to
 * ToHumanTimeMission, keeping no text between calls.
 */
#include "missions/ui/countdown_text.h"

#include "framework/services/localization.h"
#include "missions/api/mission_strategy.h"

namespace orbika::missions {

std::string CountdownText(framework::ILocalization& localization, double secondsLeft) {
    return MissionExtensions::ToHumanTimeMission(
        secondsLeft, localization.GetTranslation(kDaysLocKey), localization.GetTranslation(kHoursLocKey),
        localization.GetTranslation(kMinutesLocKey), localization.GetTranslation(kSecondsLocKey));
}

}  // namespace orbika::missions
