/*
 * Checks how the facade's app services behave around start and boot: analytics events that wait
 * for their network, remote configuration values, readiness, downloads, and starts where a service
 * or module is absent. The outside services are scripted first, then the facade is started and the
 * context booted, since several tests turn on which of the two comes first. Results are read from
 * the events the fakes received, the answers given to callbacks and the captured log.
 */
#include "framework/services/analytics.h"
#include "persistence/api/cloud_storage.h"
#include "sdk/app_services/remote_config_module.h"
#include "sdk/core/implementations.h"
#include "sdk/ids/package_records.h"
#include "sdk_test.h"

namespace orbika::sdk {
namespace {

using AppServicesTest = SdkTest;

TEST_F(AppServicesTest, EventsWaitForTheirNetworkButNotForConsent) {
    Outside.App.Script.DelaySeconds = 3;
    Outside.SocialAnalytics.Script.DelaySeconds = 3;
    Start({.ForceGrantConsent = true});
    // Sent before the boot, this event turns up in neither list below. Those sent after it are
    // held until their network is up.
    Core().TrackBonusClicked("too early");
    Boot();

    auto& analytics = Get<framework::IAnalyticsService>();
    analytics.TrackLevelAchieved(7);
    // This event reaches neither network, while the next one, with no target given, reaches both.
    analytics.TrackEvent("unaddressed", {}, "");
    analytics.TrackEvent("kinds",
                         {{"int", 5}, {"double", 5.0}, {"long", int64_t{6}}, {"ulong", uint64_t{7}}, {"float", 0.1f}},
                         std::nullopt);
    EXPECT_TRUE(Outside.AppAnalytics.Events().empty());
    StepSeconds(4);

    EXPECT_EQ(NamesIn(Outside.AppAnalytics.Events()), (Names{"is_att_elligible", "level_achieved", "kinds"}));
    EXPECT_EQ(NamesIn(Outside.SocialAnalytics.Events()),
              (Names{"activate_app", "is_att_elligible", "level_achieved", "kinds"}));
    // App analytics gets int, ulong and float as text and keeps double and long as numbers. The
    // social network gets the int unchanged.
    const platform::EventParameters converted{
        {"int", "5"}, {"double", 5.0}, {"long", int64_t{6}}, {"ulong", "7"}, {"float", "0.1"}};
    EXPECT_EQ(LastAppEvent("kinds").Parameters, converted);
    EXPECT_EQ(*Outside.SocialAnalytics.Events().back().Find("int"), platform::EventValue(5));
}

TEST_F(AppServicesTest, RemoteValuesTakeTheTypeOfTheirDefaultOnceActivated) {
    Outside.RemoteConfig.Script.Served = {{"lives", "5"}, {"motto", "up"}, {"secret", "x"}};
    Start();
    RemoteConfigModule& module = *RemoteConfigModule::Access();
    module.SetDefaultsConfig({{"lives", "early"}, {"motto", "none"}});
    // The later default replaces the earlier one and with it the type: the served text "5" is read
    // as the number 5 once activated.
    module.SetDefaultsConfig({{"lives", int64_t{3}}});
    Boot();

    auto& adapter = Get<persistence::IRemoteConfigAdapter>();
    int told = 0;
    adapter.SetRemoteConfigCallback({this, [&] { ++told; }});
    // The callback runs while it is being set. Until the activation, values still come from the
    // defaults.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(module.GetConfigValue<int64_t>("lives"), 3);

    adapter.ActivateRemoteConfig({}, {});
    EXPECT_EQ(module.GetConfigValue<int64_t>("lives"), 5);
    EXPECT_EQ(adapter.GetValue("motto"), "up");
    // The adapter gives out only values whose default is text, so the number is withheld. "secret"
    // was served but has no default, so it is withheld too.
    EXPECT_EQ(adapter.GetValue("lives"), std::nullopt);
    EXPECT_EQ(adapter.GetValue("secret"), std::nullopt);
}

TEST_F(AppServicesTest, ReadinessIsReplayedForALateListener) {
    Start();
    StepSeconds(1);
    Boot();
    // The services had a second to get ready before the boot brought the listener in, so the id
    // depends on the replay. 36 is the length of a UUID written as text.
    EXPECT_EQ(Get<framework::IUtilitiesCallback>().InstanceId().size(), 36u);
}

TEST_F(AppServicesTest, TheBootEndsWhenTheAppServicesNeverStart) {
    Outside.App.Script.Dependencies = platform::DependencyStatus::UnavailableOther;
    BootWithConsent();
    Get<framework::IUserProperties>().SetUserProperties("tier", "1");
    EXPECT_TRUE(Logs.Contains("Could not resolve all AppServices dependencies"));
    EXPECT_FALSE(Logs.Contains("Fetch callback"));
    EXPECT_TRUE(Outside.AppAnalytics.Events().empty());
}

TEST_F(AppServicesTest, EveryDownloadIsAnswered) {
    Outside.CloudStorage.Put("live/a.json", "{}");
    BootWithConsent();
    Names answers;
    for (const char* reference : {"live/a.json", "gs://orbika/live/a.json", "live/missing.json", "../settings.json"}) {
        Get<persistence::ICloudStorageAdapter>().GetBytesAsync(
            reference, {this, [&](const std::string& bytes) { answers.push_back(bytes); }});
        StepFrames(2);
    }
    EXPECT_EQ(answers, (Names{"{}", "{}", "", ""}));
    EXPECT_TRUE(Logs.Contains("Link: live/missing.json Exception: "));
}

TEST_F(AppServicesTest, ASecondFacadeGivesWayAndMissingModulesAreTolerated) {
    // Cutting the registry to two entries before the start leaves the facade without an ads
    // mediation module. Calls to it must then answer false or log an error.
    Global<Implementations<ModuleTemplate>>().Entries.resize(2);
    Start();
    const Ref<MorvixSDKCore> first = MorvixSDKCore::Instance();
    Start();
    StepFrames(2);
    EXPECT_EQ(FindComponents<MorvixSDKCore>(), std::vector{first});
    EXPECT_EQ(first->OptionalModules().Keys(), (Names{"AppServicesUtilities", "RemoteConfigModule"}));

    EXPECT_FALSE(first->IsRewardedVideoReady());
    first->RemoveBanner();
    EXPECT_TRUE(Logs.Contains("[MorvixLog - ERROR] [Ads] Can't remove Banner : Ads Mediation Module is null"));
}

TEST(PackageListingTest, IsReadByItsFieldNames) {
    // The keys of the JSON differ from the members they fill, as Package_by_label does from
    // PackagesByLabel.
    const auto listing = BundleAPIJSONParsing::ParseJSON(
        R"({"Package_by_label": [{"Packages": [{"dependencies": [{"package_id": "7"}]}]}]})");
    EXPECT_EQ(listing.PackagesByLabel.at(0).Packages.at(0).Dependencies.at(0).PackageId, "7");
}

}  // namespace
}  // namespace orbika::sdk
