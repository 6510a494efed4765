/*
 * Relays advertising in both directions between the core interface and an optional adapter.
 * Requests go down to the adapter, while its events come up and are raised again as the service's
 * own. OnInjected connects the events and OnReleased disconnects them, both through ForEachEvent,
 * so the two work from the same list. The installer binds the service as shared and adds its
 * injection to the boot sequence.
 */
#include "framework/services/advertising.h"
#include "framework/services/logging.h"
#include "sdk/services/advertising_installers.h"

namespace orbika::sdk {
namespace CoreAdvertising {

// Forwards every request to the adapter, and raises the adapter's events as its own.
class AdvertisingService : public Object, public framework::IAdvertising {
    void OnInjected() override {
        // A missing adapter is logged but leaves the service usable: readiness reads false and
        // requests do nothing.
        if (!_adapter) return _log->LogError("Advertising adapter is null");
        // The argument types are deduced from both events, so a pair whose signatures differ does
        // not compile.
        ForEachEvent([this]<class... Args>(Event<Args...>& from, Event<Args...>& to) {
            // `to` is a member of this service, held by reference, so the handler must not outlive
            // it. Registering under `this` lets OnReleased find and remove it.
            from.Add(this, [&to](Args... args) { to.Invoke(args...); });
        });
    }

    void OnReleased() override {
        // Removal needs no argument types, so the base class is enough for events of every
        // signature.
        if (_adapter) ForEachEvent([this](EventBase& from, EventBase&) { from.RemoveAll(this); });
    }

    void ForEachEvent(auto visit) {
        // Each pair is the adapter's event, then this service's event of the same name. An event
        // left out of this list would never be passed on.
        visit(_adapter->OnRewardParameters, OnRewardParameters);
        visit(_adapter->OnAdDisplayed, OnAdDisplayed);
        visit(_adapter->OnBannerDisplayed, OnBannerDisplayed);
        visit(_adapter->OnFullscreenAdClosed, OnFullscreenAdClosed);
        visit(_adapter->OnBannerRemoved, OnBannerRemoved);
        visit(_adapter->OnBannerFailedToDisplay, OnBannerFailedToDisplay);
        visit(_adapter->OnInterstitialStatusChanged, OnInterstitialStatusChanged);
        visit(_adapter->OnRewardedVideoStatusChanged, OnRewardedVideoStatusChanged);
        visit(_adapter->OnAdClicked, OnAdClicked);
    }

    // Without an adapter the check stops at the null test and answers false.
    bool IsInterstitialReady(int index) override { return _adapter && _adapter->IsInterstitialReady(index); }
    bool IsRewardedVideoReady(int index) override { return _adapter && _adapter->IsRewardedVideoReady(index); }

    void ShowInterstitial(const std::string& placementId, const std::string& impressionTrigger, int index) override {
        if (_adapter) _adapter->ShowInterstitial(placementId, impressionTrigger, index);
    }
    void ShowRewardedVideo(const std::string& rvPlacement, const std::string& placementId,
                           const framework::EventParameters& parameters, int index) override {
        if (_adapter) _adapter->ShowRewardedVideo(rvPlacement, placementId, parameters, index);
    }
    void ReadyRewardedVideo(const std::string& placementId) override {
        if (_adapter) _adapter->ReadyRewardedVideo(placementId);
    }
    void ProposeRewardedVideo(const std::string& placementId, const std::string& opeSource) override {
        if (_adapter) _adapter->ProposeRewardedVideo(placementId, opeSource);
    }
    void RefuseRewardedVideo(const std::string& placementId) override {
        if (_adapter) _adapter->RefuseRewardedVideo(placementId);
    }
    void CreateBanner(framework::AdBannerPosition position, const std::string& placementId, int index) override {
        if (_adapter) _adapter->CreateBanner(position, placementId, index);
    }
    void RemoveBanner(int index) override {
        if (_adapter) _adapter->RemoveBanner(index);
    }

    InjectOptional<framework::IAdvertisingAdapter> _adapter{this};
    // Required, unlike the adapter, because it reports the adapter's absence.
    Inject<framework::ILogService> _log{this};
};

}  // namespace CoreAdvertising

std::vector<CommandType> AdvertisingInstaller::BootSequenceCommands() const {
    return CommandTypes<framework::InjectCommand<framework::IAdvertising>>();
}

void AdvertisingInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<CoreAdvertising::AdvertisingService, framework::IAdvertising>(Scope::Shared);
}

}  // namespace orbika::sdk
