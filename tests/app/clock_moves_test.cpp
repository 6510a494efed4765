#include "crew/api/crew_station.h"
#include "expeditions/api/expeditions.h"
#include "meta/vip_investor/vip_investor.h"
#include "missions/model/missions_service.h"
#include "persistence/api/time_provider.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr double kYear = 365 * kDay;

// A move of the device's clock or zone: the calendar moved by each step in turn (over a restart, each between two
// runs), then the zone set to hours ahead of UTC.
struct Move {
    const char* Name;
    std::vector<double> ClockSteps;
    double ZoneHours = 0;
    enum { InPlay, InTheBackground, OverARestart } When = InPlay;
};

void PrintTo(const Move& move, std::ostream* out) { *out << move.Name; }

// Every timed thing of the game against every move of the clock and the zone. Waits go by the absolute clock, so a
// change of zone leaves every one as it was: the local clock only places the 06:00 and the Monday where a period
// starts. Whatever the move, nothing is left for longer than its length from now, and what was saved in it goes on.
class ClockMovesTest : public GameTest, public ::testing::WithParamInterface<Move> {
protected:
    struct Timed {
        const char* Name;
        std::function<double()> SecondsLeft;
        double Length;
        // What is left once held, when that is not the whole length: the daily reset comes at the next 06:00.
        std::function<double()> HeldLeft = nullptr;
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
        StepSeconds(1);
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
                 return static_cast<double>(chests.find(FreeChest().Id)->second->CanUnlockTime - Now());
             },
             static_cast<double>(FreeChest().Cooldown)},
            {"an expedition", [this] { return Expedition()->TimeLeft().TotalSeconds(); },
             (expedition->EndTime() - expedition->StartTime()).TotalSeconds()},
            {"the investor's pause",
             [this] { return static_cast<double>(Investor().Record().CompleteTimestamp + 600 - Now()); }, 600},
        };
    }
};

TEST_P(ClockMovesTest, NothingTimedLastsLongerThanItsLengthFromNowAndAZoneMovesNoWait) {
    const Move& move = GetParam();
    Boot();
    StartTheTimers();
    const std::vector<int> dailies = DailyIds();
    std::vector<double> before;
    for (const Timed& thing : Things()) before.push_back(thing.SecondsLeft());

    const auto zone = static_cast<int64_t>(move.ZoneHours * TimeSpan::kTicksPerHour);
    for (const double step : move.ClockSteps) {
        if (move.When == Move::OverARestart) {
            Restart(step);
        } else {
            Host().Clock().MoveWallClock(step);
        }
        StepSeconds(2);
    }
    if (move.When == Move::InPlay) Host().Clock().SetLocalOffsetTicks(zone);
    if (move.When == Move::InTheBackground) {
        Host().Clock().SetLocalOffsetTicks(zone);
        StayAway(5);
    }
    StepSeconds(2);

    constexpr double kSlack = 15;
    bool dailiesRan = true;
    const std::vector<Timed> things = Things();
    for (size_t k = 0; k < things.size(); ++k) {
        const Timed& thing = things[k];
        SCOPED_TRACE(thing.Name);
        // What is left after each step of the clock, capped at the length, until it runs out.
        double expected = before[k];
        for (const double step : move.ClockSteps) {
            expected -= step;
            if (expected > thing.Length) expected = thing.HeldLeft ? thing.HeldLeft() : thing.Length;
        }
        const double left = thing.SecondsLeft();
        EXPECT_LE(left, thing.Length + 1);
        if (expected > kSlack) {
            EXPECT_NEAR(left, expected, kSlack);
        } else if (k == 0) {
            dailiesRan = false;
        }
    }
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

INSTANTIATE_TEST_SUITE_P(
    Moves, ClockMovesTest,
    ::testing::Values(Move{"back an hour", {-kHour}}, Move{"back a day", {-kDay}}, Move{"back a year", {-kYear}},
                      Move{"forward an hour", {kHour}}, Move{"back a year then forward", {-kYear, kYear}},
                      Move{"the zone 14 hours east in play", {}, 14}, Move{"the zone 12 hours west in play", {}, -12},
                      Move{"the zone 14 hours east in the background", {}, 14, Move::InTheBackground},
                      Move{"back a year over a restart", {-kYear}, 0, Move::OverARestart}),
    [](const ::testing::TestParamInfo<Move>& info) {
        std::string name;
        for (const char c : std::string(info.param.Name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace orbika::test
