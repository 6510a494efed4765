#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/advertising.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "sdk/api/advertising_service.h"
#include "sdk/core/morvix_sdk_core.h"
#include "sdk/services/advertising_installers.h"

namespace orbika::sdk {

// The videos counted since the last change of day.
struct AdvertisingSaveData {
    OrderedMap<eAdsPlaceholderType, int> AdsViewedNumber;

    void Fields(Archive& a) { a("AdsViewedNumber", AdsViewedNumber); }
};

namespace AdvertisingImp {

// Pays rewards at once. It asks the SDK only whether a video is ready, and tells it the milestones of each offer.
class AdvertisingService : public Object, public IAdvertisingService, public persistence::ISavable {
    void OnInjected() override {
        InitSaves();
        _advertising->OnRewardParameters.Add(this, &AdvertisingService::OnRewardedVideoShowed);
        _advertising->OnRewardedVideoStatusChanged.Add(this, &AdvertisingService::RewardedVideoStatusChanged);
        _appEvents->OnApplicationFocusEvent.Add(this, &AdvertisingService::OnFocus);
        _appEvents->OnApplicationQuitEvent.Add(this, &AdvertisingService::SaveData);
        _time->OnDayChange.Add(this, &AdvertisingService::ResetDailyLimits);
    }

    // No video is ever shown, so none is ever running.
    bool IsAdvertisingActive() const override { return false; }
    bool IsRewardedVideoReady() override { return _advertising->IsRewardedVideoReady(); }
    void ShowRewardedVideo(std::shared_ptr<AdvertisingPlaceholder> placeholder) override { placeholder->GetReward(); }
    int GetAdsWatchedCount(eAdsPlaceholderType type) const override { return _saveData.AdsViewedNumber.GetOr(type); }

    // Milestones
    void ReadyRewardedVideo(const std::string& placementId) override {
        if (const auto core = MorvixSDKCore::Instance()) core->ReadyRewardedVideo(placementId);
    }
    void ProposeRewardedVideo(const std::string& placementId, const std::string& proposal) override {
        if (const auto core = MorvixSDKCore::Instance()) core->ProposeRewardedVideo(placementId, proposal);
    }
    void RefuseRewardedVideo(const std::string& placementId) override {
        if (const auto core = MorvixSDKCore::Instance()) core->RefuseRewardedVideo(placementId);
    }

    // A video shown through the core service pays every placeholder among its parameters, and counts for the first.
    void OnRewardedVideoShowed(const std::optional<framework::EventParameters>& parameters) {
        if (!parameters) return;
        std::vector<AdvertisingPlaceholder*> placeholders;
        for (const auto& [key, value] : *parameters) {
            const auto* object = value.As<std::shared_ptr<Object>>();
            auto* placeholder = object ? dynamic_cast<AdvertisingPlaceholder*>(object->get()) : nullptr;
            if (placeholder) placeholders.push_back(placeholder);
        }
        if (placeholders.empty()) return;

        // At the top of an int, which a save may hold, the count stays there.
        CountUp(_saveData.AdsViewedNumber[placeholders.front()->PlaceholderType]);
        // The day's count limits the videos, so a kill must not give one back.
        SaveData();
        const framework::EventValue id = parameters->GetOr("rv_id");
        for (AdvertisingPlaceholder* placeholder : placeholders)
            placeholder->GetReward(id.As<std::string>() ? id.ToText() : "");
    }

    void RewardedVideoStatusChanged(bool status) {
        const bool isReady = IsRewardedVideoReady();
        if (isReady != status) {
            const std::string message =
                fmt::format("Do not match statuses -> OnRewardedVideoStatusChanged - {} | IsRewardedVideoReady - {}",
                            ToString(status), ToString(isReady));
            _logger->PrintLog(message, "AdvertisingService", LogType::Error);
        }
        OnRewardedVideoStatusChanged.Invoke(status);
    }

    // Written at once: the next start raises a new day only if it began after the last save point.
    void ResetDailyLimits() {
        _saveData.AdsViewedNumber.clear();
        SaveData();
    }

    // Saving
    void OnFocus(bool hasFocus) {
        if (!hasFocus) SaveData();
    }
    std::string SaveKey() const override { return "AdvertisingSaveData"; }
    void SaveData() override { _saves->Save(_saveData, SaveKey()); }
    bool LoadSave() override { return _saves->TryToLoad(SaveKey(), _saveData); }
    void SetDefaultValues() override { _saveData = {}; }

    Inject<framework::IAdvertising> _advertising{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<persistence::ITimeProvider> _time{this};
    AdvertisingSaveData _saveData;
};

}  // namespace AdvertisingImp

void AdvertisingServiceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<AdvertisingImp::AdvertisingService, IAdvertisingService>(Scope::Shared);
}

}  // namespace orbika::sdk
