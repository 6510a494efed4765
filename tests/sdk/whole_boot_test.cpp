#include <cerrno>

#include "balance/api/currencies.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "persistence/api/remote_config.h"
#include "platform/files.h"
#include "platform/services/services.h"
#include "sdk/api/analytics_loading_data.h"
#include "sdk/consent/popups/gdpr_consent_popup.h"
#include "sdk/files/sdk_files.h"
#include "support/game_test.h"
#include "support/servers/http_server.h"
#include "support/system_calls.h"

namespace orbika::sdk {
namespace {

using SdkBootTest = test::GameTest;

TEST_F(SdkBootTest, TimeSpentOnTheConsentPopupIsNoLoadingTime) {
    Launch();
    ConsentFileManager::SaveConsent({.ApplicableLaw = "GDPR"});
    Quit();
    Launch();
    StepSeconds(40);
    FindComponent<GDPRConsentPopup>()->ValidateClick();
    Boot();

    const AnalyticsLoadingData& times = Global<AnalyticsLoadingData>();
    EXPECT_GT(times.StartUnpackingRCTime, times.FinishFetchRCTime);
    EXPECT_GT(times.GameLaunchTime, times.StartUnpackingRCTime);
    EXPECT_LT(times.GameLaunchTime, 15);
    EXPECT_TRUE(Host().Files().Exists("/.MorvixSDK/ads_infos.save"));
}

// Until the main tutorial is done, each start wipes the preferences and so counts as the install's first launch.
TEST_F(SdkBootTest, AGrantedConsentStillReportsEveryFirstLaunch) {
    Tutorials = test::TutorialProgress::NewPlayer;
    Launch();
    ConsentFileManager::SaveConsent({.ApplicableLaw = "GDPR"});
    Quit();
    Launch();
    StepSeconds(2);
    FindComponent<GDPRConsentPopup>()->ValidateClick();
    Boot();
    const auto count = [this](const std::string& journal, const std::string& event) {
        const std::string text = Host().Files().Read("journal/" + journal + ".jsonl").value_or("");
        size_t found = 0;
        for (size_t at = text.find(event); at != std::string::npos; at = text.find(event, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count("attribution", "\"session_start\""), 1);
    EXPECT_EQ(count("app_analytics", "\"loading_complete\""), 1);
    EXPECT_EQ(count("social_analytics", "\"loading_complete\""), 1);

    Restart();
    EXPECT_EQ(count("attribution", "\"session_start\""), 2);
    EXPECT_EQ(count("app_analytics", "\"loading_complete\""), 2);
    EXPECT_TRUE(Host().Services().CrashReports.IsCollectionEnabled());
}

// An answer that is no law is a failed lookup: nothing of it is kept, and the next start asks the host again.
TEST_F(SdkBootTest, AnOverlongLawAnswerIsLookedUpAgainAtTheNextStart) {
    test::HttpServer consent;
    consent.Answer("/api/games/gdpr_ccpa_test", {.Body = R"({"law":")" + std::string(2'000'000, 'G') + R"("})"});
    Host().Files().Write("settings.json", R"({"ConsentUrl": ")" + consent.Url() + R"("})");
    Relaunch();
    Boot();
    StepSeconds(5);
    EXPECT_EQ(consent.Requests().size(), 1u);
    EXPECT_TRUE(Logs.Contains("[Consent] Can't get Geolocation from server"));
    EXPECT_LT(Host().Files().Read("/.MorvixSDK/user_consent.save").value_or("").size(), 1024u);
    EXPECT_TRUE(Host().Files().ListFilesAtAnyDepth("journal").empty());

    consent.Answer("/api/games/gdpr_ccpa_test", {.Body = R"({"law":"GDPR"})"});
    Relaunch();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(FindComponent<GDPRConsentPopup>()); }, 10));
    EXPECT_EQ(consent.Requests().size(), 2u);
}

// A consent record that the game may not read is no record that is missing: it may hold the player's refusal, which
// stands whatever law the lookup answers. Under a law that grants what was never answered, nothing is granted while
// it cannot be read.
class UnreadConsentTest : public test::GameTest {
protected:
    void SetUp() override {
        test::RefuseNoRead();
        LandThrough(test::RefusingARead());
    }
    void TearDown() override { test::RefuseNoRead(); }

    bool SentAnything() {
        return !Host().Files().ListFilesAtAnyDepth("journal").empty() ||
               Host().Services().CrashReports.IsCollectionEnabled() || Host().Services().Attribution.IsRunning();
    }
};

TEST_F(UnreadConsentTest, ARefusalThatCannotBeReadGrantsNothing) {
    test::HttpServer consent;
    consent.Answer("/api/games/gdpr_ccpa_test", {.Body = R"({"law":"NONE"})"});
    Launch();
    Host().Files().Write("settings.json", R"({"ConsentUrl": ")" + consent.Url() + R"("})");
    ConsentFileManager::SaveConsent(
        {"NONE", ConsentStatus::OPTOUT, {{"Analytics", false}, {"AdsMediationModule", false}, {"Acquisition", false}}});
    Quit();

    for (const bool isReadable : {true, false}) {
        SCOPED_TRACE(isReadable ? "read" : "refused");
        if (!isReadable) test::RefuseARead(Host().DataFolder() + "/.MorvixSDK/user_consent.save", EACCES);
        Relaunch();
        Boot();
        StepSeconds(5);
        EXPECT_FALSE(SentAnything());
    }
}

TEST_F(SdkBootTest, APublishedConfigIsUsedAfterARestart) {
    Boot();
    Json config = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    config.Set("CurrencyConfig", Json::Parse(R"({"SoftCurrencyAmount": 4321})"));
    const std::string folder = Get<persistence::IRemoteConfig>().CurrentStoragePath;
    Host().Services().CloudStorage.Put(folder + "/GameWideInitialConfig.json", config.ToText());
    Host().Files().Write("remote_config.json",
                         R"({"GameWideInitialConfig": {"path": "9.0.0/GameWideInitialConfig.json", "version": "1"}})");

    Restart();
    EXPECT_EQ(Get<balance::CurrencyInitialConfig>().SoftCurrencyAmount, 4321);

    // The cache is written on another thread, which the hand-stepped clock outruns.
    ASSERT_TRUE(StepUntil([this] { return Host().Files().Exists("RemoteConfigs/GameWideInitialConfig.save"); }, 600));
    Restart();
    EXPECT_EQ(Global<AnalyticsLoadingData>().LocalConfigVersion, "9.0.0");
}

}  // namespace
}  // namespace orbika::sdk
