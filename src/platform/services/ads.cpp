/*
 * Plays out the life of an ad in tasks posted with the delays of Script, and reports the steps
 * through OnAdEvent. A load that succeeds puts an interstitial or rewarded ad in the ready set;
 * Show takes it out and, once the showing is over, the closing events are posted in order. Banners
 * load the same way but are otherwise only records in a map.
 */
#include "platform/services/ads.h"

#include "platform/network/network.h"
#include "platform/scheduler.h"

namespace orbika::platform {
namespace {

constexpr int kNoFillError = 1;
constexpr int kNotReadyError = 2;

const char* PlacementOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Banner: break;
    }
    return "banner";
}

}  // namespace

void AdMediation::Initialize() {
    const auto finish = [this] {
        _initialized = true;
        if (const auto handler = OnInitialized) handler();
    };
    _around.Scheduler.Post(finish, Script.InitializeSeconds);
}

void AdMediation::Load(AdKind kind, const std::string& adUnit) {
    _around.Scheduler.Post([this, kind, adUnit] { FinishLoading(kind, adUnit); }, Script.LoadSeconds);
}

void AdMediation::FinishLoading(AdKind kind, const std::string& adUnit) {
    // Judged when the load ends, not at the call: with the default delays, a load asked for
    // together with Initialize succeeds, as 0.1 seconds pass before 0.25.
    if (!_initialized || Script.LoadFails || !_around.Network.IsOnline()) {
        return Raise(kind, AdEventType::LoadFailed, adUnit, {kNoFillError, "No ad was found", "No network answered"});
    }
    if (kind != AdKind::Banner) _ready.emplace(kind, adUnit);
    Raise(kind, AdEventType::Loaded, adUnit);
}

void AdMediation::Show(AdKind kind, const std::string& adUnit) {
    // Erasing comes first, so the ad is used up even when the script makes the display fail, and a
    // second Show straight after finds none.
    const bool displays = _ready.erase({kind, adUnit}) > 0 && !Script.DisplayFails;
    _around.Scheduler.Post([this, kind, adUnit, displays] {
        if (!displays)
            return Raise(kind, AdEventType::DisplayFailed, adUnit, {kNotReadyError, "The ad cannot be shown"});
        // Posted before the event is raised, so that the showing still ends if a handler of
        // Displayed throws.
        _around.Scheduler.Post([this, kind, adUnit] { FinishShowing(kind, adUnit); }, Script.ShowSeconds);
        Raise(kind, AdEventType::Displayed, adUnit);
    });
}

void AdMediation::FinishShowing(AdKind kind, const std::string& adUnit) {
    // Each is a task of its own, so that the ad still closes when an earlier handler throws.
    const auto post = [&](AdEventType type) {
        _around.Scheduler.Post([this, kind, type, adUnit] { Raise(kind, type, adUnit); });
    };
    if (Script.PlayerClicks) post(AdEventType::Clicked);
    post(AdEventType::RevenuePaid);
    if (kind == AdKind::Rewarded && !Script.PlayerSkips) post(AdEventType::Rewarded);
    post(AdEventType::Hidden);
}

void AdMediation::CreateBanner(const std::string& adUnit, BannerPlace place) {
    // An earlier banner of the same unit is replaced, and its background and Shown return to their
    // defaults.
    _banners[adUnit] = {.Place = place};
    Load(AdKind::Banner, adUnit);
}

void AdMediation::SetBannerBackground(const std::string& adUnit, std::array<float, 4> rgba) {
    if (_banners.contains(adUnit)) _banners.at(adUnit).Background = rgba;
}

void AdMediation::ShowBanner(const std::string& adUnit) {
    if (_banners.contains(adUnit)) _banners.at(adUnit).Shown = true;
}

void AdMediation::Raise(AdKind kind, AdEventType type, const std::string& adUnit, AdError error) {
    // Copied, because a handler may unsubscribe itself.
    if (const auto handler = OnAdEvent) {
        handler({kind, type, {adUnit, kProviderName, PlacementOf(kind), Script.Revenue}, std::move(error)});
    }
}

}  // namespace orbika::platform
