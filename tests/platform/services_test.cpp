/*
 * Drives the platform services against a test host whose files, network, clock and shell the tests
 * control, and checks what reaches callbacks, files and the shell. Most tests follow one path: set
 * up the host, call a service, step time forward with the fixture's Run so that pending work can
 * finish, then compare the recorded results. Callbacks append to local containers, so one ordered
 * comparison checks both which answers came and in what order. Each test gets a new fixture and so
 * its own host; the schedule test alone builds further hosts, over one shared folder, to imitate
 * restarts.
 */
#include "platform/services/services.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/network/network.h"
#include "platform/test_host.h"
#include "support/log_capture.h"

namespace orbika::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LocalServices : public testing::Test {
protected:
    // Advances in steps of 0.125 s and polls after each, so work that takes several polls can
    // progress; the default 2 s gives 16 steps. The step is exact in binary, so the sum gathers no
    // rounding error and the count stays exact.
    void Run(double seconds = 2) {
        for (double passed = 0; passed < seconds; passed += 0.125) {
            _host.Advance(0.125);
            _host.Poll();
        }
    }

    // Counts from the host's present time, so the same argument gives a later tick once Run or
    // Advance has moved the clock.
    std::int64_t In(int seconds) { return _host.Clock().UtcTicks() + seconds * kTicksPerSecond; }

    // Declared before the host, so it is built first and destroyed last, and is there for the
    // host's whole life.
    test::LogCapture _log;
    TestHost _host;
    Services& _services = _host.Services();
};

TEST_F(LocalServices, RemoteValuesCountOnceFetchedAndActivated) {
    RemoteConfig& config = _services.RemoteConfig;
    _host.Files().Write("remote_config.json", R"({"version": "1.0.0", "Crew": {"path": "a.json"}, "Limit": 4})");
    config.SetDefaults({{"version", "none"}, {"Other", "kept"}});
    std::vector<FetchOutcome> outcomes;
    // The offline pass comes first, so the failed fetch is also shown not to prevent the later one
    // from completing.
    for (const bool online : {false, true}) {
        _host.Network().SetOnline(online);
        config.Fetch([&](FetchOutcome outcome, const std::string&) { outcomes.push_back(outcome); });
        Run();
    }
    EXPECT_THAT(outcomes, ElementsAre(FetchOutcome::Failed, FetchOutcome::Completed));
    // A completed fetch alone changes nothing that is served: the default stays until Activate.
    EXPECT_EQ(config.GetString("version"), "none");

    config.Activate();
    EXPECT_EQ(config.GetString("version"), "1.0.0");
    // An object is returned as compact JSON text, without the space that the file has after the
    // colon.
    EXPECT_EQ(config.GetString("Crew"), R"({"path":"a.json"})");
    EXPECT_EQ(config.GetString("Other"), "kept");
    EXPECT_EQ(config.GetInteger("Limit"), 4);
    // Text that is not an integer, here "1.0.0", reads as 0.
    EXPECT_EQ(config.GetInteger("version"), 0);
}

// A published value nested deeper than any record, as a stray or a hostile file may hold it, costs what lies past the
// bound, read as null with a warning: the others are served, where a deep enough one ran the start out of stack as it
// was written out (a hundred thousand levels in a file of 200 kB), and the game died at every start while the file was
// published.
TEST_F(LocalServices, AValueNestedPastAnyRecordCostsThatValueAlone) {
    constexpr std::size_t kDepth = 1000;
    _host.Files().Write("remote_config.json",
                        R"({"Limit": 4, "Deep": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}");
    RemoteConfig& config = _services.RemoteConfig;
    config.Fetch([](FetchOutcome, const std::string&) {});
    Run();
    config.Activate();
    EXPECT_EQ(config.GetInteger("Limit"), 4);
    // What lies past the bound is null.
    const std::string deep = config.GetString("Deep");
    // At most 128 opening and 128 closing brackets plus "null" make 260 characters, under the
    // limit of 266; the whole value would take 2000.
    EXPECT_LT(deep.size(), 2 * 128 + 10);
    EXPECT_THAT(deep, testing::HasSubstr("[null]"));
    EXPECT_TRUE(_log.Claim("remote_config.json: a value nested deeper than 128 levels is read as null"));
}

TEST_F(LocalServices, StorageReferencesStayInTheirFolder) {
    // A leading slash, a query and a scheme with its bucket are dropped. An address with no path
    // gives nothing, and neither does a path that climbs out: in "dev/../../Saves/a" the second
    // ".." goes above the root.
    const std::pair<const char*, std::optional<std::string>> cases[] = {{"/dev/a.json?version=4", "dev/a.json"},
                                                                        {"gs://bucket/dev/a.json", "dev/a.json"},
                                                                        {"https://host", std::nullopt},
                                                                        {"dev/../../Saves/a", std::nullopt},
                                                                        {"", std::nullopt}};
    for (const auto& [reference, path] : cases) EXPECT_EQ(CloudStorage::PathOf(reference), path) << reference;

    _services.CloudStorage.Put("dev/a.json", "{}");
    std::vector<std::string> answers;
    // One stored path, one never stored and one leading out of the folder; both of the latter must
    // answer with an error, recorded as "!".
    for (const char* path : {"dev/a.json", "dev/b.json", "../device_id"}) {
        _services.CloudStorage.GetBytes(path, [&](const auto& got) { answers.push_back(got.Error ? "!" : got.Value); });
    }
    Run();
    EXPECT_THAT(answers, ElementsAre("{}", "!", "!"));
}

TEST_F(LocalServices, AnalyticsObeyTheSwitchAndStayBounded) {
    AnalyticsSink& sink = _services.AppAnalytics;
    sink.LogEvent("built", {{"level", 5}, {"name", std::string("power")}, {"none", {}}});
    sink.SetCollectionEnabled(false);
    sink.LogEvent("refused");
    // Read without a Run, so the event must already be in the file when LogEvent returns. The
    // event logged while collection was off leaves no line, and a parameter with no value is
    // written as null.
    EXPECT_EQ(_host.Files().Read("journal/app_analytics.jsonl"),
              R"({"time":1894017600,"event":"built","parameters":{"level":5,"name":"power","none":null}})"
              "\n");

    sink.SetCollectionEnabled(true);
    const std::string large(Journal::kMaxFileBytes / 4, 'x');
    // Twenty names of a quarter of the file limit offer at least five times that limit, so staying
    // below three times it proves that older or further events are not all kept.
    for (int count = 0; count < 20; ++count) sink.LogEvent(large);
    std::uint64_t total = 0;
    for (const std::string& name : _host.Files().ListFiles("journal")) total += _host.Files().Size("journal/" + name);
    EXPECT_LT(total, 3 * Journal::kMaxFileBytes);
}

TEST_F(LocalServices, ARewardedAdPaysOnceForEachLoad) {
    AdMediation& ads = _services.Ads;
    std::vector<AdEventType> events;
    // Both handlers are set before Initialize, since the load that the rest of the test depends on
    // is started from OnInitialized.
    ads.OnAdEvent = [&](const AdEvent& event) { events.push_back(event.Type); };
    ads.OnInitialized = [&] { ads.Load(AdKind::Rewarded, "unit"); };
    ads.Initialize();
    Run();
    EXPECT_TRUE(ads.IsReady(AdKind::Rewarded, "unit"));
    // The single load pays for the first showing only, which gives Displayed to Hidden; the second
    // finds nothing loaded and gives DisplayFailed.
    for (int showing = 0; showing < 2; ++showing) {
        ads.Show(AdKind::Rewarded, "unit");
        Run();
    }
    _host.Network().SetOnline(false);
    ads.Load(AdKind::Rewarded, "unit");
    Run();

    using enum AdEventType;
    EXPECT_THAT(events, ElementsAre(Loaded, Displayed, RevenuePaid, Rewarded, Hidden, DisplayFailed, LoadFailed));
}

TEST_F(LocalServices, NotificationsAreReplacedShownAndCancelled) {
    NotificationCenter& center = _services.Notifications;
    std::vector<std::string> received;
    center.OnReceived = [&](const PostedNotification& posted) { received.push_back(posted.Content.Title); };
    const int id = center.Send({.Title = "first", .FireUtcTicks = In(1)}, "game");
    // Reusing the id replaces the pending "first", so only "second" is delivered when both would
    // have fallen due.
    center.SendWithId({.Title = "second", .FireUtcTicks = In(1)}, "game", id);
    center.Send({.Title = "while away", .FireUtcTicks = In(60)}, "game");
    Run();
    // With the 2 s already run the clock stands at 62 s, past the 60 s of "while away". The
    // background poll comes before any foreground one, so that notification reaches the shell but
    // not OnReceived.
    _host.Advance(60);
    _host.PollInBackground();
    Run();

    EXPECT_THAT(received, ElementsAre("second"));
    EXPECT_EQ(_host.Shell().Notifications.size(), 2);
    center.CancelAll();
    EXPECT_THAT(_host.Shell().Notifications, IsEmpty());
}

TEST_F(LocalServices, TheScheduleOutlivesTheProcessWithoutWhatFellDueMeanwhile) {
    const TemporaryFolder folder;
    for (const int seconds : {10, 1000}) {
        // The host is a temporary, destroyed at the end of this statement, so each pass acts as a
        // separate process and the second must keep what the first saved.
        TestHost(folder.Path()).Services().Notifications.Send({.Title = "due", .FireUtcTicks = In(seconds)}, "game");
    }
    // Nothing advances the fixture's clock here, so all times share one base: at 100 s the entry
    // for 10 s is past and dropped, while the one for 1000 s remains.
    TestHost later(folder.Path(), 1, In(100));
    const auto& scheduled = later.Services().Notifications.Scheduled();
    ASSERT_EQ(scheduled.size(), 1);
    EXPECT_EQ(scheduled.begin()->second.Content.FireUtcTicks, In(1000));
}

TEST_F(LocalServices, OnlyWebAddressesReachTheOpener) {
    // Of the four, only the https address may be passed on; a store scheme, a local file and text
    // shaped like a command-line option must leave no page behind.
    for (const char* url : {"https://a.example/", "market://details?id=x", "file:///bin/sh", "--help"}) {
        _services.Store.OpenUrl(url);
    }
    EXPECT_THAT(_host.Shell().Pages, ElementsAre("https://a.example/"));
}

TEST_F(LocalServices, AShippedFileOpensAsAFileAddressWithItsPathEscaped) {
    _services.Store.OpenFile("/opt/Orbika Game/assets/Légal/privacy.txt");
    // The slashes stay as separators, the space becomes %20, and "é" is escaped as its two UTF-8
    // bytes, %C3%A9.
    EXPECT_THAT(_host.Shell().Pages, ElementsAre("file:///opt/Orbika%20Game/assets/L%C3%A9gal/privacy.txt"));
}

}  // namespace
}  // namespace orbika::platform
