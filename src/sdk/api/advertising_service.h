#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/data/enums.h"

namespace orbika::sdk {

// The places where the game offers a rewarded video. `EnumDescription` gives the placement id that the reports take.
enum class eAdsPlaceholderType {
    FreeLootBox,
    OfflineEarning,
    SkipTimerConstruction,
    SkipTimerRankUp,
    SkipTimerExpedition,
    VipBonus
};
ORBIKA_ENUM(eAdsPlaceholderType, FreeLootBox, OfflineEarning, SkipTimerConstruction, SkipTimerRankUp,
            SkipTimerExpedition, VipBonus)
ORBIKA_ENUM_DESCRIPTIONS(eAdsPlaceholderType, {FreeLootBox, "free_lootbox"}, {OfflineEarning, "offline_earning"},
                         {SkipTimerConstruction, "skip_timer"}, {SkipTimerRankUp, "skip_timer"},
                         {SkipTimerExpedition, "skip_timer"}, {VipBonus, "vip_bonus"})

// The reward that one video pays, at most once. The callback is given the video's id, which may be empty. It is shared
// with the service, which may pay after the call that showed the video, so that its callback names the object that
// takes the reward and captures what that reward is for.
class AdvertisingPlaceholder : public Object {
public:
    AdvertisingPlaceholder(eAdsPlaceholderType type, Callback<std::string> onReceiveReward);

    void GetReward(const std::string& rvId = {});

    const eAdsPlaceholderType PlaceholderType;
    Event<std::string> OnReceiveReward;
};

// The game's rewarded videos. On a tap, check the connection with `CheckInternetConnectionWithPopUp`, and then:
//
//     if (!isOnline || !_ads->IsRewardedVideoReady()) return;
//     _ads->ShowRewardedVideo(std::make_shared<AdvertisingPlaceholder>(eAdsPlaceholderType::VipBonus,
//                                                                      Callback<std::string>{this, &VipPopup::Pay}));
class IAdvertisingService {
public:
    virtual ~IAdvertisingService() = default;

    Event<bool> OnRewardedVideoStatusChanged;

    virtual bool IsAdvertisingActive() const = 0;
    virtual bool IsRewardedVideoReady() = 0;
    // Pays at once, inside the call: no video is shown and none is counted. Another service may keep the placeholder
    // and pay frames later, or never.
    virtual void ShowRewardedVideo(std::shared_ptr<AdvertisingPlaceholder> placeholder) = 0;
    // Since the last change of day.
    virtual int GetAdsWatchedCount(eAdsPlaceholderType type) const = 0;

    // Report that an offer became available, was made to the player, or was declined
    virtual void ReadyRewardedVideo(const std::string& placementId) = 0;
    virtual void ProposeRewardedVideo(const std::string& placementId, const std::string& proposal) = 0;
    virtual void RefuseRewardedVideo(const std::string& placementId) = 0;
};

}  // namespace orbika::sdk
