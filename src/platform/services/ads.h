#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/surroundings.h"

namespace orbika::platform {

enum class AdKind { Interstitial, Rewarded, Banner };
enum class AdEventType {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    RevenuePaid,
    Rewarded,
    Hidden,
    Expanded,
    Collapsed
};
enum class BannerPlace { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

struct AdInfo {
    std::string AdUnit;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
};

struct AdError {
    int Code = 0;
    std::string Message;
    std::string LoadFailureInfo;
};

// The error is filled for the two failures only.
struct AdEvent {
    AdKind Kind;
    AdEventType Type;
    AdInfo Info;
    AdError Error;
};

// Ad mediation without an ad network: an ad loads after a moment, shows nothing, and pays its reward.
// One showing raises Displayed, then RevenuePaid, Rewarded (for that kind) and Hidden, and uses the ad up.
class AdMediation {
public:
    static constexpr const char* kProviderName = "local";

    struct Banner {
        BannerPlace Place = BannerPlace::BottomCenter;
        std::array<float, 4> Background{};
        bool Shown = false;
    };

    explicit AdMediation(const Surroundings& around) : _around(around) {}

    std::function<void()> OnInitialized;
    std::function<void(const AdEvent&)> OnAdEvent;

    void SetKey(std::string key) { _key = std::move(key); }
    const std::string& Key() const { return _key; }
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    // What the player agreed to; each is unset until the game says.
    struct {
        std::optional<bool> HasUserConsent;
        std::optional<bool> IsAgeRestrictedUser;
        std::optional<bool> DoNotSell;
        std::optional<std::vector<std::string>> DataProcessingOptions;
    } Privacy;

    // Interstitial and rewarded ads. Loading fails before initialisation and while the device is offline.
    void Load(AdKind kind, const std::string& adUnit);
    bool IsReady(AdKind kind, const std::string& adUnit) const { return _ready.contains({kind, adUnit}); }
    void Show(AdKind kind, const std::string& adUnit);

    // Banners
    void CreateBanner(const std::string& adUnit, BannerPlace place);
    void SetBannerBackground(const std::string& adUnit, std::array<float, 4> rgba);
    void ShowBanner(const std::string& adUnit);
    void DestroyBanner(const std::string& adUnit) { _banners.erase(adUnit); }
    const std::map<std::string, Banner>& Banners() const { return _banners; }

    struct {
        double InitializeSeconds = 0.1;
        double LoadSeconds = 0.25;
        double ShowSeconds = 0.5;
        bool LoadFails = false;
        bool DisplayFails = false;
        bool PlayerClicks = false;
        // The player closes a rewarded ad before its end.
        bool PlayerSkips = false;
        double Revenue = 0;
    } Script;
    // Raises any event at once, as a test may want.
    void Raise(AdKind kind, AdEventType type, const std::string& adUnit, AdError error = {});

private:
    void FinishLoading(AdKind kind, const std::string& adUnit);
    void FinishShowing(AdKind kind, const std::string& adUnit);

    Surroundings _around;
    std::string _key;
    bool _initialized = false;
    std::set<std::pair<AdKind, std::string>> _ready;
    std::map<std::string, Banner> _banners;
};

}  // namespace orbika::platform
