/*
 * Checks the byte layout in which the SDK stores its ads and consent records, and how the consent
 * loader treats files it should not accept. Small helpers assemble the bytes by hand; the fixture
 * puts them at the consent path and loads them into a new record. The loader lets no exception out
 * for a damaged file, so damage shows there as a record still at its defaults, while the record
 * reader itself throws.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/files.h"
#include "sdk/consent/consent_data.h"
#include "sdk/files/binary_graph.h"
#include "sdk/files/sdk_files.h"
#include "support/world_test.h"

namespace orbika::sdk {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kConsentFile = "/.MorvixSDK/user_consent.save";

// Lowest byte first, and zero bytes are kept: 1'900'000'000 is 0x713FB300 and becomes 00 B3 3F 71.
// A -1 converts to 0xFFFFFFFF and gives four FF bytes.
std::string Int32(uint32_t value) { return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)}; }
// The length is written as a single byte, so the text may have at most 127 bytes.
std::string ShortText(const std::string& text) { return char(text.size()) + text; }
std::string Opening(const std::string& library) {
    // The s suffix is needed wherever a literal holds a zero byte: a plain "\0" would convert to
    // an empty string.
    return "\0"s + Int32(1) + Int32(-1) + Int32(1) + Int32(0) + "\x0C" + Int32(2) + ShortText(library);
}

// Assembled by hand, with what our own writer never produces: another library, arrays with room to spare, a run of
// nulls.
std::string EarlierBuildsFile(uint32_t listSize = 2, uint32_t capacity = 4, uint32_t keysId = 5) {
    // Each parameter bends one spot: listSize is the count that the keys list claims, capacity the
    // length that its array claims, and keysId the object that the record names as its keys. The
    // defaults agree with the other bytes.
    const std::string texts = ShortText("System.Collections.Generic.List`1[[System.String, mscorlib]]");
    const std::string flags = ShortText("System.Collections.Generic.List`1[[System.Boolean, mscorlib]]");
    const std::string listMembers = Int32(3) + ShortText("_items") + ShortText("_size") + ShortText("_version");

    std::string file = Opening("Earlier, Version=0.0.0.0");
    file += "\x05" + Int32(1) + ShortText("SerializableConsentData") + Int32(4) + ShortText("applicableLaw");
    file +=
        ShortText("consentStatus") + ShortText("keys") + ShortText("values") + "\1\1\3\3" + texts + flags + Int32(2);
    file += "\x06" + Int32(3) + ShortText("CCPA") + "\x06" + Int32(4) + ShortText("OPTOUT");
    // Objects are tied together by id: the record points at lists 5 and 6, which point on at
    // arrays 7 and 8 further down.
    file += "\x09" + Int32(keysId) + "\x09" + Int32(6);
    file += "\x04" + Int32(5) + texts + listMembers + "\6\0\0\x08\x08\x09"s + Int32(7) + Int32(listSize) + Int32(2);
    file += "\x04" + Int32(6) + flags + listMembers + "\7\0\0\1\x08\x08\x09"s + Int32(8) + Int32(2) + Int32(2);
    file += "\x11" + Int32(7) + Int32(capacity) + "\x06" + Int32(9) + ShortText("Analytics");
    // Two names and a run of two nulls fill the default capacity of 4.
    file += "\x06" + Int32(10) + ShortText("Acquisition") + "\x0D\x02";
    // The four flags are false, true, false, false; the last two lie past the list's size of 2 and
    // must not be read as answers.
    return file + "\x0F" + Int32(8) + Int32(4) + "\1\0\1\0\0\x0B"s;
}

class SdkFilesTest : public test::WorldTest {
public:
    ConsentData LoadFrom(const std::string& bytes) {
        Host.Files().Write(kConsentFile, bytes);
        ConsentData data;
        ConsentFileManager::LoadConsent(data);
        return data;
    }
    static bool HasDefaults(const ConsentData& data) {
        return data.ApplicableLaw.empty() && data.Status == ConsentStatus::UNKNOWN && data.ModuleStatus.empty();
    }
};

TEST_F(SdkFilesTest, TheAdsFileIsLaidOutByteForByte) {
    AdsEventInfos{7, 1'900'000'000}.Save();
    // The values stand in the order of their names, so swapped fields, which a round trip would
    // not notice, fail here.
    const std::string expected = Opening("MorvixSDK, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") + "\x05" +
                                 Int32(1) + ShortText("MorvixSDK.AdsEventInfos") + Int32(2) + ShortText("rv_shown") +
                                 ShortText("starting_date") + "\0\0\x08\x08"s + Int32(2) + Int32(7) +
                                 Int32(1'900'000'000) + "\x0B";
    EXPECT_EQ(Host.Files().Read("/.MorvixSDK/ads_infos.save"), expected);
    EXPECT_EQ(AdsEventInfos::Load()->StartingDate, 1'900'000'000);
}

TEST_F(SdkFilesTest, ConsentComesBackOverWhatTheRecordHolds) {
    // A text longer than 127 bytes has a length of two bytes.
    const std::string longName(300, 'x');
    ConsentFileManager::SaveConsent({"US-CA", ConsentStatus::OPTIN, {{longName, true}, {"Ads", false}}});

    ConsentData data{.ModuleStatus = {{"Ads", true}, {"Newer", true}}};
    ConsentFileManager::LoadConsent(data);
    EXPECT_EQ(data.ApplicableLaw, "US-CA");
    EXPECT_EQ(data.Status, ConsentStatus::OPTIN);
    // Merged by name: Ads takes the file's false, Newer, which the file lacks, keeps its value,
    // and the long name is added.
    EXPECT_EQ(data.ModuleStatus, (ModuleConsents{{"Ads", false}, {"Newer", true}, {longName, true}}));
}

// Earlier builds stored whatever law the lookup answered.
TEST_F(SdkFilesTest, ALawThatIsNotAPlainNameIsNotKnownAndTheAnswerStands) {
    const ModuleConsents refused{{"Analytics", false}, {"AdsMediationModule", true}};
    for (const std::string& law : {std::string(33, 'G'), std::string(200'000, 'G'), "GDPR\n[Consent] granted"s,
                                   "GDPR; rm -rf"s, "CCPA\u00c9"s, "GDPR\0"s}) {
        ConsentFileManager::SaveConsent({law, ConsentStatus::OPTOUT, refused});
        ConsentData data;
        ConsentFileManager::LoadConsent(data);
        EXPECT_EQ(data.ApplicableLaw, "") << law.size();
        EXPECT_EQ(data.Status, ConsentStatus::OPTOUT) << law.size();
        EXPECT_EQ(data.ModuleStatus, refused) << law.size();
        EXPECT_TRUE(
            Logs.Claim(fmt::format("Ignoring the file's law of {} bytes, which is not a plain name", law.size())));
        for (const test::LogCapture::Line& line : Logs.Lines()) EXPECT_THAT(line.Text, Not(HasSubstr("GGG")));
    }
}

// A file that anything may have filled costs no more than what is read of it.
TEST_F(SdkFilesTest, AFileLongerThanWhatIsReadIsDamaged) {
    const auto recordOf = [](std::size_t lawBytes) {
        return WriteBinaryRecord({"SerializableConsentData",
                                  {{"applicableLaw", std::string(lawBytes, 'G')},
                                   {"consentStatus", "OPTOUT"s},
                                   {"keys", std::vector<std::string>{"Analytics"}},
                                   {"values", std::vector<bool>{false}}}});
    };
    // The law's length takes two bytes more than that of an empty one.
    const std::string longest = recordOf(kMostSdkFileBytes - recordOf(0).size() - 2);
    // Each length byte carries seven bits: an empty law needs one byte, a law of about a million
    // needs three.
    ASSERT_EQ(longest.size(), kMostSdkFileBytes);
    // The law is no plain name and is dropped, so the status has to show that a file right at the
    // limit was read.
    EXPECT_EQ(LoadFrom(longest).Status, ConsentStatus::OPTOUT);

    EXPECT_TRUE(HasDefaults(LoadFrom(longest + 'x')));
    EXPECT_TRUE(Logs.Contains("it is longer than the 1048576 bytes that are read"));
}

TEST_F(SdkFilesTest, ReadsTheFileOfAnEarlierBuild) {
    const ConsentData data = LoadFrom(EarlierBuildsFile());
    EXPECT_EQ(data.ApplicableLaw, "CCPA");
    EXPECT_EQ(data.Status, ConsentStatus::OPTOUT);
    EXPECT_EQ(data.ModuleStatus, (ModuleConsents{{"Analytics", false}, {"Acquisition", true}}));
}

TEST_F(SdkFilesTest, ADamagedFileLeavesTheDefaults) {
    const auto recordOf = [](const char* className, const char* status) {
        return WriteBinaryRecord({className,
                                  {{"applicableLaw", "GDPR"s},
                                   {"consentStatus", std::string(status)},
                                   {"keys", std::vector<std::string>()},
                                   {"values", std::vector<bool>()}}});
    };
    // A sound record from the same helper must not pass for defaults, or the checks below would
    // prove nothing.
    ASSERT_FALSE(HasDefaults(LoadFrom(recordOf("SerializableConsentData", "OPTIN"))));

    EXPECT_TRUE(HasDefaults(LoadFrom(recordOf("MorvixSDK.MorvixSDKCore", "OPTIN"))));
    EXPECT_TRUE(HasDefaults(LoadFrom(recordOf("SerializableConsentData", "MAYBE"))));
    // The list claims five names, but its array has room for four.
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(5))));
    // One module fewer than there are answers.
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(1))));
    // The array claims 2,147,483,647 entries, far more than the file holds.
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(2, 0x7FFFFFFF))));
    // Id 1 is the record itself, not a list, and no object in the file has id 99.
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(2, 4, /*keysId=*/1))));
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(2, 4, /*keysId=*/99))));

    const std::string whole = EarlierBuildsFile();
    // Stops one byte short, as the whole file is valid. The reader is called directly because
    // LoadConsent would not pass the exception on.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(ReadBinaryRecord(whole.substr(0, length), "SerializableConsentData"), DamagedRecord) << length;
    }
}

}  // namespace
}  // namespace orbika::sdk
