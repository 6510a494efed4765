#include "meta/offline_time/offline_manager.h"
#include "support/context_test.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::meta {
namespace {

// Takes the time away at each start, as every catch-up of the game does.
class CatchUpCommand : public Command {
    void Execute() override { _offlineTime->GetOfflineTimeSpan(); }

    Inject<IOfflineTimeManager> _offlineTime{this};
};

class CatchUpInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override { return CommandTypes<CatchUpCommand>(); }
};

class OfflineTimeTest : public test::ContextTest {
public:
    OfflineTimeTest() {
        RegisterOfflineTimeContent();
        Install<OfflineSystemInstaller, CatchUpInstaller>();
        Boot();
    }

    double SecondsAway() { return Get<IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(); }

    double Heard = -1;
};

TEST_F(OfflineTimeTest, ALaunchCountsFromTheLastLeaveAndNeverBackwards) {
    EXPECT_EQ(SecondsAway(), 0);
    TheWorld.SetFocus(false);
    Host.Advance(12600);
    Reboot();
    // The start takes a frame, and that frame is counted as well.
    EXPECT_NEAR(SecondsAway(), 12600, 0.02);

    TheWorld.SetFocus(false);
    Host.Clock().Reboot();
    Host.Clock().MoveWallClock(-20000);
    Reboot();
    EXPECT_EQ(SecondsAway(), 0);
}

// Each return leaves, lets real time pass, moves the calendar or the zone and comes back by a regain of focus, a start
// or a start after the machine's reboot, then plays a while, with the calendar moved in play. Within one boot the time
// away is the time that passed, whatever the calendar did. Across a reboot the calendar alone tells: a clock found
// behind its reading at the leave gives that absence nothing, and one put right from behind what the game had seen
// is paid only past it. Either way no time is paid twice, and a clock once ahead costs no absence after it.
TEST_F(OfflineTimeTest, TimeAwayIsTheTimeThatPassedOncePaid) {
    constexpr double kHour = 3600;
    constexpr double kDay = 24 * kHour;
    constexpr double kYear = 365 * kDay;
    enum How { InTheBackground, Restarts, Reboots };
    struct Return {
        double Away, ClockMove;
        How By;
        double Counted;
        // Then the game runs that long, with the calendar moved that far as it begins to.
        double Played = 0;
        double MovedInPlay = 0;
        double ZoneHours = 0;
    };
    const struct {
        const char* Moves;
        std::vector<Return> Returns;
    } rows[] = {
        {"back a year and forward again, over starts", {{60, -kYear, Restarts, 60}, {60, kYear, Restarts, 60}}},
        {"eight hours paid, back eight hours for a while and forward",
         {{8 * kHour, 0, Restarts, 8 * kHour}, {0, -8 * kHour, Restarts, 0}, {600, 8 * kHour, Restarts, 600}}},
        {"back a day for a session of an hour and forward, in the background",
         {{0, 0, InTheBackground, 0, kHour, -kDay}, {30, kDay, InTheBackground, 30}}},
        {"back a day and forward, in the background",
         {{30, -kDay, InTheBackground, 30}, {30, kDay, InTheBackground, 30}}},
        {"forward a day in the background", {{0, kDay, InTheBackground, 0}, {60, 0, InTheBackground, 60}}},
        {"a year ahead for a minute of play and put right",
         {{0, 0, InTheBackground, 0, 60, kYear},
          {0, 0, InTheBackground, 0, 0, -kYear},
          {8 * kHour, 0, InTheBackground, 8 * kHour},
          {8 * kHour, 0, Restarts, 8 * kHour},
          {2 * kDay, 0, Restarts, 2 * kDay},
          {8 * kHour, 0, Reboots, 8 * kHour},
          {2 * kDay, 0, Reboots, 2 * kDay}}},
        {"a year ahead for a minute of play, put right over a reboot",
         {{0, 0, InTheBackground, 0, 60, kYear},
          {kHour, -kYear, Reboots, 0},
          {600, 0, Reboots, 600},
          {8 * kHour, 0, Reboots, 8 * kHour}}},
        {"eight hours paid, back eight hours for a session, put right over a reboot",
         {{8 * kHour, 0, Restarts, 8 * kHour, 2 * kHour, -8 * kHour}, {600, 8 * kHour, Reboots, 600}}},
        {"back eight hours for a session, and over reboots left so and then put right",
         {{0, 0, InTheBackground, 0, kHour, -8 * kHour},
          {600, 0, Reboots, 600},
          {600, 8 * kHour, Reboots, 600},
          {600, 0, Reboots, 600}}},
        {"forward a day over a reboot", {{60, kDay, Reboots, kDay + 60}}},
        // A clock once ahead and put right leaves no lead of the reckoning that a later clock put back and right again
        // would be paid from: that pair pays what it would without it, and the lead of a day paid once is not paid
        // again by a day back and forward.
        {"a year ahead in play, left so over a reboot and put right over the next, then a day back and right",
         {{0, 0, InTheBackground, 0, 60, kYear},
          {600, 0, Reboots, 600},
          {600, -kYear, Reboots, 0},
          {600, -kDay, Reboots, 0},
          {600, kDay, Reboots, 1200},
          {600, 0, Reboots, 600}}},
        {"a year forward over a reboot and back over the next, then a day back twice and right",
         {{600, kYear, Reboots, kYear + 600},
          {600, -kYear, Reboots, 0},
          {600, -kDay, Reboots, 0},
          {600, -kDay, Reboots, 0},
          {600, 2 * kDay, Reboots, 1800},
          {600, 0, Reboots, 600}}},
        {"a year forward over a reboot and back over the next, then a day back in play and right over a reboot",
         {{600, kYear, Reboots, kYear + 600},
          {600, -kYear, Reboots, 0, 60, -kDay},
          {600, kDay, Reboots, 600},
          {600, 0, Reboots, 600}}},
        {"a year forward over a reboot and back over the next, then a day back in the background and right over a "
         "reboot",
         {{600, kYear, Reboots, kYear + 600},
          {600, -kYear, Reboots, 0},
          {600, -kDay, InTheBackground, 600},
          {600, kDay, Reboots, 600},
          {600, 0, Reboots, 600}}},
        {"a year forward over a reboot and back over the next, then a day back over a start and right over a reboot",
         {{600, kYear, Reboots, kYear + 600},
          {600, -kYear, Reboots, 0},
          {600, -kDay, Restarts, 600},
          {600, kDay, Reboots, 600},
          {600, 0, Reboots, 600}}},
        {"forward a day over a reboot, back over the next and forward again",
         {{600, kDay, Reboots, kDay + 600}, {600, -kDay, Reboots, 0}, {600, kDay, Reboots, 1200}}},
        {"the zone 14 hours east in the background",
         {{5, 0, InTheBackground, 5, 0, 0, 14}, {5, 0, InTheBackground, 5}}},
        {"the zone 12 hours west over a start and a reboot", {{60, 0, Restarts, 60, 0, 0, -12}, {60, 0, Reboots, 60}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Moves);
        // Each row begins as a first launch.
        Saves.Saves.erase("OfflineTime");
        Reboot();
        for (size_t k = 0; k < row.Returns.size(); ++k) {
            SCOPED_TRACE(k);
            const Return& back = row.Returns[k];
            TheWorld.SetFocus(false);
            Host.Advance(back.Away);
            Host.Clock().MoveWallClock(back.ClockMove);
            Host.Clock().SetLocalOffsetTicks(static_cast<int64_t>(back.ZoneHours * TimeSpan::kTicksPerHour));
            Heard = -1;
            if (back.By == InTheBackground) {
                Get<IOfflineTimeManager>().OnSoftStart.Add(this,
                                                           [this](TimeSpan away) { Heard = away.TotalSeconds(); });
            } else {
                if (back.By == Reboots) Host.Clock().Reboot();
                Reboot();
                Heard = SecondsAway();
            }
            TheWorld.SetFocus(true);
            EXPECT_NEAR(Heard, back.Counted, 1);
            Host.Clock().MoveWallClock(back.MovedInPlay);
            Host.Advance(back.Played);
        }
    }
}

// An absence is counted to the moment, on whichever clock counts it, after a frame of play as after a long session:
// the thresholds of the welcome back and the minutes it shows take what truly passed.
TEST_F(OfflineTimeTest, AnAbsenceIsCountedToTheMoment) {
    for (const double played : {1.0 / 60, 3600.0}) {
        for (const double away : {60.0, 600.0, 3600.0, 30 * 86400.0}) {
            for (const int by : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << played << " s played, " << away << " s away, by " << by);
                Host.Advance(played);
                TheWorld.SetFocus(false);
                Host.Advance(away);
                Heard = -1;
                if (by == 0) {
                    Get<IOfflineTimeManager>().OnSoftStart.Add(this,
                                                               [this](TimeSpan away) { Heard = away.TotalSeconds(); });
                } else {
                    if (by == 2) Host.Clock().Reboot();
                    Reboot();
                    Heard = SecondsAway();
                }
                TheWorld.SetFocus(true);
                // Never a moment short. A start takes a frame, which is counted as well.
                EXPECT_GE(Heard, away);
                EXPECT_LE(Heard, by == 0 ? away : away + 0.02);
            }
        }
    }
}

// A record that a crafted or damaged number puts out of its range costs that number only: the boot's clock past now,
// below zero or no number at all leaves the calendar to tell, where its boot's start would count the machine's whole
// uptime as away, and an owed absence is neither negative nor longer than the calendar. So
// does a calendar's reading that is no date, or a reckoning that is none beside it: the record still counts the
// absence.
TEST_F(OfflineTimeTest, ANumberOutOfItsRangeInTheRecordPaysNoYears) {
    constexpr double kMostOwed = 1e4 * 366 * 86400;
    const struct {
        const char* Field;
        Json Value;
        double Away, Owed;
    } rows[] = {
        {"SecondsSinceBoot", -1e9, 600, 0},      {"SecondsSinceBoot", 1e18, 600, 0},
        {"SecondsSinceBoot", 1e300, 600, 0},     {"OwedSeconds", -60, 600, 0},
        {"OwedSeconds", 1e300, 600, kMostOwed},  {"OwedSeconds", 3600, 600, 3600},
        {"WallTime", "garbage", 600, 0},         {"WallTime", 17, 600, 0},
        {"QuitTime", "garbage", 600, 0},         {"QuitTime", 17, 600, 0},
        {"SecondsSinceBoot", "garbage", 600, 0}, {"SecondsSinceBoot", Json(), 600, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Field << " " << row.Value.ToText());
        // As a welcome back that offers nothing tells: the last start's absence waits no more.
        Get<IOfflineTimeManager>().SetUnclaimed({});
        TheWorld.SetFocus(false);
        Saves.Saves["OfflineTime"].Set(row.Field, row.Value);
        Host.Advance(600);
        Reboot();
        EXPECT_NEAR(SecondsAway(), row.Away, 1);
        EXPECT_NEAR(Get<IOfflineTimeManager>().OwedTimeSpan().TotalSeconds(), row.Owed, 1);
        TheWorld.SetFocus(true);
    }
}

// What a welcome back offered of the time owed is written with it and read back as written, so that the next start
// offers the same sum. A record of an earlier build has none, nor has one whose offer is spoilt, as one of no time, of
// a sum that is no number or below nothing: all of its seconds owed are priced anew. An offer of more time than is
// owed is of the time owed, and one of a sum past every number is none.
TEST_F(OfflineTimeTest, AnOfferOwedReadsBackAsWrittenOrAsNone) {
    constexpr double kOwed = 36000;
    const struct {
        const char* What;
        Json Seconds, Income;
        double ReadSeconds, ReadIncome;
        double Given = 40000.5;
    } rows[] = {
        {"as written", Json(), Json(), 32400, 40000.5},
        {"of an earlier build", "", "", 0, 0},
        {"of more time than is owed", 1e9, 40000, kOwed, 40000},
        {"of no time", 0, 40000, 0, 0},
        {"of time below nothing", -60, 40000, 0, 0},
        {"of a sum below nothing", 32400, -1, 0, 0},
        {"of a sum that is no number", 32400, "garbage", 0, 0},
        {"of no sum", 32400, "", 0, 0},
        {"of a sum past every number", Json(), Json(), 0, 0, std::numeric_limits<double>::infinity()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        Get<IOfflineTimeManager>().SetUnclaimed(
            {TimeSpan::FromSeconds(kOwed), {TimeSpan::FromSeconds(32400), row.Given}});
        TheWorld.SetFocus(false);
        Json& saved = Saves.Saves["OfflineTime"];
        for (const auto& [field, value] :
             {std::pair{"OfferedSeconds", row.Seconds}, std::pair{"OfferedIncome", row.Income}}) {
            if (value.IsString() && value.AsString().empty()) {
                saved.Remove(field);
            } else if (!value.IsNull()) {
                saved.Set(field, value);
            }
        }
        Host.Advance(600);
        Reboot();
        EXPECT_NEAR(Get<IOfflineTimeManager>().OwedTimeSpan().TotalSeconds(), kOwed, 1);
        EXPECT_NEAR(Get<IOfflineTimeManager>().OwedOffer().Time.TotalSeconds(), row.ReadSeconds, 1e-6);
        EXPECT_EQ(Get<IOfflineTimeManager>().OwedOffer().Income, row.ReadIncome);
        TheWorld.SetFocus(true);
    }
}

// An offer that the record does not hold yet is written by the next frame's save point, once: one whose sum is no
// number, which never reads as equal to itself, is written once as well, where every frame was a save point after it.
TEST_F(OfflineTimeTest, AnOfferNotWrittenYetMakesOneSavePoint) {
    IOfflineTimeManager& time = Get<IOfflineTimeManager>();
    const TimeSpan away = TimeSpan::FromSeconds(3600);
    for (const double income : {40000.5, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(income);
        const Owed owed{away, {away, income}, away};
        int rounds = 0;
        // As the welcome back writes what waits to be claimed at each save point.
        Saves.OnSaveAll.Add(this, [&] {
            ++rounds;
            time.MarkPresent(DateTime::UtcNow(), owed);
        });
        time.SetUnclaimed(owed);
        StepFrames(30);
        EXPECT_EQ(rounds, 1);
        Saves.OnSaveAll.RemoveAll(this);
        time.SetUnclaimed({});
        StepFrames(2);
    }
}

// Ten minutes of play with the calendar as the device keeps it. Each move of it, back or forward, is one save point, so
// that a power cut after it counts from the move; a clock that drifts, or that a time sync steps by a moment, makes
// none.
TEST_F(OfflineTimeTest, ACalendarMovedMakesOneSavePointAndADriftNone) {
    constexpr double kDay = 86400;
    const struct {
        const char* Clock;
        // Seconds the calendar gains on the time that passes in each second of play, and the steps by which it is
        // moved, each at that many seconds into the play.
        double GainsEachSecond;
        std::vector<std::pair<double, double>> Steps;
        int SavePoints;
    } rows[] = {
        {"right", 0, {}, 0},
        {"a second a minute fast", 1.0 / 60, {}, 0},
        {"a second a minute slow", -1.0 / 60, {}, 0},
        {"stepped by a time sync", 0, {{60, 3}, {120, -3}, {180, 4}, {240, -4}, {300, 1.5}}, 0},
        {"set two minutes fast", 0, {{60, 120}}, 1},
        {"drifting, then a day ahead", 1.0 / 60, {{300, kDay}}, 1},
        {"a day ahead, then further ahead", 0, {{60, kDay}, {120, kDay}}, 2},
        {"a day ahead, and back within a minute", 0, {{60, kDay}, {100, -kDay}}, 2},
        {"a day back, and put right", 0, {{60, -kDay}, {120, kDay}}, 2},
        {"a day back, and put part way right", 0, {{60, -kDay}, {120, 3600}}, 2},
    };
    IOfflineTimeManager& time = Get<IOfflineTimeManager>();
    time.SetUnclaimed({});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Clock);
        StepFrames(2);
        int rounds = 0;
        Saves.OnSaveAll.Add(this, [&] {
            ++rounds;
            time.MarkPresent(DateTime::UtcNow(), {});
        });
        const double began = Host.Clock().Monotonic();
        size_t next = 0;
        double moved = 0;
        while (Host.Clock().Monotonic() - began < 600) {
            const double played = Host.Clock().Monotonic() - began;
            if (next < row.Steps.size() && played >= row.Steps[next].first) {
                Host.Clock().MoveWallClock(row.Steps[next].second);
                moved += row.Steps[next++].second;
            }
            Host.Clock().MoveWallClock(row.GainsEachSecond * kFrame);
            moved += row.GainsEachSecond * kFrame;
            StepFrames();
        }
        EXPECT_EQ(rounds, row.SavePoints);
        Saves.OnSaveAll.RemoveAll(this);
        // The calendar right again, as the next row begins.
        Host.Clock().MoveWallClock(-moved);
        StepFrames(2);
    }
}

// A record that neither date tells the leave of is read as none, as a first launch is, and its warning says so, where
// it said that the reckoning was counted from though there was none; a boot's clock that is no number says that the
// calendar tells.
TEST_F(OfflineTimeTest, ASpoiltDateOrBootClockSaysWhatIsCounted) {
    const struct {
        Json QuitTime, WallTime;
    } rows[] = {{"garbage", "garbage"}, {17, "never"}, {"garbage", Json()}, {Json(), 17}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.QuitTime.ToText() << " " << row.WallTime.ToText());
        Get<IOfflineTimeManager>().SetUnclaimed({});
        TheWorld.SetFocus(false);
        Json& saved = Saves.Saves["OfflineTime"];
        for (const auto& [field, value] : {std::pair{"QuitTime", row.QuitTime}, std::pair{"WallTime", row.WallTime}}) {
            if (value.IsNull()) {
                saved.Remove(field);
            } else {
                saved.Set(field, value);
            }
        }
        Host.Advance(600);
        Reboot();
        EXPECT_EQ(SecondsAway(), 0);
        EXPECT_FALSE(Logs.Contains("counted from"));
        TheWorld.SetFocus(true);
    }
    // Told once a run, as each warning of a record is.
    EXPECT_TRUE(
        Logs.Claim("neither QuitTime nor WallTime is a date; no time away is counted: the record is read as none"));

    // A boot's clock that is no number leaves the calendar to tell, and says so, where it said that a NaN was kept.
    for (const Json& boot : {Json("garbage"), Json()}) {
        TheWorld.SetFocus(false);
        Saves.Saves["OfflineTime"].Set("SecondsSinceBoot", boot);
        Host.Advance(600);
        Reboot();
        EXPECT_NEAR(SecondsAway(), 600, 1);
        TheWorld.SetFocus(true);
    }
    EXPECT_TRUE(Logs.Claim("it is no number; the calendar tells the time away"));
    EXPECT_FALSE(Logs.Contains("is kept"));
}

// A record that cannot be read at all, or one lost from a game played past its main tutorial, tells no time away,
// and costs that absence alone: the start that finds it so writes where it stands, so that a kill or a power cut
// before the first save point of its run finds the time since. A first launch has none, and writes none.
TEST_F(OfflineTimeTest, ARecordThatCannotBeReadCostsOneAbsence) {
    Host.Advance(600);
    Reboot();
    EXPECT_FALSE(Saves.Has("OfflineTime")) << "a first launch";
    Saves.Saves.Set(tutorial::kTutorialSaveName, Json::Parse(R"(["FTUE_GREETINGS"])"));
    const struct {
        const char* Record;
        bool PowerCut;
    } rows[] = {
        {R"({"QuitTime": "garbage", "WallTime": "garbage"})", false},
        {R"({"QuitTime": "garbage", "WallTime": "garbage"})", true},
        {R"("garbage")", false},
        {R"("garbage")", true},
        {nullptr, false},
        {nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.Record ? row.Record : "none")
                                        << (row.PowerCut ? " and a power cut" : " and a kill"));
        TheWorld.SetFocus(false);
        if (row.Record) {
            Saves.Saves.Set("OfflineTime", Json::Parse(row.Record));
        } else {
            Saves.Saves.erase("OfflineTime");
        }
        Host.Clock().Reboot();
        Host.Advance(600);
        Reboot();
        EXPECT_EQ(SecondsAway(), 0);
        StepSeconds(5);
        if (row.PowerCut) Host.Clock().Reboot();
        Host.Advance(600);
        Reboot();
        EXPECT_NEAR(SecondsAway(), 605, 1);
    }
}

// The readings that a calendar put back would be right at, damaged as a file may hold them, cost only those readings:
// the absence counts from the rest of the record, on the calendar, with a warning for what was set aside, and the
// next leave writes no more of them than a record keeps.
TEST_F(OfflineTimeTest, DamagedReadingsToBeRightAtCostNoAbsence) {
    std::string many = "[";
    for (int k = 0; k < 1000; ++k) many += std::string(k ? "," : "") + R"("9999-12-30T00:00:00Z")";
    many += "]";
    const struct {
        std::string RightTimes;
        const char* Warning;
    } rows[] = {
        {"[]", ""},
        {R"(["9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z"])", ""},
        {many, ""},
        {R"("2026-12-30T00:00:00Z")", "RightTimes is no list"},
        {"17", "RightTimes is no list"},
        {R"({"a": 1})", "RightTimes is no list"},
        {R"(["NaN"])", "1 of the readings"},
        {"[1e400, -5]", "2 of the readings"},
        {R"(["never", "-0001-01-01T00:00:00Z", "10000-01-01T00:00:00Z"])", "3 of the readings"},
        {R"([null, [1, 2], {"x": 1}, "2026-12-30T00:00:00Z"])", "3 of the readings"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.RightTimes.substr(0, 80));
        Get<IOfflineTimeManager>().SetUnclaimed({});
        TheWorld.SetFocus(false);
        Saves.Saves["OfflineTime"].Set("RightTimes", Json::Parse(row.RightTimes));
        Host.Clock().Reboot();
        Host.Advance(600);
        Reboot();
        EXPECT_NEAR(SecondsAway(), 600, 1);
        if (*row.Warning) {
            EXPECT_TRUE(Logs.Claim(row.Warning));
        }
        TheWorld.SetFocus(true);
        TheWorld.SetFocus(false);
        EXPECT_LE(Saves.Saves["OfflineTime"]["RightTimes"].Items().size(), 8u);
        TheWorld.SetFocus(true);
    }
}

// A clock set right by hand, or one that runs a few minutes fast or slow, lands less than five minutes off, and reads
// the reckoning again; one put back five minutes or more reads behind it, one put more than five minutes ahead of it.
TEST_F(OfflineTimeTest, ACalendarAFewMinutesOffReadsTheReckoning) {
    using Calendar = IOfflineTimeManager::Calendar;
    const struct {
        double Move;
        Calendar Reads;
    } cases[] = {
        {-86400, Calendar::Behind},   {-300, Calendar::Behind},  {-299, Calendar::AsReckoned},
        {-120, Calendar::AsReckoned}, {0, Calendar::AsReckoned}, {120, Calendar::AsReckoned},
        {300, Calendar::AsReckoned},  {301, Calendar::Ahead},    {86400, Calendar::Ahead},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Move);
        Host.Clock().MoveWallClock(each.Move);
        EXPECT_EQ(Get<IOfflineTimeManager>().ReadCalendar(), each.Reads);
        Host.Clock().MoveWallClock(-each.Move);
        Host.Advance(1);
    }
}

TEST_F(OfflineTimeTest, RegainedFocusHandsOutTheTimeAwayButAPauseRecordsNothing) {
    TheWorld.SetPaused(true);
    TheWorld.SetPaused(false);
    EXPECT_FALSE(Saves.Has("OfflineTime"));

    double heard = 0;
    Get<IOfflineTimeManager>().OnSoftStart.Add(this, [&](TimeSpan away) { heard = away.TotalSeconds(); });
    TheWorld.SetFocus(false);
    Host.Advance(300);
    TheWorld.SetFocus(true);
    EXPECT_NEAR(heard, 300, 0.01);
}

}  // namespace
}  // namespace orbika::meta
