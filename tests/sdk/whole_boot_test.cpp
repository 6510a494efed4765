#include <fmt/core.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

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
// it cannot be read, and nothing but an answer that the player gives again is written over it.
class UnreadConsentTest : public test::GameTest {
protected:
    static constexpr const char* kRecord = "/.MorvixSDK/user_consent.save";

    void SetUp() override {
        test::RefuseNoRead();
        LandThrough(test::RefusingARead());
    }
    void TearDown() override { test::RefuseNoRead(); }

    // Stores the answer, with a lookup that answers the law, and quits.
    void Answered(const char* law, const ConsentData& answer) {
        Lookup.Answer("/api/games/gdpr_ccpa_test", {.Body = fmt::format(R"({{"law":"{}"}})", law)});
        Launch();
        Host().Files().Write("settings.json", R"({"ConsentUrl": ")" + Lookup.Url() + R"("})");
        ConsentFileManager::SaveConsent(answer);
        Quit();
    }
    std::string OnDisk() {
        std::ifstream file(Host().DataFolder() + kRecord, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    bool SentAnything() {
        return !Host().Files().ListFilesAtAnyDepth("journal").empty() ||
               Host().Services().CrashReports.IsCollectionEnabled() || Host().Services().Attribution.IsRunning();
    }

    test::HttpServer Lookup;
};

const ModuleConsents kRefused{{"Analytics", false}, {"AdsMediationModule", false}, {"Acquisition", false}};

// How the record cannot be read: a right that the game lacks, a disk that fails the read, a folder it may not enter.
struct RecordRefusal {
    const char* Name;
    int Error;
    bool AtOpen;
    bool AtLook;

    friend void PrintTo(const RecordRefusal& each, std::ostream* out) { *out << each.Name; }
};

class UnreadRefusalTest : public UnreadConsentTest, public ::testing::WithParamInterface<RecordRefusal> {};

// Each start while it cannot be read sends nothing and leaves the record as it stands, however the start before it
// ended; the start that reads it again finds the refusal.
TEST_P(UnreadRefusalTest, ARefusalThatCannotBeReadGrantsNothing) {
    const RecordRefusal& refusal = GetParam();
    Answered("NONE", {"NONE", ConsentStatus::OPTOUT, kRefused});
    const std::string refused = OnDisk();
    ASSERT_FALSE(refused.empty());

    struct Run {
        const char* Name;
        bool IsReadable;
        bool IsKilled;
    };
    for (const Run& run : {Run{"read", true, false}, Run{"refused", false, false}, Run{"refused, killed", false, true},
                           Run{"read again", true, false}}) {
        SCOPED_TRACE(run.Name);
        if (run.IsReadable) {
            test::RefuseNoRead();
        } else {
            const std::string path = Host().DataFolder() + (refusal.AtLook ? "/.MorvixSDK/" : kRecord);
            test::RefuseARead(path, refusal.Error, refusal.AtOpen, refusal.AtLook);
        }
        Relaunch();
        Boot();
        StepSeconds(5);
        EXPECT_FALSE(SentAnything());
        EXPECT_EQ(Logs.Claim("[Consent] The record cannot be read"), !run.IsReadable);
        if (run.IsKilled) KillAndRelaunch();
        EXPECT_EQ(OnDisk(), refused);
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, UnreadRefusalTest,
                         ::testing::Values(RecordRefusal{"NoRight", EACCES, true, false},
                                           RecordRefusal{"DiskFails", EIO, false, false},
                                           RecordRefusal{"FolderShut", EACCES, true, true}),
                         [](const ::testing::TestParamInfo<RecordRefusal>& info) { return info.param.Name; });

// The earlier generation's mark answers only for a record known to hold no answer: in a folder where this game has
// never run, a refusal that cannot be read is not granted over by it, and the mark waits for the start that reads it.
TEST_F(UnreadConsentTest, TheEarlierGenerationsMarkGrantsNothingOverARecordThatCannotBeRead) {
    constexpr const char* kEarlierMark = "sdkbundle_gdpr_agreement";
    Answered("NONE", {"NONE", ConsentStatus::OPTOUT, kRefused});
    Launch();
    Host().Preferences().SetInt(kEarlierMark, 1);
    Quit();
    const std::string refused = OnDisk();
    std::filesystem::remove(Host().DataFolder() + "/device_id");
    test::RefuseARead(Host().DataFolder() + kRecord, EACCES);
    Relaunch();
    ASSERT_TRUE(Host().Device().IsNewInstallation);
    Boot();
    StepSeconds(5);
    EXPECT_FALSE(SentAnything());
    EXPECT_TRUE(Host().Preferences().HasKey(kEarlierMark));
    Quit();
    EXPECT_EQ(OnDisk(), refused);

    test::RefuseNoRead();
    Relaunch();
    Boot();
    StepSeconds(5);
    EXPECT_FALSE(SentAnything());
    EXPECT_FALSE(Host().Preferences().HasKey(kEarlierMark));
}

// Where the law asks, the player is asked again, and that answer takes the unread record's place.
TEST_F(UnreadConsentTest, AnAnswerGivenAgainWhereTheLawAsksTakesTheRecordsPlace) {
    Answered("GDPR", {"GDPR", ConsentStatus::OPTOUT, kRefused});
    const std::string refused = OnDisk();
    test::RefuseARead(Host().DataFolder() + kRecord, EACCES);
    Relaunch();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(FindComponent<GDPRConsentPopup>()); }, 10));
    EXPECT_FALSE(SentAnything());
    EXPECT_EQ(OnDisk(), refused);

    FindComponent<GDPRConsentPopup>()->ValidateClick();
    Boot();
    StepSeconds(2);
    EXPECT_TRUE(SentAnything());
    Quit();
    EXPECT_NE(OnDisk(), refused);

    test::RefuseNoRead();
    Relaunch();
    Boot();
    EXPECT_FALSE(FindComponent<GDPRConsentPopup>());
    ConsentData stored;
    ConsentFileManager::LoadConsent(stored);
    EXPECT_EQ(stored.ApplicableLaw, "GDPR");
    EXPECT_EQ(stored.Status, ConsentStatus::OPTIN);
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
