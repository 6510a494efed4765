/*
 * Builds the reward of one video and pays it out.
 */
#include "sdk/api/advertising_service.h"

namespace orbika::sdk {

AdvertisingPlaceholder::AdvertisingPlaceholder(eAdsPlaceholderType type, Callback<std::string> onReceiveReward)
    : PlaceholderType(type) {
    OnReceiveReward.Add(std::move(onReceiveReward));
}

// The event is emptied before its handlers run, so a repeated or nested call finds none and pays
// nothing.
void AdvertisingPlaceholder::GetReward(const std::string& rvId) { std::exchange(OnReceiveReward, {}).Invoke(rvId); }

}  // namespace orbika::sdk
