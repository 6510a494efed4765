#pragma once

#include <optional>
#include <string>

namespace orbika::sdk {

// The id that all the events of one ad repeat, and where the ad was offered.
struct AdsEventData {
    std::string AdId;
    std::string Origin;
};

namespace MorvixSDKCoreExtensions {

// Nothing until the rewarded placement has been reported ready or proposed, or when there is no SDK.
std::optional<AdsEventData> GetAdsDataForID(const std::string& placementId, bool withPrefix = false);

}  // namespace MorvixSDKCoreExtensions
}  // namespace orbika::sdk
