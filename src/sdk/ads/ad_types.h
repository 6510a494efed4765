#pragma once

#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/data/enums.h"
#include "framework/services/event_value.h"

namespace orbika::sdk {

enum class AdFormat { INTER, RV, BANNER };
ORBIKA_ENUM(AdFormat, INTER, RV, BANNER)

enum class BannerPosition { TOP, TOPLEFT, TOPRIGHT, CENTER, BOTTOM, BOTTOMLEFT, BOTTOMRIGHT };

// Only a missing unit stands for the format's default. The empty text names a unit like any other.
using AdUnit = std::optional<std::string>;

// What was handed in with a rewarded video, and is handed back with its reward.
using RewardParameters = std::optional<framework::EventParameters>;
using RewardDelegate = Callback<RewardParameters>;

// What the application hears of ads.
class IBundlePublicCallback {
public:
    virtual ~IBundlePublicCallback() = default;

    virtual void FullscreenAdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin) = 0;
    virtual void FullscreenAdClosed(AdFormat type) = 0;
    virtual void BannerDisplayed() = 0;
    virtual void BannerRemoved() = 0;
    virtual void BannerFailedToDisplay() = 0;
    virtual void InterstitialStatusChanged(bool availability) = 0;
    virtual void RewardedVideoStatusChanged(bool availability) = 0;
    virtual void AdClicked(AdFormat type) = 0;
};

// What the ads module tells the interpreter.
class IAdsMediationModuleCallbacks {
public:
    virtual ~IAdsMediationModuleCallbacks() = default;

    virtual void FullscreenAdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin,
                                       const std::string& rvPlacement) = 0;
    virtual void FullscreenAdClosed(AdFormat type) = 0;
    virtual void BannerDisplayed() = 0;
    virtual void BannerRemoved() = 0;
    virtual void BannerFailedToDisplay() = 0;
    virtual void InterstitialStatusChanged(bool availability) = 0;
    virtual void RewardedVideoStatusChanged(bool availability) = 0;
    virtual void AdClicked(AdFormat type) = 0;

    virtual void ReadyRewardedVideo(const std::string& rewardId) = 0;
    virtual void ProposeRewardedVideo(const std::string& rewardId, const std::string& origin) = 0;
    virtual void RefuseRewardedVideo(const std::string& rewardId) = 0;
};

// What a mediation unit tells the ads module.
class IAdsMediationCallbacks {
public:
    virtual ~IAdsMediationCallbacks() = default;

    virtual void AdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin,
                             const std::string& rvPlacement) = 0;
    virtual void AdClosed(AdFormat type) = 0;
    virtual void AdStatusChanged(AdFormat type, bool availability) = 0;
    virtual void AdClicked(AdFormat type) = 0;
    virtual void RewardedVideoReward(const std::string& rvPlacement) = 0;
};

}  // namespace orbika::sdk
