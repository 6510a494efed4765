#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_station.h"
#include "crew/api/purchase_catalogue.h"
#include "expeditions/api/expeditions.h"
#include "meta/api/offline_time_manager.h"
#include "meta/vip_investor/vip_investor.h"
#include "missions/model/missions_service.h"
#include "persistence/api/time_provider.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "support/station_test.h"

namespace orbika::test {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr double kYear = 365 * kDay;
// How long a move in the background stays there.
constexpr double kInTheBackground = 120;

// A move of the device's clock or zone: the calendar moved by each step in turn (over a restart, each between two
// runs), then the zone set to hours ahead of UTC.
struct Move {
    const char* Name;
    std::vector<double> ClockSteps;
    double ZoneHours = 0;
    enum { InPlay, InTheBackground, OverARestart } When = InPlay;
    // How long the game runs after each step.
    double Plays = 2;
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.Name; }

// Every timed thing of the game against every move of the clock and the zone. Waits go by the absolute clock, so a
// change of zone leaves every one as it was: the local clock only places the 06:00 and the Monday where a period
// starts. Whatever the move, nothing is left for longer than its length from now, and what was saved in it goes on.
class ClockTest : public StationTest {
protected:
    struct Timed {
        const char* Name;
        std::function<double()> SecondsLeft;
        double Length;
        // What is left once held, when that is not the whole length: the daily reset comes at the next 06:00.
        std::function<double()> HeldLeft = nullptr;
        // Counted down by the game's own time while it runs and by the time away over a restart, not by the clock.
        bool ByTheGamesTime = false;
    };

    int64_t Now() { return Get<persistence::ITimeProvider>().CurrentTimeStamp(); }
    meta::VipInvestorService& Investor() {
        return dynamic_cast<meta::VipInvestorService&>(Get<meta::IVipInvestorService>());
    }
    const shop::LootBoxConfig& FreeChest() {
        for (const shop::LootBoxConfig& config : Get<shop::LootBoxService>().GetLootBoxCatalogue())
            if (config.TypeOfChest == shop::EChestType::Free) return config;
        throw std::out_of_range("no free chest");
    }
    expeditions::ExpeditionPtr Expedition() {
        for (const expeditions::ExpeditionPtr& e : Get<expeditions::IExpeditionService>().AllExpeditions())
            if (e->Id() == "dust_survey") return e;
        throw std::out_of_range("no such expedition");
    }
    std::vector<int> DailyIds() {
        std::vector<int> ids;
        for (const auto& mission : Get<missions::MissionsService>().Daily().MissionsList())
            ids.push_back(mission->Id());
        return ids;
    }

    // Starts every timer that waits for the player: the free chest's lock, an expedition and the investor's pause.
    void StartTheTimers() {
        const shop::LootBoxConfig free = FreeChest();
        for (int i = 0; i < 2; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
        const expeditions::ExpeditionPtr run = Expedition();
        ASSERT_TRUE(run->TryAssignCrew(Get<crew::CrewStation>().GetAllCrew().front(), -1));
        run->Start();
        Investor().FinishBonusOffer();
        ASSERT_TRUE(StartBuilding(station::EModuleType::FoodModule, {1, 1}));
        ASSERT_TRUE(StartUpgrade(Modules().FirstOfType(station::EModuleType::PowerModule)));
        ASSERT_TRUE(StartUpgrade(Modules().FirstOfType(station::EModuleType::CommandModule)));
        StepSeconds(1);
    }

    Timed Module(const char* name, station::EModuleType type) {
        const float length = Modules().FirstOfType(type)->ConstructionTime();
        return {name, [this, type] { return static_cast<double>(Modules().FirstOfType(type)->TimeLeft()); }, length,
                nullptr, true};
    }

    std::vector<Timed> Things() {
        const auto expedition = Expedition();
        return {
            {"the daily missions",
             [this] { return Get<missions::MissionsService>().Daily().ExpiredGroup().SecondsLeft(); }, kDay},
            {"the weekly missions",
             [this] { return Get<missions::MissionsService>().Weekly().ExpiredGroup().SecondsLeft(); }, 7 * kDay},
            {"the daily reset",
             [this] {
                 auto& clock = Get<persistence::ITimeProvider>();
                 return static_cast<double>(clock.NextDayStartStamp() - clock.CurrentTimeStamp());
             },
             kDay,
             [this] {
                 const DateTime now = Get<persistence::ITimeProvider>().CurrentDateTime();
                 const DateTime six = now.Date().AddHours(6);
                 return ((now < six ? six : six.AddDays(1)) - now).TotalSeconds();
             }},
            {"the free chest's lock",
             [this] {
                 // As the shop's views read it: the record as it stands.
                 const auto& chests = Get<shop::LootBoxService>().Record().Chests;
                 return std::max(0.0, static_cast<double>(chests.find(FreeChest().Id)->second->CanUnlockTime - Now()));
             },
             static_cast<double>(FreeChest().Cooldown)},
            {"an expedition", [this] { return std::max(0.0, Expedition()->TimeLeft().TotalSeconds()); },
             (expedition->EndTime() - expedition->StartTime()).TotalSeconds()},
            {"the investor's pause",
             [this] { return std::max(0.0, static_cast<double>(Investor().Record().CompleteTimestamp + 600 - Now())); },
             600},
            Module("a construction", station::EModuleType::FoodModule),
            Module("an upgrade", station::EModuleType::PowerModule),
            Module("a rank-up", station::EModuleType::CommandModule),
            {"the hire catalogue",
             [this] { return static_cast<double>(Get<crew::IPurchaseCatalogueService>().TimeLeft); },
             Get<crew::CrewSystemInitialConfig>().CatalogueRefreshDuration, nullptr, true},
        };
    }
};

class ClockMovesTest : public ClockTest, public ::testing::WithParamInterface<Move> {};

TEST_P(ClockMovesTest, NothingTimedLastsLongerThanItsLengthFromNowAndAZoneMovesNoWait) {
    const Move& move = GetParam();
    Boot();
    StartTheTimers();
    const std::vector<int> dailies = DailyIds();
    std::vector<double> before;
    for (const Timed& thing : Things()) before.push_back(thing.SecondsLeft());

    // The time that the game runs, the background's included, on every host in turn.
    double ran = 0;
    double runningSince = Host().Clock().Monotonic();
    const auto zone = static_cast<int64_t>(move.ZoneHours * TimeSpan::kTicksPerHour);
    for (const double step : move.ClockSteps) {
        if (move.When == Move::OverARestart) {
            ran += Host().Clock().Monotonic() - runningSince;
            Relaunch(step);
            runningSince = Host().Clock().Monotonic();
            Host().Clock().SetLocalOffsetTicks(zone);
            Boot();
        } else {
            Host().Clock().MoveWallClock(step);
        }
        StepSeconds(move.Plays);
    }
    if (move.When == Move::InPlay) Host().Clock().SetLocalOffsetTicks(zone);
    if (move.When == Move::InTheBackground) {
        Host().Clock().SetLocalOffsetTicks(zone);
        StayAway(kInTheBackground);
    }
    StepSeconds(2);
    ran += Host().Clock().Monotonic() - runningSince;

    constexpr double kSlack = 15;
    bool dailiesRan = true;
    const std::vector<Timed> things = Things();
    for (size_t k = 0; k < things.size(); ++k) {
        const Timed& thing = things[k];
        SCOPED_TRACE(thing.Name);
        // What is left after each step of the clock, capped at the length, until it runs out. What the game's time
        // counts down loses the time it ran and, over a restart, the time away: what the clock moved past the latest
        // moment seen.
        const double background = move.When == Move::InTheBackground ? kInTheBackground : 0;
        double expected = before[k] - (thing.ByTheGamesTime ? ran : background);
        double clock = 0;
        double latestSeen = 0;
        for (const double step : move.ClockSteps) {
            clock += step;
            if (thing.ByTheGamesTime) {
                if (move.When == Move::OverARestart) expected -= std::max(0.0, clock - latestSeen);
                latestSeen = std::max(latestSeen, clock);
                continue;
            }
            expected -= step;
            if (expected > thing.Length) expected = thing.HeldLeft ? thing.HeldLeft() : thing.Length;
        }
        const double left = thing.SecondsLeft();
        EXPECT_LE(left, thing.Length + 1);
        EXPECT_GE(left, -kSlack);
        if (expected > kSlack) {
            EXPECT_NEAR(left, expected, kSlack);
        } else if (k == 0) {
            dailiesRan = false;
        }
    }
    // The welcome back counts only what the clock moved past the latest moment seen, and no change of zone. A start
    // counts the seconds of its own loading too.
    double away = move.When == Move::InTheBackground ? kInTheBackground : 0;
    if (move.When == Move::OverARestart) {
        double clock = 0;
        double latestSeen = 0;
        for (const double step : move.ClockSteps) {
            clock += step;
            away = std::max(0.0, clock - latestSeen);
            latestSeen = std::max(latestSeen, clock);
        }
    }
    EXPECT_NEAR(Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(), away, kSlack);
    // The day's missions go on, unless their day truly ended.
    if (dailiesRan) {
        EXPECT_EQ(DailyIds(), dailies);
    }
}

// The day's chests are opened up to their limit at 18:00 UTC, so that the zone 14 hours east is past 06:00 of the next
// local day. Flipped back and forth, the zone opens none again: the day and the lock go by the absolute clock.
TEST_F(ClockMovesTest, AZoneFlippedBackAndForthOpensNoMoreThanTheDaysChests) {
    Boot();
    Host().Clock().MoveWallClock(6 * kHour);
    StepSeconds(2);
    int dayChanges = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });
    const shop::LootBoxConfig free = FreeChest();
    for (int i = 0; i < free.Limit; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
    const auto chest = Get<shop::LootBoxService>().GetSave(free);
    ASSERT_TRUE(chest->IsLimitReached);
    const int64_t lock = chest->CanUnlockTime;

    for (int flip = 0; flip < 6; ++flip) {
        for (const double hours : {14.0, -12.0, 0.0}) {
            Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(hours * TimeSpan::kTicksPerHour));
            StepSeconds(2);
        }
    }
    EXPECT_EQ(dayChanges, 0);
    EXPECT_TRUE(chest->IsLimitReached);
    EXPECT_EQ(chest->LimitedIndex, free.Limit);
    EXPECT_EQ(chest->CanUnlockTime, lock);
}

// Just after the day's 06:00 the clock goes back a few minutes, before it. The day that began does not begin again when
// the clock reads 06:00 once more: the day's chests opened stay opened until the next day's 06:00.
TEST_F(ClockMovesTest, AClockPutBackOverTheResetBeginsNoDayAgain) {
    Boot();
    Host().Clock().MoveWallClock(18 * kHour + 5 * 60);
    StepSeconds(2);
    int dayChanges = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });
    const shop::LootBoxConfig free = FreeChest();
    for (int i = 0; i < free.Limit; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
    ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);

    Host().Clock().MoveWallClock(-10 * 60);
    StepSeconds(2);
    Host().Advance(6 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 0);
    EXPECT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);

    // The next day comes at the next 06:00.
    Host().Advance(kDay);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 1);
    EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);
}

// Just before the day's 06:00 the zone goes 14 hours east, where the next 06:00 comes ten hours after that one: the day
// that began then is not begun again ten hours later, and the next begins at the 06:00 of the new zone after that.
TEST_F(ClockMovesTest, AZoneMovedEastJustBeforeTheResetBeginsNoDaySoonAfter) {
    Boot();
    Host().Clock().MoveWallClock(18 * kHour - 5 * 60);
    StepSeconds(2);
    int dayChanges = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });

    Host().Clock().SetLocalOffsetTicks(14 * TimeSpan::kTicksPerHour);
    StayAway(10 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 1);
    StayAway(10 * kHour);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 1);
    Host().Advance(kDay);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 2);
}

// A clock that was a year ahead and is put right: the time away waits until the clock has caught up with what it
// showed, but the days go on. Played in sessions shorter than a day, each next day still opens the day's chests anew.
TEST_F(ClockMovesTest, AClockPutRightFromAYearAheadStillRenewsTheDayAtEachNextDay) {
    Boot();
    Host().Clock().MoveWallClock(kYear);
    StepSeconds(2);
    const auto openToTheLimit = [this] {
        const shop::LootBoxConfig free = FreeChest();
        for (int i = 0; i < free.Limit; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
        ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);
    };
    openToTheLimit();
    Restart(-kYear);
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(day);
        openToTheLimit();
        StepSeconds(2);
        Restart(kDay + kHour);
        StepSeconds(2);
        EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    }
}

// A move of the clock or the zone about the day's 06:00, from a time of day (seconds after the 12:00 UTC of the start),
// step by step: the clock moved, the zone set, then the game runs on for a while.
struct DayMove {
    const char* Name;
    double StartsAt;
    struct Step {
        double Clock = 0;
        std::optional<double> ZoneHours;
        double ThenRuns = 0;
    };
    std::vector<Step> Steps;
};

void PrintTo(const DayMove& move, std::ostream* out) { *out << move.Name; }

class DayOnceTest : public ClockTest, public ::testing::WithParamInterface<DayMove> {};

// However the clock or the zone moves about the 06:00, a day begins no sooner than the shortest day after the last and
// no later than a day from now: the free chest's tile and the daily reset never wait more than a day, and the next
// days come as days do.
TEST_P(DayOnceTest, ADayBeginsOnceAndNoLaterThanADayFromNow) {
    const DayMove& move = GetParam();
    constexpr double kShortestDay = 23 * kHour - 600;
    Boot();
    std::vector<double> begins;
    Get<persistence::ITimeProvider>().OnDayChange.Add(
        this, [this, &begins] { begins.push_back(Host().Clock().Monotonic()); });
    Host().Clock().MoveWallClock(move.StartsAt);
    StepSeconds(2);
    const shop::LootBoxConfig free = FreeChest();
    const auto openToTheLimit = [this, &free] {
        while (!Get<shop::LootBoxService>().GetSave(free)->IsLimitReached)
            Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
    };
    openToTheLimit();
    // The longest wait of the daily reset and of the chest's tile, as the tile reads it, and when it was seen.
    double longest = 0;
    std::string longestWhen;
    const auto noWaitPastADay = [this, &free, &longest, &longestWhen](const std::string& when) {
        auto& clock = Get<persistence::ITimeProvider>();
        const auto chest = Get<shop::LootBoxService>().GetSave(free);
        const int64_t unlock = chest->IsLimitReached ? clock.NextDayStartStamp() : chest->CanUnlockTime;
        for (const int64_t end : {clock.NextDayStartStamp(), unlock}) {
            const auto wait = static_cast<double>(end - clock.CurrentTimeStamp());
            if (wait > longest) std::tie(longest, longestWhen) = std::tie(wait, when);
        }
    };

    for (size_t k = 0; k < move.Steps.size(); ++k) {
        const DayMove::Step& step = move.Steps[k];
        Host().Clock().MoveWallClock(step.Clock);
        if (step.ZoneHours) Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(*step.ZoneHours * 3600e7));
        StepSeconds(2);
        noWaitPastADay("step " + std::to_string(k));
        if (step.ThenRuns > 0) {
            Host().Advance(step.ThenRuns);
            StepSeconds(2);
            noWaitPastADay("after step " + std::to_string(k));
        }
    }
    // Three days on, a quarter of an hour at a time, with the day's chests opened each day.
    constexpr double kQuarter = kHour / 4;
    const double moved = Host().Clock().Monotonic();
    const size_t begunBefore = begins.size();
    for (int quarter = 1; quarter <= 3 * 24 * 4; ++quarter) {
        Host().Advance(kQuarter - 2);
        StepSeconds(2);
        noWaitPastADay("quarter " + std::to_string(quarter));
        openToTheLimit();
    }
    EXPECT_LE(longest, kDay + 1) << longestWhen;
    ASSERT_GT(begins.size(), begunBefore);
    EXPECT_LE(begins[begunBefore] - moved, kDay + kQuarter + 10);
    for (size_t k = 1; k < begins.size(); ++k) {
        SCOPED_TRACE("day " + std::to_string(k));
        EXPECT_GE(begins[k] - begins[k - 1], kShortestDay);
        EXPECT_LE(begins[k] - begins[k - 1], kDay + kQuarter + 10);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AboutTheReset, DayOnceTest,
    ::testing::Values(DayMove{"back 10 minutes over the 06:00", 18 * kHour + 300, {{-600}}},
                      DayMove{"a day forward then back", 0, {{kDay}, {-kDay}}},
                      DayMove{"the zone 14 hours east then west", 18 * kHour - 300, {{0, 14, 600}, {0, -14}}}),
    [](const ::testing::TestParamInfo<DayMove>& info) {
        std::string name;
        for (const char c : std::string(info.param.Name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

INSTANTIATE_TEST_SUITE_P(
    Moves, ClockMovesTest,
    ::testing::Values(
        Move{"back an hour", {-kHour}}, Move{"back a day", {-kDay}}, Move{"back a year", {-kYear}},
        Move{"forward an hour", {kHour}}, Move{"forward a day", {kDay}}, Move{"forward a year", {kYear}},
        Move{"back a day then forward", {-kDay, kDay}}, Move{"back a year then forward", {-kYear, kYear}},
        Move{"the zone 14 hours east in play", {}, 14}, Move{"the zone 12 hours west in play", {}, -12},
        Move{"the zone 14 hours west in play", {}, -14},
        Move{"the zone 14 hours east in the background", {}, 14, Move::InTheBackground},
        Move{"the zone 14 hours west in the background", {}, -14, Move::InTheBackground},
        Move{"back an hour over a restart", {-kHour}, 0, Move::OverARestart},
        Move{"back a day over a restart", {-kDay}, 0, Move::OverARestart},
        Move{"back a year over a restart", {-kYear}, 0, Move::OverARestart},
        Move{"forward a day over a restart", {kDay}, 0, Move::OverARestart},
        Move{"back a year for a session then forward over restarts", {-kYear, kYear}, 0, Move::OverARestart, 30},
        Move{"the zone 14 hours east over a restart", {0}, 14, Move::OverARestart}),
    [](const ::testing::TestParamInfo<Move>& info) {
        std::string name;
        for (const char c : std::string(info.param.Name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace orbika::test
