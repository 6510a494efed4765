/*
 * Sets the contract between the ads module and the mediation service behind it. Requests go down
 * to an AdsMediationUnit with the ad unit already resolved, and events come back through
 * IAdsMediationCallbacks, which the module implements with private overrides, so that they are
 * reached through the interface. The module then reports to IAdsMediationModuleCallbacks. A unit
 * receives its consent and its id holder before Initialize is called.
 */
#pragma once

#include <memory>

#include "sdk/ads/ad_types.h"
#include "sdk/core/module_template.h"
#include "sdk/ids/id_holders.h"

namespace orbika::sdk {

// Wraps one ad-mediation service.
class AdsMediationUnit : public Object {
public:
    // The unit's waits run on `host`.
    virtual void Initialize(Component& host, IAdsMediationCallbacks& callbacks, bool consentStatus) = 0;
    void SetIDHolder(const Ref<InternalIDHolder>& holder) { _idHolder = holder; }
    // Called at every consent decision, the first time before Initialize, so an implementation
    // can't assume that its service is running.
    virtual void UpdateUserConsent(bool consentStatus) = 0;
    // Does nothing unless overridden. It too can come before Initialize.
    virtual void UpdateIDFA(const std::string& /*idfa*/) {}
    // Empties _callbacks, so a unit must test them before it reports an event. An override has to
    // call this version or clear them itself.
    virtual void Unsubscribe();

    virtual void DisplayInterstitial(const std::string& placementId, const std::string& origin,
                                     const std::string& adUnit) = 0;
    virtual void DisplayRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                                      const std::string& adUnit) = 0;
    virtual void DisplayBanner(BannerPosition position, const std::string& adUnit) = 0;
    virtual void RemoveBanner(const std::string& adUnit) = 0;
    // The module passes a resolved name here, never nullopt.
    virtual bool IsInterstitialReady(const AdUnit& adUnit) = 0;
    virtual bool IsRewardedVideoReady(const AdUnit& adUnit) = 0;
    virtual bool IsBannerCreated(const std::string& adUnit) = 0;

protected:
    // Nothing in this class sets it; that is left to the implementation's Initialize.
    Ref<IAdsMediationCallbacks> _callbacks;
    Ref<InternalIDHolder> _idHolder;
};

// Resolves default ad units, keeps the reward callbacks, and starts its mediation unit at the first consent decision,
// whichever way that went.
class AdsMediationModule : public ModuleWithConsent, public ModuleWithIDFA, public IAdsMediationCallbacks {
public:
    static constexpr const char* kIdentifier = "AdsMediationModule";
    std::string Identifier() const override { return kIdentifier; }

    void SetAdsMediationModuleCallback(IAdsMediationModuleCallbacks& callbacks) { _callbacks = callbacks; }
    void AddRewardDelegate(const std::string& key, RewardDelegate delegate);
    void ConsentUpdate(bool status) override;
    void IDFAUpdate(const std::string& idfa) override;
    // Also drops the pending load retries.
    void Unsubscribe();

    // These throw when the id asset lacks the format's list of units.
    void ShowInterstitial(const std::string& placementId, const std::string& origin, const AdUnit& adUnit);
    void ShowRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                           const RewardParameters& parameters, const AdUnit& adUnit);
    void ShowBanner(BannerPosition position, const AdUnit& adUnit);
    void RemoveBanner(const AdUnit& adUnit);
    bool IsInterstitialReady(const AdUnit& adUnit);
    bool IsRewardedVideoReady(const AdUnit& adUnit);

private:
    void OnCreate() override;

    // From the unit
    void AdDisplayed(AdFormat type, const std::string& placementId, const std::string& origin,
                     const std::string& rvPlacement) override;
    void AdClosed(AdFormat type) override;
    void AdStatusChanged(AdFormat type, bool availability) override;
    void AdClicked(AdFormat type) override;
    void RewardedVideoReward(const std::string& rvPlacement) override;

    // Each logs what is missing.
    bool HasUnitTo(std::string_view action) const;
    bool CanNotify(std::string_view happening) const;

    std::string GetDefaultAdUnit(AdFormat format) const;
    std::string FinalAdUnit(AdFormat format, std::string_view label, const AdUnit& adUnit) const;

    // Until this is set, events from the unit are logged and dropped, not kept for later.
    Ref<IAdsMediationModuleCallbacks> _callbacks;
    std::unique_ptr<AdsMediationUnit> _unit;
    // Both by placement.
    OrderedMap<std::string, RewardDelegate> _rewardDelegates;
    // Written at each show request that goes to the unit, and set back to nullopt when the reward
    // is handed out.
    OrderedMap<std::string, RewardParameters> _currentRewardedParameters;
    // Turns true at the first consent decision that finds a unit, and isn't set back, not even by
    // Unsubscribe.
    bool _isInit = false;
};

}  // namespace orbika::sdk
