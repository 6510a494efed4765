#include "engine/scene/scene.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logger_installer.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/network/network_installers.h"
#include "persistence/network/network_utils.h"
#include "persistence/network/reconnect_screens.h"
#include "persistence/persistence_test.h"
#include "persistence/time/time_service.h"
#include "platform/network/network.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "support/fingers.h"
#include "support/servers/http_server.h"
#include "support/servers/udp_server.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/windows_installer.h"

namespace orbika::persistence {
namespace {

// Stands in for the offline time manager with a quit moment that the test chooses and a reckoned
// time of its own; the other answers are default values.
struct LastQuit : Object, meta::IOfflineTimeManager {
    void Initialize(DateTime, ISaveService&) override {}
    DateTime QuitTime() const override { return Moment; }
    DateTime StartTime() const override { return {}; }
    TimeSpan GetOfflineTimeSpan() const override { return {}; }
    void SetQuitTime(DateTime dateTime) override { Moment = dateTime; }
    void SoftStartEventHandler(DateTime) override {}
    // As the game reckons the moment: by the time that passes since it was made, so a clock moved reads as moved.
    DateTime ReckonedNow() override {
        // Made at 10:00 and asked 2 s later, this gives 10:00:02 even if the wall clock was moved
        // a day ahead meanwhile.
        return From + TimeSpan::FromSeconds(CurrentHost().Clock().Monotonic() - MonotonicFrom);
    }

    DateTime Moment;
    // Read together with MonotonicFrom as the object is made. The pair must belong to the same
    // instant, or ReckonedNow is off by the gap between them.
    DateTime From = DateTime::UtcNow();
    double MonotonicFrom = CurrentHost().Clock().Monotonic();
};

// The kind is Local, so ToUniversalTime depends on the zone set on the host: at +2 hours, the 8th
// at 07:00 is 05:00 UTC.
DateTime January(int day, int hour) { return {2030, 1, day, hour, 0, 0, DateTimeKind::Local}; }

class ConnectionTest : public PersistenceTest {
protected:
    void AddInstallers(framework::InstallerContextView& root) override {
        root.AddInstaller<framework::LoggerInstaller>();
        root.AddInstaller<ui::WindowsPackageInstaller>();
        root.AddInstaller<NetworkServiceInstaller>();
        root.AddInstaller<TimeServiceInstaller>();
    }
    // Launch calls this before the context starts, so the services find the quit time in place.
    // QuitTime is read here and at no later point: a test must set it before Boot.
    void BindStandIns(Injector& injector) override {
        const auto offlineTime = std::make_shared<LastQuit>();
        offlineTime->SetQuitTime(QuitTime);
        injector.BindValue<meta::IOfflineTimeManager>(offlineTime, Scope::Shared);
    }

    // The listener goes to the provider of the new context, so it is added after Launch, and
    // before the wait, so that a day begun while the boot completes is counted. Zeroing the count
    // lets a test boot several times in a loop.
    void Boot() {
        Launch();
        DayChanges = 0;
        Clock().OnDayChange.Add(this, [this] { ++DayChanges; });
        Await([this] { return IsBooted; });
    }
    // A failed ASSERT_TRUE returns from this function alone, and the caller goes on.
    void Await(const std::function<bool()>& condition) {
        ASSERT_TRUE(StepUntil([&] {
            Link.FinishTransfers();
            return condition();
        }));
    }
    bool Check(bool forceWebRequest = false) {
        // Empty means not answered yet, which a plain bool could not tell from an answer of false.
        // If the wait fails, value() throws instead of giving a made-up answer.
        std::optional<bool> answer;
        Service().CheckInternetConnection({this, [&](bool isReachable) { answer = isReachable; }}, forceWebRequest);
        Await([&] { return answer.has_value(); });
        return answer.value();
    }
    // Notes each echo as 'p' and each web request as 'W'.
    void RecordProbes() {
        Host.Settings().PingAddress = "127.0.0.1";
        Host.Settings().ProbeUrl = "http://127.0.0.1/";
        Link.ScriptedPing = [this](const std::string&) {
            Probes += 'p';
            // Read at each echo, so a test can change RoundTrip midway; std::nullopt makes the
            // echo fail.
            return RoundTrip;
        };
        Link.ScriptedHttp = [this](const platform::HttpRequest&) {
            Probes += 'W';
            return platform::HttpResponse{.Status = 200};
        };
    }

    INetworkService& Service() { return Injections().Get<INetworkService>(); }
    TimeProvider& Clock() { return Injections().Get<TimeProvider>(); }

    platform::Network& Link = Host.Network();
    DateTime QuitTime = DateTime::Now();
    int DayChanges = 0;
    std::string Probes;
    std::optional<int> RoundTrip = 5;
};

// The reset that a start plans is the first 06:00 after the last quit: one that fell while the game was closed is
// raised once, a quit between 00:00 and 06:00 included, and one still to come is waited for.
TEST_F(ConnectionTest, AResetMissedWhileClosedIsRaisedOnce) {
    // Quit on the 7th at 23:00, the planned reset is the 8th at 06:00; a start at 07:00 is past
    // it, so one change is raised and the 9th at 06:00 is next. In the last row three resets went
    // by, on the 8th, 9th and 10th, and still one change is raised.
    const struct {
        DateTime Quit, Start;
        int Changes;
        DateTime NextReset;
    } cases[] = {
        {January(7, 23), January(8, 7), 1, January(9, 6)},    {January(8, 3), January(8, 7), 1, January(9, 6)},
        {January(8, 3), January(8, 5), 0, January(8, 6)},     {January(7, 12), January(8, 5), 0, January(8, 6)},
        {January(7, 12), January(10, 12), 1, January(11, 6)},
    };
    // With a zone of zero, local and UTC days would agree and hide a mix-up: here a start at 07:00
    // local is 05:00 UTC, past the local reset but before 06:00 UTC.
    Host.Clock().SetLocalOffsetTicks(2 * TimeSpan::kTicksPerHour);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Quit.ToString() + " to " + each.Start.ToString());
        // A game of its own, whose days have not begun.
        Host.Preferences().DeleteAll();
        QuitTime = each.Quit;
        Host.Clock().SetUtcTicks(each.Start.ToUniversalTime().Ticks());
        Boot();
        // Steps on beyond the boot, so that a reset raised a second time would show in the count.
        StepSeconds(3);
        EXPECT_EQ(DayChanges, each.Changes);
        EXPECT_EQ(Clock().NextDayStartStamp(), each.NextReset.ToUnixSeconds());
    }
}

// Where no day's set keeps the running day, the days turn at the local clock's 06:00: the reset is the local clock's
// next 06:00, never more than a day after now, whatever the clock or the zone did. A day begins once: a clock put back,
// or a zone moved west, into a day that has begun begins nothing at its 06:00, and one moved forward a day begins the
// day that it reads at once.
TEST_F(ConnectionTest, ByTheCalendarEachResetIsTheNextSixAndEachDayBeginsOnce) {
    constexpr int64_t kDay = TimeConstants::kSecondsPerDay;
    constexpr double kYear = 365.0 * kDay;
    const auto secondsToReset = [&] { return Clock().NextDayStartStamp() - Clock().CurrentTimeStamp(); };
    // Every row starts on the 8th at 10:00, 20 hours before the next 06:00. Zone +14 makes that
    // midnight of the 9th, 6 hours before a day not yet begun; zone -12 makes it 22:00 on the 7th,
    // 8 hours before the 06:00 of the 8th, which has begun already and so adds nothing.
    const struct {
        const char* Move;
        double QuitAhead, ClockMove, ZoneHours;
        int64_t Left;
        // The days begun by the move, and by the reset after it.
        int AtTheMove, AtTheReset;
    } cases[] = {
        {"quit a year ahead", kYear, 0, 0, 20 * 3600, 0, 1},    {"quit two hours ahead", 7200, 0, 0, 20 * 3600, 0, 1},
        {"back a year in play", 0, -kYear, 0, 20 * 3600, 0, 0}, {"back a day in play", 0, -kDay, 0, 20 * 3600, 0, 0},
        {"back an hour in play", 0, -3600, 0, 21 * 3600, 0, 1}, {"forward a day in play", 0, kDay, 0, 20 * 3600, 1, 1},
        {"zone +14 in play", 0, 0, 14, 6 * 3600, 0, 1},         {"zone -12 in play", 0, 0, -12, 8 * 3600, 0, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Move);
        // A game of its own, whose days have not begun.
        Host.Preferences().DeleteAll();
        Host.Clock().SetLocalOffsetTicks(0);
        Host.Clock().SetUtcTicks(January(8, 10).Ticks());
        // QuitAhead counts from 09:00, an hour before the start: 7200 puts the quit at 11:00,
        // later than the start at 10:00.
        QuitTime = January(8, 9).AddSeconds(each.QuitAhead);
        Boot();
        StepSeconds(2);
        // Taken after the boot has settled, so that a day begun by the start itself is not put
        // down to the move.
        const int changesBefore = DayChanges;
        Host.Clock().MoveWallClock(each.ClockMove);
        Host.Clock().SetLocalOffsetTicks(static_cast<int64_t>(each.ZoneHours * TimeSpan::kTicksPerHour));
        StepSeconds(2);
        EXPECT_EQ(DayChanges, changesBefore + each.AtTheMove);
        // The tolerance takes in the few seconds stepped since the start.
        EXPECT_NEAR(static_cast<double>(secondsToReset()), static_cast<double>(each.Left), 10);
        const int changes = DayChanges;
        // Goes 2 s past the reset, by the provider's own reckoning of how far off it is.
        Host.Advance(static_cast<double>(secondsToReset()) + 2);
        StepSeconds(2);
        EXPECT_EQ(DayChanges, changes + each.AtTheReset);
        EXPECT_LE(secondsToReset(), kDay);
    }
}

TEST_F(ConnectionTest, TheClockGoesByTheDateOfAnyWebAnswerUnlessATesterSaysOtherwise) {
    test::HttpServer server;
    server.Answer("/", {.Status = 404, .Headers = {{"Date", "Mon, 07 Jan 2030 13:00:00 GMT"}}});
    // Set before Boot, because the probe made during the boot is the one whose result is checked
    // next. Its 404 still proves the connection and still gives the time.
    Host.Settings().ProbeUrl = server.Url("/");
    Boot();
    EXPECT_TRUE(Service().IsInternetReachable());
    EXPECT_NEAR(Clock().CurrentTimeStamp(), January(7, 13).ToUnixSeconds(), 1);

    // The 7th at 13:00 and 20 hours make the 8th at 09:00. The stamp moves past a 06:00, yet
    // CurrentDateTime keeps its hour and no day begins.
    Clock().SetHoursOffset(20);
    StepSeconds(2.5);
    EXPECT_NEAR(Clock().CurrentTimeStamp(), January(8, 9).ToUnixSeconds() + 2, 1);
    EXPECT_EQ(Clock().CurrentDateTime().Hour(), 13);
    EXPECT_EQ(DayChanges, 0);

    // From here the hour no longer follows the web answer's date, and moving the host's wall clock
    // by a day begins a day.
    Clock().ChangeStrategy();
    EXPECT_EQ(Clock().CurrentDateTime().Hour(), 12);
    Host.Clock().MoveWallClock(TimeConstants::kSecondsPerDay);
    StepSeconds(2);
    EXPECT_EQ(DayChanges, 1);
}

// The probe reads no page: one that never ends proves the connection as soon as its headers are in.
TEST_F(ConnectionTest, AProbePageOfAnyLengthProvesTheConnection) {
    test::HttpServer server;
    server.Answer(
        "/",
        {.Body = std::string(1000, 'x'), .Headers = {{"Date", "Mon, 07 Jan 2030 13:00:00 GMT"}}, .IsEndless = true});
    Host.Settings().ProbeUrl = server.Url("/");
    Boot();
    EXPECT_TRUE(Service().IsInternetReachable());
    EXPECT_NEAR(Clock().CurrentTimeStamp(), January(7, 13).ToUnixSeconds(), 1);
}

TEST_F(ConnectionTest, TheClockStandsStillFromALossOfFocusUntilTheNextAnswer) {
    TheWorld.SetFocus(false);
    Boot();
    RecordProbes();
    // Longer than the first 2 s step after the focus returns and shorter than both steps together,
    // so the clock is read once before the answer and once after it. Scripted after Boot, it
    // leaves the boot's own check undelayed.
    Link.ScriptedDelaySeconds = 3;
    // In the first round the focus was lost before the context started, so its services see just
    // the return; in the second they see the loss as well.
    for (const bool sawTheLoss : {false, true}) {
        const int64_t before = Clock().CurrentTimeStamp();
        if (sawTheLoss) TheWorld.SetFocus(false);
        Host.Advance(600);
        TheWorld.SetFocus(true);
        StepSeconds(2);
        EXPECT_EQ(Clock().CurrentTimeStamp(), before);
        StepSeconds(2);
        // The 600 s spent away are not lost: the answer brings the clock up to date.
        EXPECT_GT(Clock().CurrentTimeStamp(), before + 600);
    }
}

TEST_F(ConnectionTest, EveryFifthProbeAndEveryFailedEchoGoesToTheWeb) {
    RecordProbes();
    Boot();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Check());
    // The first W is the boot's own probe, recorded because RecordProbes ran before Boot; the five
    // checks add pppWp.
    EXPECT_EQ(Probes, "WpppWp");

    Probes.clear();
    // Left alone, the service sends nothing for 11 s and has probed again by 12.5 s.
    StepSeconds(11);
    EXPECT_EQ(Probes, "");
    StepSeconds(1.5);
    EXPECT_EQ(Probes, "p");
    // The next echo goes unanswered and a web request follows it; as that one succeeds, the
    // connection still counts as reachable.
    RoundTrip = std::nullopt;
    StepSeconds(11 + 16);
    EXPECT_EQ(Probes, "ppW");
    EXPECT_TRUE(Service().IsInternetReachable());
}

TEST_F(ConnectionTest, ChecksShareAProbeAndMayStartAnotherFromTheirCallback) {
    RecordProbes();
    Boot();
    std::string answers;
    CancellationSource cancelled;
    const auto askAgain = [&] { Service().CheckInternetConnection({this, [&] { answers += "again"; }}); };
    Service().CheckInternetConnection({this, askAgain});
    Service().CheckInternetConnection({this, [&] { answers += "joined "; }}, true);
    Service().CheckInternetConnection({this, [&] { answers += "cancelled "; }}, false, cancelled.Token());
    // Cancelled before time is stepped, so this request's callback must not run though the probe
    // is answered.
    cancelled.Cancel();
    StepSeconds(0.5);
    // The request made inside the first callback is answered after those already waiting, so
    // "joined " comes before "again".
    EXPECT_EQ(answers, "joined again");
    EXPECT_EQ(Probes, "WpW");
}

TEST_F(ConnectionTest, ReachabilityIsAnnouncedWhenItChanges) {
    Boot();
    std::vector<bool> changes;
    Service().OnReachabilityChange.Add(this, [&](bool isReachable) { changes.push_back(isReachable); });
    Link.SetOnline(false);
    StepSeconds(3);
    Link.SetOnline(true);
    StepSeconds(3);
    // The link's return is not noticed by itself within these 3 s; the check that follows finds it
    // and announces the change.
    EXPECT_FALSE(Service().IsInternetReachable());
    EXPECT_TRUE(Check());
    Host.Settings().ProbeUrl.clear();
    // With no address to ask, a forced web request counts as no connection, though the link is up.
    EXPECT_FALSE(Check(true));
    EXPECT_EQ(changes, (std::vector{false, true, false}));
}

TEST_F(ConnectionTest, ThePopupOfAFeatureCanBeClosedAndReportsEveryRetry) {
    Boot();
    // The popup needs window layers to open in, and the installers add none to the scene.
    ui::AddWindowLayers(SceneObject::Create("Windows"));
    StepFrames();
    std::vector<bool> answers;
    Link.SetOnline(false);
    Service().CheckInternetConnectionWithPopUp({this, [&](bool isReachable) { answers.push_back(isReachable); }});
    StepSeconds(1);
    ASSERT_TRUE(Service().IsInternetConnectionLostPopupOpened());
    const auto popup = FindComponent<ReConnectPopUp>();
    EXPECT_TRUE(popup->CloseButton->GetObject().IsActiveInHierarchy());

    test::Fingers hand(*this);
    for (const bool isOnline : {false, true}) {
        // The link is set before the tap, since the retry tests it. After the failed retry the
        // same popup must still be open for the second tap.
        Link.SetOnline(isOnline);
        hand.Tap(*popup->GetObject().FindDescendant("Retry"));
        StepSeconds(1);
    }
    // The first false is the check that opened the popup; the other two are the retries, so one
    // callback is called three times.
    EXPECT_EQ(answers, (std::vector{false, false, true}));
    EXPECT_FALSE(Service().IsInternetConnectionLostPopupOpened());
}

TEST_F(ConnectionTest, NtpReadsTheTransmitTimeOfAWholeReply) {
    test::UdpServer server;
    Host.Settings().NtpHost = test::UdpServer::kAddress;
    Host.Settings().NtpPort = server.Port();
    Boot();
    NetworkUtils utils(Injections().Get<framework::ICoroutineProvider>(),
                       Injections().Get<framework::ILoggerService>());
    std::vector<DateTime> times;
    utils.OnServerTimeReceive.Add(this, [&](const NetworkTimeStruct& time) { times.push_back(time.ServerTimeGMT); });
    std::optional<RequestStatus> status;
    const NetworkUtils::StatusCallback note{this, [&](RequestStatus given) { status = given; }};
    const auto answer = [&] {
        AwaitBackground([&] { return status.has_value(); });
        // Empties the status, so that the next wait cannot be met by the previous request's
        // result. If nothing came in time this gives std::nullopt, which equals neither status.
        return std::exchange(status, std::nullopt);
    };

    // Before ReconnectNTP has run, a request ends in an error.
    utils.RequestTimeNTP(note);
    EXPECT_EQ(answer(), RequestStatus::Error);
    utils.ReconnectNTP(note);
    EXPECT_EQ(answer(), RequestStatus::Success);

    // Half a second into 2024.
    const std::string reply = std::string(40, '\0') + std::string("\xE9\x3C\x7F\x00\x80\x00\x00\x00", 8);
    // The reply is 48 bytes, with the transmit time in the last 8.
    utils.RequestTimeNTP(note);
    EXPECT_EQ(server.Answer(reply), '\x1B' + std::string(47, '\0'));
    EXPECT_EQ(answer(), RequestStatus::Success);
    utils.RequestTimeNTP(note);
    // Cut to 20 bytes, the reply ends before the transmit time: the request must fail and raise no
    // time.
    server.Answer(reply.substr(0, 20));
    EXPECT_EQ(answer(), RequestStatus::Error);
    // One time for the one whole reply, with its half second dropped.
    EXPECT_EQ(times, std::vector{DateTime(2024, 1, 1)});
}

}  // namespace
}  // namespace orbika::persistence
