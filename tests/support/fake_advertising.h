/*
 * Plays the part of the advertising service in memory: it pays a reward on request and notes what
 * the game reports. A shown video pays within the call itself, or joins a queue that the test pays
 * out once it has asked for that. Readiness is only what the test last set, and showing a video
 * does not check it.
 */
#pragma once

#include <memory>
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

    // Videos then pay only at `PayPending`, as a service with a real video does, frames after the tap.
    void PayLater() { _paysLater = true; }
    void PayPending() {
        // The queue is emptied before the first reward is paid, so a video shown from within a
        // reward waits for the next call instead of changing the list under the loop.
        for (const auto& placeholder : std::exchange(_pending, {})) placeholder->GetReward("rv-1");
    }
    size_t PendingCount() const { return _pending.size(); }

    bool IsAdvertisingActive() const override { return false; }
    bool IsRewardedVideoReady() override { return _isReady; }
    void ShowRewardedVideo(std::shared_ptr<sdk::AdvertisingPlaceholder> placeholder) override {
        if (_paysLater) {
            _pending.push_back(std::move(placeholder));
        } else {
            placeholder->GetReward();
        }
    }
    int GetAdsWatchedCount(sdk::eAdsPlaceholderType) const override { return 0; }

    void ReadyRewardedVideo(const std::string& id) override { Reports.push_back("ready " + id); }
    void ProposeRewardedVideo(const std::string& id, const std::string& proposal) override {
        Reports.push_back("propose " + id + " " + proposal);
    }
    void RefuseRewardedVideo(const std::string& id) override { Reports.push_back("refuse " + id); }

    std::vector<std::string> Reports;

private:
    bool _isReady = true;
    bool _paysLater = false;
    std::vector<std::shared_ptr<sdk::AdvertisingPlaceholder>> _pending;
};

}  // namespace orbika::test
