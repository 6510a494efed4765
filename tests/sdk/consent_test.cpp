/*
 * Checks that a player's answer about consent decides which outside services run, and that neither
 * a lookup, an old preference nor a damaged record can turn a refusal into a grant. Tests prepare
 * the record, the preferences and a local server that answers the law lookup, then start the
 * facade and either read the stored decision or tap through a popup. Whether something was tracked
 * is read from the journals, the faked services and the log. The record and preferences must exist
 * before the start, because the start is what reads them.
 */
#include <fmt/core.h>

#include <fstream>

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "platform/device.h"
#include "platform/network/network.h"
#include "platform/settings.h"
#include "sdk/consent/consent_requests.h"
#include "sdk/consent/popups/consent_templates.h"
#include "sdk/consent/popups/gdpr_consent_popup.h"
#include "sdk/consent/popups/slider_popups.h"
#include "sdk/files/binary_graph.h"
#include "sdk/files/sdk_files.h"
#include "sdk_test.h"
#include "support/fingers.h"
#include "support/servers/http_server.h"

namespace orbika::sdk {
namespace {

// One flag covers two modules: analytics also decides Acquisition, the module behind attribution.
// No test built on this helper can split the two.
ModuleConsents Consents(bool analytics, bool ads) {
    return {{"Analytics", analytics}, {"AdsMediationModule", ads}, {"Acquisition", analytics}};
}

// The fixture is itself the protocol that the facade reports to, so Acceptances counts how often
// an acceptance was announced.
class ConsentTest : public SdkTest, public ConsentLawProtocol {
public:
    // Loads the record afresh at each call, so a test sees what has been stored and not what the
    // facade holds in memory.
    static ConsentData Stored() {
        ConsentData data;
        ConsentFileManager::LoadConsent(data);
        return data;
    }

    // Starts the facade, hands it the protocol a second later and gives it another second to
    // decide. Afterwards consent has either been settled without asking or a popup is open to be
    // tapped.
    void Decide(MorvixSDKCore::Settings settings = {}) {
        Start(std::move(settings));
        StepSeconds(1);
        Core().SetProtocol(*this);
        StepSeconds(1);
    }

    // Searches the whole scene and dereferences the result, so the object must exist. Popups need
    // a few frames after being opened before their parts can be looked up.
    static SceneObject& Named(std::string_view name) { return *Global<Scene>().Root().FindDescendant(name); }
    // The half second lets the popup act on the tap before the next one.
    void Tap(SceneObject& object) {
        Hand.Tap(object);
        StepSeconds(0.5);
    }

    void ConsentLawAccepted() override { ++Acceptances; }

    test::Fingers Hand{*this};
    int Acceptances = 0;
};

// One answer of the server with the law that must end up in the record, which stays empty where
// the answer is refused.
struct LookupCase {
    test::HttpServer::Reply Reply;
    std::string Law;
    // What the log says of an answer that gives no law.
    std::string Refusal;

    // Prints the size of the body and not the body, which runs to 200,010 bytes in one case.
    friend void PrintTo(const LookupCase& each, std::ostream* out) {
        *out << "HTTP " << each.Reply.Status << " of " << each.Reply.Body.size() << " bytes"
             << (each.Reply.IsEndless ? ", endless" : "");
    }
};

class LawLookupTest : public ConsentTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LawLookupTest, AnAnswerWithoutAPopupReleasesTheBoot) {
    const std::string key = "0b6f1c52-7d1e-4c57-9a53-2f0e8a41d9b7";
    test::HttpServer server;
    server.Answer("/api/games/gdpr_ccpa_test", GetParam().Reply);
    Host.Settings().ConsentUrl = server.Url();
    Host.Settings().ConsentApiKey = key;
    // Has running transfers finished in the cleanup phase of the frames. The server answers in
    // real time while the test steps simulated time, so without this the result would depend on
    // the machine's speed.
    TheWorld.On(Phase::Cleanup).Add(this, [this] { Host.Network().FinishTransfers(); });

    Start();
    Boot();

    // NONE is the one answer here that grants without asking: OPTIN for all modules. LGPD, say, is
    // stored as the law, but leaves the status UNKNOWN and grants nothing.
    const bool isFree = GetParam().Law == "NONE";
    EXPECT_EQ(Stored().ApplicableLaw, GetParam().Law);
    EXPECT_EQ(Stored().Status, isFree ? ConsentStatus::OPTIN : ConsentStatus::UNKNOWN);
    EXPECT_EQ(Stored().ModuleStatus, Consents(isFree, isFree));
    // None of these laws has dialogues of its own.
    EXPECT_TRUE(Logs.Contains("[Consent] managedLaw is null ? True"));
    ASSERT_EQ(server.Requests().size(), 1u);
    // The key has to be sent in the query, yet the request's address must not bring it into the
    // log.
    EXPECT_EQ(server.Requests()[0].Target, "/api/games/gdpr_ccpa_test?api_key=" + key);
    EXPECT_FALSE(Logs.Contains(key));
    // Cases that yield a law end here. The rest is about how a refused answer is reported.
    if (GetParam().Refusal.empty()) return;

    EXPECT_TRUE(Logs.Contains("[Consent] IP Geolocation request failed: "));
    EXPECT_TRUE(Logs.Contains(GetParam().Refusal));
    EXPECT_TRUE(Logs.Contains("Can't get Geolocation from server"));
    EXPECT_TRUE(Host.Files().ListFilesAtAnyDepth("journal").empty());
    // Not a word of what the answer held reaches the log, however long it was.
    for (const test::LogCapture::Line& line : Logs.Lines()) EXPECT_LT(line.Text.size(), 300u);
    const std::string& body = GetParam().Reply.Body;
    const std::string_view opening = R"({"law":")";
    // The opening is 8 characters long, so a body must exceed 14 to be searched for. The body that
    // names GDPR has exactly 14 and is left out; one with 6 bytes of law has 16. At most 12
    // characters are looked for, enough to find a quoted piece of a long law.
    if (body.starts_with(opening) && body.size() > opening.size() + 6) {
        const std::string_view law = std::string_view(body).substr(opening.size(), 12);
        EXPECT_FALSE(Logs.Contains(law)) << law;
    }
}

// The doubled braces are fmt's way of writing single ones. The law goes in without JSON escaping,
// so a backslash and n passed in a raw string become a line break once the answer is parsed.
std::string Answering(std::string_view law) { return fmt::format(R"({{"law":"{}"}})", law); }

// A law may have 32 bytes but not 33. Letters, digits, hyphen and underscore pass, as in US-CA_2;
// a space, a semicolon, a line break or a letter outside ASCII does not. Status 500 is refused
// even though its body names a law. The long body is 200,000 letters and 10 characters around
// them, over the limit of 1024. The endless one has no total, so its message gives none.
INSTANTIATE_TEST_SUITE_P(
    Answers, LawLookupTest,
    ::testing::Values(LookupCase{{200, Answering("NONE")}, "NONE"}, LookupCase{{200, Answering("LGPD")}, "LGPD"},
                      LookupCase{{200, Answering("US-CA_2")}, "US-CA_2"},
                      LookupCase{{200, Answering(std::string(32, 'L'))}, std::string(32, 'L')},
                      LookupCase{{500, Answering("GDPR")}, "", "HTTP 500"},
                      LookupCase{{200, "<html>"}, "", "The answer of 6 bytes names no law"},
                      LookupCase{{200, "{}"}, "", "names no law"},
                      LookupCase{{200, R"({"law":[]})"}, "", "names no law"},
                      LookupCase{{200, Answering("")}, "", "names no law"},
                      LookupCase{{200, Answering(std::string(33, 'L'))}, "", "law of 33 bytes is not a plain name"},
                      LookupCase{{200, Answering("GDPR; rm -rf")}, "", "is not a plain name"},
                      LookupCase{{200, Answering(R"(GDPR\n[Consent] granted)")}, "", "is not a plain name"},
                      LookupCase{{200, Answering("GDPR\u00c9")}, "", "is not a plain name"},
                      LookupCase{{200, Answering(std::string(200'000, 'G'))},
                                 "",
                                 "The answer of 200010 bytes is longer than the 1024 that are read"},
                      LookupCase{{200, Answering(std::string(1000, 'G')), {}, 0, /*IsEndless=*/true},
                                 "",
                                 "The answer is longer than the 1024 bytes that are read"}));

// The host that the settings name may send the game elsewhere; it does not go.
TEST_F(ConsentTest, ALookupThatIsRedirectedFailsAndGoesNowhere) {
    test::HttpServer elsewhere;
    // The second server would answer NONE, which grants everything. Following the redirect would
    // therefore show in the record as well as in this server's requests.
    elsewhere.Answer("/api/games/gdpr_ccpa_test", {.Body = Answering("NONE")});
    test::HttpServer named;
    named.Answer("/api/games/gdpr_ccpa_test",
                 {.Status = 302, .Headers = {{"Location", elsewhere.Url("/api/games/gdpr_ccpa_test?api_key=")}}});
    Host.Settings().ConsentUrl = named.Url();
    TheWorld.On(Phase::Cleanup).Add(this, [this] { Host.Network().FinishTransfers(); });

    Start();
    Boot();
    StepSeconds(5);

    EXPECT_EQ(named.Requests().size(), 1u);
    // Five simulated seconds have passed, and neither a second try nor a visit to the other server
    // has been made.
    EXPECT_TRUE(elsewhere.Requests().empty());
    EXPECT_TRUE(Logs.Contains("request failed: HTTP 302, a redirect, not followed"));
    EXPECT_EQ(Stored().ApplicableLaw, "");
    EXPECT_EQ(Stored().Status, ConsentStatus::UNKNOWN);
    EXPECT_TRUE(Host.Files().ListFilesAtAnyDepth("journal").empty());
    EXPECT_FALSE(Outside.Attribution.IsRunning());
}

class RefusedTest : public ConsentTest, public ::testing::WithParamInterface<ConsentData> {};

// The flag of an earlier generation of the dialogue is older than any answer given to this one.
TEST_P(RefusedTest, AnEarlierGenerationsConsentDoesNotOverrideALaterRefusal) {
    ConsentFileManager::SaveConsent(GetParam());
    // The raw bytes are kept to be compared after the start, which shows that a refusal is not
    // even rewritten.
    const std::optional<std::string> record = Host.Files().Read("/.MorvixSDK/user_consent.save");
    Host.Preferences().SetInt("sdkbundle_gdpr_agreement", 1);
    Start();
    Boot();
    StepSeconds(5);
    // Gives the services something to send, so that the empty journals below mean a refusal and
    // not a lack of events.
    Core().TrackLevelAchieved(2);
    StepSeconds(1);

    EXPECT_EQ(Host.Files().Read("/.MorvixSDK/user_consent.save"), record);
    EXPECT_FALSE(FindComponent<GDPRConsentPopup>());
    EXPECT_FALSE(Logs.Contains("initialize with full Consent"));
    EXPECT_TRUE(Host.Files().ListFilesAtAnyDepth("journal").empty());
    EXPECT_FALSE(Outside.Attribution.IsRunning());
    EXPECT_FALSE(Outside.CrashReports.IsCollectionEnabled());
}

// OPTIN with no module granted is a refusal too: the status tells how the popup was answered, the
// module list what was allowed. The last row has refused without a law being known.
INSTANTIATE_TEST_SUITE_P(Refusals, RefusedTest,
                         ::testing::Values(ConsentData{"GDPR", ConsentStatus::OPTIN, Consents(false, false)},
                                           ConsentData{"GDPR", ConsentStatus::OPTOUT, Consents(false, false)},
                                           ConsentData{"", ConsentStatus::OPTOUT, Consents(false, false)}));

// A stored law that would not pass as a plain name. Printing shows only its size, since one is
// very long and the other breaks the line.
struct JunkLaw {
    std::string Law;

    friend void PrintTo(const JunkLaw& each, std::ostream* out) { *out << "a law of " << each.Law.size() << " bytes"; }
};

class StoredJunkLawTest : public ConsentTest, public ::testing::WithParamInterface<JunkLaw> {};

// Earlier builds stored whatever law the lookup answered. The law is looked up again; the refusal stands.
TEST_P(StoredJunkLawTest, ARefusalStandsAndTheLawIsLookedUpAgain) {
    test::HttpServer server;
    server.Answer("/api/games/gdpr_ccpa_test", {.Body = Answering("GDPR")});
    Host.Settings().ConsentUrl = server.Url();
    TheWorld.On(Phase::Cleanup).Add(this, [this] { Host.Network().FinishTransfers(); });
    // The record has to be stored before the start. It holds a clear refusal, so only its law is
    // in need of repair.
    ConsentFileManager::SaveConsent({GetParam().Law, ConsentStatus::OPTOUT, Consents(false, false)});

    Start();
    Boot();
    StepSeconds(5);
    Core().TrackLevelAchieved(2);
    StepSeconds(1);

    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Stored().ApplicableLaw, "GDPR");
    EXPECT_TRUE(Logs.Contains("[Consent] managedLaw is null ? False"));
    // The lookup fills in GDPR, a law that has a popup, but the refusal is kept: the player is not
    // asked again and no acceptance is announced.
    EXPECT_EQ(Stored().Status, ConsentStatus::OPTOUT);
    EXPECT_EQ(Stored().ModuleStatus, Consents(false, false));
    // Shows that the overlong law has left the stored file and not merely the memory.
    EXPECT_LT(Host.Files().Size("/.MorvixSDK/user_consent.save"), 1024u);
    EXPECT_FALSE(FindComponent<GDPRConsentPopup>());
    EXPECT_EQ(Acceptances, 0);
    EXPECT_TRUE(Host.Files().ListFilesAtAnyDepth("journal").empty());
    EXPECT_FALSE(Outside.Attribution.IsRunning());
    EXPECT_FALSE(Outside.CrashReports.IsCollectionEnabled());
    EXPECT_TRUE(Logs.Contains("which is not a plain name"));
    using ::testing::HasSubstr;
    // The two patterns are pieces of the two junk laws. The warning may say that the law is not a
    // plain name, but may not quote it.
    for (const test::LogCapture::Line& line : Logs.Lines()) {
        EXPECT_THAT(line.Text, ::testing::Not(::testing::AnyOf(HasSubstr("GGGG"), HasSubstr("granted"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Laws, StoredJunkLawTest,
                         ::testing::Values(JunkLaw{std::string(200'000, 'G')}, JunkLaw{"GDPR\n[Consent] granted"}));

// Other is a law that this game has no popup for.
enum class Lookup { NONE, GDPR, Other, Fails };

// One row describes what exists before the start, what the server would answer, and the record,
// popup and tracking expected afterwards. Answer matters only where IsLookedUp is true; elsewhere
// the server must not be asked at all.
struct DecisionCase {
    std::string Name;
    // No value means that no record is saved before the start.
    std::optional<ConsentData> Record;
    bool HasEarlierFlag;
    Lookup Answer;
    bool IsLookedUp;
    // The record after the start, and whether it asked.
    ConsentData Decided;
    bool IsAsked;
    // Whether analytics and attribution reached their journals.
    bool IsTracked;
    // Whether this game has run in the data folder before.
    bool IsPlayed = false;
    // A record that this game never writes, in place of Record, and the warning that its start gives.
    std::optional<BinaryRecord> Crafted = std::nullopt;
    std::string Warning = {};
    // Whether a folder stands in the place of the device's id, which then tells whether the game has run there.
    bool IsIdAFolder = false;

    // Without this gtest would print the whole row; the name is enough to find it.
    friend void PrintTo(const DecisionCase& each, std::ostream* out) { *out << each.Name; }
};

// What the disk holds, as against what reads of the files see.
std::optional<std::string> OnDisk(std::string_view path) {
    // Opens the real file below the store's root, past any writes that the store still holds back.
    // No value is returned if the file cannot be opened.
    std::ifstream file(fmt::format("{}/{}", CurrentHost().Files().Root(), path), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Commits what is still held back and then waits until it is written. Until then a read through
// the store can be ahead of the disk. Waiting first would not cover the writes committed
// afterwards.
void LandEverything() {
    CurrentHost().Files().CommitBehind();
    CurrentHost().Files().WaitForWrites();
}

constexpr const char* kRecordFile = ".MorvixSDK/user_consent.save";

class DecisionTest : public ConsentTest, public ::testing::WithParamInterface<DecisionCase> {};

// A lookup may fill in the law; the answer that the record holds stands. Everything is granted under NONE only to a
// record without an answer, and to modules that an answer does not name; the earlier generation's flag answers for a
// record without an answer once, and only in a folder where this game has never run.
TEST_P(DecisionTest, TheRecordsAnswerStandsWhateverTheLookupSays) {
    const DecisionCase& row = GetParam();
    test::HttpServer server;
    const bool fails = row.Answer == Lookup::Fails;
    // A failing lookup still carries a body that names GDPR, so such a row also shows that the
    // body of a 500 is not used.
    server.Answer("/api/games/gdpr_ccpa_test", {.Status = fails ? 500 : 200,
                                                .Body = Answering(row.Answer == Lookup::NONE    ? "NONE"
                                                                  : row.Answer == Lookup::Other ? "LGPD"
                                                                                                : "GDPR")});
    Host.Settings().ConsentUrl = server.Url();
    TheWorld.On(Phase::Cleanup).Add(this, [this] { Host.Network().FinishTransfers(); });
    if (row.Record) ConsentFileManager::SaveConsent(*row.Record);
    // A crafted record is written as bytes into the same file, because saving through the file
    // manager takes a ConsentData, which has no separate lists of keys and values.
    if (row.Crafted) Host.Files().Write(kRecordFile, WriteBinaryRecord(*row.Crafted));
    if (row.HasEarlierFlag) Host.Preferences().SetInt("sdkbundle_gdpr_agreement", 1);
    // This flag tells the start whether the game has run in the folder before. The earlier
    // generation's preference answers for the player only in a new installation.
    Host.Device().IsNewInstallation = !row.IsPlayed;
    if (row.IsIdAFolder) {
        // Pending writes land first, so that the deletion and the new folder meet the real state
        // of the disk. The folder gets a child, so it is not empty. Loading the device again then
        // works out for itself whether the installation is new and replaces the flag set just
        // before.
        LandEverything();
        Host.Files().Delete("device_id");
        std::filesystem::create_directories(Host.Files().Root() + "/device_id/kept");
        Host.Device() = platform::LoadDevice(
            Host.Files(), [] { return std::string(36, 'f'); }, /*isolated=*/true);
    }
    bool isDecided = false;
    // Subscribed before the start, so the event cannot be missed. It also fires in the rows that
    // end with an open popup, where it means that the start is finished and not that the player
    // has answered.
    Global<UserConsentEvents>().UserConsentInitialized.Add(this, [&isDecided] { isDecided = true; });

    Start();
    StepSeconds(1);
    Core().SetProtocol(*this);
    ASSERT_TRUE(StepUntil([&isDecided] { return isDecided; }, 15));
    // Sent after the decision, so that analytics has an event to write where tracking is allowed.
    Core().TrackLevelAchieved(2);
    StepSeconds(2);

    // A known law is not looked up again. Without one, an OPTOUT or unanswered record leads to a
    // lookup, while an OPTIN record keeps its answer and does without.
    EXPECT_EQ(server.Requests().size(), row.IsLookedUp ? 1u : 0u);
    const ConsentData stored = Stored();
    // A stored law that is no plain name, such as "GDPR " with its trailing space, is dropped. It
    // ends up empty unless a lookup supplies a new one.
    EXPECT_EQ(stored.ApplicableLaw, row.Decided.ApplicableLaw);
    EXPECT_EQ(stored.Status, row.Decided.Status);
    // Under NONE, a module that the record does not name is granted: {Analytics: true} becomes a
    // grant for all three. A module that the record refuses stays refused.
    EXPECT_EQ(stored.ModuleStatus, row.Decided.ModuleStatus);
    EXPECT_EQ(static_cast<bool>(FindComponent<GDPRConsentPopup>()), row.IsAsked);
    // The journals come together or not at all, because analytics and attribution are granted
    // alike in all rows. Ads alone, as in the row Partial, write none.
    const Names journaled =
        row.IsTracked ? Names{"app_analytics.jsonl", "attribution.jsonl", "social_analytics.jsonl"} : Names();
    EXPECT_EQ(Host.Files().ListFilesAtAnyDepth("journal"), journaled);
    // The flag is gone in every row, whether it was taken as an answer or set aside, so it cannot
    // speak at a later start.
    EXPECT_FALSE(Host.Preferences().HasKey("sdkbundle_gdpr_agreement"));
    if (!row.Warning.empty()) {
        EXPECT_TRUE(Logs.Contains(row.Warning));
    }
    // What the start decided lands, with the preferences, whatever holds the place of the id.
    LandEverything();
    // Also holds with a folder in the place of the device's id: that obstacle must not keep the
    // record and the preferences from reaching the disk.
    EXPECT_EQ(Host.Files().WriteTrouble(), std::nullopt);
    EXPECT_EQ(OnDisk(kRecordFile), Host.Files().Read(kRecordFile));
    EXPECT_EQ(OnDisk("preferences.json"), Host.Files().Read("preferences.json"));
}

// A record as the file would hold it, whether or not it holds together.
BinaryRecord Crafted(std::vector<std::string> keys, std::vector<bool> values) {
    // Keys and values are separate lists matched by position, which is what lets a test make them
    // uneven or name a module twice. Law and status are those of an accepted GDPR popup, so
    // believing such a record would skip the question.
    return {"SerializableConsentData",
            {{"applicableLaw", std::string("GDPR")},
             {"consentStatus", std::string("OPTIN")},
             {"keys", std::move(keys)},
             {"values", std::move(values)}}};
}

ConsentData Record(std::string law, ConsentStatus status, ModuleConsents consents) {
    return {std::move(law), status, std::move(consents)};
}

const ModuleConsents kAll = Consents(true, true);
const ModuleConsents kNothing = Consents(false, false);
// The popup's partial grant, and the opt-out popup's.
const ModuleConsents kAdsOnly = Consents(false, true);
// Despite the name, this grants Acquisition too, so rows that use it expect attribution as well as
// analytics.
const ModuleConsents kAnalyticsOnly = Consents(true, false);
constexpr ConsentStatus OPTIN = ConsentStatus::OPTIN;
constexpr ConsentStatus OPTOUT = ConsentStatus::OPTOUT;
constexpr ConsentStatus UNKNOWN = ConsentStatus::UNKNOWN;

// After the name a row gives the record, the earlier flag, the server's answer, whether it is
// asked, the record expected, whether the popup opens and whether tracking runs. NoneFlagged has a
// flag and no record in a new folder: NONE is stored, all is granted and no lookup is made.
// PlayedFlagged differs only in the played folder: there the flag counts for nothing, the lookup
// answers GDPR and the popup asks. OptOutOldLawFree then shows a lookup that frees the player
// while the refusal stands.
INSTANTIATE_TEST_SUITE_P(
    Records, DecisionTest,
    ::testing::Values(
        // No record yet
        DecisionCase{"NoneFree", std::nullopt, false, Lookup::NONE, true, Record("NONE", OPTIN, kAll), false, true},
        DecisionCase{"NoneGdpr", std::nullopt, false, Lookup::GDPR, true, Record("GDPR", UNKNOWN, kNothing), true,
                     false},
        DecisionCase{"NoneFails", std::nullopt, false, Lookup::Fails, true, Record("", UNKNOWN, kNothing), false,
                     false},
        DecisionCase{"NoneFlagged", std::nullopt, true, Lookup::GDPR, false, Record("NONE", OPTIN, kAll), false, true},
        DecisionCase{"UnansweredFree", Record("", UNKNOWN, kNothing), false, Lookup::NONE, true,
                     Record("NONE", OPTIN, kAll), false, true},
        DecisionCase{"UnansweredNone", Record("NONE", UNKNOWN, kNothing), false, Lookup::GDPR, false,
                     Record("NONE", OPTIN, kAll), false, true},
        // A played folder whose record was deleted, with the flag that an earlier build of the game left there
        DecisionCase{"PlayedFlagged", std::nullopt, true, Lookup::GDPR, true, Record("GDPR", UNKNOWN, kNothing), true,
                     false, true},
        DecisionCase{"PlayedFlaggedFails", std::nullopt, true, Lookup::Fails, true, Record("", UNKNOWN, kNothing),
                     false, false, true},
        DecisionCase{"PlayedFlaggedFree", std::nullopt, true, Lookup::NONE, true, Record("NONE", OPTIN, kAll), false,
                     true, true},
        // A folder in the place of the id's file, which no file can replace, shows a played folder all the same
        DecisionCase{"IdFolderFlagged", std::nullopt, true, Lookup::GDPR, true, Record("GDPR", UNKNOWN, kNothing), true,
                     false, false, std::nullopt, "device_id is a folder, so the device's id is not kept", true},
        DecisionCase{"IdFolderFlaggedFree", std::nullopt, true, Lookup::NONE, true, Record("NONE", OPTIN, kAll), false,
                     true, false, std::nullopt, "", true},
        // A record that does not hold together is damaged, and asks again: lists of different lengths, as a changed
        // size of the keys' list leaves them, and a module named twice, whose later answer would otherwise stand
        DecisionCase{"UnevenLists", std::nullopt, false, Lookup::GDPR, true, Record("GDPR", UNKNOWN, kNothing), true,
                     false, true, Crafted({"Analytics", "AdsMediationModule"}, {true, true, true}),
                     "it holds 2 modules and 3 answers"},
        DecisionCase{
            "AModuleTwice", std::nullopt, false, Lookup::GDPR, true, Record("GDPR", UNKNOWN, kNothing), true, false,
            true, Crafted({"Analytics", "AdsMediationModule", "Acquisition", "Analytics"}, {false, false, false, true}),
            "it names a module twice"},
        DecisionCase{"UnevenListsFree", std::nullopt, false, Lookup::NONE, true, Record("NONE", OPTIN, kAll), false,
                     true, true, Crafted({"Analytics", "AdsMediationModule"}, {false, false, false}), "2 modules"},
        // Answers under a known law
        DecisionCase{"OptIn", Record("GDPR", OPTIN, kAll), false, Lookup::NONE, false, Record("GDPR", OPTIN, kAll),
                     false, true},
        DecisionCase{"OptOutFlagged", Record("GDPR", OPTOUT, kNothing), true, Lookup::NONE, false,
                     Record("GDPR", OPTOUT, kNothing), false, false},
        DecisionCase{"PartialOptOut", Record("GDPR", OPTOUT, kAnalyticsOnly), false, Lookup::NONE, false,
                     Record("GDPR", OPTOUT, kAnalyticsOnly), false, true},
        DecisionCase{"Partial", Record("GDPR", OPTIN, kAdsOnly), false, Lookup::NONE, false,
                     Record("GDPR", OPTIN, kAdsOnly), false, false},
        DecisionCase{"RefusedFlagged", Record("GDPR", OPTIN, kNothing), true, Lookup::NONE, false,
                     Record("GDPR", OPTIN, kNothing), false, false},
        DecisionCase{"FreeOptOut", Record("NONE", OPTOUT, kNothing), false, Lookup::NONE, false,
                     Record("NONE", OPTOUT, kNothing), false, false},
        DecisionCase{"FreeWithAModuleSince", Record("NONE", OPTIN, {{"Analytics", true}}), false, Lookup::NONE, false,
                     Record("NONE", OPTIN, kAll), false, true},
        DecisionCase{"FreeRefused", Record("NONE", OPTIN, kNothing), false, Lookup::NONE, false,
                     Record("NONE", OPTIN, kNothing), false, false},
        DecisionCase{"FreePartial", Record("NONE", OPTIN, kAdsOnly), false, Lookup::NONE, false,
                     Record("NONE", OPTIN, kAdsOnly), false, false},
        DecisionCase{"FreePartialWithAModuleSince",
                     Record("NONE", OPTIN, {{"Analytics", true}, {"AdsMediationModule", false}}), false, Lookup::NONE,
                     false, Record("NONE", OPTIN, kAnalyticsOnly), false, true},
        DecisionCase{"FreeRefusedFlagged", Record("NONE", OPTIN, kNothing), true, Lookup::NONE, false,
                     Record("NONE", OPTIN, kNothing), false, false},
        // A law without a popup: nothing is asked or granted, and an answer stands
        DecisionCase{"OtherLaw", std::nullopt, false, Lookup::Other, true, Record("LGPD", UNKNOWN, kNothing), false,
                     false},
        DecisionCase{"OtherLawPartial", Record("LGPD", OPTIN, kAdsOnly), false, Lookup::NONE, false,
                     Record("LGPD", OPTIN, kAdsOnly), false, false},
        DecisionCase{"OtherLawRefused", Record("", OPTOUT, kNothing), false, Lookup::Other, true,
                     Record("LGPD", OPTOUT, kNothing), false, false},
        DecisionCase{"OtherLawFlaggedPlayed", std::nullopt, true, Lookup::Other, true,
                     Record("LGPD", UNKNOWN, kNothing), false, false, true},
        // Answers under a law that is not known
        DecisionCase{"OptInNoLaw", Record("", OPTIN, kAll), false, Lookup::NONE, false, Record("", OPTIN, kAll), false,
                     true},
        DecisionCase{"OptOutNoLawFree", Record("", OPTOUT, kNothing), false, Lookup::NONE, true,
                     Record("NONE", OPTOUT, kNothing), false, false},
        DecisionCase{"OptOutOldLawFree", Record("GDPR ", OPTOUT, kNothing), false, Lookup::NONE, true,
                     Record("NONE", OPTOUT, kNothing), false, false},
        DecisionCase{"OptOutOldLawGdpr", Record("GDPR ", OPTOUT, kNothing), false, Lookup::GDPR, true,
                     Record("GDPR", OPTOUT, kNothing), false, false},
        DecisionCase{"OptOutOldLawFails", Record("GDPR ", OPTOUT, kNothing), false, Lookup::Fails, true,
                     Record("", OPTOUT, kNothing), false, false},
        DecisionCase{"PartialOptOutNoLawFlaggedFree", Record("", OPTOUT, kAnalyticsOnly), true, Lookup::NONE, true,
                     Record("NONE", OPTOUT, kAnalyticsOnly), false, true},
        DecisionCase{"PartialOptOutNoLawFreeWithAModuleSince",
                     Record("", OPTOUT, {{"Analytics", true}, {"AdsMediationModule", false}}), false, Lookup::NONE,
                     true, Record("NONE", OPTOUT, kAnalyticsOnly), false, true},
        DecisionCase{"PartialOldLaw", Record("GDPR ", OPTIN, kAdsOnly), false, Lookup::NONE, false,
                     Record("", OPTIN, kAdsOnly), false, false},
        DecisionCase{"RefusedOldLaw", Record("GDPR ", OPTIN, kNothing), false, Lookup::NONE, false,
                     Record("", OPTIN, kNothing), false, false}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.Name; });

// A power cut keeps the answer with what it changed in the preferences, or neither: the record lands in their group.
TEST_F(ConsentTest, AnAnswerLandsInOneGroupWithItsPreferences) {
    // The settings force the law, so the popup opens without a server to name it.
    Decide({.ForcedLaw = LawBehaviour::GDPR});
    Tap(Named("LearnMore"));
    Tap(*Named("Analytics").Find("Switch"));
    // Puts the state before the answer on disk, which gives the preferences a baseline to be
    // compared with.
    LandEverything();
    const std::optional<std::string> choices = OnDisk("preferences.json");
    Tap(Named("Play"));

    EXPECT_EQ(Stored().Status, ConsentStatus::OPTIN);
    // The answer can already be read through the store, while on disk there is no record yet and
    // the preferences are unchanged. Had one of the two landed alone, a cut at this moment would
    // have torn them apart.
    EXPECT_FALSE(OnDisk(kRecordFile));
    EXPECT_EQ(OnDisk("preferences.json"), choices);
    LandEverything();
    EXPECT_TRUE(OnDisk(kRecordFile));
    // What the answer started.
    EXPECT_THAT(OnDisk("preferences.json").value_or(""), ::testing::HasSubstr(R"("is_att_elligible":0)"));
}

// The earlier generation's flag counts once: the record that takes it in retires it, in the same group.
TEST_F(ConsentTest, TheEarlierFlagIsRetiredWithTheRecordThatTookItIn) {
    Host.Preferences().SetInt("sdkbundle_gdpr_agreement", 1);
    LandEverything();
    // The disk holds the flag before the start, so the test can tell when its removal lands.
    const std::optional<std::string> flagged = OnDisk("preferences.json");
    Decide();

    EXPECT_EQ(Stored().Status, ConsentStatus::OPTIN);
    EXPECT_FALSE(Host.Preferences().HasKey("sdkbundle_gdpr_agreement"));
    EXPECT_FALSE(OnDisk(kRecordFile));
    // As long as the record is not on disk the flag still is. A cut here would leave the next
    // start with the flag to read again, instead of with neither flag nor record.
    EXPECT_EQ(OnDisk("preferences.json"), flagged);
    LandEverything();
    EXPECT_TRUE(OnDisk(kRecordFile));
    EXPECT_THAT(OnDisk("preferences.json").value_or(""),
                ::testing::Not(::testing::HasSubstr("sdkbundle_gdpr_agreement")));
}

TEST_F(ConsentTest, AnEarlierConsenterIsNotAskedAndRemovedModulesAreDropped) {
    // Only the module list is set, so law and status keep their defaults and the record holds no
    // answer. That is why the flag still counts. The module "Retired" no longer exists and must
    // vanish from the record.
    ConsentFileManager::SaveConsent({.ModuleStatus = {{"Retired", true}}});
    Host.Preferences().SetInt("sdkbundle_gdpr_agreement", 1);
    Decide();
    EXPECT_FALSE(Logs.Contains("Geolocation"));
    EXPECT_EQ(Stored().ApplicableLaw, "NONE");
    EXPECT_EQ(Stored().ModuleStatus, Consents(true, true));
    // The acceptance is announced although no popup was shown, so a game that waits for it can go
    // on.
    EXPECT_EQ(Acceptances, 1);
    EXPECT_EQ(AppText("is_att_elligible", "is_att_elligible"), "0");
}

using ConsentLinksTest = test::WorldTest;

TEST_F(ConsentLinksTest, EveryLinkOfThePagesIsAPageShippedWithTheGame) {
    const std::optional<ConsentLinkHandler> links = ConsentLinkHandler::Load();
    ASSERT_TRUE(links);
    for (const std::string& link : {links->UrlLinkEula, links->UrlLinkTermsOfUse, links->UrlLinkPrivacyPolicy,
                                    links->UrlCookiesPolicy, links->UrlPartners}) {
        // A link is the name of a text resource without its extension, not a web address.
        const std::optional<std::string> text = Resources::LoadText(link, "txt");
        ASSERT_TRUE(text) << link;
        EXPECT_THAT(*text, ::testing::StartsWith("ORBIKA - ")) << link;
    }
}

// Where the pages say that a proxy may see the requests, they name the hosts that it never sees, as the README does.
TEST_F(ConsentLinksTest, ThePagesThatNameAProxyNameTheHostsItDoesNotSee) {
    const std::optional<ConsentLinkHandler> links = ConsentLinkHandler::Load();
    ASSERT_TRUE(links);
    for (const std::string& link : {links->UrlPartners, links->UrlLinkPrivacyPolicy}) {
        // A page that cannot be loaded becomes empty text, so the test reports each name as not
        // found instead of reading from nothing.
        const std::string text = Resources::LoadText(link, "txt").value_or("");
        for (const char* named : {"http_proxy", "no_proxy", "NO_PROXY", "loopback", "localhost"}) {
            EXPECT_THAT(text, ::testing::HasSubstr(named)) << link;
        }
    }
}

TEST_F(ConsentTest, EachSwitchDecidesItsOwnModules) {
    // The CCPA is forced through the settings, and the popup that opens is worked by the same
    // names as under GDPR.
    Decide({.ForcedLaw = LawBehaviour::CCPA});
    Tap(Named("Links"));
    EXPECT_TRUE(Logs.Contains("LinkID = Legal/terms"));
    ASSERT_EQ(Host.Shell().Pages.size(), 1u);
    // The link is opened as a file that ships with the game: "Legal/terms" turns into a file
    // address that ends in the resource's path.
    EXPECT_TRUE(Host.Shell().Pages[0].starts_with("file:///")) << Host.Shell().Pages[0];
    EXPECT_TRUE(Host.Shell().Pages[0].ends_with("/assets/Legal/terms.txt")) << Host.Shell().Pages[0];
    Tap(Named("LearnMore"));
    Tap(*Named("Analytics").Find("Switch"));
    // Moving a switch is not yet an answer. The consent is stored and announced only with the Play
    // button.
    EXPECT_EQ(Acceptances, 0);
    Tap(Named("Play"));

    EXPECT_EQ(Acceptances, 1);
    EXPECT_FALSE(FindComponent<GDPRConsentPopup>());
    // Turning off Analytics refuses Acquisition with it, so attribution, crash reports and social
    // analytics all stay off. The ads module has its own switch and keeps its consent.
    EXPECT_EQ(Stored().ModuleStatus, Consents(false, true));
    EXPECT_EQ(Outside.Ads.Privacy.HasUserConsent, true);
    EXPECT_TRUE(Outside.Ads.Privacy.DataProcessingOptions);
    EXPECT_FALSE(Outside.Attribution.IsRunning());
    EXPECT_FALSE(Outside.CrashReports.IsCollectionEnabled());
    EXPECT_FALSE(Outside.SocialAnalytics.IsInitialized());
}

TEST_F(ConsentTest, OptingOutWithdrawsConsentAndWhatWasStillWaiting) {
    ConsentFileManager::SaveConsent({"GDPR", ConsentStatus::OPTIN, Consents(true, true)});
    // Holds the social network back for ten seconds, so that the level event is still waiting for
    // it when the consent is withdrawn.
    Outside.SocialAnalytics.Script.DelaySeconds = 10;
    Decide();
    Core().TrackLevelAchieved(1);

    Core().TriggerOptOut();
    StepFrames(2);
    // Two of the sliders are moved and the third is left alone, which makes this a partial
    // withdrawal.
    Tap(*Named("Sliders").Child(0).Find("TapArea"));
    Tap(*Named("Sliders").Child(1).Find("TapArea"));
    Tap(Named("Validate"));
    Core().TrackUnitUnlocked(2);
    StepSeconds(10);

    EXPECT_EQ(Stored().Status, ConsentStatus::OPTOUT);
    // The status is OPTOUT, yet Acquisition keeps its grant because its slider was not touched.
    // The status alone does not tell what is allowed.
    EXPECT_TRUE(Stored().GetModuleConsent("Acquisition"));
    EXPECT_EQ(Acceptances, 1);
    // The level event had reached app analytics before the withdrawal, and the unit event came
    // after it. The ten seconds stepped would have let the social network start, so its empty list
    // means that the waiting event was dropped.
    EXPECT_EQ(NamesIn(Outside.AppAnalytics.Events()), (Names{"is_att_elligible", "level_achieved"}));
    EXPECT_TRUE(Outside.SocialAnalytics.Events().empty());
    EXPECT_EQ(Outside.Ads.Privacy.DoNotSell, true);
}

TEST_F(ConsentTest, TheTwoSliderPopupNeedsBoth) {
    ModuleConsents answer;
    // The popup is created straight from its template with a callback of its own, so neither the
    // facade nor a stored record is involved.
    auto& popup = Instantiate<CCPAConsentPopup>(Resources::LoadTemplate(ConsentTemplates::kTwoSliders));
    popup.Init({this, [&](const ModuleConsents& consents, ConsentStatus) { answer = consents; }},
               std::make_shared<ModuleConsents>(Consents(false, false)));
    StepFrames(2);

    Tap(*Named("Confirm").Find("TapArea"));
    // One slider is not enough: Validate stays disabled until the second is moved as well, and
    // then a single answer grants all modules.
    EXPECT_FALSE(Named("Validate").GetComponent<Button>()->Interactable());
    Tap(*Named("Consent").Find("TapArea"));
    Tap(Named("Validate"));
    EXPECT_EQ(answer, Consents(true, true));
}

TEST_F(ConsentTest, ThePopupCanUseTheFacadesCanvas) {
    auto& canvas = SceneObject::Create("Given").AddComponent<Canvas>(Canvas::Mode::Screen);
    // The canvas comes with the settings, and the popup must then be found below that object and
    // not on a canvas of its own.
    Decide({.ForcedLaw = LawBehaviour::GDPR, .GdprCanvas = canvas});
    const Ref<GDPRConsentPopup> popup = canvas.GetObject().GetComponentInChildren<GDPRConsentPopup>();
    popup->AddPageInPopup(2);
    StepFrames(2);
    Named("LearnMore").GetComponent<Button>()->OnClick.Invoke();
    StepFrames(2);
    EXPECT_TRUE(FindComponent<PageThreeController>());
    // Pages take each other's place and do not pile up: after page 2 was added and LearnMore
    // pressed, page three is the only one left.
    EXPECT_EQ(FindComponents<PageController>().size(), 1u);
}

// The two results agree in every row but are checked separately, as attribution and crash reports
// are different services.
struct FirstFrameCase {
    std::optional<ConsentData> Record;
    bool IsAttributed;
    bool IsCrashReported;
};

class FirstFrameTest : public ConsentTest, public ::testing::WithParamInterface<FirstFrameCase> {};

// Every start before the install is counted is a first launch, also after a wipe of the preferences; the consent
// record outlasts wipes.
TEST_P(FirstFrameTest, OutsideServicesStartUnaskedOnlyWhereTheRecordAllowsIt) {
    if (GetParam().Record) ConsentFileManager::SaveConsent(*GetParam().Record);
    // There is no boot and no tap here, so the stored record alone can allow a service to start.
    Start();
    StepSeconds(1);
    Core().AcquisitionTrackEvent("ad_rewarded_shown");

    EXPECT_EQ(Outside.Attribution.IsRunning(), GetParam().IsAttributed);
    // The preference is set only where attribution ran. A launch without permission is not marked,
    // so the install can still be counted later.
    EXPECT_EQ(Host.Preferences().GetInt("is_first_launch_acquisition"), GetParam().IsAttributed ? 1 : 0);
    const Names attributed = GetParam().IsAttributed ? Names{"session_start", "ad_rewarded_shown"} : Names();
    EXPECT_EQ(NamesIn(Outside.Attribution.Events()), attributed);
    EXPECT_EQ(Outside.CrashReports.IsCollectionEnabled(), GetParam().IsCrashReported);
    EXPECT_EQ(Host.Files().ListFilesAtAnyDepth("journal").empty(), !GetParam().IsAttributed);
    EXPECT_FALSE(Logs.Contains("local-attribution"));
}

// The status and the module's grant are both needed. UNKNOWN starts nothing even with all modules
// granted, and neither does OPTIN with ads alone. Under NONE, OPTIN is enough although the record
// names no module, since modules it does not name are granted there.
INSTANTIATE_TEST_SUITE_P(
    Records, FirstFrameTest,
    ::testing::Values(FirstFrameCase{std::nullopt, false, false},
                      FirstFrameCase{ConsentData{"NONE", ConsentStatus::OPTIN, {}}, true, true},
                      FirstFrameCase{ConsentData{"GDPR", ConsentStatus::UNKNOWN, Consents(true, true)}, false, false},
                      FirstFrameCase{ConsentData{"GDPR", ConsentStatus::OPTIN, Consents(false, true)}, false, false},
                      FirstFrameCase{ConsentData{"GDPR", ConsentStatus::OPTIN, Consents(true, false)}, true, true},
                      FirstFrameCase{ConsentData{"", ConsentStatus::OPTOUT, Consents(false, false)}, false, false}));

TEST_F(ConsentTest, AFirstLaunchIsAttributedOnceTheLawIsKnownToAllowIt) {
    Decide({.ForcedLaw = LawBehaviour::GDPR});
    // The popup is open and unanswered at this point, so the first launch must not have been
    // attributed yet.
    EXPECT_FALSE(Outside.Attribution.IsRunning());
    Tap(Named("Accept"));
    StepSeconds(1);
    Core().AcquisitionTrackEvent("ad_rewarded_shown");
    // The session start precedes the tracked event, which shows that Accept started attribution
    // within the same run, without a restart.
    EXPECT_EQ(NamesIn(Outside.Attribution.Events()), (Names{"session_start", "ad_rewarded_shown"}));
    EXPECT_TRUE(Outside.CrashReports.IsCollectionEnabled());
}

TEST_F(ConsentTest, AWithdrawalStopsAttributionAtOnceEvenBeforeTheInstallIsCounted) {
    ConsentFileManager::SaveConsent({"GDPR", ConsentStatus::OPTIN, Consents(true, true)});
    // The delay keeps the install uncounted for ten seconds, so the withdrawal arrives while
    // attribution is running but not yet done.
    Outside.Attribution.Script.DelaySeconds = 10;
    Decide();
    EXPECT_TRUE(Outside.Attribution.IsRunning());

    Core().TriggerOptOut();
    StepFrames(2);
    // All three sliders are moved, so this time Acquisition is refused along with the others and
    // attribution has to stop.
    for (int slider = 0; slider < 3; ++slider) Tap(*Named("Sliders").Child(slider).Find("TapArea"));
    Tap(Named("Validate"));
    Core().AcquisitionTrackEvent("ad_rewarded_shown");
    StepSeconds(10);

    EXPECT_FALSE(Outside.Attribution.IsRunning());
    EXPECT_TRUE(Logs.Contains("Install still not tracked, but no consent: stopSDK called"));
    // The session start went out while consent still held and cannot be taken back. The event
    // tracked after the withdrawal is not added, even once the ten seconds are over.
    EXPECT_EQ(NamesIn(Outside.Attribution.Events()), (Names{"session_start"}));
    EXPECT_FALSE(Outside.CrashReports.IsCollectionEnabled());
}

TEST_F(ConsentTest, TheConnectionCheckRunsItsActionLateWhenOffline) {
    Start();
    Host.Network().SetOnline(false);
    int runs = 0;
    // The action is given a wait of 2 seconds. After 1.5 it has not run; after 2.5 in all it has
    // run once, although the network is still offline.
    WLANPopupHandler::CheckInternetConnection({this, [&] { ++runs; }}, 2);
    StepSeconds(1.5);
    EXPECT_EQ(runs, 0);
    StepSeconds(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace orbika::sdk
