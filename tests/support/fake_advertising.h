#pragma once

#include <string>
#include <vector>

#include "sdk/api/advertising_service.h"

namespace orbika::test {

// Rewarded videos without the SDK: `Fake<FakeAdvertising, sdk::IAdvertisingService>()`.
class FakeAdvertising : public Object, public sdk::IAdvertisingService {
public:
    void SetReady(bool isReady) {
        _isReady = isReady;
        OnRewardedVideoStatusChanged.Invoke(isReady);
    }

    bool IsAdvertisingActive() const override { return false; }
    bool IsRewardedVideoReady() override { return _isReady; }
    void ShowRewardedVideo(sdk::AdvertisingPlaceholder& placeholder) override { placeholder.GetReward(); }
    int GetAdsWatchedCount(sdk::eAdsPlaceholderType) const override { return 0; }

    void ReadyRewardedVideo(const std::string& id) override { Reports.push_back("ready " + id); }
    void ProposeRewardedVideo(const std::string& id, const std::string& proposal) override {
        Reports.push_back("propose " + id + " " + proposal);
    }
    void RefuseRewardedVideo(const std::string& id) override { Reports.push_back("refuse " + id); }

    std::vector<std::string> Reports;

private:
    bool _isReady = true;
};

}  // namespace orbika::test
