#include "platform/files.h"
#include "sdk/consent/consent_data.h"
#include "sdk/files/binary_graph.h"
#include "sdk/files/sdk_files.h"
#include "support/world_test.h"

namespace orbika::sdk {
namespace {

using namespace std::string_literals;

constexpr const char* kConsentFile = "/.MorvixSDK/user_consent.save";

std::string Int32(uint32_t value) { return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)}; }
std::string ShortText(const std::string& text) { return char(text.size()) + text; }
std::string Opening(const std::string& library) {
    return "\0"s + Int32(1) + Int32(-1) + Int32(1) + Int32(0) + "\x0C" + Int32(2) + ShortText(library);
}

// Assembled by hand, with what our own writer never produces: another library, arrays with room to spare, a run of
// nulls.
std::string EarlierBuildsFile(uint32_t listSize = 2, uint32_t capacity = 4, uint32_t keysId = 5) {
    const std::string texts = ShortText("System.Collections.Generic.List`1[[System.String, mscorlib]]");
    const std::string flags = ShortText("System.Collections.Generic.List`1[[System.Boolean, mscorlib]]");
    const std::string listMembers = Int32(3) + ShortText("_items") + ShortText("_size") + ShortText("_version");

    std::string file = Opening("Earlier, Version=0.0.0.0");
    file += "\x05" + Int32(1) + ShortText("SerializableConsentData") + Int32(4) + ShortText("applicableLaw");
    file +=
        ShortText("consentStatus") + ShortText("keys") + ShortText("values") + "\1\1\3\3" + texts + flags + Int32(2);
    file += "\x06" + Int32(3) + ShortText("CCPA") + "\x06" + Int32(4) + ShortText("OPTOUT");
    file += "\x09" + Int32(keysId) + "\x09" + Int32(6);
    file += "\x04" + Int32(5) + texts + listMembers + "\6\0\0\x08\x08\x09"s + Int32(7) + Int32(listSize) + Int32(2);
    file += "\x04" + Int32(6) + flags + listMembers + "\7\0\0\1\x08\x08\x09"s + Int32(8) + Int32(2) + Int32(2);
    file += "\x11" + Int32(7) + Int32(capacity) + "\x06" + Int32(9) + ShortText("Analytics");
    file += "\x06" + Int32(10) + ShortText("Acquisition") + "\x0D\x02";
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
    const std::string expected = Opening("MorvixSDK, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") + "\x05" +
                                 Int32(1) + ShortText("MorvixSDK.AdsEventInfos") + Int32(2) + ShortText("rv_shown") +
                                 ShortText("starting_date") + "\0\0\x08\x08"s + Int32(2) + Int32(7) +
                                 Int32(1'900'000'000) + "\x0B";
    EXPECT_EQ(Host.Files().Read("/.MorvixSDK/ads_infos.save"), expected);
    EXPECT_EQ(AdsEventInfos::Load()->StartingDate, 1'900'000'000);
}

TEST_F(SdkFilesTest, ConsentComesBackOverWhatTheRecordHolds) {
    const std::string longLaw(300, 'x');
    ConsentFileManager::SaveConsent({longLaw, ConsentStatus::OPTIN, {{"Analytics", true}, {"Ads", false}}});

    ConsentData data{.ModuleStatus = {{"Ads", true}, {"Newer", true}}};
    ConsentFileManager::LoadConsent(data);
    EXPECT_EQ(data.ApplicableLaw, longLaw);
    EXPECT_EQ(data.Status, ConsentStatus::OPTIN);
    EXPECT_EQ(data.ModuleStatus, (ModuleConsents{{"Ads", false}, {"Newer", true}, {"Analytics", true}}));
}

TEST_F(SdkFilesTest, ReadsTheFileOfAnEarlierBuild) {
    const ConsentData data = LoadFrom(EarlierBuildsFile());
    EXPECT_EQ(data.ApplicableLaw, "CCPA");
    EXPECT_EQ(data.Status, ConsentStatus::OPTOUT);
    EXPECT_EQ(data.ModuleStatus, (ModuleConsents{{"Analytics", false}, {"Acquisition", true}}));

    const ConsentData uneven = LoadFrom(EarlierBuildsFile(1));
    EXPECT_EQ(uneven.ApplicableLaw, "CCPA");
    EXPECT_TRUE(uneven.ModuleStatus.empty());
}

TEST_F(SdkFilesTest, ADamagedFileLeavesTheDefaults) {
    const auto recordOf = [](const char* className, const char* status) {
        return WriteBinaryRecord({className,
                                  {{"applicableLaw", "GDPR"s},
                                   {"consentStatus", std::string(status)},
                                   {"keys", std::vector<std::string>()},
                                   {"values", std::vector<bool>()}}});
    };
    ASSERT_FALSE(HasDefaults(LoadFrom(recordOf("SerializableConsentData", "OPTIN"))));

    EXPECT_TRUE(HasDefaults(LoadFrom(recordOf("MorvixSDK.MorvixSDKCore", "OPTIN"))));
    EXPECT_TRUE(HasDefaults(LoadFrom(recordOf("SerializableConsentData", "MAYBE"))));
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(5))));
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(2, 0x7FFFFFFF))));
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(2, 4, /*keysId=*/1))));
    EXPECT_TRUE(HasDefaults(LoadFrom(EarlierBuildsFile(2, 4, /*keysId=*/99))));

    const std::string whole = EarlierBuildsFile();
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(ReadBinaryRecord(whole.substr(0, length), "SerializableConsentData"), DamagedRecord) << length;
    }
}

}  // namespace
}  // namespace orbika::sdk
