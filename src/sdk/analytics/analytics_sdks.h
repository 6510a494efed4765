#pragma once

#include <string>
#include <vector>

#include "framework/services/event_value.h"
#include "sdk/app_services/app_services_handler.h"

namespace orbika::sdk {

// Wraps one analytics network, and keeps its events in order until the network is ready.
class AnalyticsSDK : public Object {
public:
    virtual std::string ID() const = 0;
    // Runs again at every consent decision.
    virtual void Init(bool consent) = 0;
    virtual void UpdateIDFA(const std::string& /*idfa*/) {}
    virtual void Unsubscribe();
    void TrackEvent(const std::string& eventName, const framework::EventParameters& eventParam);

protected:
    virtual bool CheckIfAnalyticsAvailable() const = 0;
    virtual void LogEvent(const std::string& eventName, const framework::EventParameters& eventParam) = 0;

    // A withdrawal also discards what is waiting.
    void SetConsent(bool consent);
    bool HasConsent() const { return _hasConsent; }
    void TrackStoreEvents();

private:
    std::vector<std::pair<std::string, framework::EventParameters>> _storedEvents;
    bool _hasConsent = false;
};

// The analytics of the app services. Of numbers it takes only doubles and 64-bit signed integers; the rest go as text.
class AppAnalyticsSDK : public AnalyticsSDK, public AppServicesModule {
public:
    static constexpr const char* kId = "AppAnalytics";
    // Switches collection off until consent is known.
    static void PreInitialize();

private:
    std::string ID() const override { return kId; }
    void Init(bool consent) override;
    void Unsubscribe() override {}
    bool CheckIfAnalyticsAvailable() const override;
    void LogEvent(const std::string& eventName, const framework::EventParameters& eventParam) override;

    void AppServicesModuleInitialize() override;
    void InitializeAnalytics();

    bool _isAnalyticsReady = false;
    bool _isInModuleList = false;
};

// The social network's analytics, which is not even started without consent.
class SocialAnalyticsSDK : public AnalyticsSDK {
    std::string ID() const override { return "SocialAnalytics"; }
    void Init(bool consent) override;
    void UpdateIDFA(const std::string& idfa) override;
    bool CheckIfAnalyticsAvailable() const override;
    void LogEvent(const std::string& eventName, const framework::EventParameters& eventParam) override;

    void OnInitComplete();
    void OnHideApp(bool isGameShown);
};

}  // namespace orbika::sdk
