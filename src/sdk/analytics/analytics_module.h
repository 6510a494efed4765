#pragma once

#include <memory>
#include <optional>

#include "sdk/analytics/analytics_sdks.h"
#include "sdk/core/module_template.h"

namespace orbika::sdk {

// Hands events to the analytics networks, and switches crash reports. Without consent, and before the first decision,
// it drops them.
class AnalyticsModule : public ModuleWithConsent, public ModuleWithIDFA {
public:
    static constexpr const char* kIdentifier = "Analytics";
    std::string Identifier() const override { return kIdentifier; }

    // Any network id, even an empty one, is looked up; `std::nullopt` stands for all networks.
    void TrackEvent(const std::string& eventName, const framework::EventParameters& eventParam,
                    const std::optional<std::string>& specificAnalytics);
    void ConsentUpdate(bool status) override;
    void IDFAUpdate(const std::string& idfa) override;
    void Unsubscribe();

private:
    void Start() override;
    void FollowConsent();
    void Init();
    void TrackOn(const std::string& networkId, const std::string& eventName,
                 const framework::EventParameters& eventParam);

    std::vector<std::unique_ptr<AnalyticsSDK>> _analyticsList;
};

}  // namespace orbika::sdk
