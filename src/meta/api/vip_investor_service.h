#pragma once

#include "engine/core/event.h"

namespace orbika::meta {

struct VipInvestorConfigData;

// A timed offer of soft currency for a video, shown on the main screen after a cooldown.
class IVipInvestorService {
public:
    virtual ~IVipInvestorService() = default;

    Event<> VipBonusActionStarted;
    Event<> VipBonusActionFinished;

    // The soft currency that the current offer pays, fixed when it started.
    virtual double OfferAmount() const = 0;
    virtual bool IsVipOfferActive() const = 0;

    virtual void Initialize(const VipInvestorConfigData& config) = 0;
    // Ends the offer and starts the cooldown from now.
    virtual void FinishBonusOffer() = 0;
};

}  // namespace orbika::meta
