#pragma once

#include "engine/scene/scene.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/services/services.h"
#include "sdk/provider/package_installer.h"
#include "sdk/sdk_content.h"
#include "sdk/services/advertising_installers.h"
#include "sdk/services/analytics_installer.h"
#include "support/context_test.h"

namespace orbika::sdk {

using Names = std::vector<std::string>;

inline Names NamesIn(const std::deque<platform::JournalEntry>& events) {
    Names names;
    for (const platform::JournalEntry& event : events) names.push_back(event.Name);
    return names;
}

// The real SDK over the local outside services. `Start` only creates it; `Boot` also runs its installers.
class SdkTest : public test::ContextTest {
public:
    SdkTest() {
        RegisterContent();
        Install<MorvixSDKPackageInstaller, AnalyticsInstaller, AdvertisingInstaller, AdvertisingServiceInstaller>();
    }

    void Start(MorvixSDKCore::Settings settings = {}) {
        // Every message is formatted, so a broken one shows.
        settings.LogLevel = MorvixLogLevel::DEBUG;
        AddSdk(SceneObject::Create("MorvixSDK"), std::move(settings));
    }

    // Until the networks are ready and the ads have loaded.
    void BootWithConsent() {
        Start({.ForceGrantConsent = true});
        Boot();
        StepSeconds(1);
    }

    static MorvixSDKCore& Core() { return *MorvixSDKCore::Instance(); }

    const platform::JournalEntry& LastAppEvent(std::string_view name) const {
        const auto& events = Outside.AppAnalytics.Events();
        const auto found =
            std::find_if(events.rbegin(), events.rend(), [&](const auto& event) { return event.Name == name; });
        if (found == events.rend()) throw std::runtime_error("not sent: " + std::string(name));
        return *found;
    }
    std::string AppText(std::string_view name, std::string_view key) const {
        const platform::EventValue* value = LastAppEvent(name).Find(key);
        return value ? std::get<std::string>(*value) : "(absent)";
    }

    platform::Services& Outside = Host.Services();
};

}  // namespace orbika::sdk
