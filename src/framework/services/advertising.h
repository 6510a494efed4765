#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/enums.h"
#include "framework/services/analytics.h"

namespace orbika::framework {

enum class AdTypeEnum { None, Inter, RV, Banner };
ORBIKA_ENUM(AdTypeEnum, None, Inter, RV, Banner)

enum class AdBannerPosition { Top, TopLeft, TopRight, Center, Bottom, BottomLeft, BottomRight };
ORBIKA_ENUM(AdBannerPosition, Top, TopLeft, TopRight, Center, Bottom, BottomLeft, BottomRight)

// An ad that is on screen.
struct AdData {
    AdTypeEnum AdType = AdTypeEnum::None;
    std::string PlacementId;
    // Where it was triggered.
    std::string Origin;
};

// What the ad service and the adapter beneath it both offer. An `index` chooses among the units of one ad type.
class IAdvertisingOperations {
public:
    virtual ~IAdvertisingOperations() = default;

    // Full-screen ads. One that is not ready is not shown, and no event follows: ask first.
    virtual bool IsInterstitialReady(int index = 0) = 0;
    virtual bool IsRewardedVideoReady(int index = 0) = 0;
    virtual void ShowInterstitial(const std::string& placementId, const std::string& impressionTrigger,
                                  int index = 0) = 0;
    virtual void ShowRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                                   const EventParameters& parameters, int index = 0) = 0;

    // Reports that an offer became available, was made to the player, or was declined
    virtual void ReadyRewardedVideo(const std::string& placementId) = 0;
    virtual void ProposeRewardedVideo(const std::string& placementId, const std::string& opeSource) = 0;
    virtual void RefuseRewardedVideo(const std::string& placementId) = 0;

    // Banners
    virtual void CreateBanner(AdBannerPosition position, const std::string& placementId, int index = 0) = 0;
    virtual void RemoveBanner(int index = 0) = 0;

    // The video has earned its reward.
    Event<std::optional<EventParameters>> OnRewardParameters;
    Event<AdData> OnAdDisplayed;
    Event<> OnBannerDisplayed;
    // The flag tells whether a reward was earned since the call that showed the ad.
    Event<AdTypeEnum, bool> OnFullscreenAdClosed;
    Event<> OnBannerRemoved;
    Event<> OnBannerFailedToDisplay;
    Event<bool> OnInterstitialStatusChanged;
    Event<bool> OnRewardedVideoStatusChanged;
    Event<AdTypeEnum> OnAdClicked;
};

// What features call.
class IAdvertising : public IAdvertisingOperations {};
// What the SDK provider implements.
class IAdvertisingAdapter : public IAdvertisingOperations {};

// The settings that the ad adapter needs.
class IAdvertisingParameters {
public:
    virtual ~IAdvertisingParameters() = default;
    // The names of the SDK's reward callbacks that the adapter listens to.
    virtual std::vector<std::string> DelegateList() const = 0;
};

template <class Interface>
class NullAdvertising : public NullObject, public Interface {
public:
    bool IsInterstitialReady(int = 0) override { return Neutral<bool>(); }
    bool IsRewardedVideoReady(int = 0) override { return Neutral<bool>(); }
    void ShowInterstitial(const std::string&, const std::string&, int = 0) override { PrintDebugWarning(); }
    void ShowRewardedVideo(const std::string&, const std::string&, const EventParameters&, int = 0) override {
        PrintDebugWarning();
    }
    void ReadyRewardedVideo(const std::string&) override { PrintDebugWarning(); }
    void ProposeRewardedVideo(const std::string&, const std::string&) override { PrintDebugWarning(); }
    void RefuseRewardedVideo(const std::string&) override { PrintDebugWarning(); }
    void CreateBanner(AdBannerPosition, const std::string&, int = 0) override { PrintDebugWarning(); }
    void RemoveBanner(int = 0) override { PrintDebugWarning(); }
};

class NullAdvertisingService : public NullAdvertising<IAdvertising> {};
class NullAdvertisingAdapter : public NullAdvertising<IAdvertisingAdapter> {};

class NullAdvertisingParameters : public NullObject, public IAdvertisingParameters {
public:
    std::vector<std::string> DelegateList() const override { return {}; }
};

}  // namespace orbika::framework
