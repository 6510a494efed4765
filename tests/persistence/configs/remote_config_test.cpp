/*
 * Boots a test world around the remote config service and checks which source answers a lookup:
 * the fetched value, the cloud file that it points to, the cached record of an earlier run or the
 * built-in default. Scripted adapters stand for the network and answer after delays on the world's
 * clock, so the tests can measure how long a boot waits. A test sets the settings, remote values,
 * cloud file and cache first, then launches or boots, and reads the outcome through the service,
 * the storage, the files and the logs. Injection into receivers, the cheats and the config log
 * helpers are covered at the end.
 */
#include <gmock/gmock.h>

#include "cheats/api/cheat_set.h"
#include "engine/resources/resources.h"
#include "persistence/api/cloud_storage.h"
#include "persistence/api/config_injection.h"
#include "persistence/api/config_storage.h"
#include "persistence/api/null_objects.h"
#include "persistence/config_boot/config_installers.h"
#include "persistence/config_boot/remote_config_cheats.h"
#include "persistence/configs/config_debugging.h"
#include "persistence/persistence_test.h"
#include "platform/device.h"
#include "platform/network/network.h"
#include "sdk/api/analytics_loading_data.h"

namespace orbika::persistence {
namespace {

using testing::ElementsAre;

constexpr const char* kKey = "SpaceShuttleConfig";
// The file is named after the config's key, so it has to change together with kKey.
constexpr const char* kCacheFile = "RemoteConfigs/SpaceShuttleConfig.save";
// Has to agree with the built-in text set in the fixture's constructor. It differs from the 0 in
// Tuning, so a default that was read can be told from a struct that was never filled.
constexpr int kDefaultSpeed = 1;

struct Tuning {
    int Speed = 0;

    void Fields(Archive& a) { a("Speed", Speed); }
};

// Remote values whose fetch ends after a set time.
struct ScriptedRemoteValues : Object, IRemoteConfigAdapter {
    // The delay is read as the callback is set, so FetchSeconds has to be chosen before the
    // launch.
    void SetRemoteConfigCallback(Callback<> callback) override { World::Current().Post(callback, FetchSeconds); }
    void SetDefaults(const OrderedMap<std::string, std::string>&) override {}
    std::optional<std::string> GetValue(const std::string& key) override { return Values.GetOr(key); }

    // Both callbacks run before the call returns, so activation adds no time to a boot.
    bool ActivateRemoteConfig(Callback<> before, Callback<> after) override {
        before();
        after();
        return true;
    }

    OrderedMap<std::string, std::string> Values;
    double FetchSeconds = 0;
};

// Cloud files that arrive after a set time.
struct ScriptedCloud : NullCloudStorageAdapter {
    bool UriIsFullPath(const std::string& reference) override { return reference.starts_with("https://"); }

    void GetBytesAsync(const std::string& reference, Callback<std::string> handle) override {
        Requests.push_back(reference);
        // The content and the delay are taken at the request: a test that changes File afterwards
        // does not alter a download under way.
        World::Current().Post({this, [handle, bytes = File] { handle(bytes); }}, DownloadSeconds);
    }

    std::string File;
    double DownloadSeconds = 0;
    // Kept across the boots of a test, so a second boot that downloads nothing shows as a list
    // that has not grown.
    std::vector<std::string> Requests;
};

// Boots the world with the config installers and the scripted adapters. Settings, WithGameCache,
// Remote and Cloud belong to the test, which sets them before Launch or Boot. Files outlive a
// boot, so a record cached in one run is there for the next.
class RemoteConfigTest : public PersistenceTest {
protected:
    RemoteConfigTest() {
        Host.Device().ApplicationVersion = "1.4.0";
        Resources::Override(std::string("DefaultConfig/") + kKey, "{\r\n\"Speed\": 1}");
    }

    void AddInstallers(framework::InstallerContextView& root) override {
        root.AddInstaller<CloudStorageInstaller>();
        root.AddInstaller<RemoteConfigInstaller>(Settings);
        if (WithGameCache) root.AddInstaller<OrbikaRemoteConfigsCacheInstaller>();
    }

    void BindStandIns(Injector& injector) override {
        injector.BindValue<IRemoteConfigAdapter>(Remote);
        injector.BindValue<ICloudStorageAdapter>(Cloud);
    }

    // Gives the seconds that it took.
    double Boot() {
        Launch();
        // Taken after Launch, so only the time stepped until the boot ends is counted.
        const double start = Time::Unscaled();
        EXPECT_TRUE(StepUntil([&] { return IsBooted; }));
        return Time::Unscaled() - start;
    }

    // The remote value holds only a path and a revision, while the config itself lies in the cloud
    // file. Publish(4, file) gives the version "4", and with the storage path "gd" and the version
    // used as path the request becomes gd/1.2.3/Shuttle.json?version=4.
    void Publish(int revision, const std::string& file) {
        Remote.Values[kKey] = fmt::format(R"({{"path": "x/1.2.3/Shuttle.json", "version": "{}"}})", revision);
        Cloud.File = file;
    }

    // Writes version 1.2.3 and revision 4, the pair that Publish(4, ...) names. Publishing 4
    // therefore leaves this record current, and publishing 5 makes it out of date.
    void WriteCache(const std::string& config) { Files.Write(kCacheFile, ToJsonText(ConfigData{"1.2.3", 4, config})); }

    // The record is saved in the background, so a test has to wait for it before it reads the file
    // or boots again.
    bool AwaitCached(const std::string& config) {
        return AwaitBackground([&] { return Storage().LoadConfig(kKey).value_or(ConfigData()).Config == config; });
    }

    IRemoteConfigService& Configs() { return Injections().Get<IRemoteConfigService>(); }
    IConfigsLocalStorageService& Storage() { return Injections().Get<IConfigsLocalStorageService>(); }
    // No test sets up the second name, so a speed of 1 comes from the built-in config under
    // DefaultConfig.
    int Speed() { return Configs().GetCachedOrBuiltIn<Tuning>(kKey, "Config/Unused").Speed; }

    RemoteConfig Settings;
    bool WithGameCache = true;
    ScriptedRemoteValues Remote;
    ScriptedCloud Cloud;
};

TEST_F(RemoteConfigTest, APublishedFileIsUsedInTheSameRunAndKeptForTheNext) {
    Settings.CurrentStoragePath = "gd";
    Settings.UseVersionAsPath = true;
    // A byte order mark stands before the JSON and a zero-width space after it. Neither may reach
    // the cache, whose text is checked whole below.
    Publish(4, "\uFEFF{\"Speed\":5}\u200B");

    // The fetch and the download are both set to 0 s, so neither accounts for the 5 s.
    EXPECT_NEAR(Boot(), 5, 0.2);
    EXPECT_EQ(Speed(), 5);
    EXPECT_GT(Global<sdk::AnalyticsLoadingData>().FinishDownloadRCTime, 0);
    ASSERT_TRUE(AwaitCached(R"({"Speed":5})"));
    EXPECT_EQ(Files.Read(kCacheFile), R"({"version":"1.2.3","storageConfigVersion":4,"config":"{\"Speed\":5}"})");

    Boot();
    EXPECT_EQ(Speed(), 5);
    // One request for two boots: the second finds revision 4 in the cache and downloads nothing.
    EXPECT_THAT(Cloud.Requests, ElementsAre("gd/1.2.3/Shuttle.json?version=4"));
}

TEST_F(RemoteConfigTest, TheVersionGateDecidesWhetherRemoteValuesApply) {
    // Each row gives the app's own version, the remote "version" and whether the remote config
    // applies. 1.4 lets 1.4.0 through as its equal, and 1.99999999999 still counts as later
    // although its second part exceeds 32 bits. An own version with a letter, 1.4.0b, is turned
    // away even by 2.0.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.4.0", "", true},
        {"1.4.0", "1.4", true},
        {"1.4.0", "v2.0.0-beta 3", true},
        {"1.4.0", "1.99999999999", true},
        {"1.4.0", "2.0.0, 1.3.9", false},
        {"1.4.0.1", "1.4.0.2", false},
        {"1.4.0b", "2.0", false},
    };
    WithGameCache = false;
    Remote.Values[kKey] = R"({"Speed": 7})";
    for (const auto& [own, remote, applies] : cases) {
        Host.Device().ApplicationVersion = own;
        Remote.Values["version"] = remote;
        Boot();

        EXPECT_EQ(Configs().Get<Tuning>(kKey)->Speed, applies ? 7 : kDefaultSpeed) << own << " " << remote;
        EXPECT_EQ(Logs.Claim("[RC] Use local, return"), !applies);
        // This lookup stays at the default even in the rows where Get gives 7, so the two calls
        // cannot replace each other.
        EXPECT_EQ(Speed(), kDefaultSpeed);
    }
}

TEST_F(RemoteConfigTest, TheCacheAnswersOnlyWhileItsVersionIsCurrent) {
    WithGameCache = false;
    WriteCache(R"({"Speed":5})");
    Remote.FetchSeconds = 1;

    // Launch and not Boot, so that the first lookup comes before the fetch ends at 1 s, while the
    // cached 5 still answers.
    Launch();
    EXPECT_EQ(Speed(), 5);
    StepSeconds(2);
    EXPECT_EQ(Speed(), kDefaultSpeed) << "the remote value is gone";

    // Revision 4 matches the cached record, which makes it current again.
    Publish(4, "");
    Boot();
    EXPECT_EQ(Speed(), 5);

    // With versions ignored, the matching revision no longer lets the cache answer.
    Settings.IgnoreVersioning = true;
    Boot();
    EXPECT_EQ(Speed(), kDefaultSpeed);
}

TEST_F(RemoteConfigTest, ABadDownloadGivesTheDefaultAndStaysOutOfTheCache) {
    WriteCache(R"({"Speed":5})");
    for (const char* file : {"", "<html>Not found</html>", R"({"Speed":)"}) {
        // Revision 5 is newer than the cached 4, so the old speed of 5 may not answer in place of
        // the bad file.
        Publish(5, file);
        Boot();

        EXPECT_EQ(Speed(), kDefaultSpeed) << file;
        // Still 4: the bad file has not replaced the record, and each round starts from the same
        // cache.
        EXPECT_EQ(Storage().LoadConfig(kKey)->StorageConfigVersion, 4);
        // One that is not JSON is told by the config's name.
        if (*file) {
            EXPECT_EQ(Logs.Count("published config SpaceShuttleConfig"), 1) << file;
            EXPECT_TRUE(Logs.Claim("the built-in config is used")) << file;
        }
        EXPECT_EQ(Logs.Count("Unsupported type of reflection"), 0) << file;
    }
    EXPECT_EQ(Logs.Count("[RC] GetStorage return null bytes with key: SpaceShuttleConfig"), 1);
}

TEST_F(RemoteConfigTest, ADamagedCacheCostsOnlyItsOwnKeyAndIsDownloadedAgain) {
    Settings.LoadLocalData = true;
    // Cut.save breaks off inside a member name and Nested.save holds an object where the config's
    // text belongs, so neither is listed below. Stray.txt is passed over for its extension.
    Files.Write("RemoteConfigs/Cut.save", R"({"version":"1.2.3","con)");
    Files.Write("RemoteConfigs/Sound.save", R"({"version":"1","storageConfigVersion":"7","config":"3"})");
    Files.Write("RemoteConfigs/Nested.save", R"({"version":"1","config":{"Speed":2}})");
    Files.Write("RemoteConfigs/Stray.txt", R"({"config":"3"})");
    // A member written twice, a stray copy, is left out, and the first is read.
    Files.Write("RemoteConfigs/Twice.save", R"({"version":"1","config":"4","config":"5"})");
    // The record is well formed and only the config inside it is broken, so its key is still
    // listed while its speed falls back to the default.
    WriteCache("{broken");

    Boot();
    EXPECT_THAT(Storage().LoadAllConfigs().Keys(), ElementsAre("Sound", kKey, "Twice"));
    // The revision was written as the text "7" and is dropped alone: the config 3 beside it is
    // still served.
    EXPECT_EQ(Storage().LoadConfig("Sound")->StorageConfigVersion, std::nullopt);
    EXPECT_EQ(Configs().Get<int>("Sound"), 3);
    EXPECT_EQ(Configs().Get<int>("Twice"), 4);
    EXPECT_TRUE(Logs.Claim("RemoteConfigs/Twice.save: config: a member of this name is written before it"));
    EXPECT_EQ(Speed(), kDefaultSpeed);

    Settings.LoadLocalData = false;
    // The broken record has revision 4 too, so by number alone it would be current. The speed of 6
    // shows that the file is downloaded all the same.
    Publish(4, R"({"Speed":6})");
    Boot();
    EXPECT_EQ(Speed(), 6);
    EXPECT_TRUE(AwaitCached(R"({"Speed":6})"));
}

// The feature's lookup and the injection read a published config over the built-in one, by one rule.
TEST_F(RemoteConfigTest, APublishedConfigIsReadOverTheBuiltInOne) {
    Resources::Override(std::string("DefaultConfig/") + kKey, R"({"Speed": 1, "Slots": 3})");
    Settings.LoadLocalData = true;
    WriteCache(R"({"Speed": "NaN"})");
    Boot();
    struct Wider : Tuning {
        int Slots = 0;
        void Fields(Archive& a) {
            // Without this call Speed would not be read, as Fields here hides the one in Tuning.
            Tuning::Fields(a);
            a("Slots", Slots);
        }
    };
    struct Receiver : IConfigReceiver {
        void DeclareConfigs(ConfigFields& fields) override { fields.InjectConfig(kKey, Injected); }
        void OnAllConfigsResolved() override {}
        Wider Injected;
    } receiver;

    const auto read = Configs().GetCachedOrBuiltIn<Wider>(kKey, "Config/Unused");
    Injections().Get<IRemoteConfigInjectionService>().InjectConfigs(receiver);

    // Both ways of reading have to agree: Speed keeps the built-in 1 because NaN is refused, and
    // Slots is 3 because the published text does not name it.
    for (const Wider& config : {read, receiver.Injected}) {
        EXPECT_EQ(config.Speed, kDefaultSpeed);
        EXPECT_EQ(config.Slots, 3);
    }
    // The same text read twice in a run tells of it once.
    EXPECT_EQ(Logs.Count("published config SpaceShuttleConfig: Speed: NaN is not a finite number; 1 is kept"), 1);
}

TEST_F(RemoteConfigTest, TheBootWaitsForTheFetchOnlySoLong) {
    WithGameCache = false;
    Remote.FetchSeconds = 2;
    EXPECT_NEAR(Boot(), 2, 0.2);
    EXPECT_TRUE(Logs.Contains("[RC] Prerelease, fetched state is True"));

    Remote.FetchSeconds = 12;
    // The wait is cut at 10 s, but the fetch goes on: 3 s later, at 13 s, the answer due at 12 s
    // has arrived.
    EXPECT_NEAR(Boot(), 10, 0.2);
    EXPECT_FALSE(Configs().Fetched());
    StepSeconds(3);
    EXPECT_TRUE(Configs().Fetched());

    Settings.SkipNetworkReachability = true;
    // The fetch would still take 12 s, so a boot of 0 s shows that nothing waits for it offline.
    Host.Network().SetOnline(false);
    EXPECT_EQ(Boot(), 0);
}

TEST_F(RemoteConfigTest, ASlowDownloadIsLeftBehindAndStillCached) {
    Publish(4, R"({"Speed":5})");
    Cloud.DownloadSeconds = 12;

    EXPECT_NEAR(Boot(), 10, 0.2);
    EXPECT_EQ(Speed(), kDefaultSpeed);
    // Stays 0 until the download ends, so a boot that gave up on it is not told as a finished one.
    EXPECT_EQ(Global<sdk::AnalyticsLoadingData>().FinishDownloadRCTime, 0);

    StepSeconds(3);
    EXPECT_EQ(Speed(), 5);
    EXPECT_NEAR(Global<sdk::AnalyticsLoadingData>().FinishDownloadRCTime, 12, 0.2);
    EXPECT_TRUE(AwaitCached(R"({"Speed":5})"));
}

TEST_F(RemoteConfigTest, APreloadThatNeverAnswersTimesOut) {
    WithGameCache = false;
    Settings.PreloadStorageConfigsList = {"Unpublished", "", kKey};
    // A full address in place of the JSON with path and version: it is requested as it stands,
    // with no storage path or revision added.
    Remote.Values[kKey] = "https://127.0.0.1/Shuttle.json";
    // Far longer than the test runs, so the 30 s measured are the preload's own limit.
    Cloud.DownloadSeconds = 1e6;

    EXPECT_NEAR(Boot(), 30, 0.2);
    EXPECT_THAT(Cloud.Requests, ElementsAre("https://127.0.0.1/Shuttle.json"));
}

TEST_F(RemoteConfigTest, OnlyTryGetCatchesAFailedConversion) {
    WithGameCache = false;
    Remote.Values["Limit"] = "many";
    Boot();
    // Starts at a value other than 0, to show that a failed TryGet leaves the variable alone.
    int limit = 3;

    EXPECT_THROW(Configs().Get<int>("Limit"), JsonError);
    EXPECT_FALSE(Configs().TryGet("Limit", limit));
    EXPECT_EQ(limit, 3);
    EXPECT_TRUE(Logs.Contains("[RC] Retrieving config value of Limit is failed."));
}

// Adds no fields: only its type matters, as it picks the OnConfigResolved that is called.
struct FastTuning : Tuning {};

// Notes in Heard the order in which its callbacks run. Three injections share Plain, and the two
// that fail must not keep the third from filling it.
struct TunedThing : IConfigReceiverOf<FastTuning> {
    void DeclareConfigs(ConfigFields& fields) override {
        fields.InjectConfig("Absent", Plain);
        fields.InjectConfig("Broken", Plain);
        fields.InjectConfig(kKey, Plain, [this](const Tuning&) { Heard += "linked "; });
        fields.InjectConfigAs<FastTuning>(kKey, Derived);
    }
    void OnConfigResolved(const FastTuning&) override { Heard += "derived "; }
    void OnAllConfigsResolved() override { Heard += "all"; }

    Tuning Plain;
    // Null until the injection makes a FastTuning for it.
    std::shared_ptr<Tuning> Derived;
    std::string Heard;
};

TEST_F(RemoteConfigTest, InjectionFillsTheFieldsThatItCan) {
    Launch();
    Configs().SetDefault("Broken", "[");
    TunedThing thing;

    Injections().Get<IRemoteConfigInjectionService>().InjectConfigs(thing);

    // The callbacks come in the order of the declarations, with OnAllConfigsResolved last and
    // called in spite of the two failures.
    EXPECT_EQ(thing.Heard, "linked derived all");
    EXPECT_EQ(thing.Plain.Speed, kDefaultSpeed);
    EXPECT_EQ(thing.Derived->Speed, kDefaultSpeed);
    EXPECT_TRUE(Logs.Contains("IRemoteConfigService can't fetch: Absent"));
    EXPECT_TRUE(Logs.Contains("IRemoteConfigService key: Broken"));
}

TEST_F(RemoteConfigTest, SwitchingTheStoragePathEmptiesTheCacheAndQuits) {
    WriteCache("{}");
    Launch();
    const auto cheatSet = Injections().Create<RemoteConfigCheats>();
    const auto entries = cheatSet->TakeDeclarations();
    // The id has to be one that the cheats declare, since the entry found is called straight away.
    const auto use = [&](const char* id, const cheats::CheatArguments& arguments) {
        std::ranges::find(entries, id, &cheats::CheatMethod::Id)->Function(arguments);
    };

    use("load_remote_config_toggle", {});
    EXPECT_TRUE(Injections().Get<IRemoteConfig>().LoadLocalData);
    EXPECT_FALSE(TheWorld.IsQuitRequested());

    // A cached record holds a version and a revision but not the path it came from, so records of
    // the old path could pass for current ones if they stayed.
    use("storage_path_toggle", {"gd"});
    EXPECT_EQ(Injections().Get<IRemoteConfig>().CurrentStoragePath, "gd");
    EXPECT_FALSE(Files.Exists(kCacheFile));
    EXPECT_TRUE(TheWorld.IsQuitRequested());
}

TEST(ConfigDebuggingTest, MakesConfigsReadable) {
    test::LogCapture logs;

    RcConsoleLogger::LogMessage("Long", std::string(2100, 'x'));

    EXPECT_EQ(logs.Count("[RC##] Long: "), 3);
    // In 100%%22 the first percent sign is not followed by two hex digits and stays as it is,
    // while the %22 after it becomes the closing quote.
    EXPECT_EQ(FormatterUtility::ToIndented("%7B%22a%22:%22100%%22%7D"), "{\n  \"a\": \"100%\"\n}");
    // Decoded, this is a lone brace and no JSON, so the text comes back as it was given.
    EXPECT_EQ(FormatterUtility::ToIndented("%7B"), "%7B");
}

}  // namespace
}  // namespace orbika::persistence
