#pragma once

namespace orbika::meta {

// Asks the player to rate the game, and counts how that went.
class IApplicationRatingService {
public:
    virtual ~IApplicationRatingService() = default;

    virtual int RateUsShownTimes() const = 0;
    virtual int RateUsDismissedTimes() const = 0;
    virtual int RateUsAcceptedTimes() const = 0;

    virtual void ShowRateUsPopUpView() = 0;
};

}  // namespace orbika::meta
