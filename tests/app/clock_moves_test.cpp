#include "balance/api/currencies.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_station.h"
#include "crew/api/purchase_catalogue.h"
#include "expeditions/api/expeditions.h"
#include "meta/api/offline_time_manager.h"
#include "meta/offline/welcome_back_popups.h"
#include "meta/vip_investor/vip_investor.h"
#include "missions/model/missions_service.h"
#include "persistence/api/day_ledger.h"
#include "persistence/api/periods_begun.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "platform/preferences.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "support/named_row.h"
#include "support/save_records.h"
#include "support/station_test.h"

#include <deque>
#include <sstream>

namespace orbika::test {
namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
constexpr double kYear = 365 * kDay;
// How long a move in the background stays there.
constexpr double kInTheBackground = 120;
// The evening's moment of the local clock at which a clock is put ahead, in seconds after midnight: 19:45.
constexpr double kEvening = 19 * kHour + 45 * 60;

// A move of the device's clock or zone: the calendar moved by each step in turn (over a restart or a reboot of the
// machine, each between two runs), then the zone set to hours ahead of UTC.
struct Move : NamedRow {
    std::vector<double> ClockSteps;
    double ZoneHours = 0;
    enum { InPlay, InTheBackground, OverARestart, OverAReboot } When = InPlay;
    // How long the game runs after each step.
    double Plays = 2;
    // Then the player is away for that long, in the background or over a restart or a reboot.
    double ThenAway = 0;
    enum { NoAbsence, AwayInTheBackground, ThenRestarts, ThenReboots } ThenBy = NoAbsence;
};

// What the game counts as time away over each step of a move, and the offsets from the true time of the calendar and of
// the latest moment that the game has seen, once all steps are made. Within one boot no move of the calendar is time
// away, nor does it move the game's reckoning. Across a reboot the calendar's move is, less how far it was behind the
// reckoning, when it has moved on that far, and a calendar ahead of the reckoning is taken as it stands.
struct Counted {
    std::vector<double> Away;
    double Clock = 0;
    double Seen = 0;

    void Step(double step, bool reboots) {
        double away = 0;
        if (reboots && step > 0) {
            const double behind = Seen - Clock > 2 ? Seen - Clock : 0;
            away = step < behind ? step : step - behind;
        }
        Clock += step;
        if (reboots) Seen = std::max(Seen + away, Clock);
        Away.push_back(away);
    }
    // How far the clock's waits read ahead of the true time: the game's reckoning where the calendar reads behind it as
    // a clock put back, the calendar otherwise.
    double Waits() const { return Seen - Clock >= meta::IOfflineTimeManager::kSetByHandSeconds ? Seen : Clock; }
    // Real time that passes over a start after the moves: what the game counts of it.
    double ThenAway(double seconds, bool reboots) const {
        const double behind = Seen - Clock > 2 ? Seen - Clock : 0;
        return !reboots || seconds < behind ? seconds : seconds - behind;
    }
};

Counted CountedOver(const Move& move) {
    Counted counted;
    for (const double step : move.ClockSteps) counted.Step(step, move.When == Move::OverAReboot);
    return counted;
}

// How a session passes a stretch of time, as the next 06:00 after the clock was put right: in play, closed with a quit,
// closed by a kill after a save point, or in the background.
enum class PassesBy { Play, Quit, Kill, Background };

void PrintTo(PassesBy way, std::ostream* out) {
    *out << (way == PassesBy::Play   ? "in play"
             : way == PassesBy::Quit ? "over a quit"
             : way == PassesBy::Kill ? "over a kill"
                                     : "in the background");
}

// `play` names a stretch in play, or the machine asleep where that stands for it.
const char* PlayBackgroundOrQuitWords(PassesBy way, const char* play = "in_play") {
    return way == PassesBy::Play ? play : way == PassesBy::Background ? "in_the_background" : "over_a_quit";
}

std::string PlayBackgroundOrQuit(const ::testing::TestParamInfo<PassesBy>& info) {
    return PlayBackgroundOrQuitWords(info.param);
}

// Names a row of days ahead and how the time passes `then`.
auto DaysAheadThen(std::string_view then, const char* play) {
    return [then, play](const ::testing::TestParamInfo<std::tuple<int, PassesBy>>& info) {
        return fmt::format("{}_days_ahead_{}{}", std::get<0>(info.param), then,
                           PlayBackgroundOrQuitWords(std::get<1>(info.param), play));
    };
}

const char* PlayQuitOrKill(PassesBy way) {
    return way == PassesBy::Play ? "in_play" : way == PassesBy::Quit ? "over_a_quit" : "over_a_kill";
}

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
        // A day or a week: it ends at its own end, which a clock put back holds to its length from now and no clock
        // moved forward again into it passes, and it begins once by its date.
        bool ByItsPeriod = false;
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
    double Gems() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(); }
    missions::MissionsService& Missions() { return Get<missions::MissionsService>(); }
    // Completes and claims every mission of the track and then its group, as a player who has done the day's or the
    // week's work.
    void ClaimAll(missions::AExpiringMissionService& track) {
        for (const auto& mission : std::vector(track.MissionsList())) {
            if (mission->RewardWasReceived()) continue;
            Missions().CompleteMission(track.TimePeriodMission(), mission->Id());
            Missions().ClaimMissionReward(*mission);
        }
        ASSERT_TRUE(track.Group().IsCompleted());
        Missions().ClaimGroupReward(track.Group(), "");
        ASSERT_TRUE(track.Group().RewardIsClaimed());
    }
    // The seconds to the next time that the local clock reads that time of day, in seconds after midnight, or to
    // the next Monday's.
    static double ToTheNext(double timeOfDay, bool monday = false) {
        const DateTime now = missions::MissionUtils::NowDateTime();
        DateTime next = now.Date().AddSeconds(timeOfDay);
        if (next <= now) next = next.AddDays(1);
        while (monday && next.DayOfWeek() != 1) next = next.AddDays(1);
        return (next - now).TotalSeconds();
    }
    // To the local clock's next 06:00, or to the next Monday's, where the day's or the week's next set begins.
    static double ToTheNextSix(bool monday) { return ToTheNext(6 * kHour, monday); }
    std::vector<int> DailyIds() {
        std::vector<int> ids;
        for (const auto& mission : Get<missions::MissionsService>().Daily().MissionsList())
            ids.push_back(mission->Id());
        return ids;
    }

    // The welcome back is open for an absence that long, if that pays, and pays what it shows, once; or none is.
    void ExpectWelcomeFor(double away) {
        constexpr double kLongEnough = 60;
        const auto popup = FindComponent<meta::WelcomeBackPopupView>();
        ASSERT_EQ(static_cast<bool>(popup), away >= kLongEnough) << "away " << away;
        if (!popup) return;
        StepSeconds(1);
        EXPECT_NEAR(popup->Options()->OfflineTime.TotalSeconds(), away, 15);
        const double income = popup->Options()->Income;
        const double before = Cash().Amount();
        popup->CloseButton->OnClick.Invoke();
        StepSeconds(1);
        EXPECT_NEAR(Cash().Amount() - before, income, 1);
        StepSeconds(2);
        EXPECT_FALSE(FindComponent<meta::WelcomeBackPopupView>()) << "paid twice";
    }

    // Starts every timer that waits for the player: the free chest's lock, an expedition and the investor's pause; and
    // claims the day's and the week's missions.
    void StartTheTimers() {
        ClaimAll(Missions().Daily());
        ClaimAll(Missions().Weekly());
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
            {"the daily missions", [this] { return Missions().Daily().ExpiredGroup().SecondsLeft(); }, kDay, nullptr,
             false, true},
            {"the weekly missions", [this] { return Missions().Weekly().ExpiredGroup().SecondsLeft(); }, 7 * kDay,
             nullptr, false, true},
            {"the daily reset", [this] { return Lock(); }, kDay,
             // Where the day's set ends, which the chests never part from: held to its length from its set-up by a
             // clock put back, however far.
             [this] { return Missions().Daily().ExpiredGroup().SecondsLeft(); }, false, true},
            {"the free chest's lock",
             [this] {
                 // As the shop's views read it: the record as it stands.
                 const auto& chests = Get<shop::LootBoxService>().Record().Chests;
                 return std::max(
                     0.0, static_cast<double>(
                              chests.find(FreeChest().Id)->second->SecondsLocked(Get<persistence::ITimeProvider>())));
             },
             static_cast<double>(FreeChest().Cooldown)},
            {"an expedition", [this] { return std::max(0.0, Expedition()->TimeLeft().TotalSeconds()); },
             (expedition->EndTime() - expedition->StartTime()).TotalSeconds()},
            {"the investor's pause",
             [this] {
                 const int64_t now = Get<persistence::ITimeProvider>().WaitStamp();
                 return std::max(0.0, static_cast<double>(Investor().Record().CompleteTimestamp + 600 - now));
             },
             600},
            Module("a construction", station::EModuleType::FoodModule),
            Module("an upgrade", station::EModuleType::PowerModule),
            Module("a rank-up", station::EModuleType::CommandModule),
            {"the hire catalogue",
             [this] { return static_cast<double>(Get<crew::IPurchaseCatalogueService>().TimeLeft); },
             Get<crew::CrewSystemInitialConfig>().CatalogueRefreshDuration, nullptr, true},
        };
    }
    shop::LootBoxService& Chests() { return Get<shop::LootBoxService>(); }
    bool Locked() { return Chests().GetSave(FreeChest())->IsLimitReached; }
    // What the chest's lock reads, as the shop shows it once the day's chests are spent; read beside the day ledger.
    double Lock() {
        auto& clock = Get<persistence::ITimeProvider>();
        const double lock = static_cast<double>(clock.NextDayStartStamp() - clock.CurrentTimeStamp());
        ExpectTheLedgerTellsTheLock(lock);
        return lock;
    }
    // The day ledger holds the running day as the Daily does, and the chests' reset comes where the ledger ends the
    // running day, also where the morning there had its chests early and brings none.
    void ExpectTheLedgerTellsTheLock(double lock) {
        if (!Get<persistence::DayLedger>().Running()) return;
        const missions::ExpiredGroupMission& set = Missions().Daily().ExpiredGroup();
        const double monotonic = Host().Clock().Monotonic();
        const double now = static_cast<double>(Get<persistence::ITimeProvider>().CurrentTimeStamp());
        const std::optional<double> left = Get<persistence::DayLedger>().Left(now, monotonic);
        if (!left) return;
        // Written at every move of the set and as it counts down, it never lags the Daily.
        EXPECT_NEAR(*left, set.SecondsLeft(), 2) << "the ledger ends the day elsewhere than the Daily";
        EXPECT_NEAR(lock, *left, 15) << "the chests' lock " << lock / kHour << " h and the ledger's end "
                                     << *left / kHour << " h part";
    }
    // Spends the day's chests; tells whether any were left.
    bool Spend() {
        const bool any = !Locked();
        while (!Locked()) Chests().OpenChestAndUpdateSave(FreeChest());
        return any;
    }
    // On in play to 06:02 on each morning after, from `chests[from]` on: whether its chests come, and the day's set and
    // the chests' lock end at the next 06:00 there. Tells how many mornings brought chests.
    int ExpectTheMorningsAfter(const std::vector<bool>& chests, size_t from) {
        int came = 0;
        for (size_t morning = from; morning < chests.size(); ++morning) {
            PassOn(ToTheNext(6 * kHour + 2 * 60), PassesBy::Play);
            SCOPED_TRACE(missions::MissionUtils::NowDateTime().ToString());
            const bool spent = Spend();
            came += spent ? 1 : 0;
            EXPECT_EQ(spent, chests[morning]) << (chests[morning] ? "no chests at 06:02" : "the chests came again");
            EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
                << "the day's set ends elsewhere than at the next 06:00";
            EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the next 06:00";
        }
        return came;
    }
    // The moments of an episode ahead at which a table tells whether chests come: the move ahead, the return and the
    // put-right, before the mornings after.
    static inline const std::vector<const char*> kMomentsOfAnEpisode = {
        "as the clock moved ahead", "as the game came back", "as the clock was put right"};
    // From a boot, on in play to Monday 20:00 and the day's chests spent there; then, where `ahead` is above nothing,
    // the clock that far ahead for five seconds, the day ahead's chests spent, and the clock put right.
    // Away for `seconds` to the return: asleep with the game in view, by a power cut, or as `way` passes them;
    // `meanwhile` is done while the game is away (in play, at the return).
    void AwayToTheReturn(double seconds, PassesBy way, bool asleep, bool powerCut,
                         const std::function<void()>& meanwhile) {
        if (asleep) {
            Host().Advance(seconds);
            if (meanwhile) meanwhile();
            StepSeconds(2);
        } else if (powerCut) {
            Get<persistence::ISaveService>().SaveAll(false);
            StepSeconds(1);
            if (meanwhile) meanwhile();
            KillAndRelaunch(seconds, /*reboots=*/true);
            Boot();
            StepSeconds(2);
        } else if (way == PassesBy::Background) {
            StayAway(seconds - 2, meanwhile);
            StepSeconds(2);
        } else if (way == PassesBy::Play) {
            PassOn(seconds, PassesBy::Play);
            if (meanwhile) meanwhile();
            StepSeconds(5);
        } else {
            PassOn(seconds, way, meanwhile);
        }
    }
    void SpendMondayEveningAhead(double ahead) {
        Boot();
        StepSeconds(2);
        PassOn(ToTheNext(20 * kHour), PassesBy::Play);
        ASSERT_TRUE(Spend());
        if (ahead <= 0) return;
        Host().Clock().MoveWallClock(ahead);
        StepSeconds(5);
        ASSERT_TRUE(Spend()) << "no chests in the day ahead";
        Host().Clock().MoveWallClock(-ahead);
        StepSeconds(5);
    }
    // From a boot, on by the time that passes to the next time that the local clock reads that time of day, in
    // seconds after midnight (of a Monday, where `monday`), and the day's chests spent there; tells whether any were
    // left.
    bool BootAndSpendAt(double timeOfDay, bool monday = false) {
        Boot();
        StepSeconds(2);
        Host().Advance(ToTheNext(timeOfDay, monday) - 2);
        StepSeconds(2);
        return Spend();
    }
    // To a minute past the next 06:00, where that morning's chests are spent, and the clock put an hour back there for
    // half a minute.
    void SpendTheNextMorningsChestsAndPutTheClockBack() {
        Host().Advance(ToSix(1) + 60 - 2);
        StepSeconds(2);
        Spend();
        Host().Clock().MoveWallClock(-kHour);
        StepSeconds(30);
    }
    // From a boot: the day's chests spent at noon, and the clock put back seven hours in play, during a minute in the
    // background, or while the game is closed for a minute on the same boot; then three seconds of play.
    void SpendThenPutBackSevenHours(PassesBy move) {
        Boot();
        StepSeconds(2);
        Spend();
        const auto back = [&] { Host().Clock().MoveWallClock(-7 * kHour); };
        if (move == PassesBy::Background) {
            StayAway(60, back);
        } else if (move == PassesBy::Quit) {
            Quit();
            back();
            Relaunch(60);
            Boot();
        } else {
            back();
        }
        StepSeconds(3);
    }
    // From a boot: the day's chests spent, the calendar a day ahead for a minute, where the next morning's chests are
    // spent too, and put right: that morning's chests given early.
    void SpendTheNextMorningsChestsEarly() {
        ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(kDay));
        Host().Clock().MoveWallClock(-kDay);
        StepSeconds(2);
    }
    // From a boot: the day's chests spent, then the calendar `ahead` for `seconds` of play, where the chests of the day
    // that it reads are spent too; the calendar is left ahead.
    void SpendTheChestsAhead(double ahead, double seconds = 60) {
        Boot();
        StepSeconds(2);
        Spend();
        Host().Clock().MoveWallClock(ahead);
        StepSeconds(seconds);
        ASSERT_TRUE(Spend()) << "no chests in the day ahead";
    }
    // The calendar that many days ahead for a minute of play, and put right.
    void AheadForAMinuteAndRight(double days) {
        Host().Clock().MoveWallClock(days * kDay);
        StepSeconds(60);
        Host().Clock().MoveWallClock(-days * kDay);
        StepSeconds(2);
    }
    // The day's set and its spent chests stay until that many seconds before the clock's next 06:00, in play; as many
    // seconds after it, the next day's set and its chests have come.
    void ExpectTheDayUntilTheNextSix(const std::optional<int64_t>& day, double seconds) {
        PassOn(ToSix(1) - seconds, PassesBy::Play);
        EXPECT_TRUE(Locked()) << "chests " << seconds << " s before 06:00";
        EXPECT_EQ(Missions().Daily().Begun().Latest(), day) << "a day's set " << seconds << " s before 06:00";
        PassOn(2 * seconds, PassesBy::Play);
        EXPECT_FALSE(Locked()) << "no chests " << seconds << " s after 06:00";
        EXPECT_NE(Missions().Daily().Begun().Latest(), day) << "no day's set " << seconds << " s after 06:00";
    }
    // The zone set to that many hours ahead of UTC.
    void SetZone(double hours) { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(hours * 3600e7)); }
    // To the next 19:45 of the local clock, by the time that passes.
    void AdvanceToTheNextEvening() { Host().Advance(ToTheNext(kEvening)); }
    // The seconds from now to the local clock's 06:00 that many days after today's.
    static double ToSix(int days) {
        const DateTime now = missions::MissionUtils::NowDateTime();
        return (now.Date().AddDays(days).AddHours(6) - now).TotalSeconds();
    }
    // On to that moment as the session passes it; a start after a quit or a kill runs `beforeBoot` first, as a zone set
    // again.
    void PassOn(double seconds, PassesBy way, const std::function<void()>& beforeBoot = {}) {
        switch (way) {
            case PassesBy::Play:
                for (double left = seconds; left > 0; left -= kHour) {
                    Host().Advance(std::min(left, kHour) - 2);
                    StepSeconds(2);
                }
                return;
            case PassesBy::Background:
                StayAway(seconds - 2);
                StepSeconds(2);
                return;
            case PassesBy::Quit: Relaunch(seconds); break;
            case PassesBy::Kill:
                Get<persistence::ISaveService>().SaveAll(false);
                StepSeconds(1);
                KillAndRelaunch(seconds);
                break;
        }
        if (beforeBoot) beforeBoot();
        Boot();
        StepSeconds(2);
    }
    // From the first frame of a start launched without one, saves are held back, as a lesson at the start holds them,
    // before the clock reads its first day.
    void HoldSavesFromTheStart() {
        while (!FindComponent<framework::GameRoot>() || !Injections().IsBound<persistence::ISaveService>())
            StepFrames();
        Get<persistence::ISaveService>().SetSaveState(false);
    }
    // A first run at the calendar's last second that quits, and the clock put right by the time that it ran, for the
    // next start.
    void QuitAtTheCalendarsEndAndPutTheClockRight() {
        const int64_t right = Host().Clock().UtcTicks();
        Host().Clock().SetUtcTicks(DateTime(9999, 12, 31, 23, 59, 59).Ticks());
        Boot();
        StepSeconds(5);
        Quit();
        Host().Clock().SetUtcTicks(right + static_cast<int64_t>(Host().Clock().Monotonic() * 1e7));
        Relaunch();
    }
};

class ClockMovesTest : public ClockTest, public ::testing::WithParamInterface<Move> {};

TEST_P(ClockMovesTest, NothingTimedLastsLongerThanItsLengthFromNowAndAZoneMovesNoWait) {
    const Move& move = GetParam();
    Boot();
    StartTheTimers();
    const double gems = Gems();
    const std::vector<int> dailies = DailyIds();
    std::vector<double> before;
    for (const Timed& thing : Things()) before.push_back(thing.SecondsLeft());

    // The time that the game runs, the background's included, on every host in turn.
    double ran = 0;
    double runningSince = Host().Clock().Monotonic();
    const auto zone = static_cast<int64_t>(move.ZoneHours * TimeSpan::kTicksPerHour);
    const bool restarts = move.When == Move::OverARestart || move.When == Move::OverAReboot;
    for (const double step : move.ClockSteps) {
        if (restarts) {
            // What the start before offered is collected, so that the last offers its own absence alone: one left
            // open would be owed.
            if (const auto popup = FindComponent<meta::WelcomeBackPopupView>()) popup->CloseButton->OnClick.Invoke();
            ran += Host().Clock().Monotonic() - runningSince;
            Quit();
            Host().Clock().MoveWallClock(step);
            Relaunch(0, move.When == Move::OverAReboot);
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
    if (move.ThenBy == Move::AwayInTheBackground) {
        StayAway(move.ThenAway);
    } else if (move.ThenBy != Move::NoAbsence) {
        ran += Host().Clock().Monotonic() - runningSince;
        Relaunch(move.ThenAway, move.ThenBy == Move::ThenReboots);
        runningSince = Host().Clock().Monotonic();
        Host().Clock().SetLocalOffsetTicks(zone);
        Boot();
    }
    StepSeconds(2);
    ran += Host().Clock().Monotonic() - runningSince;

    const Counted counted = CountedOver(move);
    // What the game counts of the absence after the moves, which the calendar passes whole. One in the background is
    // in the time that the game ran.
    const bool thenStarts = move.ThenBy == Move::ThenRestarts || move.ThenBy == Move::ThenReboots;
    const double thenCounted = thenStarts ? counted.ThenAway(move.ThenAway, move.ThenBy == Move::ThenReboots) : 0;
    constexpr double kSlack = 15;
    const std::vector<Timed> things = Things();
    // Whether the clock moved forward past a day's or a week's end, which begins the next.
    std::vector<bool> renewed(things.size(), false);
    for (size_t k = 0; k < things.size(); ++k) {
        const Timed& thing = things[k];
        SCOPED_TRACE(thing.Name);
        // What is left after each step of the clock, capped at the length, until it runs out. One that runs out on the
        // way and is then held to its length by a clock put back waits by rules of its own, which other tests show.
        // What the game's time counts down loses the time it ran and, over a restart, the time away that it counted; a
        // wait by the clock, the time that truly passed, which is the time that the game ran too, and the moves of the
        // clock that its reading follows.
        const double background = move.When == Move::InTheBackground ? kInTheBackground : 0;
        double expected = before[k] - (thing.ByTheGamesTime || !thing.ByItsPeriod ? ran : background);
        bool ranOut = false;
        // The clock's waits read the calendar, or the game's reckoning where the calendar reads behind it.
        Counted reads;
        for (size_t n = 0; n < move.ClockSteps.size(); ++n) {
            const double step = move.ClockSteps[n];
            const double readBefore = reads.Waits();
            reads.Step(step, move.When == Move::OverAReboot);
            if (thing.ByItsPeriod) {
                // Its own end stays where it was; moved past it, the clock begins the next period, which ends at
                // the same time of the day or the week.
                expected -= step;
                if (expected <= 0) {
                    expected = std::fmod(expected, thing.Length) + thing.Length;
                    renewed[k] = true;
                }
                continue;
            }
            if (thing.ByTheGamesTime) {
                expected -= counted.Away[n];
                continue;
            }
            expected -= reads.Waits() - readBefore;
            ranOut = ranOut || expected <= kSlack;
            if (expected > thing.Length) expected = thing.HeldLeft ? thing.HeldLeft() : thing.Length;
        }
        if (thing.ByItsPeriod) {
            expected -= ran - background + (thenStarts ? move.ThenAway : 0);
            ranOut = renewed[k] && expected > thing.Length;
            if (expected <= 0) {
                expected = std::fmod(expected, thing.Length) + thing.Length;
                renewed[k] = true;
            }
            if (expected > thing.Length) expected = thing.HeldLeft ? thing.HeldLeft() : thing.Length;
        } else {
            expected -= thing.ByTheGamesTime ? thenCounted : move.ThenAway;
        }
        const double left = thing.SecondsLeft();
        EXPECT_LE(left, thing.Length + 1);
        EXPECT_GE(left, -kSlack);
        if (expected > kSlack && !ranOut) {
            EXPECT_NEAR(left, expected, kSlack);
        }
    }
    // What was paid: the day's and the week's rewards claimed stay claimed, and none can be claimed again, unless the
    // clock moved on to the next period; the day's chests stay opened unless a day began.
    EXPECT_EQ(Gems(), gems);
    for (const auto& [k, track] :
         {std::pair<size_t, missions::AExpiringMissionService*>{0, &Missions().Daily()}, {1, &Missions().Weekly()}}) {
        SCOPED_TRACE(things[k].Name);
        EXPECT_EQ(track->Group().RewardIsClaimed(), !renewed[k]);
        EXPECT_FALSE(track->Group().IsCompleted() && !track->Group().RewardIsClaimed());
    }
    EXPECT_EQ(Get<shop::LootBoxService>().GetSave(FreeChest())->LimitedIndex, renewed[2] ? 0 : 2);
    // The welcome back counts the time away as the game counted it, and no change of zone, and pays it once. A start
    // counts the seconds of its own loading too.
    double away = move.When == Move::InTheBackground ? kInTheBackground : 0;
    if (restarts && !counted.Away.empty()) away = counted.Away.back();
    if (move.ThenBy == Move::AwayInTheBackground) away = move.ThenAway;
    if (thenStarts) away = thenCounted;
    EXPECT_NEAR(Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(), away, kSlack);
    ExpectWelcomeFor(away);
    // The day's missions go on, unless the clock moved on to the next day.
    if (!renewed[0]) {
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

// A clock moved over the day's 06:00 by a few minutes, as one that runs fast or slow, or by more, in play, in the
// background, while the game is closed or before a kill: each day begins once. Put back after its 06:00, the day that
// began does not begin again, its chests stay spent and its set stays; put forward over it, the day begins at once,
// as the clock shows it, and not again when the time that passes reaches it. The next day's chests and set come
// together: by the clock, where it was only a few minutes off, or at the day's end held from its set-up.
struct OverTheReset : NamedRow {
    // Seconds after 06:00 at which the clock is moved, and by how much.
    double At;
    double Move;
    bool Begins;
    // Seconds after the clock's next 06:00 at which the next day begins.
    double NextAt;
};

class OverTheResetTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<OverTheReset, PassesBy>> {};

TEST_P(OverTheResetTest, EachDayBeginsOnce) {
    const auto& [row, way] = GetParam();
    Boot();
    StepSeconds(2);
    Host().Advance(ToSix(1) + row.At - 2);
    StepSeconds(2);
    Spend();
    std::optional<int64_t> day = Missions().Daily().Begun().Latest();
    std::vector<int> ids = DailyIds();
    const auto move = [&] { Host().Clock().MoveWallClock(row.Move); };
    switch (way) {
        case PassesBy::Play: move(); break;
        case PassesBy::Background: StayAway(30, move); break;
        case PassesBy::Quit:
            Quit();
            move();
            Relaunch(30);
            Boot();
            break;
        case PassesBy::Kill:
            move();
            StepSeconds(2);
            KillAndRelaunch(30);
            Boot();
            break;
    }
    StepSeconds(2);
    if (row.Begins) {
        EXPECT_TRUE(Spend()) << "the day the clock shows did not begin";
        EXPECT_NE(Missions().Daily().Begun().Latest(), day);
        day = Missions().Daily().Begun().Latest();
        ids = DailyIds();
    }
    const auto sameDay = [&](const std::string& when) {
        EXPECT_TRUE(Locked()) << "the day's chests came again " << when;
        EXPECT_EQ(Missions().Daily().Begun().Latest(), day) << when;
        EXPECT_EQ(DailyIds(), ids) << "the day's set was drawn again " << when;
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15) << when;
    };
    sameDay("after the move");
    // Past the 06:00 by the time that passed and by the clock.
    Host().Advance(10 * 60);
    StepSeconds(2);
    sameDay("ten minutes later");
    // A start with the clock put back while the game was closed holds the day to its length from that start.
    const double next = way == PassesBy::Quit && row.NextAt < 0 ? row.At + row.Move + 30 : row.NextAt;
    Host().Advance(ToSix(1) + next - 60 - 2);
    StepSeconds(2);
    sameDay("a minute before the next day");
    Host().Advance(120);
    StepSeconds(2);
    EXPECT_TRUE(Spend()) << "the next day's chests, " << Lock() << " s on";
    EXPECT_NE(Missions().Daily().Begun().Latest(), day) << "the next day's set";
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15);
}

INSTANTIATE_TEST_SUITE_P(
    FewMinutesOrMore, OverTheResetTest,
    ::testing::Combine(::testing::Values(OverTheReset{"back_two_minutes_at_0601", 60, -120, false, 0},
                                         OverTheReset{"forward_two_minutes_at_0559", -60, 120, true, 0},
                                         OverTheReset{"back_ten_minutes_at_0605", 300, -600, false, -600}),
                       ::testing::Values(PassesBy::Play, PassesBy::Background, PassesBy::Quit, PassesBy::Kill)),
    [](const ::testing::TestParamInfo<std::tuple<OverTheReset, PassesBy>>& info) {
        const PassesBy way = std::get<1>(info.param);
        return fmt::format("{}_{}", std::get<0>(info.param).Name,
                           way == PassesBy::Background ? "in_the_background" : PlayQuitOrKill(way));
    });

// A day begun, then a day of many starts, more than the days that the game keeps: the day before is still known as
// begun, so a clock put back to just before its 06:00, in play and then over a restart, begins it no second time: it
// opens none of its chests or videos again, and the day's missions are not drawn again.
TEST_F(ClockMovesTest, ManyStartsInADayForgetNoDayBegun) {
    // Monday from the start, then Tuesday from its 06:00.
    Boot();
    Host().Advance(kDay);
    StepSeconds(2);
    const shop::LootBoxConfig free = FreeChest();
    for (int i = 0; i < free.Limit; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
    ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);
    ClaimAll(Missions().Daily());
    const std::vector<int> dailies = DailyIds();
    for (size_t start = 0; start <= persistence::PeriodsBegun::kKept; ++start) Restart(60);

    const int64_t mondayBeforeSix = DateTime(2030, 1, 7, 5, 50, 0).Ticks();
    for (const bool overARestart : {false, true}) {
        SCOPED_TRACE(overARestart ? "over a restart" : "in play");
        if (overARestart) {
            Quit();
            Host().Clock().SetUtcTicks(mondayBeforeSix);
            Relaunch();
            Boot();
        } else {
            Host().Clock().SetUtcTicks(mondayBeforeSix);
        }
        int dayChanges = 0;
        Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });
        StepSeconds(2);
        Host().Advance(20 * 60);
        StepSeconds(2);
        EXPECT_EQ(dayChanges, 0);
        EXPECT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
        EXPECT_EQ(DailyIds(), dailies);
        EXPECT_TRUE(Missions().Daily().Group().RewardIsClaimed());
    }
}

// A day that comes while saves are held back, as during a lesson, begins with the first frame whose saves land, so that
// the day's name and the chests it renews land together: a kill before then finds the day's chests at the next start,
// and once they have landed and are opened again, a kill begins no day again.
TEST_F(ClockMovesTest, ADayThatComesWhileSavesAreHeldBackLandsWithItsChests) {
    Boot();
    int dayChanges = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });
    const shop::LootBoxConfig free = FreeChest();
    const auto openToTheLimit = [this, &free] {
        for (int i = 0; i < free.Limit; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
        ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);
    };
    openToTheLimit();
    // A save point before the lesson, as every minute of play makes: the next start takes the last quit from it.
    Get<persistence::ISaveService>().SaveAll(false);
    StepSeconds(2);

    Get<persistence::ISaveService>().SetSaveState(false);
    Host().Advance(kDay);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 0);
    Kill();
    EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);

    // The same within a run: the day begins as saving comes back, with the chests' records in its frame.
    openToTheLimit();
    StepSeconds(2);
    dayChanges = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });
    Get<persistence::ISaveService>().SetSaveState(false);
    Host().Advance(kDay);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 0);
    EXPECT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached);
    Get<persistence::ISaveService>().SetSaveState(true);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 1);
    openToTheLimit();
    Kill(60);
    EXPECT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
}

// Just before the day's 06:00 the zone goes 14 hours east, where the next 06:00 comes ten hours after that one. A
// traveller east does get the new zone's next 06:00 as a new day: the Daily begins the day at the old zone's 06:00 and
// the next at the new zone's, ten hours on, and the day's chests come with each of its sets, as they follow the
// Daily's running day. Each day begins once, and the day after at its own 06:00.
TEST_F(ClockMovesTest, AZoneMovedEastJustBeforeTheResetBeginsEachDayOnceWithTheSet) {
    Boot();
    Host().Clock().MoveWallClock(18 * kHour - 5 * 60);
    StepSeconds(2);
    int dayChanges = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&dayChanges] { ++dayChanges; });
    std::vector<int64_t> sets{Missions().Daily().Begun().Latest().value()};
    const auto expectTheSetWithTheChests = [&](const char* when) {
        SCOPED_TRACE(when);
        const int64_t set = Missions().Daily().Begun().Latest().value();
        if (set != sets.back()) sets.push_back(set);
        EXPECT_EQ(dayChanges + 1, static_cast<int>(sets.size())) << "the chests apart from the day's set";
    };

    Host().Clock().SetLocalOffsetTicks(14 * TimeSpan::kTicksPerHour);
    StayAway(10 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 1);
    expectTheSetWithTheChests("the old zone's 06:00");
    StayAway(10 * kHour - 30 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 1) << "a day before the new zone's 06:00";
    StayAway(30 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 2);
    expectTheSetWithTheChests("the new zone's 06:00");
    Host().Advance(kDay - 30 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 2) << "the day begun again";
    Host().Advance(30 * 60);
    StepSeconds(2);
    EXPECT_EQ(dayChanges, 3);
    expectTheSetWithTheChests("the next day's 06:00");
    // No named day begins twice.
    std::vector<int64_t> distinct = sets;
    std::ranges::sort(distinct);
    EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end());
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
    Quit();
    Host().Clock().MoveWallClock(-kYear);
    Restart();
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(day);
        openToTheLimit();
        StepSeconds(2);
        Restart(kDay + kHour);
        StepSeconds(2);
        EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    }
}

// On the calendar's last day, as on the day before it, a day's set drawn before 06:00 ends at that 06:00, and the
// morning draws the next set with the day's chests, in play and over a restart, where on the last day the set lasted to
// the calendar's last second and the chests came alone at 06:00. So does the week's on the calendar's last Monday,
// where the week before the last lasted to the calendar's end. What the morning brought, it brings once.
struct LastDays {
    const char* Name;
    int Day;
    bool Monday;
};

void PrintTo(const LastDays& days, std::ostream* out) { *out << days.Name; }

class LastDaysTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<LastDays, PassesBy>> {
protected:
    missions::AExpiringMissionService& Track() {
        return std::get<0>(GetParam()).Monday ? static_cast<missions::AExpiringMissionService&>(Missions().Weekly())
                                              : Missions().Daily();
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& mission : Track().MissionsList()) ids.push_back(mission->Id());
        return ids;
    }
    void SpendTheChests() {
        for (int i = 0; i < 3; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(FreeChest());
        ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    }
};

TEST_P(LastDaysTest, TheDayChangesAtSix) {
    const auto& [days, way] = GetParam();
    Host().Clock().SetUtcTicks(DateTime(9999, 12, days.Day, 3, 0, 0).Ticks());
    Boot();
    StepSeconds(2);
    EXPECT_NEAR(Track().ExpiredGroup().SecondsLeft(), ToTheNextSix(days.Monday), 10);
    SpendTheChests();
    const std::vector<int> night = Ids();

    PassOn(ToTheNextSix(days.Monday) + 60, way);
    EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached) << "no chests that morning";
    const std::vector<int> morning = Ids();
    EXPECT_NE(morning, night) << "no new set that morning";

    SpendTheChests();
    PassOn(600, way);
    EXPECT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached) << "the morning's chests came twice";
    EXPECT_EQ(Ids(), morning) << "the morning's set was drawn twice";
}

// 9999-12-31 is a Friday: the calendar's last Monday is the 27th.
INSTANTIATE_TEST_SUITE_P(DayBeforeAndLastDay, LastDaysTest,
                         ::testing::Combine(::testing::Values(LastDays{"the_day_before", 30, false},
                                                              LastDays{"the_last_day", 31, false},
                                                              LastDays{"the_week_before", 19, true},
                                                              LastDays{"the_last_week_begins", 26, true}),
                                            ::testing::Values(PassesBy::Play, PassesBy::Quit, PassesBy::Kill)),
                         [](const ::testing::TestParamInfo<std::tuple<LastDays, PassesBy>>& info) {
                             return fmt::format("{}_{}", std::get<0>(info.param).Name,
                                                PlayQuitOrKill(std::get<1>(info.param)));
                         });

// At the calendar's last second no next day nor next week can be named: the reset and the periods' ends wait for good,
// and the game plays on, as the clock stands still at the calendar's end.
TEST_F(ClockMovesTest, AtTheCalendarsLastSecondTheResetWaitsAndTheGamePlays) {
    Host().Clock().SetUtcTicks(DateTime(9999, 12, 31, 23, 59, 59).Ticks());
    Boot();
    int draws = 0;
    const auto countDraws = [this, &draws] {
        for (missions::AExpiringMissionService* track :
             std::initializer_list<missions::AExpiringMissionService*>{&Missions().Daily(), &Missions().Weekly()})
            track->OnInitializeted.Add(this, [&draws] { ++draws; });
    };
    countDraws();
    ClaimAll(Missions().Daily());
    StepSeconds(5);
    Restart(60);
    countDraws();
    StepSeconds(5);
    EXPECT_EQ(Get<persistence::ITimeProvider>().NextDayStartStamp(), persistence::ITimeProvider::kNever);
    // The free chest's lock, once the day's chests are opened, reads the time to the calendar's end, not millennia.
    for (int i = 0; i < 3; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(FreeChest());
    ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    const auto& clock = Get<persistence::ITimeProvider>();
    EXPECT_LE(clock.NextDayStartStamp() - clock.CurrentTimeStamp(), 1);
    EXPECT_LE(Missions().Daily().ExpiredGroup().SecondsLeft(), 1);
    // A day of play at the stopped clock begins no day and draws no set.
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    Host().Advance(kDay);
    StepSeconds(2);
    EXPECT_EQ(days, 0);
    EXPECT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(Missions().Daily().Group().RewardIsClaimed());
    EXPECT_TRUE(Missions().Daily().ExpiredGroup().IsTimerRunning());
    EXPECT_EQ(Missions().Weekly().ExpiredGroup().UpdateTime(), DateTime::MaxValue());
}

// A clock a year ahead for a minute of play, then put right, stops no time away: eight hours in the background, a start
// eight hours later and one two days later, within the machine's boot or after a reboot, are each paid as the time
// that passed, taken off what is being built and shown in the welcome back, once.
class ClockOnceAheadTest : public ClockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClockOnceAheadTest, StopsNoTimeAwayNorCatchUp) {
    const bool reboots = GetParam();
    Boot();
    StartTheTimers();
    Host().Clock().MoveWallClock(kYear);
    StepSeconds(60);

    Host().Clock().MoveWallClock(-kYear);
    StepSeconds(2);
    // An upgrade of a few minutes, begun before each absence, is done after it.
    const auto upgrading = [this] {
        std::string ids;
        for (const station::ModulePtr& module : Modules().ModulesList())
            if (module->IsInUnlockProcess()) ids += module->Id() + " ";
        return ids;
    };
    struct Absence {
        double Seconds;
        bool Restarts;
    };
    for (const Absence absence : {Absence{8 * kHour, false}, Absence{8 * kHour, true}, Absence{2 * kDay, true}}) {
        SCOPED_TRACE(testing::Message() << absence.Seconds << " s away, restarts " << absence.Restarts);
        bool started = false;
        for (const station::ModulePtr& module : Modules().ModulesList())
            if (!started && module->ConstructionTime() >= 60) started = StartUpgrade(module);
        ASSERT_NE(upgrading(), "");
        if (!absence.Restarts) {
            StayAway(absence.Seconds);
        } else if (reboots) {
            RestartAfterReboot(absence.Seconds);
        } else {
            Restart(absence.Seconds);
        }
        StepSeconds(1);
        EXPECT_NEAR(Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(), absence.Seconds, 15);
        EXPECT_EQ(upgrading(), "");
        ExpectWelcomeFor(absence.Seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(WithinABootAndOverAReboot, ClockOnceAheadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "over_reboots" : "within_one_boot";
                         });

// A clock once at the calendar's last second and put right, or a game first started there, as a saved quit at the
// calendar's end leaves it, costs at most one period: the day's and the week's missions drawn there last until the
// clock's next 06:00 and the next Monday's, and renew then, in play and over restarts; and the absences after it are
// each paid, once. So does the last day before its 06:00, whose day's set ends at that 06:00 and the next one at the
// calendar's end: drawn there at a first start, it read millennia once the clock was put right, and never renewed.
class ClockOnceAtTheEndTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

TEST_P(ClockOnceAtTheEndTest, CostsAtMostOnePeriodAndNoAbsence) {
    const auto [fromTheStart, overRestarts, beforeTheLastSix] = GetParam();
    const int64_t right = Host().Clock().UtcTicks();
    const int64_t end =
        (beforeTheLastSix ? DateTime(9999, 12, 31, 3, 0, 0) : DateTime(9999, 12, 31, 23, 59, 59)).Ticks();
    if (fromTheStart) {
        Host().Clock().SetUtcTicks(end);
        Boot();
        StepSeconds(5);
        Quit();
    } else {
        Boot();
        ClaimAll(Missions().Daily());
        ClaimAll(Missions().Weekly());
        Host().Clock().SetUtcTicks(end);
        StepSeconds(5);
    }
    // Put right, to the moment that has truly come.
    Host().Clock().SetUtcTicks(right + static_cast<int64_t>(Host().Clock().Monotonic() * 1e7));
    if (fromTheStart) {
        Relaunch();
        Boot();
    }
    StepSeconds(2);
    for (int absence = 0; absence < 2; ++absence) {
        SCOPED_TRACE(absence);
        if (overRestarts) {
            Restart(600);
        } else {
            StayAway(600);
        }
        StepSeconds(1);
        ExpectWelcomeFor(600);
    }
    for (auto* track :
         std::initializer_list<missions::AExpiringMissionService*>{&Missions().Daily(), &Missions().Weekly()}) {
        SCOPED_TRACE(track->KeySave());
        EXPECT_NEAR(track->ExpiredGroup().SecondsLeft(), ToTheNextSix(track == &Missions().Weekly()), 15);
    }
    // A day on, the day's missions have renewed, and a week on the week's, each once, and the next come as they should.
    ClaimAll(Missions().Daily());
    ClaimAll(Missions().Weekly());
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE(day);
        if (overRestarts) {
            Restart(kDay / 2);
            Restart(kDay / 2);
        } else {
            for (int quarter = 0; quarter < 4; ++quarter) {
                Host().Advance(kDay / 4 - 2);
                StepSeconds(2);
            }
        }
        StepSeconds(2);
        EXPECT_FALSE(Missions().Daily().Group().RewardIsClaimed());
        EXPECT_LE(Missions().Daily().ExpiredGroup().SecondsLeft(), kDay);
        EXPECT_EQ(Missions().Weekly().Group().RewardIsClaimed(), day < 7);
        ClaimAll(Missions().Daily());
    }
}

INSTANTIATE_TEST_SUITE_P(InPlayAndOverRestarts, ClockOnceAtTheEndTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool, bool>>& info) {
                             return std::string(std::get<2>(info.param) ? "before_the_last_six_"
                                                                        : "at_the_last_second_") +
                                    (std::get<0>(info.param) ? "first_started_there" : "moved_there") +
                                    (std::get<1>(info.param) ? "_then_restarts" : "_then_in_the_background");
                         });

// Reboots with the calendar moved meanwhile, after a clock a year ahead and put right, and without: each absence is
// paid what passed as the calendar tells, once. A calendar put back over a reboot pays nothing, and the one that puts
// it right pays the time of both; one put back over a start on the same boot pays what passed, and the reboot that puts
// it right what passed since; one put forward pays its move, and the one that puts it back again nothing. The year
// ahead changes none of it, whether it lasted a minute of play, was left so over a reboot or was set over one, nor
// do power cuts that each come before the run's next save point, after the minute ahead's last.
struct Reboots : NamedRow {
    struct Reboot {
        double Clock;
        double Paid;
        // A start on the same boot of the machine, where the boot's clock tells what passed.
        bool SameBoot = false;
        // The run before ends by a kill, and over a reboot by a power cut, before its next save point.
        bool AfterAKill = false;
    };
    std::vector<Reboot> Each;
};

enum class Ahead { Never, AMinuteInPlay, LeftSoOverAReboot, SetSoOverAReboot };

std::string AfterName(Ahead ahead) {
    switch (ahead) {
        case Ahead::Never: return "";
        case Ahead::AMinuteInPlay: return "_after_a_minute_ahead";
        case Ahead::LeftSoOverAReboot: return "_after_a_year_ahead_left_over_a_reboot";
        case Ahead::SetSoOverAReboot: return "_after_a_year_ahead_set_over_a_reboot";
    }
    return "";
}

class RebootsAfterAClockAheadTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<Reboots, Ahead>> {
protected:
    void RebootAfter(const Reboots::Reboot& reboot) {
        constexpr double kAway = 600;
        if (reboot.AfterAKill) {
            Host().Clock().MoveWallClock(reboot.Clock);
            KillAndRelaunch(kAway, /*reboots=*/!reboot.SameBoot);
        } else {
            Quit();
            Host().Clock().MoveWallClock(reboot.Clock);
            Relaunch(kAway, /*reboots=*/!reboot.SameBoot);
        }
        Boot();
        StepSeconds(1);
        EXPECT_NEAR(Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(), reboot.Paid, 15);
        ExpectWelcomeFor(reboot.Paid);
    }
};

TEST_P(RebootsAfterAClockAheadTest, PayWhatPassedOnce) {
    const auto& [reboots, ahead] = GetParam();
    Boot();
    // A minute of play, which a save point ends.
    if (ahead == Ahead::AMinuteInPlay || ahead == Ahead::LeftSoOverAReboot) Host().Clock().MoveWallClock(kYear);
    StepSeconds(60);
    if (ahead == Ahead::AMinuteInPlay) Host().Clock().MoveWallClock(-kYear);
    StepSeconds(2);
    if (ahead == Ahead::LeftSoOverAReboot) {
        SCOPED_TRACE("left a year ahead over a reboot, then put right over the next");
        RebootAfter({0, 600});
        RebootAfter({-kYear, 0});
    }
    if (ahead == Ahead::SetSoOverAReboot) {
        SCOPED_TRACE("set a year ahead over a reboot, then put right over the next");
        RebootAfter({kYear, kYear + 600});
        RebootAfter({-kYear, 0});
    }
    for (size_t k = 0; k < reboots.Each.size(); ++k) {
        SCOPED_TRACE(k);
        RebootAfter(reboots.Each[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reboots, RebootsAfterAClockAheadTest,
    ::testing::Combine(
        ::testing::Values(Reboots{"back_then_right_twice", {{-kDay, 0}, {kDay, 1200}, {-kDay, 0}, {kDay, 1200}}},
                          Reboots{"forward_then_back_then_as_it_is", {{kDay, kDay + 600}, {-kDay, 0}, {0, 600}}},
                          Reboots{"right_all_along", {{0, 600}, {0, 600}}},
                          Reboots{"back_over_a_start_then_right", {{-kDay, 600, true}, {kDay, 600}, {0, 600}}},
                          // The put-right pays the two absences and what the runs killed played after their
                          // last save point, some 25 s, which the kills left unsaved.
                          Reboots{"back_then_right_over_power_cuts",
                                  {{-kDay, 0, false, true}, {kDay, 1225, false, true}, {0, 600, false, true}}}),
        ::testing::Values(Ahead::Never, Ahead::AMinuteInPlay, Ahead::LeftSoOverAReboot, Ahead::SetSoOverAReboot)),
    [](const ::testing::TestParamInfo<std::tuple<Reboots, Ahead>>& info) {
        return std::string(std::get<0>(info.param).Name) + AfterName(std::get<1>(info.param));
    });

// A zone moved, east or west, at a time of day where the local clock reads before or after 06:00, gives the same ends
// of the day's and the week's missions and the same daily reset, which the spent chests wait for, in play and across
// a restart; and after a day begun in that zone, a restart keeps the next reset, which begins the next day as it
// does in play.
class ZoneMovedTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<double, double>> {
protected:
    std::vector<double> Ends() {
        auto& clock = Get<persistence::ITimeProvider>();
        return {Missions().Daily().ExpiredGroup().SecondsLeft(), Missions().Weekly().ExpiredGroup().SecondsLeft(),
                static_cast<double>(clock.NextDayStartStamp() - clock.CurrentTimeStamp())};
    }
    void SpendTheChests() {
        for (int i = 0; i < FreeChest().Limit; ++i) Get<shop::LootBoxService>().OpenChestAndUpdateSave(FreeChest());
        ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    }
    // Plays from Tuesday that long after 12:00 UTC, then a minute in the zone that the clock moved to; `first` runs
    // before the zone moves.
    void PlayIntoTheMovedZone(const std::function<void()>& first = {}) {
        const auto [zone, hoursAfterNoon] = GetParam();
        Boot();
        Host().Clock().MoveWallClock(kDay + hoursAfterNoon * kHour);
        StepSeconds(2);
        if (first) first();
        SetZone(zone);
        StepSeconds(60);
    }
    // Starts again that long after a quit, in the moved zone.
    void RestartInTheMovedZone(double secondsLater) {
        Relaunch(secondsLater);
        SetZone(std::get<0>(GetParam()));
        Boot();
        StepSeconds(2);
    }
};

TEST_P(ZoneMovedTest, GivesTheSameEndsInPlayAndAcrossARestart) {
    PlayIntoTheMovedZone([this] { SpendTheChests(); });
    const std::vector<double> inPlay = Ends();
    SetZone(0);
    StepSeconds(2);
    RestartInTheMovedZone(0);
    const std::vector<double> restarted = Ends();
    for (size_t k = 0; k < inPlay.size(); ++k) EXPECT_NEAR(restarted[k], inPlay[k] - 10, 15) << k;

    // Then, in that zone, the next day begins; a restart keeps the reset after it, which begins the next day in its
    // time, as in play.
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    Host().Advance(restarted[2] + 60);
    StepSeconds(2);
    ASSERT_EQ(days, 1);
    EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
    SpendTheChests();
    const std::vector<double> after = Ends();
    RestartInTheMovedZone(120);
    const std::vector<double> afterRestart = Ends();
    EXPECT_NEAR(afterRestart[2], after[2] - 124, 15);
    EXPECT_NEAR(afterRestart[0], after[0] - 124, 15);
    Host().Advance(afterRestart[2] + 60);
    StepSeconds(2);
    EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);
}

// After a zone moved, each set of the day's missions begins as the one before ends, and ends within a day of that end,
// also where the local clock still reads the day that the old zone began: in play, over an end passed while the game
// was closed, and over one passed in the background. The set after is the next day's, held to its length from the end
// that it follows.
TEST_P(ZoneMovedTest, EachDaysMissionsBeginAtTheEndOfTheDayBefore) {
    PlayIntoTheMovedZone();
    // Where the day's set ends, on the absolute clock.
    auto end = [this] {
        return missions::MissionUtils::NowUtc() +
               TimeSpan::FromSeconds(Missions().Daily().ExpiredGroup().SecondsLeft());
    };
    auto claimOne = [this] {
        const auto mission = Missions().Daily().MissionsList().front();
        Missions().CompleteMission(missions::ETimePeriodMission::Daily, mission->Id());
        Missions().ClaimMissionReward(*mission);
        ASSERT_EQ(Missions().Daily().ExpiredGroup().Progress(), 1);
    };
    std::optional<int64_t> day = Missions().Daily().Begun().Latest();
    DateTime before = end();
    auto expectTheNextSet = [&](const char* when, double slack) {
        SCOPED_TRACE(when);
        auto& track = Missions().Daily();
        EXPECT_NE(track.Begun().Latest(), day) << "no set began";
        EXPECT_EQ(track.ExpiredGroup().Progress(), 0);
        EXPECT_LE((end() - before).TotalSeconds(), kDay + slack);
        day = track.Begun().Latest();
        before = end();
    };

    claimOne();
    Host().Advance(Missions().Daily().ExpiredGroup().SecondsLeft() - 3);
    StepSeconds(5);
    expectTheNextSet("in play", 2);

    claimOne();
    Host().Advance(Missions().Daily().ExpiredGroup().SecondsLeft() - 30);
    StepSeconds(1);
    RestartInTheMovedZone(kHour);
    expectTheNextSet("closed", 15);

    claimOne();
    Host().Advance(Missions().Daily().ExpiredGroup().SecondsLeft() - 30);
    StepSeconds(1);
    StayAway(kHour);
    StepSeconds(2);
    expectTheNextSet("in the background", 2);
}

// A clock put ahead a day or more and put right, in a zone east or west where the local clock reads before or after
// 06:00: the sets drawn ahead of their time last until the clock's next 06:00 and the next Monday's, in play, over
// restarts and over a kill, and then the day's set renews at 06:00, once, with a whole day ahead of it. A clock put
// back instead holds the set to its length from the move.
TEST_P(ZoneMovedTest, AClockPutRightAfterBeingAheadBringsTheSetsBackToSix) {
    const auto [zone, hoursAfterNoon] = GetParam();
    SetZone(zone);
    Boot();
    // Tuesday, that long after 12:00 UTC, by the time that passes.
    Host().Advance(kDay + hoursAfterNoon * kHour);
    StepSeconds(2);
    const auto startAgain = [this, zone = zone](double later, bool kills) {
        if (kills) {
            KillAndRelaunch(later);
        } else {
            Relaunch(later);
        }
        SetZone(zone);
        Boot();
    };
    const auto expectAtSix = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15);
        EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), ToTheNextSix(true), 15);
    };
    struct Ahead {
        const char* Name;
        double Seconds;
        bool OverRestarts;
    };
    for (const Ahead ahead :
         {Ahead{"a day ahead in play", kDay, false}, Ahead{"two days ahead over restarts", 2 * kDay, true},
          Ahead{"eight days ahead in play", 8 * kDay, false}}) {
        SCOPED_TRACE(ahead.Name);
        if (ahead.OverRestarts) {
            Quit();
            Host().Clock().MoveWallClock(ahead.Seconds);
            startAgain(0, false);
            StepSeconds(60);
            Quit();
            Host().Clock().MoveWallClock(-ahead.Seconds);
            startAgain(0, false);
        } else {
            Host().Clock().MoveWallClock(ahead.Seconds);
            StepSeconds(60);
            Host().Clock().MoveWallClock(-ahead.Seconds);
        }
        StepSeconds(2);
        expectAtSix("put right");
        Get<persistence::ISaveService>().SaveAll(false);
        StepSeconds(2);
        startAgain(60, true);
        StepSeconds(2);
        expectAtSix("after a kill");
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        Host().Advance(ToTheNextSix(false) + 60);
        StepSeconds(2);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no set began at 06:00";
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), kDay - 62, 15);
        const std::optional<int64_t> renewed = Missions().Daily().Begun().Latest();
        startAgain(60, false);
        StepSeconds(2);
        EXPECT_EQ(Missions().Daily().Begun().Latest(), renewed) << "a set began again";
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), kDay - 124, 15);
    }
    // Put back seven hours instead, before the 06:00 that began the set: it goes on, held to its length, and not to
    // the clock's next 06:00.
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    const double left = Missions().Daily().ExpiredGroup().SecondsLeft();
    Host().Clock().MoveWallClock(-7 * kHour);
    StepSeconds(2);
    EXPECT_EQ(Missions().Daily().Begun().Latest(), set);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), left - 2, 15);
}

// A set whose period begins after now by a clock that was never ahead, as the week drawn on its Monday before 06:00 or
// the days' sets that follow a clock once ahead and put right, is no set drawn ahead: a zone moved west or east over a
// restart, where the local clock's next 06:00 comes before the set's own end, keeps its end as in play.
class SetAheadOfItsPeriodTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<bool, double>> {
protected:
};

TEST_P(SetAheadOfItsPeriodTest, KeepsItsEndWhenTheZoneMovesInPlayOrOverARestart) {
    const auto [afterAClockPutRight, zone] = GetParam();
    if (afterAClockPutRight) {
        Boot();
        Host().Clock().MoveWallClock(kDay);
        StepSeconds(60);
        Host().Clock().MoveWallClock(-kDay);
        StepSeconds(2);
        Host().Advance(ToTheNextSix(false) + 60);
    } else {
        // A first start on a Monday at 03:00.
        Host().Clock().MoveWallClock(6 * kDay + 15 * kHour);
        Boot();
    }
    StepSeconds(2);
    const double day = Missions().Daily().ExpiredGroup().SecondsLeft();
    const double week = Missions().Weekly().ExpiredGroup().SecondsLeft();
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    const std::optional<int64_t> weekSet = Missions().Weekly().Begun().Latest();
    SetZone(zone);
    StepSeconds(60);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), day - 60, 15) << "in play";
    EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), week - 60, 15) << "in play";
    Relaunch(60);
    SetZone(zone);
    Boot();
    StepSeconds(2);
    EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "a day's set began";
    EXPECT_EQ(Missions().Weekly().Begun().Latest(), weekSet) << "a week's set began";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), day - 122, 15) << "over a restart";
    EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), week - 122, 15) << "over a restart";
}

INSTANTIATE_TEST_SUITE_P(WestAndEast, SetAheadOfItsPeriodTest,
                         ::testing::Values(std::tuple{false, 5.0}, std::tuple{false, 14.0}, std::tuple{true, -5.0},
                                           std::tuple{true, 5.0}, std::tuple{true, -12.0}));

// After a zone moved, each daily reset renews the spent chests and plans the next within a day of it, however late
// the game comes back to it: in play, over a reset passed while the game was closed, and over one passed in the
// background.
TEST_P(ZoneMovedTest, EachDailyResetPlansTheNextWithinADayOfIt) {
    PlayIntoTheMovedZone();
    auto nextReset = [this] { return Get<persistence::ITimeProvider>().NextDayStartStamp(); };
    struct Way {
        const char* Name;
        std::function<void()> Passes;
    };
    const std::vector<Way> ways = {
        {"in play", [this] { StepSeconds(5); }},
        {"closed", [this] { RestartInTheMovedZone(kHour); }},
        {"in the background",
         [this] {
             StayAway(kHour);
             StepSeconds(2);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        SpendTheChests();
        const int64_t reset = nextReset();
        Host().Advance(static_cast<double>(reset - Now()) - 3);
        StepSeconds(1);
        ASSERT_EQ(nextReset(), reset);
        way.Passes();
        EXPECT_FALSE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached) << "no day began";
        EXPECT_GT(nextReset(), Now());
        EXPECT_LE(static_cast<double>(nextReset() - reset), kDay + 2) << "the reset drifts";
    }
}

INSTANTIATE_TEST_SUITE_P(EastAndWest, ZoneMovedTest,
                         ::testing::Combine(::testing::Values(-12.0, -5.0, 5.0, 14.0),
                                            ::testing::Values(-6.0, -4.0, 0.0, 6.0)),
                         [](const ::testing::TestParamInfo<std::tuple<double, double>>& info) {
                             const double zone = std::get<0>(info.param);
                             return fmt::format("zone_{}{}_at_{}h_utc", zone < 0 ? "minus_" : "plus_",
                                                static_cast<int>(std::abs(zone)),
                                                static_cast<int>(12 + std::get<1>(info.param)));
                         });

// A zone moved east or west on Monday afternoon by a traveller whose clock is right all along. The reset under way
// and the sets of the day and the week keep their ends; after them, one day or one week shortened or lengthened, each
// morning brings its chests and the day's set at its 06:00 on the local clock, and the week's set its Monday's, in
// play and over restarts.
enum class WhileBack;

class ZoneTravelTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<double, bool>> {
protected:
    void PutBackAndRightAfterAStartInTheNewZone(WhileBack between);
    void MoveWithTheClockOffBy(double seconds, bool overTheFlight = false);
    void SetZone() { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(std::get<0>(GetParam()) * 3600e7)); }
    double Day() { return Missions().Daily().ExpiredGroup().SecondsLeft(); }
    double Week() { return Missions().Weekly().ExpiredGroup().SecondsLeft(); }
    // The local reading that long from now.
    static DateTime LocalIn(double seconds) {
        return missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(seconds);
    }
    // On that long, in play, or over a quit and a start in the zone.
    void PassOn(double seconds) {
        if (!std::get<1>(GetParam())) {
            for (double left = seconds; left > 0; left -= kHour) {
                Host().Advance(std::min(left, kHour) - 2);
                StepSeconds(2);
            }
            return;
        }
        Relaunch(seconds);
        SetZone();
        Boot();
        StepSeconds(2);
    }
};

TEST_P(ZoneTravelTest, AfterTheEndsUnderWayEachMorningComesAtItsLocalSix) {
    Boot();
    StepSeconds(2);
    Spend();
    const double lock = Lock();
    const double day = Day();
    const double week = Week();
    const DateTime weekEnds = missions::MissionUtils::NowUtc() + TimeSpan::FromSeconds(week);
    SetZone();
    StepSeconds(60);
    EXPECT_NEAR(Lock(), lock - 60, 5) << "the move moved the reset under way";
    EXPECT_NEAR(Day(), day - 60, 15);
    EXPECT_NEAR(Week(), week - 60, 15);

    PassOn(Lock() + 300);
    EXPECT_FALSE(Locked()) << "no chests at the reset under way";
    Spend();
    // The next 06:00 of a day that has not begun: a zone moved east makes this day short, one moved west long.
    const DateTime next = LocalIn(Lock());
    EXPECT_NEAR(next.TimeOfDay().TotalSeconds(), 6 * kHour, 5) << next.ToString();
    EXPECT_LE(Lock(), 36 * kHour);
    EXPECT_NEAR(Day(), Lock(), 15);
    // A start soon after, before the local clock's 06:00 where a zone moved west, keeps both.
    const double toNext = Lock();
    PassOn(600);
    EXPECT_NEAR(Lock(), toNext - 600, 60);
    EXPECT_NEAR(Day(), toNext - 600, 60);

    for (int morning = 0; morning < 3; ++morning) {
        SCOPED_TRACE(morning);
        // To 22:00, then over the night.
        PassOn(Lock() - 8 * kHour);
        EXPECT_TRUE(Locked()) << "chests before 06:00";
        EXPECT_NEAR(Lock(), 8 * kHour, 15);
        EXPECT_NEAR(Day(), 8 * kHour, 15);
        PassOn(8 * kHour + 300);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        Spend();
        EXPECT_NEAR(Lock(), kDay - 300, 60);
        EXPECT_NEAR(Day(), kDay - 300, 60);
    }

    // The week's set under way ends where it did; the next ends at a Monday's 06:00 on the local clock, in a week
    // shortened or lengthened by the move.
    EXPECT_NEAR(Week(), (weekEnds - missions::MissionUtils::NowUtc()).TotalSeconds(), 15);
    const std::optional<int64_t> set = Missions().Weekly().Begun().Latest();
    PassOn(Week() + 300);
    EXPECT_NE(Missions().Weekly().Begun().Latest(), set) << "no week's set began";
    const DateTime monday = LocalIn(Week());
    EXPECT_EQ(monday.DayOfWeek(), 1) << monday.ToString();
    EXPECT_NEAR(monday.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << monday.ToString();
    EXPECT_GE(Week(), 6 * kDay);
}

// The same traveller with the game closed for the flight: the first start in the new zone keeps the reset, the day's
// and the week's ends under way, and the mornings after come at the local clock's 06:00 as after a move in play.
TEST_P(ZoneTravelTest, AZoneMovedWhileClosedKeepsTheEndsAndThenTheLocalSix) {
    Boot();
    StepSeconds(2);
    Spend();
    const std::vector<double> ends = {Lock(), Day(), Week()};
    Relaunch(60);
    SetZone();
    Boot();
    StepSeconds(2);
    const std::vector<double> restarted = {Lock(), Day(), Week()};
    for (size_t k = 0; k < ends.size(); ++k) EXPECT_NEAR(restarted[k], ends[k] - 62, 15) << k;

    PassOn(Lock() + 300);
    EXPECT_FALSE(Locked()) << "no chests at the reset under way";
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        Spend();
        EXPECT_NEAR(LocalIn(Lock()).TimeOfDay().TotalSeconds(), 6 * kHour, 15) << LocalIn(Lock()).ToString();
        EXPECT_NEAR(Day(), Lock(), 15);
        PassOn(Lock() - 8 * kHour);
        EXPECT_TRUE(Locked()) << "chests before 06:00";
        PassOn(8 * kHour + 300);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
    }
}

// The same traveller, the game closed for the flight, sets the clock back an hour by hand after the first start in the
// new zone and puts it right, in that run or after a quit or a kill while it is back: the chests' lock keeps the end
// under way with the day's set, while the clock is back and once it is right, and the mornings after come at the local
// clock's 06:00 with the day's set.
enum class WhileBack { Plays, Quits, IsKilled };

void ZoneTravelTest::PutBackAndRightAfterAStartInTheNewZone(WhileBack between) {
    Boot();
    StepSeconds(2);
    Spend();
    // The day's set's end, by the time that passes.
    const double ends = Host().Clock().SinceBoot().Seconds + Day();
    Relaunch(60);
    SetZone();
    Boot();
    StepSeconds(2);
    for (const double move : {-kHour, kHour}) {
        SCOPED_TRACE(move);
        if (move > 0 && between != WhileBack::Plays) {
            if (between == WhileBack::IsKilled) {
                Get<persistence::ISaveService>().SaveAll(false);
                StepSeconds(1);
                KillAndRelaunch(60);
            } else {
                Relaunch(60);
            }
            SetZone();
            Boot();
        }
        Host().Clock().MoveWallClock(move);
        StepSeconds(2);
        EXPECT_NEAR(Host().Clock().SinceBoot().Seconds + Day(), ends, 15) << "the day's set left its end";
        EXPECT_NEAR(Lock(), Day(), 15) << "the chests' lock and the day's set part";
    }
    PassOn(Lock() + 300);
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        Spend();
        EXPECT_NEAR(LocalIn(Lock()).TimeOfDay().TotalSeconds(), 6 * kHour, 15) << LocalIn(Lock()).ToString();
        EXPECT_NEAR(Day(), Lock(), 15);
        PassOn(Lock() + 300);
    }
}

TEST_P(ZoneTravelTest, AClockPutBackAndRightAfterAStartInTheNewZoneKeepsTheEndsUnderWay) {
    PutBackAndRightAfterAStartInTheNewZone(WhileBack::Plays);
}

TEST_P(ZoneTravelTest, AQuitWhileTheClockIsBackInTheNewZoneKeepsTheEndsUnderWay) {
    PutBackAndRightAfterAStartInTheNewZone(WhileBack::Quits);
}

TEST_P(ZoneTravelTest, AKillWhileTheClockIsBackInTheNewZoneKeepsTheEndsUnderWay) {
    PutBackAndRightAfterAStartInTheNewZone(WhileBack::IsKilled);
}

// The same traveller's clock an hour behind over the move, set back by hand at Tuesday's 06:00 and put right in the
// new zone: in play after a restart made while it was behind, or in play before a restart. The day's set under way
// ends at the first 06:00 of the local clock whose day has not begun, where the chests that the clock put back held
// come, not at the old zone's; then each morning brings its chests and the day's set together at its 06:00.
TEST_P(ZoneTravelTest, AClockPutBackOverTheMoveAndRightBringsTheChestsAndTheDaysSetTogether) {
    Boot();
    StepSeconds(2);
    SpendTheNextMorningsChestsAndPutTheClockBack();
    SetZone();
    StepSeconds(60);
    const auto restart = [this] {
        Relaunch(60);
        SetZone();
        Boot();
        StepSeconds(2);
    };
    const auto putRight = [this] {
        Host().Clock().MoveWallClock(kHour);
        StepSeconds(2);
    };
    if (std::get<1>(GetParam())) {
        putRight();
        restart();
    } else {
        restart();
        putRight();
    }
    ASSERT_TRUE(Locked());
    EXPECT_NEAR(Lock(), Day(), 15) << "the lock reads another moment than the chests' 06:00";
    for (int morning = 0; morning < 3; ++morning) {
        SCOPED_TRACE(morning);
        const DateTime six = LocalIn(Day());
        EXPECT_NEAR(six.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the day's set ends at " << six.ToString();
        EXPECT_LE(Day(), 36 * kHour);
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(Day() - 300);
        EXPECT_TRUE(Locked()) << "chests before 06:00";
        EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "a day's set before 06:00";
        PassOn(600);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at 06:05";
        Spend();
        EXPECT_NEAR(Day(), Lock(), 15) << "the day's set and the chests part";
    }
}

// The same traveller with a clock a few minutes, ten minutes or half an hour fast or slow, as a clock set by hand
// leaves it, in play before the move or together with the zone while the game is closed for the flight: the day's set
// under way ends with the chests' reset under way, and after it each morning brings its chests and the day's set
// together at the local clock's 06:00, in play and over restarts.
void ZoneTravelTest::MoveWithTheClockOffBy(double seconds, bool overTheFlight) {
    Boot();
    StepSeconds(2);
    if (!overTheFlight) {
        Host().Clock().MoveWallClock(seconds);
        StepSeconds(2);
    }
    Spend();
    EXPECT_NEAR(Day(), Lock(), 15);
    const std::optional<int64_t> underWay = Missions().Daily().Begun().Latest();
    if (overTheFlight) {
        Quit();
        Host().Clock().MoveWallClock(seconds);
        Relaunch(300);
        SetZone();
        Boot();
        StepSeconds(2);
        EXPECT_NEAR(Day(), Lock(), 15) << "the start parted the day's set and the chests under way";
    } else {
        SetZone();
        StepSeconds(60);
    }

    PassOn(Lock() + 300);
    EXPECT_FALSE(Locked()) << "no chests at the reset under way";
    EXPECT_NE(Missions().Daily().Begun().Latest(), underWay) << "the chests came without the day's set";
    for (int morning = 0; morning < 3; ++morning) {
        SCOPED_TRACE(morning);
        Spend();
        EXPECT_NEAR(Day(), Lock(), 15) << "the day's set and the chests part";
        EXPECT_NEAR(LocalIn(Day()).TimeOfDay().TotalSeconds(), 6 * kHour, 15) << LocalIn(Day()).ToString();
        if (morning == 0) {
            // A start soon after keeps that end, more than a day away after a zone moved far west.
            const double left = Day();
            PassOn(600);
            EXPECT_NEAR(Day(), left - 600, 60) << "the day's end moved";
            EXPECT_NEAR(Day(), Lock(), 15) << "the day's set and the chests part";
        }
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(Day() + 300);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at 06:05";
    }
}

TEST_P(ZoneTravelTest, AClockAFewMinutesFastKeepsTheChestsWithTheDaysSet) { MoveWithTheClockOffBy(120); }

TEST_P(ZoneTravelTest, AClockAFewMinutesSlowKeepsTheChestsWithTheDaysSet) { MoveWithTheClockOffBy(-120); }

TEST_P(ZoneTravelTest, AClockTenMinutesFastBringsEachMorningAtTheLocalSix) { MoveWithTheClockOffBy(600); }

TEST_P(ZoneTravelTest, AClockHalfAnHourSlowBringsEachMorningAtTheLocalSix) { MoveWithTheClockOffBy(-1800); }

TEST_P(ZoneTravelTest, AClockSetHalfAnHourFastOverTheFlightBringsEachMorningAtTheLocalSix) {
    MoveWithTheClockOffBy(1800, true);
}

TEST_P(ZoneTravelTest, AClockSetTenMinutesSlowOverTheFlightBringsEachMorningAtTheLocalSix) {
    MoveWithTheClockOffBy(-600, true);
}

INSTANTIATE_TEST_SUITE_P(EastAndWest, ZoneTravelTest,
                         ::testing::Combine(::testing::Values(5.0, 14.0, -5.0, -12.0), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<double, bool>>& info) {
                             const double zone = std::get<0>(info.param);
                             return fmt::format("zone_{}{}_{}", zone < 0 ? "minus_" : "plus_",
                                                static_cast<int>(std::abs(zone)),
                                                std::get<1>(info.param) ? "over_restarts" : "in_play");
                         });

// The same clock put back an hour at Monday's 06:01, over the move, and put right while the game is closed, after a
// quit or a kill, or in play just before a kill that leaves the put-right unsaved: the start places the day's and the
// week's sets on the local clock, as a put-right in play does. The day's set and the chests come together at the local
// 06:00, the week's set lasts to the local Monday's, and what was claimed stays claimed. So it is where the clock stays
// back for less than a minute, within one save point's round, and a kill follows before the next round: in play after
// the put-right, or while it is still back. So it is too where the game then spends a while in the background with the
// clock still back, comes back and is killed before the next save point, whose records, written as it came back and as
// the clock was put right, are later than the moment that the next start counts the time away from: before the
// put-right in play, after it, or with the clock put right after a start that it was still back for. And so it is
// where a start a day later with the clock still back draws the next day's set, and the clock is put right after it,
// in play or while the game is closed, in zones east and west: the chests come with that set at its own end, the local
// 06:00 after it, and not at the hold's moment hours apart from it.
struct ClosedPutRight {
    double ZoneHours;
    enum {
        AfterAQuit,
        AfterAKill,
        KilledBeforeItIsSaved,
        KilledWhileBack,
        RightAfterAStartWhileBack,
        BackADayLater,
        BackADayLaterAndRightWhileClosed
    } Where;
    // How long the clock stays back in play, the zone moved halfway.
    double SecondsBack = 95;
    // How long the game then stays in the background, the clock still back.
    double AwayWhileBack = 0;
};

void PrintTo(const ClosedPutRight& row, std::ostream* out) {
    *out << "zone " << row.ZoneHours
         << (row.Where == ClosedPutRight::AfterAQuit                  ? ", after a quit"
             : row.Where == ClosedPutRight::AfterAKill                ? ", after a kill"
             : row.Where == ClosedPutRight::KilledBeforeItIsSaved     ? ", killed before it is saved"
             : row.Where == ClosedPutRight::KilledWhileBack           ? ", killed while back"
             : row.Where == ClosedPutRight::RightAfterAStartWhileBack ? ", right after a start while back"
             : row.Where == ClosedPutRight::BackADayLater             ? ", back a day later"
                                                                      : ", back a day later and right while closed")
         << ", back for " << row.SecondsBack << " s, " << row.AwayWhileBack << " s of it in the background";
}

class ZonePutRightClosedTest : public ClockTest, public ::testing::WithParamInterface<ClosedPutRight> {
protected:
    void SetZone() { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(GetParam().ZoneHours * 3600e7)); }
    double Day() { return Missions().Daily().ExpiredGroup().SecondsLeft(); }
    static DateTime LocalIn(double seconds) {
        return missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(seconds);
    }
    void StartInTheZone(bool kills) {
        if (kills) {
            KillAndRelaunch(60);
        } else {
            Relaunch(60);
        }
        SetZone();
        Boot();
        StepSeconds(2);
    }
};

TEST_P(ZonePutRightClosedTest, TheStartPlacesTheSetsOnTheLocalClock) {
    BootAndSpendAt(6 * kHour + 60, /*monday=*/true);
    ClaimAll(Missions().Daily());
    ClaimAll(Missions().Weekly());
    const double gems = Gems();
    const std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
    // A save point lands the morning, so that only the move waits for the next.
    if (GetParam().SecondsBack < 60) StepSeconds(61);
    Host().Clock().MoveWallClock(-kHour);
    StepSeconds(GetParam().SecondsBack / 2);
    SetZone();
    StepSeconds(GetParam().SecondsBack / 2);
    if (GetParam().AwayWhileBack > 0) {
        StayAway(GetParam().AwayWhileBack);
        // The first frame after the return runs before the player can move the clock again.
        StepFrames();
    }
    const auto putRight = [this] { Host().Clock().MoveWallClock(kHour); };
    switch (GetParam().Where) {
        case ClosedPutRight::AfterAQuit:
            Quit();
            putRight();
            StartInTheZone(false);
            break;
        case ClosedPutRight::AfterAKill:
            Get<persistence::ISaveService>().SaveAll(false);
            StepSeconds(1);
            putRight();
            StartInTheZone(true);
            break;
        case ClosedPutRight::KilledBeforeItIsSaved:
            putRight();
            StepSeconds(2);
            StartInTheZone(true);
            break;
        case ClosedPutRight::KilledWhileBack:
            KillAndRelaunch(60);
            putRight();
            SetZone();
            Boot();
            StepSeconds(2);
            break;
        case ClosedPutRight::RightAfterAStartWhileBack:
            StartInTheZone(true);
            putRight();
            StepSeconds(2);
            break;
        case ClosedPutRight::BackADayLater:
        case ClosedPutRight::BackADayLaterAndRightWhileClosed:
            StartInTheZone(false);
            Relaunch(kDay);
            SetZone();
            Boot();
            StepSeconds(2);
            Spend();
            ClaimAll(Missions().Daily());
            if (GetParam().Where == ClosedPutRight::BackADayLater) {
                putRight();
                StepSeconds(2);
            } else {
                Quit();
                putRight();
                StartInTheZone(false);
            }
            break;
    }
    const double paid = Gems();
    EXPECT_TRUE(Missions().Daily().Group().RewardIsClaimed());
    EXPECT_TRUE(Missions().Weekly().Group().RewardIsClaimed());
    const DateTime monday = LocalIn(Missions().Weekly().ExpiredGroup().SecondsLeft());
    EXPECT_EQ(monday.DayOfWeek(), 1) << "the week's set ends at " << monday.ToString();
    EXPECT_NEAR(monday.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the week's set ends at " << monday.ToString();
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        const DateTime six = LocalIn(Day());
        EXPECT_NEAR(six.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the day's set ends at " << six.ToString();
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        EXPECT_NEAR(Day(), Lock(), 15) << "the day's set and the chests part";
        PassOn(Day() - 300, PassesBy::Play);
        EXPECT_TRUE(Locked()) << "chests before 06:00";
        EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "a day's set before 06:00";
        PassOn(600, PassesBy::Play);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at 06:05";
        Spend();
    }
    EXPECT_NEAR(Day(), Lock(), 15) << "the day's set and the chests part";
    EXPECT_EQ(Missions().Weekly().Begun().Latest(), week) << "a week's set began before its Monday";
    EXPECT_TRUE(Missions().Weekly().Group().RewardIsClaimed());
    const bool claimedADayLater = GetParam().Where == ClosedPutRight::BackADayLater ||
                                  GetParam().Where == ClosedPutRight::BackADayLaterAndRightWhileClosed;
    EXPECT_EQ(Gems(), claimedADayLater ? paid : gems) << "a reward came twice";
}

INSTANTIATE_TEST_SUITE_P(
    EastAndWest, ZonePutRightClosedTest,
    ::testing::Values(ClosedPutRight{5, ClosedPutRight::AfterAQuit}, ClosedPutRight{-12, ClosedPutRight::AfterAQuit},
                      ClosedPutRight{5, ClosedPutRight::AfterAKill}, ClosedPutRight{-12, ClosedPutRight::AfterAKill},
                      ClosedPutRight{5, ClosedPutRight::KilledBeforeItIsSaved},
                      ClosedPutRight{-12, ClosedPutRight::KilledBeforeItIsSaved},
                      ClosedPutRight{5, ClosedPutRight::KilledBeforeItIsSaved, 20},
                      ClosedPutRight{-12, ClosedPutRight::KilledBeforeItIsSaved, 20},
                      ClosedPutRight{5, ClosedPutRight::KilledWhileBack, 20},
                      ClosedPutRight{-12, ClosedPutRight::KilledWhileBack, 20},
                      ClosedPutRight{0, ClosedPutRight::KilledBeforeItIsSaved, 95, 3000},
                      ClosedPutRight{-5, ClosedPutRight::KilledBeforeItIsSaved, 95, 3000},
                      ClosedPutRight{-12, ClosedPutRight::KilledBeforeItIsSaved, 20, 3000},
                      ClosedPutRight{0, ClosedPutRight::KilledWhileBack, 95, 3000},
                      ClosedPutRight{-5, ClosedPutRight::KilledWhileBack, 95, 3000},
                      ClosedPutRight{0, ClosedPutRight::RightAfterAStartWhileBack, 95, 3000},
                      ClosedPutRight{-5, ClosedPutRight::RightAfterAStartWhileBack, 95, 3000},
                      ClosedPutRight{0, ClosedPutRight::BackADayLater},
                      ClosedPutRight{5, ClosedPutRight::BackADayLater},
                      ClosedPutRight{14, ClosedPutRight::BackADayLater},
                      ClosedPutRight{-5, ClosedPutRight::BackADayLater},
                      ClosedPutRight{-12, ClosedPutRight::BackADayLater},
                      ClosedPutRight{0, ClosedPutRight::BackADayLaterAndRightWhileClosed},
                      ClosedPutRight{5, ClosedPutRight::BackADayLaterAndRightWhileClosed},
                      ClosedPutRight{14, ClosedPutRight::BackADayLaterAndRightWhileClosed},
                      ClosedPutRight{-5, ClosedPutRight::BackADayLaterAndRightWhileClosed},
                      ClosedPutRight{-12, ClosedPutRight::BackADayLaterAndRightWhileClosed}),
    [](const ::testing::TestParamInfo<ClosedPutRight>& info) {
        const double zone = info.param.ZoneHours;
        return fmt::format(
            "zone_{}{}_{}{}{}", zone < 0 ? "minus_" : "plus_", static_cast<int>(std::abs(zone)),
            info.param.Where == ClosedPutRight::AfterAQuit                  ? "after_a_quit"
            : info.param.Where == ClosedPutRight::AfterAKill                ? "after_a_kill"
            : info.param.Where == ClosedPutRight::KilledBeforeItIsSaved     ? "killed_before_it_is_saved"
            : info.param.Where == ClosedPutRight::KilledWhileBack           ? "killed_while_back"
            : info.param.Where == ClosedPutRight::RightAfterAStartWhileBack ? "right_after_a_start_while_back"
            : info.param.Where == ClosedPutRight::BackADayLater             ? "back_a_day_later"
                                                                            : "back_a_day_later_and_right_while_closed",
            info.param.SecondsBack < 60 ? "_within_a_minute" : "",
            info.param.AwayWhileBack > 0 ? "_after_the_background" : "");
    });

// The clock put back seven hours at noon holds the day's set to its length; the game spends 50 minutes in the
// background with the clock still back, comes back, and is killed before the next save point. The start takes off the
// set's held wait only the time since its record was written, as the game came back, where the record keeps that
// moment; a record of an earlier build, which lacks it, takes off the whole time away since the leave, which such a
// build wrote last, as such a start always did.
class HeldSetAfterTheBackgroundTest : public ClockTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldSetAfterTheBackgroundTest, LosesOnlyTheTimeSinceItsRecord) {
    const bool keepsItsMoment = GetParam();
    constexpr double kBackground = 3000;
    Boot();
    StepSeconds(2);
    Host().Clock().MoveWallClock(-7 * kHour);
    StepSeconds(60);
    const std::string leavePath = "Saves/OfflineTime.data";
    std::optional<std::string> leave;
    StayAway(kBackground, [&] {
        Host().Files().WaitForWrites();
        leave = Host().Files().Read(leavePath);
    });
    ASSERT_TRUE(leave);
    StepFrames();
    const double before = Missions().Daily().ExpiredGroup().SecondsLeft();
    ASSERT_LT(before, kDay - kBackground + 5) << "the background counts for the held set in play";
    // The record as the kill leaves it, without that moment.
    Host().Files().WaitForWrites();
    const std::optional<std::string> file =
        SaveWithout(Get<persistence::ISaveService>(), missions::kDailySaveKey, "SavedAt");
    ASSERT_TRUE(file);
    KillAndRelaunch(60);
    if (!keepsItsMoment) {
        Host().Files().Write(fmt::format("Saves/{}.data", missions::kDailySaveKey), *file);
        Host().Files().Write(leavePath, *leave);
    }
    Boot();
    StepSeconds(2);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), before - 62 - (keepsItsMoment ? 0 : kBackground), 15);
}

INSTANTIATE_TEST_SUITE_P(Records, HeldSetAfterTheBackgroundTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "with_its_moment" : "of_an_earlier_build";
                         });

// With the day's chests spent at noon, the clock goes back seven hours in play, in the background or while the game is
// closed on the same boot, and the run is killed a moment after it runs again, the machine off for five hours, the
// clock still back. Wherever the move came, it was a save point: the start pays the five hours, and the chests' lock
// and the day's set read the same held end.
class PutBackAwayFromPlayTest : public ClockTest, public ::testing::WithParamInterface<PassesBy> {};

TEST_P(PutBackAwayFromPlayTest, IsASavePointBeforeAPowerCut) {
    SpendThenPutBackSevenHours(GetParam());
    KillAndRelaunch(5 * kHour, /*reboots=*/true);
    Boot();
    StepSeconds(2);
    EXPECT_NEAR(Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(), 5 * kHour, 30);
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
        << "the chests' lock and the day's set part";
}

INSTANTIATE_TEST_SUITE_P(PlayBackgroundQuit, PutBackAwayFromPlayTest,
                         ::testing::Values(PassesBy::Play, PassesBy::Background, PassesBy::Quit), PlayBackgroundOrQuit);

// The clock put ahead, in play or during a minute in the background, and a power cut three seconds later, before the
// next save point, the machine off for ten minutes and the clock left ahead: the start pays the ten minutes, as after a
// quit or a save point, and not the move.
class PutAheadBeforeAPowerCutTest : public ClockTest,
                                    public ::testing::WithParamInterface<std::tuple<double, PassesBy>> {};

TEST_P(PutAheadBeforeAPowerCutTest, PaysOnlyTheTimeOff) {
    const auto [ahead, way] = GetParam();
    Boot();
    StepSeconds(2);
    const auto move = [this, ahead] { Host().Clock().MoveWallClock(ahead); };
    if (way == PassesBy::Background) {
        StayAway(60, move);
    } else {
        move();
    }
    StepSeconds(3);
    KillAndRelaunch(600, /*reboots=*/true);
    Boot();
    StepSeconds(2);
    EXPECT_NEAR(Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds(), 600, 30);
}

INSTANTIATE_TEST_SUITE_P(HoursToAYear, PutAheadBeforeAPowerCutTest,
                         ::testing::Combine(::testing::Values(8 * kHour, kDay, kYear),
                                            ::testing::Values(PassesBy::Play, PassesBy::Background)),
                         [](const ::testing::TestParamInfo<std::tuple<double, PassesBy>>& info) {
                             return fmt::format(
                                 "{}h_ahead_{}", static_cast<int64_t>(std::get<0>(info.param) / kHour),
                                 std::get<1>(info.param) == PassesBy::Play ? "in_play" : "in_the_background");
                         });

// Around that power cut: one in the very frame after the move, one after the clock was a day ahead for half a minute
// and put right, one after the clock was put back seven hours and then six forward, and a reboot of the machine in
// place of the cut; and the clock put right a minute into a run after eight hours off over a reboot that found it a
// day back, which tells those eight hours, and a cut in the move's frame. Each start offers the time off, and pays it
// once.
enum class MovedThenEnds {
    CutInTheMovesFrame,
    AheadAndBackThenCut,
    BackAndPartWayForwardThenCut,
    Reboot,
    PutRightAfterARebootBehindThenCut
};

class MovedForwardThenEndsTest : public ClockTest, public ::testing::WithParamInterface<MovedThenEnds> {};

TEST_P(MovedForwardThenEndsTest, OffersOnlyTheTimeOff) {
    Boot();
    StepSeconds(2);
    double off = 600;
    switch (GetParam()) {
        case MovedThenEnds::CutInTheMovesFrame:
            Host().Clock().MoveWallClock(kDay);
            StepFrames();
            KillAndRelaunch(600, /*reboots=*/true);
            break;
        case MovedThenEnds::AheadAndBackThenCut:
            Host().Clock().MoveWallClock(kDay);
            StepSeconds(30);
            Host().Clock().MoveWallClock(-kDay);
            StepSeconds(3);
            KillAndRelaunch(600, /*reboots=*/true);
            break;
        case MovedThenEnds::BackAndPartWayForwardThenCut:
            Host().Clock().MoveWallClock(-7 * kHour);
            StepSeconds(3);
            Host().Clock().MoveWallClock(6 * kHour);
            StepSeconds(3);
            KillAndRelaunch(600, /*reboots=*/true);
            break;
        case MovedThenEnds::Reboot:
            Host().Clock().MoveWallClock(kDay);
            StepSeconds(3);
            Relaunch(600, /*reboots=*/true);
            break;
        case MovedThenEnds::PutRightAfterARebootBehindThenCut:
            Relaunch(8 * kHour, /*reboots=*/true);
            Host().Clock().MoveWallClock(-kDay);
            Boot();
            StepSeconds(60);
            Host().Clock().MoveWallClock(kDay);
            StepFrames();
            KillAndRelaunch(600, /*reboots=*/true);
            off += 8 * kHour;
            break;
    }
    Boot();
    ExpectWelcomeFor(off);
}

INSTANTIATE_TEST_SUITE_P(InPlay, MovedForwardThenEndsTest,
                         ::testing::Values(MovedThenEnds::CutInTheMovesFrame, MovedThenEnds::AheadAndBackThenCut,
                                           MovedThenEnds::BackAndPartWayForwardThenCut, MovedThenEnds::Reboot,
                                           MovedThenEnds::PutRightAfterARebootBehindThenCut),
                         [](const ::testing::TestParamInfo<MovedThenEnds>& info) {
                             switch (info.param) {
                                 case MovedThenEnds::CutInTheMovesFrame: return "a_day_ahead_cut_in_the_moves_frame";
                                 case MovedThenEnds::AheadAndBackThenCut: return "a_day_ahead_and_back_then_cut";
                                 case MovedThenEnds::BackAndPartWayForwardThenCut:
                                     return "back_and_part_way_forward_then_cut";
                                 case MovedThenEnds::Reboot: return "a_day_ahead_then_reboot";
                                 case MovedThenEnds::PutRightAfterARebootBehindThenCut:
                                     return "put_right_after_a_reboot_behind_then_cut";
                             }
                             return "";
                         });

// The clock put a day or eight days ahead in play from Monday noon begins that day's set, and the week's where it
// passes Monday's 06:00, and brings the day's chests, which are spent; a power cut three seconds later and the machine
// off ten minutes with the clock left ahead: the next start gives neither set again nor the chests, and the moved
// clock's next 06:00 brings the next day's set and chests, once.
class PutAheadSetsOverAPowerCutTest : public ClockTest, public ::testing::WithParamInterface<int> {};

TEST_P(PutAheadSetsOverAPowerCutTest, GiveNoPeriodTwiceAndLoseNone) {
    Boot();
    StepSeconds(2);
    Spend();
    const std::optional<int64_t> day = Missions().Daily().Begun().Latest();
    const std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
    Host().Clock().MoveWallClock(GetParam() * kDay);
    StepSeconds(2);
    const std::optional<int64_t> dayAhead = Missions().Daily().Begun().Latest();
    const std::optional<int64_t> weekAhead = Missions().Weekly().Begun().Latest();
    ASSERT_NE(dayAhead, day);
    EXPECT_EQ(weekAhead != week, GetParam() >= 7);
    EXPECT_TRUE(Spend()) << "no chests with the day's set";
    StepSeconds(3);
    KillAndRelaunch(600, /*reboots=*/true);
    Boot();
    ExpectWelcomeFor(600);
    EXPECT_EQ(Missions().Daily().Begun().Latest(), dayAhead) << "the day's set given again";
    EXPECT_EQ(Missions().Weekly().Begun().Latest(), weekAhead) << "the week's set given again";
    EXPECT_TRUE(Locked()) << "the day's chests given again";
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
        << "the chests' lock and the day's set part";
    ExpectTheDayUntilTheNextSix(dayAhead, 300);
}

INSTANTIATE_TEST_SUITE_P(DaysAhead, PutAheadSetsOverAPowerCutTest, ::testing::Values(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return fmt::format("{}_days_ahead", info.param);
                         });

// A clock nudged by a few minutes, as one set by hand that ran fast or slow, or one set off by that much: a step in
// play, which a save point records at once, and no move of the calendar beside the game's reckoning, which it still
// reads. Nudged in play, then a power cut or a quit, the machine off ten minutes: the start offers the ten minutes,
// neither the nudge nor less. Nudged while the machine is off, only the calendar tells: a clock set off meanwhile pays
// or costs the nudge, and one a few minutes off at the leave is read as the lesser of its reading and the reckoning,
// so that no start pays time that may not have passed. Either way, nudged at 06:01, the day's chests and set stay as
// they were, read one end, and the clock's next 06:00 brings both, once.
struct Nudged : NamedRow {
    // Seconds by which the clock is nudged; where `PutRight`, it is nudged that far a minute before and put right.
    double By;
    bool PutRight;
    enum { InPlayThenACut, InPlayThenAQuit, WhileOffOverAReboot } Where;
    double Offers = 600;
};

class NudgedClockTest : public ClockTest, public ::testing::WithParamInterface<Nudged> {};

TEST_P(NudgedClockTest, NeitherPaysNorCostsAnAbsenceAndTheDayTurnsOnce) {
    const Nudged& row = GetParam();
    Boot();
    StepSeconds(2);
    // On to 06:01 with the machine asleep, that sleep collected.
    Host().Advance(ToSix(1) + 60 - 2);
    StepSeconds(2);
    if (const auto popup = FindComponent<meta::WelcomeBackPopupView>()) popup->CloseButton->OnClick.Invoke();
    StepSeconds(1);
    ASSERT_FALSE(FindComponent<meta::WelcomeBackPopupView>());
    Spend();
    const std::optional<int64_t> day = Missions().Daily().Begun().Latest();
    const auto nudge = [this, &row] { Host().Clock().MoveWallClock(row.PutRight ? -row.By : row.By); };
    if (row.PutRight) {
        Host().Clock().MoveWallClock(row.By);
        StepSeconds(70);
    }
    switch (row.Where) {
        case Nudged::InPlayThenACut:
            nudge();
            StepSeconds(3);
            KillAndRelaunch(600, /*reboots=*/true);
            break;
        case Nudged::InPlayThenAQuit:
            nudge();
            StepSeconds(3);
            Relaunch(600);
            break;
        case Nudged::WhileOffOverAReboot:
            Quit();
            nudge();
            Relaunch(600, /*reboots=*/true);
            break;
    }
    Boot();
    ExpectWelcomeFor(row.Offers);
    EXPECT_TRUE(Locked()) << "the day's chests came again";
    EXPECT_EQ(Missions().Daily().Begun().Latest(), day) << "the day's set was drawn again";
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15)
        << "the chests' lock and the day's set part";
    ExpectTheDayUntilTheNextSix(day, 60);
    Spend();
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToSix(1), 15) << "the next set ends off the 06:00";
    EXPECT_NEAR(Lock(), ToSix(1), 15) << "the next chests' lock ends off the 06:00";
}

INSTANTIATE_TEST_SUITE_P(
    FewMinutes, NudgedClockTest,
    ::testing::Values(
        Named("fast_in_play_then_a_power_cut", Nudged{{}, 120, false, Nudged::InPlayThenACut}),
        Named("fast_in_play_then_a_quit", Nudged{{}, 120, false, Nudged::InPlayThenAQuit}),
        Named("slow_in_play_then_a_quit", Nudged{{}, -120, false, Nudged::InPlayThenAQuit}),
        Named("fast_put_right_in_play_then_a_power_cut", Nudged{{}, 120, true, Nudged::InPlayThenACut}),
        Named("slow_put_right_in_play_then_a_power_cut", Nudged{{}, -120, true, Nudged::InPlayThenACut}),
        Named("fast_put_right_in_play_then_a_quit", Nudged{{}, 120, true, Nudged::InPlayThenAQuit}),
        Named("slow_put_right_in_play_then_a_quit", Nudged{{}, -120, true, Nudged::InPlayThenAQuit}),
        Named("slow_put_right_while_off", Nudged{{}, -120, true, Nudged::WhileOffOverAReboot}),
        // The calendar tells the nudge as time.
        Named("fast_while_off", Nudged{{}, 120, false, Nudged::WhileOffOverAReboot, 720}),
        Named("slow_while_off", Nudged{{}, -120, false, Nudged::WhileOffOverAReboot, 480}),
        // Left fast, the clock would tell the ten minutes from its reading at the leave; left slow, from the
        // reckoning, which it lagged: the lesser, where it was put right meanwhile or slow at a power cut.
        Named("fast_put_right_while_off", Nudged{{}, 120, true, Nudged::WhileOffOverAReboot, 480}),
        Named("slow_in_play_then_a_power_cut", Nudged{{}, -120, false, Nudged::InPlayThenACut, 480})),
    RowName<Nudged>);

// As that, with the welcome back of the five hours left open, and the run ended again three seconds later, two hours
// before the next start, the clock still back: the first end a kill, a power cut or a leave to the background, the
// second a kill or a power cut. What waits is owed over both: the next start offers the seven hours, where one over
// a power cut found the calendar moved past the reckoning of the move, took it for put right and offered seconds; and
// once they are paid, a power cut ten minutes long offers those ten minutes alone.
enum class Ends { Kill, PowerCut, Background };

const char* NameOf(Ends end) {
    return end == Ends::Kill ? "a_kill" : end == Ends::PowerCut ? "a_power_cut" : "the_background";
}

class OwedOverTwoEndsTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<PassesBy, Ends, Ends>> {
protected:
    void End(Ends end, double secondsAway) {
        if (end == Ends::Background) return StayAway(secondsAway);
        KillAndRelaunch(secondsAway, /*reboots=*/end == Ends::PowerCut);
        Boot();
    }
};

TEST_P(OwedOverTwoEndsTest, OffersWhatWaitsOnce) {
    const auto [move, first, second] = GetParam();
    SpendThenPutBackSevenHours(move);
    End(first, 5 * kHour);
    StepSeconds(3);
    ASSERT_TRUE(FindComponent<meta::WelcomeBackPopupView>()) << "the five hours wait to be claimed";
    End(second, 2 * kHour);
    StepSeconds(1);
    const auto popup = FindComponent<meta::WelcomeBackPopupView>();
    ASSERT_TRUE(popup);
    // With the boots, and the minute away of a move in the background or over a quit, whose welcome back waits too
    // unless the leave to the background paid it.
    const double offered = popup->Options()->OfflineTime.TotalSeconds();
    const bool minuteWaits = move != PassesBy::Play && first != Ends::Background;
    EXPECT_NEAR(offered, 7 * kHour + (minuteWaits ? 60 : 0), 40);
    ExpectWelcomeFor(offered);
    End(Ends::PowerCut, 600);
    ExpectWelcomeFor(600);
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
        << "the chests' lock and the day's set part";
}

std::string MovedThenEndedName(const ::testing::TestParamInfo<std::tuple<PassesBy, Ends, Ends>>& info) {
    const auto [move, first, second] = info.param;
    return PlayBackgroundOrQuit({move, 0}) + "_then_" + NameOf(first) + "_and_" + NameOf(second);
}

INSTANTIATE_TEST_SUITE_P(MovedThenEnded, OwedOverTwoEndsTest,
                         ::testing::Combine(::testing::Values(PassesBy::Play, PassesBy::Background, PassesBy::Quit),
                                            ::testing::Values(Ends::Kill, Ends::PowerCut, Ends::Background),
                                            ::testing::Values(Ends::Kill, Ends::PowerCut)),
                         MovedThenEndedName);

// A clock put ahead and right draws a day's set before its time, or names the sets after it after the period after the
// clock's; at a morning after, the clock is put back an hour and the zone moved, and the clock is put right in play, in
// play before a restart, or while the game is closed. The set under way ends with the chests at the local clock's
// first 06:00 whose day has not begun, and each morning after brings one new set with its chests, in play or over
// quits, and no group reward comes twice.
enum class AheadThenRight { InPlay, BeforeARestart, WhileClosed };

void PrintTo(AheadThenRight way, std::ostream* out) {
    *out << (way == AheadThenRight::InPlay           ? "put right in play"
             : way == AheadThenRight::BeforeARestart ? "put right before a restart"
                                                     : "put right while closed");
}

struct AheadThenBack : NamedRow {
    // The zone that the game plays in until the move, and the one after it, in hours ahead of UTC.
    double FromZone;
    double ToZone;
    enum {
        // A day ahead at 19:45 for a minute and put right; at the next 06:01 an hour back.
        EveningAhead,
        // As that, and the next evening two days ahead for a minute and put right, so that the sets after it are
        // named two days after the clock's; at the second 06:01 after that an hour back.
        TwiceAhead,
        // A day ahead at 06:30, which draws the next day's set before its time, and from there an hour behind.
        MorningAheadThenBehind,
    } Episode;
    // The mornings first after the put-right that bring a set and no chests, as their day was given early.
    int GivenEarly = 0;
};

class AheadThenBackOverTheMoveTest : public ClockTest,
                                     public ::testing::WithParamInterface<std::tuple<AheadThenBack, AheadThenRight>> {
protected:
    void SetZone(double hours) {
        _zone = hours;
        Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(hours * 3600e7));
    }
    double Day() { return Missions().Daily().ExpiredGroup().SecondsLeft(); }
    static DateTime LocalIn(double seconds) {
        return missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(seconds);
    }
    // At the next 19:45, that many days ahead for a minute, and put right.
    void AheadForAMinute(double days) {
        AdvanceToTheNextEvening();
        StepSeconds(2);
        AheadForAMinuteAndRight(days);
    }

    double _zone = 0;
};

TEST_P(AheadThenBackOverTheMoveTest, TheSetUnderWayEndsWithTheChests) {
    const AheadThenBack& row = std::get<0>(GetParam());
    const AheadThenRight way = std::get<1>(GetParam());
    SetZone(row.FromZone);
    switch (row.Episode) {
        case AheadThenBack::EveningAhead:
            Boot();
            StepSeconds(2);
            AheadForAMinute(1);
            SpendTheNextMorningsChestsAndPutTheClockBack();
            break;
        case AheadThenBack::TwiceAhead:
            Boot();
            StepSeconds(2);
            AheadForAMinute(1);
            AheadForAMinute(2);
            Host().Advance(ToSix(1) + 60 - 2);
            StepSeconds(2);
            SpendTheNextMorningsChestsAndPutTheClockBack();
            break;
        case AheadThenBack::MorningAheadThenBehind:
            BootAndSpendAt(6 * kHour + 30 * 60);
            Host().Clock().MoveWallClock(kDay);
            StepSeconds(60);
            Spend();
            Host().Clock().MoveWallClock(-kDay - kHour);
            StepSeconds(30);
            break;
    }
    SetZone(row.ToZone);
    StepSeconds(65);
    if (way == AheadThenRight::WhileClosed) Quit();
    Host().Clock().MoveWallClock(kHour);
    if (way != AheadThenRight::InPlay) {
        if (way == AheadThenRight::BeforeARestart) StepSeconds(2);
        Relaunch(60);
        SetZone(_zone);
        Boot();
    }
    StepSeconds(2);
    const PassesBy nights = way == AheadThenRight::InPlay ? PassesBy::Play : PassesBy::Quit;
    for (int morning = 0; morning < 3; ++morning) {
        SCOPED_TRACE(morning);
        const bool chests = morning >= row.GivenEarly;
        EXPECT_NEAR(Day(), Lock(), 15) << "the day's set and the chests part";
        const DateTime six = LocalIn(Day());
        EXPECT_NEAR(six.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the day's set ends at " << six.ToString();
        // Two days and two hours where a zone 26 hours west reads the day that began as the day before.
        EXPECT_LE(Day(), 50 * kHour);
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(Day() - 300, nights, [this] { SetZone(_zone); });
        EXPECT_TRUE(Locked()) << "chests before 06:00";
        EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "a day's set before 06:00";
        PassOn(600, nights, [this] { SetZone(_zone); });
        EXPECT_NE(Locked(), chests) << (chests ? "no chests at 06:05" : "chests of a day given early");
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at 06:05";
        if (chests) Spend();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EastAndWest, AheadThenBackOverTheMoveTest,
    ::testing::Combine(
        ::testing::Values(
            AheadThenBack{"ahead_at_evening_zone_plus_5", 0, 5, AheadThenBack::EveningAhead},
            AheadThenBack{"ahead_at_evening_zone_minus_12", 0, -12, AheadThenBack::EveningAhead},
            AheadThenBack{"ahead_at_evening_zone_plus_14_to_minus_12", 14, -12, AheadThenBack::EveningAhead},
            AheadThenBack{"ahead_at_evening_zone_plus_13_to_minus_12", 13, -12, AheadThenBack::EveningAhead},
            AheadThenBack{"twice_ahead_zone_minus_12", 0, -12, AheadThenBack::TwiceAhead},
            AheadThenBack{"twice_ahead_zone_plus_5", 0, 5, AheadThenBack::TwiceAhead},
            AheadThenBack{"ahead_at_morning_then_behind_zone_minus_12", 0, -12, AheadThenBack::MorningAheadThenBehind,
                          1},
            AheadThenBack{"ahead_at_morning_then_behind_zone_plus_5", 0, 5, AheadThenBack::MorningAheadThenBehind, 1}),
        ::testing::Values(AheadThenRight::InPlay, AheadThenRight::BeforeARestart, AheadThenRight::WhileClosed)),
    [](const ::testing::TestParamInfo<std::tuple<AheadThenBack, AheadThenRight>>& info) {
        const AheadThenRight way = std::get<1>(info.param);
        return fmt::format("{}_{}", std::get<0>(info.param).Name,
                           way == AheadThenRight::InPlay           ? "put_right_in_play"
                           : way == AheadThenRight::BeforeARestart ? "put_right_before_a_restart"
                                                                   : "put_right_while_closed");
    });

// The zone, in hours ahead of UTC, and how far the clock is put right from where it truly is: set by hand to the
// minute, it lands up to 59 seconds slow.
struct PutRight {
    double ZoneHours;
    double SecondsSlow;
};

void PrintTo(const PutRight& put, std::ostream* out) {
    *out << "zone " << put.ZoneHours << ", " << put.SecondsSlow << " s slow";
}

class ChestsPutRightTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<PutRight, PassesBy>> {
protected:
    void SetZone() {
        Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(std::get<0>(GetParam()).ZoneHours * 3600e7));
    }
    // On to that moment as the session passes it, in the zone of the case.
    void PassOn(double seconds) {
        ClockTest::PassOn(seconds, std::get<1>(GetParam()), [this] { SetZone(); });
    }
};

// At 19:45 the clock goes a day ahead, where the next day begins early, and is put right; its chests are spent. That
// day's 06:00 brings its set and no chests, since its day has begun, and the next morning's 06:00 does, 34 hours on,
// whenever the sessions of the night end, and then each morning at its 06:00, after a session that ends before
// midnight as after one that ends at 03:00: in play, over a quit and over a kill, in a zone east or west. The lock and
// the day's missions read the time to the next 06:00 together throughout.
TEST_P(ChestsPutRightTest, TheNextMorningWhoseDayHasNotBegunBringsThem) {
    SetZone();
    BootAndSpendAt(kEvening);
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    Host().Clock().MoveWallClock(kDay);
    StepSeconds(60);
    ASSERT_EQ(days, 1) << "the day ahead began";
    Host().Clock().MoveWallClock(-kDay - std::get<0>(GetParam()).SecondsSlow);
    StepSeconds(2);
    Spend();
    EXPECT_NEAR(Lock(), ToSix(1), 5) << "put right";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToSix(1), 15);

    // Sessions that end at 00:30 and at 01:00, past midnight into the day begun early.
    for (const double to : {ToSix(1) - 5.5 * kHour, 1800.0}) {
        PassOn(to);
        EXPECT_TRUE(Locked()) << "past midnight";
        EXPECT_NEAR(Lock(), ToSix(0), 120) << "past midnight";
    }
    PassOn(ToTheNextSix(false) + 300);
    EXPECT_TRUE(Locked()) << "the chests of the day begun early came again";
    EXPECT_NEAR(Lock(), ToSix(1), 120) << "at 06:05";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToSix(1), 120);

    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        // To 22:00, then over the night, the second time with a session from 22:00 to 03:00.
        PassOn(ToSix(1) - 8 * kHour);
        EXPECT_TRUE(Locked()) << "at 22:00";
        EXPECT_NEAR(Lock(), ToSix(1), 120);
        if (morning == 1) {
            PassOn(5 * kHour);
            EXPECT_TRUE(Locked()) << "at 03:00";
            EXPECT_NEAR(Lock(), ToSix(0), 120);
        }
        PassOn(ToTheNextSix(false) + 300);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        Spend();
        EXPECT_NEAR(Lock(), ToSix(1), 120);
    }
    // The morning's chests, once spent, do not come again at the next start.
    PassOn(600);
    EXPECT_TRUE(Locked()) << "the morning's chests came twice";
}

INSTANTIATE_TEST_SUITE_P(
    EastAndWest, ChestsPutRightTest,
    ::testing::Combine(::testing::Values(PutRight{-12, 0}, PutRight{-5, 30}, PutRight{5, 59}, PutRight{14, 0}),
                       ::testing::Values(PassesBy::Play, PassesBy::Quit, PassesBy::Kill)),
    [](const ::testing::TestParamInfo<std::tuple<PutRight, PassesBy>>& info) {
        const PutRight put = std::get<0>(info.param);
        const PassesBy way = std::get<1>(info.param);
        return fmt::format("zone_{}{}{}_{}", put.ZoneHours < 0 ? "minus_" : "plus_",
                           static_cast<int>(std::abs(put.ZoneHours)),
                           put.SecondsSlow > 0 ? fmt::format("_put_right_{}s_slow", put.SecondsSlow) : std::string(),
                           PlayQuitOrKill(way));
    });

// A clock days ahead at noon for a minute and put right begins the day that it read early. Each noon to the next then
// passes in play, in the background or with the game closed: every morning, before that day and after it, brings its
// set at its 06:00 with the chests, and that day's own brings its set; its chests were given early, so it brings none,
// though the lock on the day before reads the set's end as on every other.
class AheadForDaysTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<int, PassesBy>> {};

TEST_P(AheadForDaysTest, EachMorningBringsItsSetAtSix) {
    const auto [days, way] = GetParam();
    Boot();
    StepSeconds(2);
    AheadForAMinuteAndRight(days);
    const auto daySet = [this] { return Missions().Daily().ExpiredGroup().SecondsLeft(); };
    for (int morning = 1; morning <= days + 2; ++morning) {
        SCOPED_TRACE(morning);
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(kDay, way);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no set that morning";
        const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(daySet());
        EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the day's set ends at " << end.ToString();
        EXPECT_NEAR(daySet(), Lock(), 15) << "the day's set and the chests part: the set " << daySet() / kHour
                                          << " h, the lock " << Lock() / kHour << " h";
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeAndEightDays, AheadForDaysTest,
                         ::testing::Combine(::testing::Values(3, 8),
                                            ::testing::Values(PassesBy::Play, PassesBy::Background, PassesBy::Quit)),
                         DaysAheadThen("", "in_play"));

// A clock days ahead at noon, whose day's chests are spent, and put right after a minute, or left ahead while the game
// is away a day, asleep, in the background or closed, so that the day after it begins too and its chests are spent, and
// then put right, in play or while closed. The days begun ahead bring no chests again when the calendar comes to them,
// and every other morning does.
struct BegunAhead : NamedRow {
    int Days;
    // How the game is away a day with the clock still ahead, if it is: `PassesBy::Play` stands for the machine asleep.
    std::optional<PassesBy> AwayADay;
    bool PutRightWhileClosed = false;
    // The clock put ahead while the game is closed, a minute before a start, rather than in play.
    bool AheadWhileClosed = false;
    // After the put-right, a start from the record of an earlier build, which kept only whether the latest day began
    // ahead.
    bool EarlierBuildsRecord = false;
    // After the put-right, a start from the record of the build before, which kept the days given early but not the
    // mornings to come, or from one whose mornings to come read so, or are a number, spoilt by hand: warned once, the
    // days given early tell them.
    bool BuildBeforesRecord = false;
    const char* MorningsToCome = nullptr;
    bool MorningsToComeANumber = false;
    // After the put-right and any such start, the clock that many days ahead again for a minute, the day's chests
    // spent, put right, and the game started again.
    int AheadAgain = 0;
    // After the put-right, a start with the console's added days moving the missions' clock alone, where the chests
    // go by the calendar's 06:00.
    bool ConsoleAddedDays = false;
    // After the put-right, a start whose days begun are lost, those given early kept.
    bool DaysBegunLost = false;
    // That start nine hours on in a zone ten hours east, whose clock reads the morning begun ahead there, after its
    // 06:00 and before the set drawn ahead ends: that morning is passed.
    bool ZoneEastAtTheStart = false;
    // That start an hour after the 06:00 of the first morning given early, the game closed over it: that morning is
    // passed, and its chests come no second time at the start.
    bool StartAfterThatMorning = false;
    // Or half an hour before the next 06:00, in the last hour of that morning's day.
    bool StartInThatDaysLastHour = false;
    // The console's added days from the start, so that the chests go by the calendar's 06:00 throughout.
    bool ConsoleFromTheStart = false;
    // Before the put-right, the clock a day back for a minute, still ahead: the morning that it reads, skipped by the
    // move ahead, brings no chests then but at its own 06:00.
    bool BackADayFirst = false;
    // The put-right that many seconds short (below 0) or long of the move ahead, as a clock set right by hand.
    double PutRightOff = 0;
    // At 05:52 of the first morning given early, the clock moved that many seconds in play.
    double NudgedThatMorning = 0;
    // Once that morning has come, at 11:50, the zone set to that many hours ahead of UTC, or the clock moved that many
    // seconds, in play or over a restart.
    std::optional<double> ZoneAfterThatMorning;
    double ClockAfterThatMorning = 0;
    bool MovedOverARestart = false;
    // That restart from the record of the build before (`BuildBeforesRecord`): a day has begun in its own turn since
    // that morning, which a zone west reads again, so the days given early tell no morning to come.
    bool BuildBeforesRecordAtTheMove = false;
    // Saves held back over the turn of the first morning given early, as a lesson holds them: the lock reads the
    // Daily's end meanwhile, and the turn brings no chests once they land.
    bool SavesHeldOverThatMorning = false;
    // Right after the put-right, the zone set to that many hours ahead of UTC and the clock moved that many seconds,
    // in play or over a restart: once that morning has come, each set ends at the local clock's 06:00.
    std::optional<double> ZoneBeforeThatMorning;
    double ClockBeforeThatMorning = 0;
    bool MovedBeforeOverARestart = false;
    // After that move, a restart an hour on and then the zone set to that many hours ahead of UTC in play.
    std::optional<double> ZoneAfterARestart;
    // Over the turn of the set under way at that move, the game in the background from ten minutes before it to that
    // many seconds after it: a return past the local 06:00 brings the set that stands for the day the clock reads.
    double InTheBackgroundOverTheTurn = 0;
    // Right after that start over that morning (`StartAfterThatMorning`), whose set stands for that day to the next
    // 06:00, the zone set to that many hours ahead of UTC, in play or over a quit or a kill and a start a minute on:
    // that set goes on to the local clock's next 06:00, and each set after it ends at a local 06:00, with the chests.
    std::optional<double> ZoneAtThatStart;
    PassesBy ZoneAtThatStartBy = PassesBy::Play;
    // How long the game is closed over that move, where it is: past the old zone's 06:00 that the set was held to.
    double ZoneAtThatStartAway = 60;
    // And then the calendar stepped that many seconds, as a time sync steps it, which moves no set.
    double SyncedAtThatStart = 0;
};

class BegunAheadTest : public ClockTest, public ::testing::WithParamInterface<BegunAhead> {};

TEST_P(BegunAheadTest, TheDaysBegunAheadBringNoChestsAgain) {
    const BegunAhead& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    if (row.ConsoleFromTheStart) {
        Quit();
        Host().Preferences().SetInt(missions::kAdditionalDaysKey, 3);
        Restart(60);
        StepSeconds(2);
        ASSERT_TRUE(Locked());
    }
    if (row.AheadWhileClosed) Quit();
    Host().Clock().MoveWallClock(row.Days * kDay);
    if (row.AheadWhileClosed) Restart(60);
    StepSeconds(60);
    ASSERT_TRUE(Spend()) << "no chests in the day ahead";
    int back = 0;
    if (row.BackADayFirst) {
        back = 1;
        Host().Clock().MoveWallClock(-kDay);
        StepSeconds(60);
        EXPECT_FALSE(Spend()) << "the chests of a morning skipped ahead came while the clock was still ahead";
    }
    if (row.AwayADay == PassesBy::Play) {
        Host().Advance(kDay);
        StepSeconds(2);
    } else if (row.AwayADay) {
        PassOn(kDay, *row.AwayADay);
    }
    if (row.AwayADay) {
        ASSERT_TRUE(Spend()) << "no chests the day after, ahead";
    }
    if (row.PutRightWhileClosed) Quit();
    Host().Clock().MoveWallClock(-(row.Days - back) * kDay - row.PutRightOff);
    if (row.PutRightWhileClosed) Restart(60);
    StepSeconds(2);
    // Tuesday's morning, which the day away brought while the clock read a later day, brings its chests as the clock
    // is put right, unless the clock a day ahead gave them early.
    if (row.AwayADay) {
        EXPECT_EQ(Spend(), row.Days > 1) << (row.Days > 1 ? "no chests on the morning passed ahead"
                                                          : "the chests given early came again");
    }
    // The zone set and the clock moved, in play or over a quit and a start that long after.
    const auto moveTheClock = [&](std::optional<double> zone, double clock, bool overARestart, double away,
                                  bool buildBeforesRecord = false) {
        const auto move = [&] {
            if (buildBeforesRecord) Host().Preferences().DeleteKey("EarlyMornings");
            if (zone) SetZone(*zone);
            Host().Clock().MoveWallClock(clock);
        };
        if (overARestart) {
            PassOn(away, PassesBy::Quit, move);
        } else {
            move();
            StepSeconds(2);
        }
    };
    const bool movedBeforeThatMorning = row.ZoneBeforeThatMorning || row.ClockBeforeThatMorning != 0;
    if (movedBeforeThatMorning) {
        moveTheClock(row.ZoneBeforeThatMorning, row.ClockBeforeThatMorning, row.MovedBeforeOverARestart, 300);
    }
    if (row.ZoneAfterARestart) {
        PassOn(kHour, PassesBy::Quit, [&] { SetZone(row.ZoneBeforeThatMorning.value_or(0)); });
        moveTheClock(row.ZoneAfterARestart, 0, false, 0);
    }
    const bool spoilt = row.MorningsToCome || row.MorningsToComeANumber;
    if (row.EarlierBuildsRecord || row.BuildBeforesRecord || spoilt || row.ConsoleAddedDays || row.DaysBegunLost ||
        row.StartAfterThatMorning || row.StartInThatDaysLastHour) {
        const double toSeven = ToTheNext(7 * kHour);
        Quit();
        if (row.BuildBeforesRecord) Host().Preferences().DeleteKey("EarlyMornings");
        if (row.MorningsToCome) Host().Preferences().SetString("EarlyMornings", row.MorningsToCome);
        if (row.MorningsToComeANumber) Host().Preferences().SetInt("EarlyMornings", 1894082400);
        if (row.EarlierBuildsRecord) {
            Host().Preferences().DeleteKey("DaysGivenEarly");
            Host().Preferences().DeleteKey("EarlyMornings");
        }
        if (row.DaysBegunLost) Host().Preferences().DeleteKey("DaysBegun");
        if (row.ConsoleAddedDays) Host().Preferences().SetInt(missions::kAdditionalDaysKey, 3);
        Relaunch(row.ZoneEastAtTheStart        ? 9 * kHour
                 : row.StartAfterThatMorning   ? toSeven
                 : row.StartInThatDaysLastHour ? toSeven + 22.5 * kHour
                                               : 60);
        if (row.ZoneEastAtTheStart) Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(10 * 3600e7));
        Boot();
        StepSeconds(2);
        EXPECT_TRUE(Locked()) << "the chests spent came again at the start";
        EXPECT_EQ(Logs.Count("mornings whose chests were given early"), spoilt ? 1 : 0);
    }
    if (row.ZoneAtThatStart) {
        const double lock = Lock();
        if (row.ZoneAtThatStartBy == PassesBy::Play) {
            SetZone(*row.ZoneAtThatStart);
            StepSeconds(2);
        } else {
            PassOn(row.ZoneAtThatStartAway, row.ZoneAtThatStartBy, [&] { SetZone(*row.ZoneAtThatStart); });
        }
        Host().Clock().MoveWallClock(row.SyncedAtThatStart);
        StepSeconds(2);
        EXPECT_TRUE(Locked()) << "the move brought chests";
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15) << "the lock parts from the set";
        EXPECT_LE(Lock(), lock) << "the lock moved on";
    }
    if (row.AheadAgain > 0) {
        Host().Clock().MoveWallClock(row.AheadAgain * kDay);
        StepSeconds(60);
        ASSERT_TRUE(Spend()) << "no chests in the day ahead again";
        Host().Clock().MoveWallClock(-row.AheadAgain * kDay);
        StepSeconds(2);
        Restart(60);
        StepSeconds(2);
    }
    const int first = (row.AwayADay ? 2 : 1) +
                      (row.ZoneEastAtTheStart || row.StartAfterThatMorning || row.StartInThatDaysLastHour ? 1 : 0);
    const int last = std::max(row.Days, row.AheadAgain) + (row.AwayADay ? 1 : 0);
    const bool zoneAfterThatMorning = row.ZoneAfterThatMorning.has_value();
    const bool zoneAtThatStart = row.ZoneAtThatStart.has_value();
    const bool zonedWest = row.ZoneBeforeThatMorning.value_or(0) < 0 || row.ZoneAfterThatMorning.value_or(0) < 0 ||
                           row.ZoneAtThatStart.value_or(0) < 0;
    for (int day = first; day <= last + (movedBeforeThatMorning || zoneAfterThatMorning || zoneAtThatStart ? 2 : 1);
         ++day) {
        SCOPED_TRACE(day);
        if (day == row.Days && row.NudgedThatMorning != 0) {
            PassOn(ToTheNext(5 * kHour + 52 * 60), PassesBy::Play);
            Host().Clock().MoveWallClock(row.NudgedThatMorning);
            StepSeconds(2);
        }
        // On to half an hour after the day's set ends: at the next 06:00, or, with the clock left off since, at its
        // own end, which the chests keep to.
        // A zone east at the start passes the morning begun ahead there: the next 06:00 there brings the chests.
        const double toTheTurn =
            row.ZoneEastAtTheStart ? ToTheNext(6 * kHour) : Missions().Daily().ExpiredGroup().SecondsLeft();
        const bool movedBefore = day > row.Days && (row.ZoneAfterThatMorning || row.ClockAfterThatMorning != 0);
        if (row.PutRightOff == 0 && row.NudgedThatMorning == 0 && !movedBefore && !movedBeforeThatMorning &&
            !row.ZoneEastAtTheStart && !zoneAtThatStart) {
            EXPECT_NEAR(toTheTurn, ToTheNext(6 * kHour), 15) << "the day's set ends elsewhere than at 06:00";
        }
        // Moved before that morning, each set after it ends at a local 06:00 as the clock reads it, the next one or,
        // in a zone west whose next morning is of the day begun ahead, the one after; the zone moved after it, each
        // set after the one under way at the move.
        // The set under way at that move may end at the old zone's 06:00 and go on to the local one (below).
        if ((movedBeforeThatMorning && day > std::max(row.Days, first)) ||
            (zoneAfterThatMorning && day > row.Days + 1) || (zoneAtThatStart && day > first)) {
            const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(toTheTurn);
            EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15)
                << "the day's set ends at " << end.ToString() << " on the local clock";
        }
        const bool held = day == row.Days && row.SavesHeldOverThatMorning;
        if (held) Get<persistence::ISaveService>().SetSaveState(false);
        const std::optional<int64_t> setBefore = Missions().Daily().Begun().Latest();
        const persistence::PeriodsBegun begunBefore = Missions().Daily().Begun();
        const DateTime turn = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(toTheTurn);
        const bool inTheBackground = day == std::max(row.Days, first) && row.InTheBackgroundOverTheTurn > 0;
        if (inTheBackground) {
            PassOn(toTheTurn - 600, PassesBy::Play);
            PassOn(600 + row.InTheBackgroundOverTheTurn, PassesBy::Background);
            EXPECT_NE(Missions().Daily().Begun().Latest(), setBefore) << "the return brought no set";
            const DateTime end = missions::MissionUtils::NowDateTime() +
                                 TimeSpan::FromSeconds(Missions().Daily().ExpiredGroup().SecondsLeft());
            EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15)
                << "the set that the return brought ends at " << end.ToString() << " on the local clock";
            EXPECT_LE(Missions().Daily().ExpiredGroup().SecondsLeft(), kDay) << "it ends past the next morning";
        } else {
            PassOn(toTheTurn + 1800, PassesBy::Play);
        }
        // After a zone moved west, the clock right, a turn at the old zone's 06:00 brings a set only where the local
        // clock reads a day that has not begun: one drawn in a day begun ahead, or begun as the day before stood for
        // it, ran on past the next local 06:00, which brought none.
        if (zonedWest && row.ClockBeforeThatMorning == 0 && !inTheBackground &&
            Missions().Daily().Begun().Latest() != setBefore &&
            std::abs(turn.TimeOfDay().TotalSeconds() - 6 * kHour) > 15) {
            EXPECT_FALSE(begunBefore.Has(missions::MissionUtils::ToStamp(persistence::DayStartOf(turn))))
                << "a set came at " << turn.ToString() << " on the local clock, in a day begun before";
        }
        // A set drawn ahead, or one that stands for the day begun ahead, held to the old zone's start, a zone west
        // since, goes on to the local one.
        if ((movedBeforeThatMorning || zonedWest) && Missions().Daily().Begun().Latest() == setBefore) {
            const double toTheLocalSix = Missions().Daily().ExpiredGroup().SecondsLeft();
            const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(toTheLocalSix);
            EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15)
                << "the set drawn ahead goes on to " << end.ToString() << " on the local clock";
            PassOn(toTheLocalSix + 1800, PassesBy::Play);
        }
        if (held) {
            EXPECT_GT(Lock(), 0) << "the lock ran out while the saves were held";
            Get<persistence::ISaveService>().SetSaveState(true);
            StepSeconds(2);
        }
        const bool begunAhead = day >= row.Days && day <= last;
        EXPECT_EQ(Spend(), !begunAhead) << (begunAhead ? "the chests of a day begun ahead came again"
                                                       : "no chests that morning");
        // The chests' day is the day's set's, and their lock its end (`Lock`), where the console's added days leave
        // the chests to the calendar.
        const std::optional<int64_t> chests =
            persistence::PeriodsBegun::FromText(Host().Preferences().GetString("DaysBegun")).Latest();
        if (!row.ConsoleAddedDays && !row.ConsoleFromTheStart) {
            EXPECT_EQ(chests, Missions().Daily().Begun().Latest()) << "the chests' day is not the set's";
        }
        EXPECT_GT(Lock(), 0) << "the lock is due with the chests spent";
        if (day != row.Days || (!row.ZoneAfterThatMorning && row.ClockAfterThatMorning == 0)) continue;
        // The lock and the day's set keep their one end over the move (`Lock`).
        PassOn(ToTheNext(11 * kHour + 50 * 60), PassesBy::Play);
        moveTheClock(row.ZoneAfterThatMorning, row.ClockAfterThatMorning, row.MovedOverARestart, 60,
                     row.BuildBeforesRecordAtTheMove);
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15) << "the lock parts from the set";
        EXPECT_FALSE(Spend()) << "the move brought chests";
    }
    // Each morning kept to come has come, or its day has gone by: none is kept any longer, where the chests go by the
    // day's set and the clock is right again (one left fast keeps each morning that it passes first).
    const bool leftOff = row.PutRightOff != 0 || row.NudgedThatMorning != 0 || row.ClockAfterThatMorning != 0 ||
                         row.ClockBeforeThatMorning != 0;
    if (!row.ConsoleAddedDays && !row.ConsoleFromTheStart && !leftOff) {
        EXPECT_EQ(Host().Preferences().GetString("EarlyMornings"), "") << "a morning is kept to come after its day";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ForAMinuteOrLeftAhead, BegunAheadTest,
    ::testing::Values(
        BegunAhead{"1 day ahead for a minute", 1}, BegunAhead{"2 days ahead for a minute", 2},
        BegunAhead{"3 days ahead for a minute", 3}, BegunAhead{"8 days ahead for a minute", 8},
        BegunAhead{"1 day ahead left so over a quit", 1, PassesBy::Quit},
        BegunAhead{"3 days ahead left so over a quit", 3, PassesBy::Quit},
        BegunAhead{"3 days ahead left so over a kill", 3, PassesBy::Kill},
        BegunAhead{"3 days ahead left so asleep", 3, PassesBy::Play},
        BegunAhead{"3 days ahead left so in the background", 3, PassesBy::Background},
        BegunAhead{"3 days ahead left so over a quit put right while closed", 3, PassesBy::Quit, true},
        BegunAhead{"1 day ahead while closed put right while closed", 1, std::nullopt, true, true},
        BegunAhead{"2 days ahead while closed put right while closed", 2, std::nullopt, true, true},
        BegunAhead{"3 days ahead for a minute and an earlier build's record", 3, std::nullopt, false, false, true},
        Named("3 days ahead for a minute and the console's added days",
              BegunAhead{.Days = 3, .ConsoleAddedDays = true}),
        Named("1 day ahead for a minute and the days begun lost", BegunAhead{.Days = 1, .DaysBegunLost = true}),
        Named("3 days ahead for a minute and the days begun lost", BegunAhead{.Days = 3, .DaysBegunLost = true}),
        Named("1 day ahead for a minute and the days begun lost in a zone east",
              BegunAhead{.Days = 1, .DaysBegunLost = true, .ZoneEastAtTheStart = true}),
        Named("2 days ahead then 1 for a minute", BegunAhead{.Days = 2, .BackADayFirst = true}),
        Named("2 days ahead then 1 for a minute with the console's added days",
              BegunAhead{.Days = 2, .ConsoleFromTheStart = true, .BackADayFirst = true}),
        Named("2 days ahead then 1 for a minute, put right 30 minutes short",
              BegunAhead{.Days = 2, .BackADayFirst = true, .PutRightOff = -1800}),
        Named("2 days ahead then 1 for a minute, put right 30 minutes long",
              BegunAhead{.Days = 2, .BackADayFirst = true, .PutRightOff = 1800}),
        Named("3 days ahead for a minute with the console's added days, put right 30 minutes short",
              BegunAhead{.Days = 3, .ConsoleFromTheStart = true, .PutRightOff = -1800}),
        Named("3 days ahead for a minute with the console's added days, put right 30 minutes long",
              BegunAhead{.Days = 3, .ConsoleFromTheStart = true, .PutRightOff = 1800}),
        Named("1 day ahead for a minute and the build before's record, then 2 days ahead",
              BegunAhead{.Days = 1, .BuildBeforesRecord = true, .AheadAgain = 2}),
        Named("1 day ahead for a minute and the mornings to come spoilt",
              BegunAhead{.Days = 1, .MorningsToCome = "x:y 1894082400:1894082400:86400"}),
        Named("1 day ahead for a minute and the mornings to come a number",
              BegunAhead{.Days = 1, .MorningsToComeANumber = true}),
        Named("1 day ahead for a minute, then 10 minutes slow that morning",
              BegunAhead{.Days = 1, .NudgedThatMorning = -600}),
        Named("1 day ahead for a minute, then 10 minutes fast that morning",
              BegunAhead{.Days = 1, .NudgedThatMorning = 600}),
        Named("2 days ahead for a minute, then 10 minutes slow that morning",
              BegunAhead{.Days = 2, .NudgedThatMorning = -600}),
        Named("1 day ahead for a minute, put right 10 minutes short", BegunAhead{.Days = 1, .PutRightOff = -600}),
        Named("1 day ahead for a minute, put right 10 minutes long", BegunAhead{.Days = 1, .PutRightOff = 600}),
        Named("1 day ahead for a minute, that morning a zone 10 east",
              BegunAhead{.Days = 1, .ZoneAfterThatMorning = 10}),
        Named("1 day ahead for a minute, that morning a zone 14 east over a restart",
              BegunAhead{.Days = 1, .ZoneAfterThatMorning = 14, .MovedOverARestart = true}),
        Named("1 day ahead for a minute, that morning a zone 5 west",
              BegunAhead{.Days = 1, .ZoneAfterThatMorning = -5}),
        Named("1 day ahead for a minute, that morning a zone 12 west over a restart",
              BegunAhead{.Days = 1, .ZoneAfterThatMorning = -12, .MovedOverARestart = true}),
        Named("2 days ahead for a minute, that morning a zone 12 west over a restart",
              BegunAhead{.Days = 2, .ZoneAfterThatMorning = -12, .MovedOverARestart = true}),
        Named("1 day ahead for a minute, that morning a zone 12 west over a restart and the build before's record",
              BegunAhead{.Days = 1,
                         .ZoneAfterThatMorning = -12,
                         .MovedOverARestart = true,
                         .BuildBeforesRecordAtTheMove = true}),
        Named("1 day ahead for a minute, that morning 10 minutes fast",
              BegunAhead{.Days = 1, .ClockAfterThatMorning = 600}),
        Named("1 day ahead for a minute, that morning 10 minutes slow",
              BegunAhead{.Days = 1, .ClockAfterThatMorning = -600}),
        Named("1 day ahead for a minute, that morning an hour fast",
              BegunAhead{.Days = 1, .ClockAfterThatMorning = kHour}),
        Named("1 day ahead for a minute, that morning an hour fast over a restart",
              BegunAhead{.Days = 1, .ClockAfterThatMorning = kHour, .MovedOverARestart = true}),
        Named("1 day ahead for a minute, then a zone 5 west", BegunAhead{.Days = 1, .ZoneBeforeThatMorning = -5}),
        Named("1 day ahead for a minute, then a zone 12 west", BegunAhead{.Days = 1, .ZoneBeforeThatMorning = -12}),
        Named("1 day ahead for a minute, then a zone 10 east", BegunAhead{.Days = 1, .ZoneBeforeThatMorning = 10}),
        Named("1 day ahead for a minute, then 10 minutes fast over a restart",
              BegunAhead{.Days = 1, .ClockBeforeThatMorning = 600, .MovedBeforeOverARestart = true}),
        Named("1 day ahead for a minute, then a zone 14 east and 10 minutes fast over a restart",
              BegunAhead{.Days = 1,
                         .ZoneBeforeThatMorning = 14,
                         .ClockBeforeThatMorning = 600,
                         .MovedBeforeOverARestart = true}),
        Named("1 day ahead for a minute, then a zone 14 east and 10 minutes slow over a restart",
              BegunAhead{.Days = 1,
                         .ZoneBeforeThatMorning = 14,
                         .ClockBeforeThatMorning = -600,
                         .MovedBeforeOverARestart = true}),
        Named("1 day ahead for a minute, then a zone 14 east and 10 minutes fast",
              BegunAhead{.Days = 1, .ZoneBeforeThatMorning = 14, .ClockBeforeThatMorning = 600}),
        Named("1 day ahead for a minute, then a zone 5 west and half an hour fast",
              BegunAhead{.Days = 1, .ZoneBeforeThatMorning = -5, .ClockBeforeThatMorning = 1800}),
        Named("1 day ahead for a minute, then a zone 12 west and 10 minutes slow over a restart",
              BegunAhead{.Days = 1,
                         .ZoneBeforeThatMorning = -12,
                         .ClockBeforeThatMorning = -600,
                         .MovedBeforeOverARestart = true}),
        Named(
            "3 days ahead for a minute, then a zone 5 east and 10 minutes fast over a restart",
            BegunAhead{
                .Days = 3, .ZoneBeforeThatMorning = 5, .ClockBeforeThatMorning = 600, .MovedBeforeOverARestart = true}),
        Named("1 day ahead for a minute, put back 12 hours and left so",
              BegunAhead{.Days = 1, .PutRightOff = -12 * kHour}),
        Named("1 day ahead for a minute, put back 13 hours and left so",
              BegunAhead{.Days = 1, .PutRightOff = -11 * kHour}),
        Named("1 day ahead for a minute, put back 11 hours and left so",
              BegunAhead{.Days = 1, .PutRightOff = -13 * kHour}),
        Named("1 day ahead for a minute, that morning 10 minutes slow over a restart",
              BegunAhead{.Days = 1, .ClockAfterThatMorning = -600, .MovedOverARestart = true}),
        Named("1 day ahead for a minute, closed over that morning",
              BegunAhead{.Days = 1, .StartAfterThatMorning = true}),
        Named("1 day ahead for a minute and the build before's record, closed over that morning",
              BegunAhead{.Days = 1, .BuildBeforesRecord = true, .StartAfterThatMorning = true}),
        Named("1 day ahead for a minute and an earlier build's record, closed over that morning",
              BegunAhead{.Days = 1, .EarlierBuildsRecord = true, .StartAfterThatMorning = true}),
        Named("1 day ahead for a minute and the build before's record, closed to that day's last hour",
              BegunAhead{.Days = 1, .BuildBeforesRecord = true, .StartInThatDaysLastHour = true}),
        Named("1 day ahead for a minute, saves held over that morning",
              BegunAhead{.Days = 1, .SavesHeldOverThatMorning = true}),
        Named("2 days ahead left so over a quit, then a zone 5 west",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -5}),
        Named("2 days ahead left so over a quit, then a zone 12 west",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -12}),
        Named(
            "2 days ahead left so over a quit, then a zone 10 west over a restart",
            BegunAhead{
                .Days = 2, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -10, .MovedBeforeOverARestart = true}),
        Named("2 days ahead left so asleep, then a zone 10 west",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Play, .ZoneBeforeThatMorning = -10}),
        Named("2 days ahead left so in the background, then a zone 5 west",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Background, .ZoneBeforeThatMorning = -5}),
        Named("3 days ahead left so over a quit, then a zone 5 west",
              BegunAhead{.Days = 3, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -5}),
        Named("2 days ahead for a minute, then a zone 10 east", BegunAhead{.Days = 2, .ZoneBeforeThatMorning = 10}),
        Named("1 day ahead for a minute, then a zone 5 east, a restart and the zone back",
              BegunAhead{.Days = 1, .ZoneBeforeThatMorning = 5, .ZoneAfterARestart = 0}),
        Named("1 day ahead for a minute, then a zone 10 east, a restart and a zone 2 west",
              BegunAhead{.Days = 1, .ZoneBeforeThatMorning = 10, .ZoneAfterARestart = -2}),
        Named("2 days ahead for a minute, then a zone 5 east, a restart and the zone back",
              BegunAhead{.Days = 2, .ZoneBeforeThatMorning = 5, .ZoneAfterARestart = 0}),
        Named("1 day ahead for a minute, then a zone 12 west, a restart and the zone back",
              BegunAhead{.Days = 1, .ZoneBeforeThatMorning = -12, .ZoneAfterARestart = 0}),
        Named("2 days ahead left so over a quit, then a zone 5 east",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = 5}),
        Named("2 days ahead left so over a quit, then a zone 5 east over a restart",
              BegunAhead{
                  .Days = 2, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = 5, .MovedBeforeOverARestart = true}),
        Named("2 days ahead left so asleep, then a zone 10 east",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Play, .ZoneBeforeThatMorning = 10}),
        Named("2 days ahead left so over a quit, that morning a zone 5 east",
              BegunAhead{.Days = 2, .AwayADay = PassesBy::Quit, .ZoneAfterThatMorning = 5}),
        Named("2 days ahead left so in the background, that morning a zone 5 west over a restart",
              BegunAhead{
                  .Days = 2, .AwayADay = PassesBy::Background, .ZoneAfterThatMorning = -5, .MovedOverARestart = true}),
        Named("1 day ahead left so over a quit, then a zone 5 west",
              BegunAhead{.Days = 1, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -5}),
        Named("1 day ahead left so over a quit, then a zone 5 west over a restart",
              BegunAhead{
                  .Days = 1, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -5, .MovedBeforeOverARestart = true}),
        Named(
            "1 day ahead left so over a quit, then a zone 10 west over a restart",
            BegunAhead{
                .Days = 1, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -10, .MovedBeforeOverARestart = true}),
        Named(
            "1 day ahead left so over a quit, then a zone 12 west over a restart",
            BegunAhead{
                .Days = 1, .AwayADay = PassesBy::Quit, .ZoneBeforeThatMorning = -12, .MovedBeforeOverARestart = true}),
        Named("1 day ahead left so asleep, then a zone 12 west",
              BegunAhead{.Days = 1, .AwayADay = PassesBy::Play, .ZoneBeforeThatMorning = -12}),
        Named("1 day ahead for a minute, then a zone 5 west, in the background over the turn to past 06:00",
              BegunAhead{.Days = 1, .ZoneBeforeThatMorning = -5, .InTheBackgroundOverTheTurn = 6 * kHour}),
        Named("1 day ahead left so over a quit, then a zone 5 west, in the background over the turn to past 06:00",
              BegunAhead{.Days = 1,
                         .AwayADay = PassesBy::Quit,
                         .ZoneBeforeThatMorning = -5,
                         .InTheBackgroundOverTheTurn = 6 * kHour}),
        Named("2 days ahead left so over a quit, then a zone 10 west, in the background over the turn to past 06:00",
              BegunAhead{.Days = 2,
                         .AwayADay = PassesBy::Quit,
                         .ZoneBeforeThatMorning = -10,
                         .InTheBackgroundOverTheTurn = 11 * kHour}),
        Named("1 day ahead for a minute, closed over that morning, then a zone 5 west",
              BegunAhead{.Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = -5}),
        Named(
            "1 day ahead for a minute, closed over that morning, then a zone 5 west over a restart",
            BegunAhead{
                .Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = -5, .ZoneAtThatStartBy = PassesBy::Quit}),
        Named(
            "1 day ahead for a minute, closed over that morning, then a zone 10 west over a kill",
            BegunAhead{
                .Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = -10, .ZoneAtThatStartBy = PassesBy::Kill}),
        Named(
            "1 day ahead for a minute, closed over that morning, then a zone 12 west over a restart",
            BegunAhead{
                .Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = -12, .ZoneAtThatStartBy = PassesBy::Quit}),
        Named("1 day ahead for a minute, closed over that morning, then a zone 5 east over a restart",
              BegunAhead{
                  .Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = 5, .ZoneAtThatStartBy = PassesBy::Quit}),
        Named("1 day ahead for a minute, closed over that morning, then a zone 5 west and a time sync 3 s ahead",
              BegunAhead{.Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = -5, .SyncedAtThatStart = 3}),
        Named(
            "1 day ahead for a minute, closed over that morning, then a zone 5 west, closed past the old zone's 06:00",
            BegunAhead{.Days = 1,
                       .StartAfterThatMorning = true,
                       .ZoneAtThatStart = -5,
                       .ZoneAtThatStartBy = PassesBy::Quit,
                       .ZoneAtThatStartAway = 25 * kHour}),
        Named(
            "1 day ahead for a minute, closed over that morning, then a zone 12 west, killed past the old zone's 06:00",
            BegunAhead{.Days = 1,
                       .StartAfterThatMorning = true,
                       .ZoneAtThatStart = -12,
                       .ZoneAtThatStartBy = PassesBy::Kill,
                       .ZoneAtThatStartAway = 25 * kHour}),
        Named("1 day ahead for a minute, closed over that morning, then a zone 5 east and a time sync 3 s ahead",
              BegunAhead{.Days = 1, .StartAfterThatMorning = true, .ZoneAtThatStart = 5, .SyncedAtThatStart = 3})),
    RowName<BegunAhead>);

// A day ahead for a minute and put right, and the clock then put back over or after the turn of the morning whose
// chests it gave early, and put right or nearly: the set that the turn draws is named after the next day, and whether
// its hold is its own or the clock put back made it, the next morning brings its set and its chests, and each morning
// after it. Across the five minutes that a clock set by hand may stray (put right 290 to 310 s long), in play or over
// a restart, where one left exactly five minutes fast, or ten minutes slow over the turn, lost the next morning; so
// with the clock put back by the sleep at once, before the turn again, and on five minutes long, then a restart or a
// kill ten minutes on, in play from the day ahead or from a start at 05:59 after the machine was off.
struct HeldOverTheKeptMorning : NamedRow {
    // At 05:00 of that morning, the clock put that many seconds back, and left so over its turn.
    double BackOverTheTurn = 0;
    // From 05:59 the machine asleep for that long over the turn, rather than ten minutes in play.
    double Asleep = 0;
    // Ten minutes after the turn, or at once where `AtOnce`, the clock put back that many seconds, then forward that
    // many; the forward move while the game is closed, a minute before a start, where `OverARestart`.
    double Back = 0;
    double Forward = 0;
    bool AtOnce = false;
    bool OverARestart = false;
    // From the day ahead to 05:59 of that morning the machine off, and a start there.
    bool StartAfterAReboot = false;
    // After the forward move in play, ten minutes on so, where not in play.
    PassesBy Then = PassesBy::Play;
};

class HeldOverTheKeptMorningTest : public ClockTest, public ::testing::WithParamInterface<HeldOverTheKeptMorning> {};

TEST_P(HeldOverTheKeptMorningTest, TheNextMorningsBringTheirSetsAndChests) {
    const HeldOverTheKeptMorning& row = GetParam();
    SpendTheNextMorningsChestsEarly();
    if (HasFailure()) return;
    if (row.BackOverTheTurn != 0) {
        PassOn(ToTheNext(5 * kHour), PassesBy::Play);
        Host().Clock().MoveWallClock(-row.BackOverTheTurn);
        StepSeconds(2);
    }
    if (row.StartAfterAReboot) {
        RestartAfterReboot(ToTheNext(5 * kHour + 59 * 60));
        StepSeconds(2);
    } else {
        PassOn(ToTheNext(5 * kHour + 59 * 60), PassesBy::Play);
    }
    if (row.Asleep > 0) {
        Host().Advance(row.Asleep);
        StepSeconds(2);
    } else {
        PassOn(600, PassesBy::Play);
    }
    EXPECT_FALSE(Spend()) << "the chests given early came again at their morning";
    if (!row.AtOnce) PassOn(600, PassesBy::Play);
    if (row.Back != 0) {
        Host().Clock().MoveWallClock(-row.Back);
        StepSeconds(5);
    }
    const auto forward = [&] { Host().Clock().MoveWallClock(row.Forward); };
    if (row.OverARestart) {
        PassOn(60, PassesBy::Quit, forward);
    } else {
        forward();
        StepSeconds(5);
        if (row.Then != PassesBy::Play) PassOn(600, row.Then);
    }
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        const double left = Missions().Daily().ExpiredGroup().SecondsLeft();
        const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(left);
        EXPECT_LT(left, kDay) << "the day's set ends at " << end.ToString() << ", past the next morning";
        EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 600) << "the day's set ends at " << end.ToString();
        EXPECT_NEAR(Lock(), left, 15) << "the lock and the day's set part";
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(left + 1800, PassesBy::Play);
        EXPECT_TRUE(Spend()) << "no chests that morning";
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set that morning";
        PassOn(600, PassesBy::Play);
        EXPECT_FALSE(Spend()) << "the chests came twice that morning";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheBound, HeldOverTheKeptMorningTest,
    ::testing::Values(Named("asleep over the turn, then 10 minutes back and 290 s long",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 890}),
                      Named("asleep over the turn, then 10 minutes back and 299 s long",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 899}),
                      Named("asleep over the turn, then 10 minutes back and 300 s long",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 900}),
                      Named("asleep over the turn, then 10 minutes back and 301 s long",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 901}),
                      Named("asleep over the turn, then 10 minutes back and 310 s long",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 910}),
                      Named("in play over the turn, then 10 minutes back and 300 s long",
                            HeldOverTheKeptMorning{.Back = 600, .Forward = 900}),
                      Named("in play over the turn, then 2 hours back and 300 s long",
                            HeldOverTheKeptMorning{.Back = 2 * kHour, .Forward = 2 * kHour + 300}),
                      Named("asleep over the turn, then 10 minutes back and 299 s long over a restart",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 899, .OverARestart = true}),
                      Named("asleep over the turn, then 10 minutes back and 300 s long over a restart",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 900, .OverARestart = true}),
                      Named("asleep over the turn, then 10 minutes back and 301 s long over a restart",
                            HeldOverTheKeptMorning{.Asleep = 600, .Back = 600, .Forward = 901, .OverARestart = true}),
                      Named("10 minutes slow over the turn, put right",
                            HeldOverTheKeptMorning{.BackOverTheTurn = 600, .Forward = 600}),
                      Named("10 minutes slow over the turn, put right over a restart",
                            HeldOverTheKeptMorning{.BackOverTheTurn = 600, .Forward = 600, .OverARestart = true}),
                      Named("30 minutes slow over the turn, put right 5 minutes long",
                            HeldOverTheKeptMorning{.BackOverTheTurn = 1800, .Forward = 2100}),
                      Named("10 minutes slow over the turn, asleep, put right",
                            HeldOverTheKeptMorning{.BackOverTheTurn = 600, .Asleep = 600, .Forward = 600}),
                      Named("asleep 5 minutes over the turn, back by it and 300 s long, then a restart",
                            HeldOverTheKeptMorning{
                                .Asleep = 300, .Back = 300, .Forward = 600, .AtOnce = true, .Then = PassesBy::Quit}),
                      Named("asleep 10 minutes over the turn, back by it and 300 s long, then a restart",
                            HeldOverTheKeptMorning{
                                .Asleep = 600, .Back = 600, .Forward = 900, .AtOnce = true, .Then = PassesBy::Quit}),
                      Named("asleep 5 minutes over the turn, back by it and 300 s long, then a kill",
                            HeldOverTheKeptMorning{
                                .Asleep = 300, .Back = 300, .Forward = 600, .AtOnce = true, .Then = PassesBy::Kill}),
                      Named("a start at 05:59 after a reboot, asleep 5 minutes over the turn, back by it and 300 s "
                            "long, then a restart",
                            HeldOverTheKeptMorning{.Asleep = 300,
                                                   .Back = 300,
                                                   .Forward = 600,
                                                   .AtOnce = true,
                                                   .StartAfterAReboot = true,
                                                   .Then = PassesBy::Quit})),
    RowName<HeldOverTheKeptMorning>);

// The clock put minutes ahead over the 06:00 of a morning for seconds, from a few minutes before it, and put right
// before it, in play, over a restart or after a sleep: the morning's chests came early, and its turn by the time that
// passes, at that 06:00, brings its set and none again, where it paid them a second time; the next morning brings
// both. A clock a couple of minutes fast gives nothing early.
struct FastOverTheTurn : NamedRow {
    double Ahead = 0;
    PassesBy PutRight = PassesBy::Play;
    // The clock that long ahead before it is put right; in play, the machine asleep a minute first.
    double For = 30;
    bool Asleep = false;
    // The time of day at which it is put ahead, in the five minutes before 06:00.
    double From = 5 * kHour + 57 * 60;
};

class FastOverTheTurnTest : public ClockTest, public ::testing::WithParamInterface<FastOverTheTurn> {};

TEST_P(FastOverTheTurnTest, TheMorningBringsItsChestsOnce) {
    const FastOverTheTurn& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    PassOn(ToTheNext(row.From), PassesBy::Play);
    ASSERT_TRUE(Locked()) << "chests before 06:00";
    Host().Clock().MoveWallClock(row.Ahead);
    StepSeconds(row.For);
    int lots = Spend() ? 1 : 0;
    const auto back = [&] { Host().Clock().MoveWallClock(-row.Ahead); };
    if (row.PutRight == PassesBy::Play) {
        if (row.Asleep) Host().Advance(60);
        back();
        StepSeconds(2);
    } else {
        PassOn(60, row.PutRight, back);
    }
    PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
    lots += Spend() ? 1 : 0;
    EXPECT_EQ(lots, 1) << "that morning's chests came " << lots << " times";
    EXPECT_NEAR(Lock(), ToSix(1), 15) << "the lock and the next 06:00 part";
    PassOn(ToSix(1) + 1800, PassesBy::Play);
    EXPECT_TRUE(Spend()) << "no chests the next morning";
}

INSTANTIATE_TEST_SUITE_P(
    MinutesAhead, FastOverTheTurnTest,
    ::testing::Values(
        Named("2 minutes", FastOverTheTurn{.Ahead = 120}),
        Named("5 minutes and a second", FastOverTheTurn{.Ahead = 301}),
        Named("10 minutes", FastOverTheTurn{.Ahead = 600}),
        Named("10 minutes put right after a sleep", FastOverTheTurn{.Ahead = 600, .Asleep = true}),
        Named("10 minutes put right over a restart", FastOverTheTurn{.Ahead = 600, .PutRight = PassesBy::Quit}),
        Named("10 minutes put right over a kill", FastOverTheTurn{.Ahead = 600, .PutRight = PassesBy::Kill}),
        Named("half an hour for 5 seconds", FastOverTheTurn{.Ahead = 1800, .For = 5}),
        Named("10 minutes for 5 seconds from half a minute before it",
              FastOverTheTurn{.Ahead = 600, .For = 5, .From = 5 * kHour + 59 * 60 + 30})),
    RowName<FastOverTheTurn>);

// The same clock ahead, with the chests spent before it and in the day ahead, in play or over two restarts, and the
// game then away over every morning up to the day begun early in one absence: asleep, in the background, or closed by a
// quit or a kill; or away so to the next morning first, whose own day and chests come, and from there in one absence to
// the day begun early. The start or the return in that day brings a set, which ends at the next 06:00 with the
// chests' lock, and every morning after it brings its set at its 06:00 with the chests.
struct AwayOverTheDayAhead {
    int Days;
    bool OverRestarts;
    // `PassesBy::Play` stands for the machine asleep here: every clock moves on and no frame runs.
    PassesBy Way;
    bool AMorningFirst = false;
};

void PrintTo(const AwayOverTheDayAhead& row, std::ostream* out) {
    *out << row.Days << " days ahead " << (row.OverRestarts ? "over restarts" : "in play") << ", then away ";
    if (row.Way == PassesBy::Play) {
        *out << "asleep";
    } else {
        PrintTo(row.Way, out);
    }
    if (row.AMorningFirst) *out << ", a morning first";
}

class AwayOverTheDayAheadTest : public ClockTest, public ::testing::WithParamInterface<AwayOverTheDayAhead> {};

TEST_P(AwayOverTheDayAheadTest, EachMorningAfterBringsItsSetAtSix) {
    const auto [days, overRestarts, way, aMorningFirst] = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    const auto away = [&](double seconds) {
        if (way == PassesBy::Play) {
            Host().Advance(seconds);
            StepSeconds(2);
        } else {
            PassOn(seconds, way);
        }
    };
    const auto move = [&](double seconds) {
        if (overRestarts) Quit();
        Host().Clock().MoveWallClock(seconds);
        if (overRestarts) Restart(60);
        StepSeconds(60);
    };
    move(days * kDay);
    ASSERT_TRUE(Spend()) << "no chests in the day ahead";
    move(-days * kDay);
    const auto daySet = [this] { return Missions().Daily().ExpiredGroup().SecondsLeft(); };
    double toTheDayAhead = days * kDay;
    if (aMorningFirst) {
        // To half past six, and on to that time of the day begun early.
        away(ToSix(1) + kHour / 2);
        EXPECT_TRUE(Spend()) << "no chests the morning after the move";
        toTheDayAhead = (days - 1) * kDay;
    }
    for (int morning = 0; morning < 3; ++morning) {
        SCOPED_TRACE(morning);
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        if (morning == 0 && way == PassesBy::Play) {
            away(toTheDayAhead);
        } else {
            PassOn(morning == 0 ? toTheDayAhead : kDay, way);
        }
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no set that morning";
        const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(daySet());
        EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the day's set ends at " << end.ToString();
        EXPECT_LE(daySet(), kDay) << "a day's set of " << daySet() / kHour << " h";
        EXPECT_NEAR(daySet(), Lock(), 15) << "the day's set and the chests part: the set " << daySet() / kHour
                                          << " h, the lock " << Lock() / kHour << " h";
        if (morning > 0) {
            EXPECT_TRUE(Spend()) << "no chests that morning";
        } else {
            Spend();
        }
    }
}

std::vector<AwayOverTheDayAhead> EachAwayOverTheDayAhead() {
    std::vector<AwayOverTheDayAhead> rows;
    for (const PassesBy way : {PassesBy::Play, PassesBy::Background, PassesBy::Quit, PassesBy::Kill}) {
        for (const int days : {1, 2, 3, 5}) rows.push_back({days, false, way});
        for (const int days : {1, 3}) rows.push_back({days, true, way});
        for (const int days : {2, 5}) rows.push_back({days, false, way, true});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(OneToFiveDays, AwayOverTheDayAheadTest, ::testing::ValuesIn(EachAwayOverTheDayAhead()),
                         [](const ::testing::TestParamInfo<AwayOverTheDayAhead>& info) {
                             const PassesBy way = info.param.Way;
                             return fmt::format("{}_days_ahead_{}_then_away_{}{}", info.param.Days,
                                                info.param.OverRestarts ? "over_restarts" : "in_play",
                                                way == PassesBy::Play         ? "asleep"
                                                : way == PassesBy::Background ? "in_the_background"
                                                : way == PassesBy::Quit       ? "over_a_quit"
                                                                              : "over_a_kill",
                                                info.param.AMorningFirst ? "_a_morning_first" : "");
                         });

// A clock a week or two ahead for a minute and put right, which begins the week that it read early, and the game then
// away up to that day in one absence: asleep, in the background or closed. The week's set at the return ends at
// Monday's 06:00, and each Monday after brings the next one.
class AwayOverTheWeekAheadTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<int, PassesBy>> {};

TEST_P(AwayOverTheWeekAheadTest, EachWeekEndsAtMondaysSix) {
    const auto [days, way] = GetParam();
    Boot();
    StepSeconds(2);
    AheadForAMinuteAndRight(days);
    const auto week = [this] { return Missions().Weekly().ExpiredGroup().SecondsLeft(); };
    for (int monday = 0; monday < 3; ++monday) {
        SCOPED_TRACE(monday);
        const std::optional<int64_t> set = Missions().Weekly().Begun().Latest();
        if (monday == 0 && way == PassesBy::Play) {
            Host().Advance(days * kDay);
            StepSeconds(2);
        } else {
            PassOn(monday == 0 ? days * kDay : ToTheNext(6.5 * kHour, true), way);
        }
        if (monday > 0) {
            EXPECT_NE(Missions().Weekly().Begun().Latest(), set) << "no week's set that Monday";
        }
        const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(week());
        EXPECT_EQ(end.DayOfWeek(), 1) << "the week's set ends at " << end.ToString();
        EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the week's set ends at " << end.ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoWeeks, AwayOverTheWeekAheadTest,
                         ::testing::Combine(::testing::Values(8, 15),
                                            ::testing::Values(PassesBy::Play, PassesBy::Background, PassesBy::Quit)),
                         DaysAheadThen("then_away_", "asleep"));

// A first start on a Monday before 06:00, whose week lasts to the next Monday's 06:00, then a clock eight days ahead
// for a minute, which draws the next week's set early, and put right: that set ends at the next Monday's 06:00, and so
// do the weeks after it, in play, in the background or over a quit.
class FirstMondayAheadTest : public ClockTest, public ::testing::WithParamInterface<PassesBy> {};

TEST_P(FirstMondayAheadTest, EachWeekEndsAtMondaysSix) {
    Host().Clock().SetUtcTicks(DateTime(2030, 1, 7, 3, 0, 0).Ticks());
    Boot();
    StepSeconds(2);
    AheadForAMinuteAndRight(8);
    for (int week = 0; week < 3; ++week) {
        SCOPED_TRACE(week);
        const double left = Missions().Weekly().ExpiredGroup().SecondsLeft();
        const DateTime end = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(left);
        EXPECT_EQ(end.DayOfWeek(), 1) << "the week's set ends at " << end.ToString();
        EXPECT_NEAR(end.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the week's set ends at " << end.ToString();
        PassOn(left + kHour, GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(PlayBackgroundQuit, FirstMondayAheadTest,
                         ::testing::Values(PassesBy::Play, PassesBy::Background, PassesBy::Quit), PlayBackgroundOrQuit);

// Where a clock put back over the 06:00 that began the day is put right: in play, in the background, or while the game
// is closed after a quit or a kill, and how far slow it lands; then how the sessions pass the mornings. Before the
// put-right the zone may move, hours ahead of UTC, and the game start again with the clock still back; then the first
// morning whose day has not begun is that many days after the local clock's date. The day begins at its reset, or at
// the game's first start, that morning.
struct HeldPutRight : NamedRow {
    double Back;
    enum { InPlay, InTheBackground, AfterAQuit, AfterAKill } Where;
    double SecondsSlow;
    PassesBy Then;
    double ZoneHours = 0;
    bool RestartsWhileBack = false;
    int FirstMorning = 1;
    bool FirstStartThatMorning = false;
};

class HeldPutRightTest : public ClockTest, public ::testing::WithParamInterface<HeldPutRight> {};

// The day begins at its 06:00 in play and its chests are spent at 06:12; the clock goes back an hour or seven, which
// holds the next reset to a day from then (05:12 or 23:12 by the clock put right), and is put right a minute later. The
// hold goes with it: the lock and the day's missions read the next 06:00 together, and that morning and the next bring
// their chests at 06:00, not before, once each, however the sessions between them end. So they do where the zone moved
// while the clock was back and a start came before the put-right: the lock reads the first morning of the local clock
// whose day has not begun, a day longer or shorter once, as after a zone moved with the clock right.
TEST_P(HeldPutRightTest, EachMorningBringsItsChestsAtItsSix) {
    const HeldPutRight& row = GetParam();
    const auto setZone = [&] { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(row.ZoneHours * 3600e7)); };
    // From Monday's noon to 06:12 the next morning, in play or to the first start there.
    if (row.FirstStartThatMorning) {
        Host().Clock().MoveWallClock(18 * kHour + 12 * 60);
        Boot();
        StepSeconds(2);
    }
    ASSERT_TRUE(row.FirstStartThatMorning ? Spend() : BootAndSpendAt(6 * kHour + 12 * 60)) << "the day began";
    Host().Clock().MoveWallClock(-row.Back);
    StepSeconds(30);
    setZone();
    StepSeconds(30);
    ASSERT_TRUE(Locked());
    ASSERT_LE(Lock(), kDay) << "held to a day";
    if (row.RestartsWhileBack) {
        Relaunch(60);
        setZone();
        Boot();
        StepSeconds(2);
        ASSERT_TRUE(Locked());
        ASSERT_LE(Lock(), kDay) << "held to a day";
    }
    const auto putRight = [&] { Host().Clock().MoveWallClock(row.Back - row.SecondsSlow); };
    switch (row.Where) {
        case HeldPutRight::InPlay: putRight(); break;
        case HeldPutRight::InTheBackground: StayAway(kInTheBackground, putRight); break;
        case HeldPutRight::AfterAQuit:
            Quit();
            putRight();
            Relaunch(60);
            setZone();
            Boot();
            break;
        case HeldPutRight::AfterAKill:
            Get<persistence::ISaveService>().SaveAll(false);
            StepSeconds(1);
            // The folder as the kill leaves it, the clock put right meanwhile.
            putRight();
            KillAndRelaunch(60);
            setZone();
            Boot();
            break;
    }
    StepSeconds(2);
    ASSERT_TRUE(Locked());
    EXPECT_NEAR(Lock(), ToSix(row.FirstMorning), 5) << "put right";
    // The day's set reads the clock's 06:00 with the chests: a clock left less than a minute slow is drift, which
    // holds neither; where the zone moved, it is placed on the local clock, as the chests are.
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToSix(row.FirstMorning), 15);
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        PassOn(ToSix(morning == 0 ? row.FirstMorning : 1) - 120, row.Then, setZone);
        EXPECT_TRUE(Locked()) << "the chests came before 06:00";
        EXPECT_NEAR(Lock(), 120, 10);
        PassOn(420, row.Then, setZone);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        Spend();
        EXPECT_NEAR(Lock(), ToSix(1), 120);
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToSix(1), 120);
    }
    // The morning's chests, once spent, do not come again at the next start.
    PassOn(600, PassesBy::Quit, setZone);
    EXPECT_TRUE(Locked()) << "the morning's chests came twice";
}

INSTANTIATE_TEST_SUITE_P(
    PutBackAndRight, HeldPutRightTest,
    ::testing::Values(
        HeldPutRight{"an hour back and right in play, then in play", kHour, HeldPutRight::InPlay, 0, PassesBy::Play},
        HeldPutRight{"seven hours back and right in play, then over quits", 7 * kHour, HeldPutRight::InPlay, 0,
                     PassesBy::Quit},
        HeldPutRight{"an hour back and right 30 seconds slow in the background, then over kills", kHour,
                     HeldPutRight::InTheBackground, 30, PassesBy::Kill},
        HeldPutRight{"seven hours back and right after a quit, then in play", 7 * kHour, HeldPutRight::AfterAQuit, 0,
                     PassesBy::Play},
        HeldPutRight{"an hour back and right 59 seconds slow after a kill, then over quits", kHour,
                     HeldPutRight::AfterAKill, 59, PassesBy::Quit},
        HeldPutRight{"seven hours back and right after a kill, then over kills", 7 * kHour, HeldPutRight::AfterAKill, 0,
                     PassesBy::Kill},
        HeldPutRight{"seven hours back and right in play, then in the background", 7 * kHour, HeldPutRight::InPlay, 0,
                     PassesBy::Background},
        HeldPutRight{"an hour back, 5 hours west, a restart and right in play, then in play", kHour,
                     HeldPutRight::InPlay, 0, PassesBy::Play, -5, true},
        HeldPutRight{"an hour back, 12 hours west, a restart and right in the background, then over kills", kHour,
                     HeldPutRight::InTheBackground, 0, PassesBy::Kill, -12, true, 2},
        HeldPutRight{"an hour back, 5 hours west, a restart and right 30 seconds slow after a kill, then "
                     "in the background",
                     kHour, HeldPutRight::AfterAKill, 30, PassesBy::Background, -5, true},
        HeldPutRight{"seven hours back, 5 hours east, a restart and right after a quit, then over quits", 7 * kHour,
                     HeldPutRight::AfterAQuit, 0, PassesBy::Quit, 5, true},
        HeldPutRight{"an hour back, 12 hours west and right in play, then over quits", kHour, HeldPutRight::InPlay, 0,
                     PassesBy::Quit, -12, false, 2},
        HeldPutRight{"the first start, an hour back, 5 hours west, a restart and right in play, then in "
                     "play",
                     kHour, HeldPutRight::InPlay, 0, PassesBy::Play, -5, true, 1, true},
        HeldPutRight{"the first start, an hour back, 5 hours west and right in play, then over kills", kHour,
                     HeldPutRight::InPlay, 0, PassesBy::Kill, -5, false, 1, true},
        HeldPutRight{"an hour back, 12 hours west and right after a quit, then in the background", kHour,
                     HeldPutRight::AfterAQuit, 0, PassesBy::Background, -12, false, 2},
        HeldPutRight{"an hour back, 12 hours west, a restart and right in play, then in the background", kHour,
                     HeldPutRight::InPlay, 0, PassesBy::Background, -12, true, 2},
        HeldPutRight{"seven hours back, 5 hours west and right after a kill, then over quits", 7 * kHour,
                     HeldPutRight::AfterAKill, 0, PassesBy::Quit, -5, false, 1}),
    RowName<HeldPutRight>);

class HeldPastItsSixTest : public ClockTest, public ::testing::WithParamInterface<PassesBy> {};

// At 06:12, with the day's chests spent, the clock goes an hour back, which holds the next reset to 05:12 of the
// next day, and the zone fourteen hours east, as a traveller lands; the clock is put right ten hours on, in play or
// while the game is closed, when the local clock has passed the 06:00 of the day that the hold was to begin. That
// morning still brings its chests, once, before the next morning's 06:00, and each morning after brings its own at
// its 06:00.
TEST_P(HeldPastItsSixTest, StillBringsItsChests) {
    const auto setZone = [this] { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(14 * 3600e7)); };
    ASSERT_TRUE(BootAndSpendAt(6 * kHour + 12 * 60)) << "the day began";
    Host().Clock().MoveWallClock(-kHour);
    StepSeconds(60);
    setZone();
    PassOn(10.5 * kHour, PassesBy::Play);
    if (GetParam() == PassesBy::Play) {
        Host().Clock().MoveWallClock(kHour);
        StepSeconds(2);
    } else {
        Quit();
        Host().Clock().MoveWallClock(kHour);
        PassOn(60, GetParam(), setZone);
    }
    ASSERT_TRUE(Locked());
    const DateTime putRight = missions::MissionUtils::NowDateTime();
    ASSERT_GT(putRight.TimeOfDay().TotalSeconds(), 6 * kHour) << putRight.ToString();
    const DateTime nextSix = putRight.Date().AddDays(1).AddHours(6);
    std::vector<DateTime> openedAt;
    while (missions::MissionUtils::NowDateTime() < nextSix.AddDays(1).AddMinutes(10)) {
        Host().Advance(300 - 2);
        StepSeconds(2);
        if (Locked()) continue;
        openedAt.push_back(missions::MissionUtils::NowDateTime());
        Spend();
    }
    ASSERT_EQ(openedAt.size(), 3);
    EXPECT_LT(openedAt[0], nextSix) << "the held morning brought no chests";
    for (size_t k = 1; k < openedAt.size(); ++k) {
        const double late = (openedAt[k] - openedAt[k].Date().AddHours(6)).TotalSeconds();
        EXPECT_TRUE(late >= 0 && late <= 600) << "the chests came at " << openedAt[k].ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(ZoneMovedEastWhileBack, HeldPastItsSixTest, ::testing::Values(PassesBy::Play, PassesBy::Quit),
                         [](const ::testing::TestParamInfo<PassesBy>& info) {
                             return info.param == PassesBy::Play ? "put_right_in_play" : "put_right_after_a_quit";
                         });

// At 06:01, with the day's chests spent, the clock goes an hour back and the zone moves; the game starts again with the
// clock still back, and again a day later, when the hold has run out and that start begins the next day; its chests
// are spent and the clock is put right. The day's set that the start drew goes on to its own end, the local 06:00
// after it, and the chests come there with it, in a zone east as in one west: not at the hold's moment, hours before or
// after that set. From then on each morning brings its chests and its set together at its 06:00, once.
class LeftBackPastTheHold : public ClockTest {
protected:
    // To the put-right, in the zone that `setZone` sets, again at each start.
    void SpendAtTheStartAfterTheHoldAndPutRight(const std::function<void()>& setZone) {
        Boot();
        StepSeconds(2);
        SpendTheNextMorningsChestsAndPutTheClockBack();
        setZone();
        StepSeconds(30);
        PassOn(60, PassesBy::Quit, setZone);
        PassOn(kDay, PassesBy::Quit, setZone);
        ASSERT_FALSE(Locked()) << "the start after the hold began no day";
        Spend();
        Host().Clock().MoveWallClock(kHour);
        StepSeconds(2);
    }
};

class LeftBackPastTheHoldTest : public LeftBackPastTheHold,
                                public ::testing::WithParamInterface<std::tuple<double, PassesBy>> {};

TEST_P(LeftBackPastTheHoldTest, EachDayBringsItsChestsWithItsSet) {
    const auto [zone, way] = GetParam();
    const auto setZone = [this, zone] { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(zone * 3600e7)); };
    SpendAtTheStartAfterTheHoldAndPutRight(setZone);
    ClaimAll(Missions().Daily());
    // The day's set that the start drew goes on to its own end, a local 06:00, and the chests come there with it.
    const DateTime firstSix =
        missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(Missions().Daily().ExpiredGroup().SecondsLeft());
    EXPECT_NEAR(firstSix.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the set ends at " << firstSix.ToString();
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15) << "the lock and the set part";
    const DateTime end = firstSix.AddDays(2).AddMinutes(10);
    std::vector<DateTime> openedAt;
    std::vector<DateTime> setsAt;
    while (missions::MissionUtils::NowDateTime() < end) {
        PassOn(300, way, setZone);
        if (!Locked()) {
            openedAt.push_back(missions::MissionUtils::NowDateTime());
            Spend();
        }
        if (!Missions().Daily().Group().RewardIsClaimed()) {
            setsAt.push_back(missions::MissionUtils::NowDateTime());
            ClaimAll(Missions().Daily());
        }
    }
    // The three mornings from the set's end on, each once, the chests and the set together at its 06:00.
    ASSERT_EQ(openedAt.size(), 3);
    EXPECT_EQ(openedAt, setsAt);
    for (size_t k = 0; k < openedAt.size(); ++k) {
        const double late = (openedAt[k] - firstSix.AddDays(static_cast<int>(k))).TotalSeconds();
        EXPECT_TRUE(late >= 0 && late <= 300 + 15) << "the chests came at " << openedAt[k].ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(EastAndWest, LeftBackPastTheHoldTest,
                         ::testing::Values(std::tuple(5.0, PassesBy::Play), std::tuple(14.0, PassesBy::Play),
                                           std::tuple(14.0, PassesBy::Background), std::tuple(-5.0, PassesBy::Play),
                                           std::tuple(-12.0, PassesBy::Play)),
                         [](const ::testing::TestParamInfo<std::tuple<double, PassesBy>>& info) {
                             const double zone = std::get<0>(info.param);
                             return fmt::format(
                                 "zone_{}{}_{}", zone < 0 ? "minus_" : "plus_", static_cast<int>(std::abs(zone)),
                                 std::get<1>(info.param) == PassesBy::Play ? "in_play" : "in_the_background");
                         });

// The same with the clock put back an hour at noon, after the day's 06:00, where nothing holds the reset: the start a
// day later with the clock still back begins that day, and once the clock is put right the chests come with the day's
// set at the local 06:00 that ends it, in a zone east or west, not at the old zone's 06:00 hours apart from it.
class LeftBackFromNoonTest : public ClockTest, public ::testing::WithParamInterface<double> {};

TEST_P(LeftBackFromNoonTest, TheChestsComeWithTheDaysSet) {
    const auto setZone = [this] { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(GetParam() * 3600e7)); };
    Boot();
    StepSeconds(2);
    Spend();
    Host().Clock().MoveWallClock(-kHour);
    StepSeconds(30);
    setZone();
    StepSeconds(30);
    PassOn(60, PassesBy::Quit, setZone);
    PassOn(kDay, PassesBy::Quit, setZone);
    ASSERT_FALSE(Locked()) << "the start a day later began no day";
    Spend();
    Host().Clock().MoveWallClock(kHour);
    StepSeconds(2);
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        const double left = Missions().Daily().ExpiredGroup().SecondsLeft();
        const DateTime six = missions::MissionUtils::NowDateTime() + TimeSpan::FromSeconds(left);
        EXPECT_NEAR(six.TimeOfDay().TotalSeconds(), 6 * kHour, 15) << "the day's set ends at " << six.ToString();
        EXPECT_NEAR(Lock(), left, 15) << "the day's set and the chests part";
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(left - 300, PassesBy::Play);
        EXPECT_TRUE(Locked()) << "chests before the set's end";
        PassOn(600, PassesBy::Play);
        EXPECT_FALSE(Locked()) << "no chests at 06:05";
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at 06:05";
        Spend();
    }
}

INSTANTIATE_TEST_SUITE_P(EastAndWest, LeftBackFromNoonTest, ::testing::Values(5.0, 14.0, -5.0, -12.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return fmt::format("zone_{}{}", info.param < 0 ? "minus_" : "plus_",
                                                static_cast<int>(std::abs(info.param)));
                         });

// The same in a zone moved west, where the put-right comes before the local 06:00 of the day that the start began: the
// game is then closed or in the background past the hold's moment of the next night. The chests wait for that night's
// 06:00, where the hold would bring them hours before it, and come once.
class LeftBackPastTheHoldAwayTest : public LeftBackPastTheHold, public ::testing::WithParamInterface<PassesBy> {};

TEST_P(LeftBackPastTheHoldAwayTest, TheChestsWaitForTheLocalSix) {
    const auto setZone = [this] { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(-5 * 3600e7)); };
    SpendAtTheStartAfterTheHoldAndPutRight(setZone);
    PassOn(ToSix(1) - 4 * kHour, GetParam(), setZone);
    EXPECT_TRUE(Locked()) << "chests at " << missions::MissionUtils::NowDateTime().ToString();
    EXPECT_NEAR(Lock(), ToSix(0), 15) << "the lock and the local 06:00 part";
    PassOn(ToSix(0) + 300, GetParam(), setZone);
    EXPECT_FALSE(Locked()) << "no chests at 06:05";
    Spend();
    PassOn(600, GetParam(), setZone);
    EXPECT_TRUE(Locked()) << "chests twice";
    EXPECT_NEAR(Lock(), ToSix(1), 15) << "the lock and the next 06:00 part";
}

INSTANTIATE_TEST_SUITE_P(ClosedOrInTheBackground, LeftBackPastTheHoldAwayTest,
                         ::testing::Values(PassesBy::Quit, PassesBy::Kill, PassesBy::Background));

// A last run that did not reach the morning's 06:00 by the calendar, though the game's reckoning of its leave lies
// past it: a quit in the second after 06:00, before the clock's step, or a calendar behind the reckoning (put back 30
// seconds, or two hours) whose session ends before its 06:00. The next start after that 06:00 brings the morning's
// chests once, as the game left running does and as the day's missions renew, and the lock and the missions then read
// the next 06:00 together.
struct Unreached : NamedRow {
    // How far the clock is put back at 20:00, and how long before the calendar's 06:00 (after it, if negative) the
    // session ends.
    double Behind;
    double EndsBeforeSix;
    PassesBy Ends;
};

class UnreachedMorningTest : public ClockTest, public ::testing::WithParamInterface<Unreached> {};

TEST_P(UnreachedMorningTest, BringsItsChestsAtTheNextStart) {
    const Unreached& row = GetParam();
    // To 20:00, by the time that passes, the day's chests spent, and the clock put back.
    BootAndSpendAt(20 * kHour);
    Host().Clock().MoveWallClock(-row.Behind);
    StepSeconds(2);
    // On to just before the end of the session, a frame at a time at the last, and then to its end with no frame.
    const double end = ToSix(1) - row.EndsBeforeSix;
    for (double left = end - 3; left > 0; left -= kHour) {
        Host().Advance(std::min(left, kHour) - 2);
        StepSeconds(2);
    }
    ASSERT_TRUE(Locked()) << "the morning came in the session";
    Host().Advance(ToSix(0) - row.EndsBeforeSix);
    switch (row.Ends) {
        case PassesBy::Quit: Relaunch(kHour); break;
        case PassesBy::Kill:
            Get<persistence::ISaveService>().SaveAll(false);
            StepFrames();
            KillAndRelaunch(kHour);
            break;
        case PassesBy::Play:
        case PassesBy::Background: FAIL() << "a session that ends";
    }
    Boot();
    StepSeconds(2);
    EXPECT_FALSE(Locked()) << "the morning's chests were lost";
    const auto begun = persistence::PeriodsBegun::FromText(Host().Preferences().GetString("DaysBegun"));
    EXPECT_EQ(begun.Latest(), DateTime::FromUnixSeconds(Get<persistence::ITimeProvider>().CurrentTimeStamp())
                                  .ToLocalTime()
                                  .Date()
                                  .AddHours(6)
                                  .ToWallSeconds())
        << begun.ToText();
    Spend();
    EXPECT_NEAR(Lock(), ToSix(1), 5);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToSix(1), 15);
    // Once spent, they do not come again at the next start.
    Restart(600);
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "the morning's chests came twice";
}

INSTANTIATE_TEST_SUITE_P(
    QuitsAndKills, UnreachedMorningTest,
    ::testing::Values(Unreached{"a quit half a second after the 06:00", 0, -0.5, PassesBy::Quit},
                      Unreached{"a quit with the clock 30 seconds back", 30, 15, PassesBy::Quit},
                      Unreached{"a kill with the clock 30 seconds back", 30, 15, PassesBy::Kill},
                      Unreached{"a quit with the clock two hours back", 2 * kHour, kHour, PassesBy::Quit},
                      Unreached{"a kill with the clock two hours back", 2 * kHour, kHour, PassesBy::Kill}),
    RowName<Unreached>);

// The day's chests spent at noon, the game quits, and the next start finds lost or spoilt what tells it the running
// day or the days whose chests were given: the Daily's record gone or spoilt, or the console's added days moving the
// missions' clock alone, where no running day is read from the Daily and the chests go by the calendar; or the days
// begun lost, their last entry spoilt or naming no day, or an entry before the running day's naming none. It comes an
// hour later, or at 05:50 with its saves held, as a lesson holds them, until the day's set has renewed at 06:00. The
// chests stay spent that day, over a restart too, and come at the next 06:00, or as the saves land after it, once,
// with the day's set, and the next day's at its own 06:00, once. A spoilt list is told at the start that finds it,
// and written without what it could not read, so the restart finds it whole and says nothing.
struct Unread : NamedRow {
    enum {
        DailyMissing,
        DailySpoilt,
        ConsoleAddedDays,
        DaysBegunLost,
        DaysBegunLastSpoilt,
        DaysBegunNoDay,
        DaysBegunNoDayBefore
    } Lost;
    bool HeldOverSix = false;
    // The zone moved that many hours east over the start, as far west as puts the local clock before the running
    // day's 06:00 in it.
    double ZoneHours = 0;
};

class UnreadDayTest : public ClockTest, public ::testing::WithParamInterface<Unread> {};

TEST_P(UnreadDayTest, KeepsTheChestsSpentThatDayAndBringsThemAtEachNextSix) {
    const Unread& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    const int64_t six = Get<persistence::ITimeProvider>().NextDayStartStamp();
    const double later = row.HeldOverSix ? static_cast<double>(six - Now()) - 600 : kHour;
    Quit();
    const std::string record = fmt::format("Saves/{}.data", missions::kDailySaveKey);
    const std::optional<int64_t> today =
        persistence::PeriodsBegun::FromText(Host().Preferences().GetString("DaysBegun")).Latest();
    ASSERT_TRUE(today);
    switch (row.Lost) {
        case Unread::DailyMissing: Host().Files().Delete(record); break;
        case Unread::DailySpoilt: Host().Files().Write(record, "{\"Save\": [1, "); break;
        case Unread::ConsoleAddedDays: Host().Preferences().SetInt(missions::kAdditionalDaysKey, 3); break;
        case Unread::DaysBegunLost: Host().Preferences().DeleteKey("DaysBegun"); break;
        case Unread::DaysBegunLastSpoilt:
            Host().Preferences().SetString("DaysBegun", fmt::format("{} {}x", *today - 86400, *today));
            break;
        case Unread::DaysBegunNoDay:
            Host().Preferences().SetString("DaysBegun", fmt::format("{} -5", *today - 86400));
            break;
        case Unread::DaysBegunNoDayBefore:
            Host().Preferences().SetString("DaysBegun", fmt::format("-5 {} {}", *today + 3600, *today));
            break;
    }
    // Each start in the zone that the row moves to.
    const auto relaunch = [&](double seconds) {
        Relaunch(seconds);
        Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(row.ZoneHours * 3600e7));
    };
    relaunch(later);
    if (row.HeldOverSix) HoldSavesFromTheStart();
    Boot();
    StepSeconds(2);
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    // Where the Daily keeps the running day, every day's chests come with its set, and no set's day begins twice.
    const bool byTheDaily = row.Lost != Unread::ConsoleAddedDays;
    std::vector<int64_t> sets{Missions().Daily().Begun().Latest().value()};
    const auto expectTheSetWithTheChests = [&](const char* when) {
        SCOPED_TRACE(when);
        if (!byTheDaily) return;
        const int64_t set = Missions().Daily().Begun().Latest().value();
        if (set != sets.back()) sets.push_back(set);
        EXPECT_EQ(days + 1, static_cast<int>(sets.size())) << "the chests apart from the day's set";
    };
    EXPECT_TRUE(Locked()) << "the day's chests came again at the start";
    expectTheSetWithTheChests("the start");
    EXPECT_EQ(Get<persistence::ITimeProvider>().NextDayStartStamp(), six);
    constexpr const char* kSpoilt = "hold an entry that names no day";
    const bool spoilt = row.Lost == Unread::DaysBegunLastSpoilt || row.Lost == Unread::DaysBegunNoDay ||
                        row.Lost == Unread::DaysBegunNoDayBefore;
    EXPECT_EQ(Logs.Count(kSpoilt), spoilt ? 1 : 0);
    if (!row.HeldOverSix) {
        relaunch(60);
        Boot();
        Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
        StepSeconds(2);
        EXPECT_TRUE(Locked()) << "the day's chests came again at a restart";
        EXPECT_EQ(days, 0);
        expectTheSetWithTheChests("a restart after the start");
        EXPECT_EQ(Logs.Count(kSpoilt), spoilt ? 1 : 0) << "the spoilt entry was kept";
        const std::string kept = Host().Preferences().GetString("DaysBegun");
        bool unread = false;
        const persistence::PeriodsBegun begun = persistence::PeriodsBegun::FromText(kept, &unread);
        EXPECT_FALSE(unread) << kept;
        EXPECT_TRUE(std::ranges::all_of(begun.Starts(), [](int64_t day) { return day % 86400 == 6 * 3600; })) << kept;
        EXPECT_EQ(Get<persistence::ITimeProvider>().NextDayStartStamp(), six);
    }
    Host().Advance(static_cast<double>(six - Now()) - 60);
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "the day's chests came before its 06:00";
    EXPECT_EQ(days, 0);
    expectTheSetWithTheChests("before 06:00");
    Host().Advance(60);
    StepSeconds(2);
    if (row.HeldOverSix) {
        EXPECT_TRUE(Locked()) << "the morning's chests came before the saves could land";
        EXPECT_EQ(days, 0);
        Get<persistence::ISaveService>().SetSaveState(true);
        StepSeconds(2);
    }
    EXPECT_FALSE(Locked()) << "the morning's chests never came";
    EXPECT_EQ(days, 1);
    expectTheSetWithTheChests("the morning");
    Spend();
    // The next morning is the local clock's: a day on, or in a zone moved west the new zone's 06:00 after it.
    const int64_t next = Get<persistence::ITimeProvider>().NextDayStartStamp();
    if (row.ZoneHours == 0) {
        EXPECT_EQ(next, six + 86400);
    }
    Host().Advance(12 * kHour);
    StepSeconds(2);
    relaunch(60);
    Boot();
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "the morning's chests came twice";
    expectTheSetWithTheChests("a restart that day");
    EXPECT_EQ(Get<persistence::ITimeProvider>().NextDayStartStamp(), next);
    Host().Advance(static_cast<double>(next - Now()) + 1);
    StepSeconds(2);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(days, 2);
    expectTheSetWithTheChests("the next morning");
    std::vector<int64_t> distinct = sets;
    std::ranges::sort(distinct);
    EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end()) << "a day's set began twice";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, UnreadDayTest,
    ::testing::Values(Unread{"the Daily's record missing", Unread::DailyMissing},
                      Unread{"the Daily's record spoilt", Unread::DailySpoilt},
                      Unread{"the console's added days", Unread::ConsoleAddedDays},
                      Unread{"the days begun lost", Unread::DaysBegunLost},
                      Unread{"the days begun with their last entry spoilt", Unread::DaysBegunLastSpoilt},
                      Unread{"the days begun with a last entry that names no day", Unread::DaysBegunNoDay},
                      Unread{"the days begun with entries before the running day that name no day",
                             Unread::DaysBegunNoDayBefore},
                      Unread{"the days begun lost and the zone moved 12 hours west", Unread::DaysBegunLost, false, -12},
                      Unread{"the days begun lost and saves held over 06:00", Unread::DaysBegunLost, true},
                      Unread{"the days begun spoilt and saves held over 06:00", Unread::DaysBegunLastSpoilt, true},
                      Unread{"the Daily's record missing and saves held over 06:00", Unread::DailyMissing, true}),
    RowName<Unread>);

// A quit in the last second before 06:00 and a start right at it, or a quit at it and a start a second later: the
// morning's chests come once, with its set, and not again that day over another restart.
class StartAtSixTest : public ClockTest, public ::testing::WithParamInterface<double> {};

TEST_P(StartAtSixTest, BringsTheMorningsChestsOnce) {
    const double quitBefore = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    const int64_t six = Get<persistence::ITimeProvider>().NextDayStartStamp();
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    const auto toSix = [this, six] {
        return static_cast<double>(six) -
               (DateTime::FromTicks(Host().Clock().UtcTicks()) - DateTime(1970, 1, 1)).TotalSeconds();
    };
    Host().Advance(toSix() - quitBefore - 2);
    StepSeconds(1);
    ASSERT_TRUE(Locked());
    Host().Advance(toSix() - quitBefore);
    Restart(1);
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    StepSeconds(2);
    EXPECT_FALSE(Locked()) << "the morning's chests never came";
    EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "the morning's set never came";
    Spend();
    Restart(60);
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "the morning's chests came twice";
    EXPECT_LE(days, 1);
    EXPECT_EQ(Get<persistence::ITimeProvider>().NextDayStartStamp(), six + 86400);
}

INSTANTIATE_TEST_SUITE_P(Quits, StartAtSixTest, ::testing::Values(1.0, 0.5, 0.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 0
                                        ? std::string("a_quit_at_06_00")
                                        : fmt::format("a_quit_{}_ms_before_06_00", static_cast<int>(info.param * 1000));
                         });

// The next reset that an earlier build kept, as a damaged preference may hold it: a day that no zone's 06:00 gives that
// reset, a day later than it, or far past the calendar, held or not; or as a clock moved in play left it, held to
// Wednesday's 05:15 while the Daily renewed on Tuesday, the days begun ending at Monday and Tuesday's chests not
// given. It is no longer read: the start brings Tuesday's chests with its set, once, and each morning after begins its
// day at its 06:00, once.
struct KeptDay : NamedRow {
    const char* Text;
    // The game ran on over Tuesday's 06:00 with the reset kept, and starts again at 10:00.
    bool DailyOnTuesday = false;
};

class DamagedKeptDayTest : public ClockTest, public ::testing::WithParamInterface<KeptDay> {};

TEST_P(DamagedKeptDayTest, IsNoPlanAndEachMorningBeginsItsDay) {
    const KeptDay& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    const int64_t tuesday = Get<persistence::ITimeProvider>().NextDayStartStamp();
    auto begun = [this] { return persistence::PeriodsBegun::FromText(Host().Preferences().GetString("DaysBegun")); };
    const std::string monday = begun().ToText();
    std::string text = row.Text;
    // @ names the day after the reset's, ~ a moment an hour after its 06:00, which no day begins at, and ! Wednesday's
    // 05:15.
    for (const auto& [mark, day] :
         {std::pair{'@', tuesday + 86400}, std::pair{'~', tuesday + 3600}, std::pair{'!', tuesday + 86400 - 2700}}) {
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, 1, std::to_string(day));
    }
    if (row.DailyOnTuesday) {
        Host().Advance(static_cast<double>(tuesday - Now()) + 30 * 60);
        StepSeconds(2);
        Spend();
    }
    const double later = static_cast<double>(tuesday - Now()) + (row.DailyOnTuesday ? 4 * kHour : kHour);
    Quit();
    Host().Preferences().SetString("NextDayStartDay", text);
    if (row.DailyOnTuesday) {
        Host().Preferences().SetString("DaysBegun", monday);
        Host().Preferences().SetString("NextDayStartStamp", std::to_string(tuesday + 86400 - 2700));
    }
    Relaunch(later);
    Boot();
    StepSeconds(2);
    EXPECT_TRUE(begun().Has(tuesday)) << begun().ToText();
    EXPECT_EQ(begun().Latest(), tuesday) << begun().ToText();
    EXPECT_FALSE(Locked()) << "Tuesday's chests never came";
    EXPECT_EQ(Missions().Daily().Begun().Latest(), tuesday) << "Tuesday's chests apart from its set";
    Spend();
    Restart(60);
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "Tuesday's chests came twice";
    Host().Advance(ToSix(1) - 60);
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "Wednesday's chests came before its 06:00";
    EXPECT_EQ(days, 0);
    Host().Advance(60);
    StepSeconds(2);
    EXPECT_EQ(days, 1);
    EXPECT_FALSE(Locked()) << "Wednesday's chests never came";
    EXPECT_EQ(Missions().Daily().Begun().Latest(), tuesday + 86400) << "Wednesday's chests apart from its set";
    EXPECT_TRUE(begun().Has(tuesday + 86400)) << begun().ToText();
    Spend();
    Restart(60);
    StepSeconds(2);
    EXPECT_TRUE(Locked()) << "Wednesday's chests came twice";
}

INSTANTIATE_TEST_SUITE_P(Texts, DamagedKeptDayTest,
                         ::testing::Values(KeptDay{"a day after the reset's", "@"},
                                           KeptDay{"an hour after a 06:00", "~"},
                                           KeptDay{"past the calendar", "99999999999"},
                                           KeptDay{"past the calendar and held", "99999999999 held 0"},
                                           KeptDay{"the largest and held", "9223372036854775807 held 0"},
                                           KeptDay{"Wednesday held, the Daily on Tuesday", "@ held !", true}),
                         RowName<KeptDay>);

// A kill while the welcome back waits to be claimed, after a save point: the hire catalogue took that absence off
// once, and the next start pays the absence, which was never claimed, with the time since, once.
TEST_F(ClockTest, AKillWithTheWelcomeBackOpenCatchesUpOnItsAbsenceOnce) {
    Boot();
    const auto left = [this] { return static_cast<double>(Get<crew::IPurchaseCatalogueService>().TimeLeft); };
    const double before = left();
    constexpr double kAway = 300;
    ASSERT_GT(before, 2 * kAway + 120);
    StayAway(kAway);
    StepSeconds(2);
    ASSERT_TRUE(FindComponent<meta::WelcomeBackPopupView>());
    EXPECT_NEAR(left(), before - kAway - 2, 5);
    Get<persistence::ISaveService>().SaveAll(false);
    const double saved = left();

    Kill(60);
    const double since = Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds();
    EXPECT_NEAR(since, 60, 15);
    EXPECT_NEAR(left(), saved - since, 5) << "the absence was taken off twice";
    ExpectWelcomeFor(kAway + 2 + since);
}

// A move of the clock or the zone about the day's 06:00, from a time of day (seconds after the 12:00 UTC of the start),
// step by step: the clock moved, in play or over a restart, the zone set, then the game runs on for a while.
struct DayMove : NamedRow {
    double StartsAt;
    struct Step {
        double Clock = 0;
        std::optional<double> ZoneHours;
        double ThenRuns = 0;
        bool OverARestart = false;
    };
    std::vector<Step> Steps;
    // The moves leave the clock where every morning then begins its day at its 06:00.
    bool MorningsAtSix = false;
    // The game first started at the calendar's last second and quit, and the clock was put right since.
    bool AfterAQuitAtTheCalendarsEnd = false;
    // How long the game runs after the start time, before the moves: time that truly passes, where the start time is
    // a move of the calendar.
    double RunsFirst = 0;
    // The moves leave the clock where each set of the day's missions then begins at its 06:00.
    bool SetsAtSix = false;
    // A day began by the clock ahead and the clock was put right. That day was given early: the next begins at the
    // first 06:00 whose day has not begun, which may follow it by less than the shortest day or come up to two days
    // after it, and then each morning begins its day at its 06:00, but for the mornings of the days begun early.
    bool PutRightAfterADayAhead = false;
    int MorningsBegunEarly = 0;
    // The moves leave the clock ahead, in a day that began at the move: the next morning follows it as the clock
    // tells, hours later.
    bool LeftAhead = false;
    // A move back holds the reset to the day's set's end, a day after the move, hours before the clock's next 06:00:
    // that morning begins the next day with the next set, as the clock tells, sooner than the shortest day after the
    // held one.
    bool HeldDayEndsAtTheClocksSix = false;
    // A zone moved fourteen hours east makes a day of ten hours: the Daily begins the next day at the new zone's
    // 06:00, and the day's chests come with each of its sets, as they follow its running day.
    bool TenHourDay = false;
};

class DayOnceTest : public ClockTest, public ::testing::WithParamInterface<DayMove> {};

// However the clock or the zone moves about the 06:00, in play and over restarts, a day begins no sooner than the
// shortest day after the last and no later than a day from now, and a day's missions begin once for their date: the
// free chest's tile, the daily reset and the day's missions never wait more than a day, the day's chests and the day's
// rewards are paid once a day, and the next days come as days do. After a day begun by a clock ahead and put right,
// the next day begins at the first 06:00 whose day has not begun: up to two days from now.
TEST_P(DayOnceTest, ADayBeginsOnceAndNoLaterThanADayFromNowOrTwoAfterOneBegunEarly) {
    const DayMove& move = GetParam();
    constexpr double kShortestDay = 23 * kHour - 600;
    if (move.AfterAQuitAtTheCalendarsEnd) QuitAtTheCalendarsEndAndPutTheClockRight();
    Boot();
    // The time that truly passes, over restarts too, and when each day and each day's missions began by it.
    double before = 0;
    const auto real = [this, &before] { return before + Host().Clock().Monotonic(); };
    std::vector<double> days;
    // And when each day's chests came by the clock.
    std::vector<DateTime> openedAt;
    std::vector<double> sets;
    std::vector<DateTime> setsAt;
    std::vector<int64_t> dates;
    const shop::LootBoxConfig free = FreeChest();
    // What a player takes as soon as it comes: the day's chests and the day's rewards.
    const auto takeWhatComes = [&] {
        bool opened = false;
        while (!Get<shop::LootBoxService>().GetSave(free)->IsLimitReached) {
            Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
            opened = true;
        }
        if (opened) {
            days.push_back(real());
            openedAt.push_back(Get<persistence::ITimeProvider>().CurrentDateTime());
        }
        missions::DailyMissionService& daily = Missions().Daily();
        if (!daily.Group().RewardIsClaimed()) {
            ClaimAll(daily);
            sets.push_back(real());
            setsAt.push_back(missions::MissionUtils::NowDateTime());
            dates.push_back(daily.Begun().Latest().value());
        }
    };
    // The first day's chests and missions, then those of the day that the start time begins, if it begins one.
    takeWhatComes();
    days.clear();
    openedAt.clear();
    sets.clear();
    setsAt.clear();
    Host().Clock().MoveWallClock(move.StartsAt);
    StepSeconds(2);
    takeWhatComes();
    constexpr double kQuarter = kHour / 4;
    for (double left = move.RunsFirst; left > 0; left -= kQuarter) {
        Host().Advance(std::min(left, kQuarter));
        StepSeconds(2);
        takeWhatComes();
    }
    const double gems = Gems();
    // The longest wait of the daily reset, of the chest's tile as the tile reads it, and of the day's missions, and
    // when it was seen.
    double longest = 0;
    std::string longestWhen;
    const auto noWaitPastADay = [&](const std::string& when) {
        auto& clock = Get<persistence::ITimeProvider>();
        const auto chest = Get<shop::LootBoxService>().GetSave(free);
        for (const double wait :
             {static_cast<double>(clock.NextDayStartStamp() - clock.CurrentTimeStamp()),
              static_cast<double>(chest->SecondsLocked(clock)), Missions().Daily().ExpiredGroup().SecondsLeft()}) {
            if (wait > longest) std::tie(longest, longestWhen) = std::tie(wait, when);
        }
        takeWhatComes();
    };

    for (size_t k = 0; k < move.Steps.size(); ++k) {
        const DayMove::Step& step = move.Steps[k];
        if (step.OverARestart) {
            before = real();
            Quit();
            Host().Clock().MoveWallClock(step.Clock);
            Relaunch();
            if (step.ZoneHours) Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(*step.ZoneHours * 3600e7));
            Boot();
        } else {
            Host().Clock().MoveWallClock(step.Clock);
            if (step.ZoneHours) Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(*step.ZoneHours * 3600e7));
        }
        StepSeconds(2);
        noWaitPastADay("step " + std::to_string(k));
        // Then on, looked at each quarter of an hour at most.
        for (double left = step.ThenRuns; left > 0; left -= kQuarter) {
            Host().Advance(std::min(left, kQuarter));
            StepSeconds(2);
            noWaitPastADay("after step " + std::to_string(k));
        }
    }
    // Three days on, a quarter of an hour at a time.
    const double moved = real();
    const size_t daysBefore = days.size();
    const size_t setsBefore = sets.size();
    for (int quarter = 1; quarter <= 3 * 24 * 4; ++quarter) {
        Host().Advance(kQuarter - 2);
        StepSeconds(2);
        noWaitPastADay("quarter " + std::to_string(quarter));
    }
    EXPECT_LE(longest, (move.PutRightAfterADayAhead ? 2 * kDay : kDay) + 1) << longestWhen;
    // A zone moved fourteen hours east makes the shortest day of missions, ten hours.
    constexpr double kTenHourDay = 10 * kHour - 60;
    // The day's chests follow the Daily's running day: they come with each of its sets, but where a clock ahead gave
    // a morning's chests early.
    if (!move.PutRightAfterADayAhead && !move.LeftAhead) {
        EXPECT_EQ(days, sets) << "the chests apart from the set";
    }
    for (const auto& [what, begins, before, shortest, putRight] :
         {std::tuple{"days", &days, daysBefore, move.TenHourDay ? kTenHourDay : kShortestDay,
                     move.PutRightAfterADayAhead},
          std::tuple{"the day's missions", &sets, setsBefore, kTenHourDay, false}}) {
        SCOPED_TRACE(what);
        ASSERT_GT(begins->size(), before);
        EXPECT_LE((*begins)[before] - moved, (putRight ? 2 * kDay : kDay) + kQuarter + 10);
        EXPECT_GE(begins->size(), before + 2);
        // The mornings given early passed over later, each a day more.
        int passedOver = 0;
        for (size_t k = 1; k < begins->size(); ++k) {
            SCOPED_TRACE(k);
            // The first day after the put-right follows the one begun early as the clock tells.
            if ((putRight || move.LeftAhead) && k == before) continue;
            if (move.HeldDayEndsAtTheClocksSix && k == 1) continue;
            const double gap = (*begins)[k] - (*begins)[k - 1];
            EXPECT_GE(gap, shortest);
            const bool overOneGivenEarly = putRight && k > before && gap > kDay + kQuarter + 10;
            passedOver += overOneGivenEarly ? 1 : 0;
            EXPECT_LE(gap, (overOneGivenEarly ? 2 * kDay : kDay) + kQuarter + 10);
        }
        EXPECT_LE(passedOver, move.MorningsBegunEarly);
    }
    if (move.MorningsAtSix) {
        // Each of the three mornings brings its chests, at its own 06:00.
        EXPECT_EQ(days.size() - daysBefore, 3 - move.MorningsBegunEarly);
        for (size_t k = daysBefore; k < openedAt.size(); ++k) {
            const double late = (openedAt[k] - openedAt[k].Date().AddHours(6)).TotalSeconds();
            EXPECT_TRUE(late >= 0 && late <= kQuarter + 10) << "the chests came at " << openedAt[k].ToString();
        }
    }
    if (move.SetsAtSix) {
        // Each set of the three days after the moves begins at its 06:00, as the day's chests do where their day has
        // not begun.
        EXPECT_EQ(sets.size() - setsBefore, 3);
        for (size_t k = setsBefore; k < setsAt.size(); ++k) {
            const double late = (setsAt[k] - setsAt[k].Date().AddHours(6)).TotalSeconds();
            EXPECT_TRUE(late >= 0 && late <= kQuarter + 10) << "the day's missions came at " << setsAt[k].ToString();
        }
    }
    // A date's missions are paid once.
    std::vector<int64_t> distinct = dates;
    std::ranges::sort(distinct);
    EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end());
    EXPECT_GT(Gems(), gems);
}

INSTANTIATE_TEST_SUITE_P(
    AboutTheReset, DayOnceTest,
    ::testing::Values(
        DayMove{"back 10 minutes over the 06:00", 18 * kHour + 300, {{-600}}},
        // At noon the clock goes a day ahead, which begins the next day early, and is put right: that day's 06:00
        // brings no chests, the next day's does, 42 hours on, and then each morning.
        Named("a day forward then back", DayMove{.Steps = {{kDay}, {-kDay}},
                                                 .MorningsAtSix = true,
                                                 .PutRightAfterADayAhead = true,
                                                 .MorningsBegunEarly = 1}),
        Named("the zone 14 hours east then west",
              DayMove{.StartsAt = 18 * kHour - 300, .Steps = {{0, 14, 600}, {0, -14}}, .TenHourDay = true}),
        // The day began in the run before: 7 minutes later, then 200 seconds later, the day's chests came again.
        DayMove{"back 20 minutes after a restart",
                18 * kHour + 180,
                {{.OverARestart = true}, {-1200, {}, 420}, {.ThenRuns = 200}}},
        DayMove{"back 20 minutes then over restarts",
                18 * kHour + 180,
                {{.OverARestart = true}, {-1200}, {.ThenRuns = 620, .OverARestart = true}, {.OverARestart = true}}},
        // The day's rewards claimed, a day back and forward again 30 seconds later, over restarts and in play.
        DayMove{"a day back and forward over restarts", 0, {{-kDay, {}, 0, true}, {kDay + 30, {}, 0, true}}},
        DayMove{"a day back and forward", 0, {{-kDay, {}, 30}, {kDay}}},
        DayMove{"back 10 minutes at 06:05 over a restart", 18 * kHour + 300, {{-600, {}, 0, true}}},
        // The sets begun at the calendar's end are held to their length, and the next is no shorter for it. The
        // day's chests come with the Daily's sets: the first new day when the held set ends, within a day of the
        // put-right, and the next at the clock's 06:00 after it, hours later, each once.
        Named("back 7 hours at 06:05 then a restart, after a quit at the calendar's end",
              DayMove{.StartsAt = 18 * kHour + 300,
                      .Steps = {{-7 * kHour}, {.OverARestart = true}},
                      .AfterAQuitAtTheCalendarsEnd = true,
                      .HeldDayEndsAtTheClocksSix = true}),
        DayMove{"a year and 7 hours back at noon", 600, {{-kYear - 7 * kHour}}},
        DayMove{"back 7 hours at noon then a restart, after a quit at the calendar's end",
                600,
                {{-7 * kHour}, {.OverARestart = true}},
                false,
                true},
        // The day's chests opened at noon and the clock put back 7 hours, before the 06:00 that began the day: the
        // next reset is held to a day from then, 05:10 by the clock. Whether the clock then stays back, goes forward
        // again or is moved forward onto the held moment, and over restarts, the next morning still begins its day.
        DayMove{"back 7 hours at noon", 600, {{-7 * kHour}}},
        DayMove{"back 7 hours at noon over a restart", 600, {{-7 * kHour, {}, 0, true}}},
        DayMove{"back 7 hours at noon and forward again", 600, {{-7 * kHour}, {7 * kHour}}, true},
        DayMove{"back 7 hours at noon and forward again over restarts",
                600,
                {{-7 * kHour, {}, 0, true}, {7 * kHour, {}, 0, true}},
                true},
        DayMove{"back 7 hours at noon and forward again, then a restart past the held moment",
                600,
                {{-7 * kHour}, {7 * kHour, {}, 17.5 * kHour}, {.OverARestart = true}},
                true},
        DayMove{"back 7 hours at noon, then forward onto the held moment", 600, {{-7 * kHour}, {kDay + 600}}, true},
        // Moved forward past the held moment, to the evening of the held day, the clock begins that day at once, with
        // its set, and the next morning's 06:00 begins the next day, its chests with its set, and so each morning:
        // not the day after at once, which began each day at the hold's time of day for good.
        Named("back 7 hours at noon, then forward to the held day's evening",
              DayMove{.StartsAt = 600,
                      .Steps = {{-7 * kHour}, {kDay + 14 * kHour}},
                      .MorningsAtSix = true,
                      .SetsAtSix = true,
                      .LeftAhead = true}),
        // At 19:50 the clock goes two days ahead for a minute, or a day over a restart, and is put right: the set
        // drawn ahead of its time lasts until the next 06:00, and the next sets begin at 06:00. So do the chests: two
        // days ahead begin the day after next early, the next morning's 06:00 begins its own day ten hours on, and the
        // day after next's brings no chests again; a day ahead begins the next day early, and its 06:00 brings no
        // chests.
        Named("two days ahead at 19:50 and put right", DayMove{.Steps = {{2 * kDay, {}, 60}, {-2 * kDay}},
                                                               .MorningsAtSix = true,
                                                               .RunsFirst = 8 * kHour - 600,
                                                               .SetsAtSix = true,
                                                               .PutRightAfterADayAhead = true,
                                                               .MorningsBegunEarly = 1}),
        Named("a day ahead over a restart at 19:50 and put right", DayMove{.Steps = {{kDay, {}, 60, true}, {-kDay}},
                                                                           .MorningsAtSix = true,
                                                                           .RunsFirst = 8 * kHour - 600,
                                                                           .SetsAtSix = true,
                                                                           .PutRightAfterADayAhead = true,
                                                                           .MorningsBegunEarly = 1}),
        // A clock set right by hand lands up to a minute slow, and is put right all the same.
        Named("two days ahead at 19:50 and put right 30 seconds slow",
              DayMove{.Steps = {{2 * kDay, {}, 60}, {-2 * kDay - 30}},
                      .MorningsAtSix = true,
                      .RunsFirst = 8 * kHour - 600,
                      .SetsAtSix = true,
                      .PutRightAfterADayAhead = true,
                      .MorningsBegunEarly = 1}),
        // At 06:14, with the day begun at its 06:00, the clock goes an hour back, which holds the next reset to 05:14,
        // and is put right a minute later: the next mornings begin their days and their sets at 06:00. So they do with
        // the clock put right in the run after a restart, twice back and right, or with the clock left back over the
        // next morning, whose day the hold begins a day after the move.
        Named("back an hour at 06:14 and put right", DayMove{.Steps = {{-kHour, {}, 60}, {kHour}},
                                                             .MorningsAtSix = true,
                                                             .RunsFirst = 18 * kHour + 12 * 60,
                                                             .SetsAtSix = true}),
        Named("back an hour at 06:14, a restart, and put right",
              DayMove{.Steps = {{-kHour, {}, 60}, {0, {}, 60, true}, {kHour}},
                      .MorningsAtSix = true,
                      .RunsFirst = 18 * kHour + 12 * 60,
                      .SetsAtSix = true}),
        Named("back an hour at 06:14 and put right, twice",
              DayMove{.Steps = {{-kHour, {}, 60}, {kHour, {}, 600}, {-kHour, {}, 60}, {kHour}},
                      .MorningsAtSix = true,
                      .RunsFirst = 18 * kHour + 12 * 60,
                      .SetsAtSix = true}),
        Named("back an hour at 06:04 over the next morning, then put right",
              DayMove{.Steps = {{-kHour, {}, 25 * kHour}, {kHour}},
                      .MorningsAtSix = true,
                      .RunsFirst = 18 * kHour + 2 * 60,
                      .SetsAtSix = true}),
        // The day begun ahead, then a restart with the clock still ahead, and the clock put right in the run after.
        Named("a day ahead at 19:50, a restart, and put right",
              DayMove{.Steps = {{kDay, {}, 60}, {0, {}, 60, true}, {-kDay}},
                      .MorningsAtSix = true,
                      .RunsFirst = 8 * kHour - 600,
                      .SetsAtSix = true,
                      .PutRightAfterADayAhead = true,
                      .MorningsBegunEarly = 1}),
        // Put right at 19:46, the game runs past midnight and starts again at 01:01: the next morning's 06:00 begins
        // its day, and so does each after it.
        Named("a day ahead at 19:45 and put right, then a restart after midnight",
              DayMove{.Steps = {{kDay, {}, 60}, {-kDay, {}, 5 * kHour + 900}, {0, {}, 0, true}},
                      .MorningsAtSix = true,
                      .RunsFirst = 7 * kHour + 45 * 60,
                      .PutRightAfterADayAhead = true,
                      .MorningsBegunEarly = 1}),
        // Sessions of eight hours with the clock a year back: the held wait goes on over each restart.
        Named("a year back then sessions of 8 hours", DayMove{.Steps = {{-kYear, {}, 8 * kHour},
                                                                        {.ThenRuns = 8 * kHour, .OverARestart = true},
                                                                        {.ThenRuns = 8 * kHour, .OverARestart = true},
                                                                        {.ThenRuns = 8 * kHour, .OverARestart = true},
                                                                        {.ThenRuns = 8 * kHour, .OverARestart = true},
                                                                        {.ThenRuns = 8 * kHour, .OverARestart = true}},
                                                              .HeldDayEndsAtTheClocksSix = true})),
    RowName<DayMove>);

// With a day's chests spent and its set claimed, on a Friday in a zone east or west of UTC, the clock goes back over
// the 06:00 that began the day, which holds the next reset to a day from then, and is put right or moved forward past
// the held moment into the evening of the held day; in play or with each move over a restart. The chests' lock and the
// day's set then end together, the week's at one of the day's ends, and each morning on to Tuesday brings its chests
// and its day's set in one frame, the Monday its week's set with them, at its 06:00.
struct Together : NamedRow {
    double ZoneHours;
    // The local time of the Friday at which the chests are spent, and the moves of the clock from there.
    double SpentAt;
    std::vector<double> Moves;
    bool OverARestart = false;
    // The game first starts that morning at 07:00, rather than the evening before, so that the start begins the day.
    bool StartsThatMorning = false;
    // The game starts again a minute after the chests are spent, so that the day was begun by the run before.
    bool RestartsFirst = false;
    // That run ends by a kill after its save point, rather than a quit.
    bool KilledFirst = false;
    // The one move made over a restart where the others are made in play.
    std::optional<size_t> RestartAt;
    // How long the game stays in the background while the first move is made there, if it is.
    double AwayWhile = 0;
    // How long after the quit the restart at `RestartAt` comes.
    double RestartAfter = 60;
    // The run before that restart ends by a kill, and the machine starts again meanwhile, as after a power cut.
    bool PowerCut = false;
    // The run before that restart quits, and the machine starts again meanwhile.
    bool Reboots = false;
    // After that restart the game starts once more, `AgainAfter` later, with the clock still back: after a quit or a
    // kill on the same boot, a power cut, or a quit and the machine off meanwhile.
    enum class Again { No, AfterAQuit, AfterAKill, AfterAPowerCut, AfterAReboot } StartsAgain = Again::No;
    double AgainAfter = 60;
    // How long the run after that restart plays before it ends so, and how far the clock moves while the game is
    // closed after it, as a machine that keeps its clock badly leaves it after a power cut.
    double AgainWhen = 5;
    double AgainMoves = 0;
    // The move after that restart's is made over a quit and a start a minute later on the same boot.
    bool NextOverARestart = false;
    // The clock is left back after the moves: the mornings come at the hold's time of day, not at its 06:00, and the
    // week's set at its own.
    bool LeftBack = false;
    // The game is in the background from the Thursday evening to the Friday's moment, so that the day begins at the
    // return, hours after its 06:00.
    bool BegunAtAReturn = false;
    // Every move is made away as the first is, for `AwayWhile`.
    bool EachAway = false;
    // The time away is a sleep with the game in view: every clock moves on and no frame runs.
    bool Asleep = false;
};

class ChestsWithTheSetsTest : public ClockTest, public ::testing::WithParamInterface<Together> {
protected:
    void SetZone() { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(GetParam().ZoneHours * 3600e7)); }
};

TEST_P(ChestsWithTheSetsTest, TheLockAndTheSetsEndTogetherAndEachMorningBringsBoth) {
    const Together& row = GetParam();
    SetZone();
    // From Monday's noon at UTC to Thursday 20:00 of the local clock, or Friday 07:00, then on to the Friday's moment
    // in play.
    const double start = row.StartsThatMorning ? 4 * 24 + 7 : 3 * 24 + 20;
    Host().Clock().MoveWallClock((start - 12 - row.ZoneHours) * kHour);
    Boot();
    StepSeconds(2);
    PassOn(ToSix(row.StartsThatMorning ? 0 : 1) - 6 * kHour + row.SpentAt,
           row.BegunAtAReturn ? PassesBy::Background : PassesBy::Play);
    ASSERT_EQ(missions::MissionUtils::NowDateTime().DayOfWeek(), 5);
    ASSERT_FALSE(Locked()) << "the Friday began";
    Spend();
    ClaimAll(Missions().Daily());
    ClaimAll(Missions().Weekly());
    if (row.RestartsFirst && row.KilledFirst) {
        Get<persistence::ISaveService>().SaveAll(false);
        StepSeconds(1);
        KillAndRelaunch(60);
        SetZone();
        Boot();
        StepSeconds(2);
    } else if (row.RestartsFirst) {
        Quit();
        Relaunch(60);
        SetZone();
        Boot();
        StepSeconds(2);
    }

    std::vector<DateTime> openedAt;
    std::vector<DateTime> setsAt;
    std::vector<DateTime> weeksAt;
    std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
    // While the clock is back, the week's set is held to its own end, which a day's hold does not reach.
    const auto look = [&](const std::string& when, bool weekToo) {
        SCOPED_TRACE(when + " at " + missions::MissionUtils::NowDateTime().ToString());
        const DateTime now = missions::MissionUtils::NowDateTime();
        if (!Locked()) {
            openedAt.push_back(now);
            Spend();
        }
        if (!Missions().Daily().Group().RewardIsClaimed()) {
            setsAt.push_back(now);
            ClaimAll(Missions().Daily());
        }
        if (Missions().Weekly().Begun().Latest() != week) {
            week = Missions().Weekly().Begun().Latest();
            weeksAt.push_back(now);
        }
        const double day = Missions().Daily().ExpiredGroup().SecondsLeft();
        EXPECT_NEAR(Lock(), day, 20) << "the chests' lock and the day's set part";
        if (!weekToo) return;
        const double weekLeft = Missions().Weekly().ExpiredGroup().SecondsLeft();
        const double apart = std::fmod(weekLeft - day + kDay / 2, kDay) - kDay / 2;
        EXPECT_NEAR(apart, 0, 20) << "the week's set ends " << weekLeft << " s on, the day's " << day;
    };
    for (size_t k = 0; k < row.Moves.size(); ++k) {
        if (row.RestartAt == k && row.PowerCut) {
            // The move is seen, and the run is killed before its next save point.
            Host().Clock().MoveWallClock(row.Moves[k]);
            StepSeconds(2);
            KillAndRelaunch(row.RestartAfter, /*reboots=*/true);
            SetZone();
            Boot();
        } else if (const bool next = row.NextOverARestart && k > 0 && row.RestartAt == k - 1;
                   row.OverARestart || row.RestartAt == k || next) {
            Quit();
            Host().Clock().MoveWallClock(row.Moves[k]);
            Relaunch(next ? 60 : row.RestartAfter, !next && row.Reboots);
            SetZone();
            Boot();
        } else if ((k == 0 || row.EachAway) && row.AwayWhile > 0 && row.Asleep) {
            Host().Advance(row.AwayWhile);
            Host().Clock().MoveWallClock(row.Moves[k]);
        } else if ((k == 0 || row.EachAway) && row.AwayWhile > 0) {
            StayAway(row.AwayWhile, [&] { Host().Clock().MoveWallClock(row.Moves[k]); });
        } else {
            Host().Clock().MoveWallClock(row.Moves[k]);
            StepSeconds(60);
        }
        if (row.RestartAt == k && row.StartsAgain != Together::Again::No) {
            StepSeconds(row.AgainWhen);
            Host().Clock().MoveWallClock(row.AgainMoves);
            using enum Together::Again;
            if (row.StartsAgain == AfterAQuit || row.StartsAgain == AfterAReboot) {
                Relaunch(row.AgainAfter, /*reboots=*/row.StartsAgain == AfterAReboot);
            } else {
                KillAndRelaunch(row.AgainAfter, /*reboots=*/row.StartsAgain == AfterAPowerCut);
            }
            SetZone();
            Boot();
        }
        StepSeconds(2);
        look("move " + std::to_string(k), k + 1 == row.Moves.size() && !row.LeftBack);
    }
    // On to Tuesday 06:30, a quarter of an hour at a time.
    const DateTime moved = missions::MissionUtils::NowDateTime();
    const DateTime end = moved.Date().AddDays(9 - moved.DayOfWeek()).AddHours(6).AddMinutes(30);
    while (missions::MissionUtils::NowDateTime() < end) {
        Host().Advance(kHour / 4 - 2);
        StepSeconds(2);
        look("on", !row.LeftBack);
    }
    const auto texts = [](const std::vector<DateTime>& moments) {
        std::string text;
        for (const DateTime& moment : moments) text += moment.ToString() + "; ";
        return text;
    };
    EXPECT_EQ(texts(openedAt), texts(setsAt)) << "the chests and the day's sets came apart";
    ASSERT_FALSE(openedAt.empty());
    if (row.LeftBack) return;
    // The mornings from the first after the moves on, each at its 06:00, and the Monday's with its week.
    const size_t first = openedAt.front() > moved.AddSeconds(-5) && openedAt.front() < moved.AddMinutes(2) ? 1 : 0;
    ASSERT_GE(openedAt.size(), first + 3);
    for (size_t k = first; k < openedAt.size(); ++k) {
        const double late = (openedAt[k] - openedAt[k].Date().AddHours(6)).TotalSeconds();
        EXPECT_TRUE(late >= 0 && late <= kHour / 4 + 10) << "the chests came at " << openedAt[k].ToString();
    }
    ASSERT_EQ(weeksAt.size(), 1);
    EXPECT_EQ(weeksAt.front().DayOfWeek(), 1);
    EXPECT_NE(std::ranges::find(openedAt, weeksAt.front()), openedAt.end()) << "the week's set came without the chests";
}

std::vector<Together> TogetherRows() {
    std::vector<Together> rows;
    static const std::vector<std::pair<double, const char*>> zones = {
        {14, "14 hours east"}, {0, "at UTC"}, {-5, "5 hours west"}, {-12, "12 hours west"}};
    // Rows keep pointers to their names: a deque keeps them where they are as it grows.
    static std::deque<std::string> names;
    for (const auto& [zone, where] : zones) {
        for (const bool restart : {false, true}) {
            const std::string how = restart ? ", over restarts" : ", in play";
            names.push_back(std::string("back 7 hours at noon and forward to the held day's evening, ") + where + how);
            rows.push_back({names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, kDay + 14 * kHour}, restart});
            names.push_back(std::string("back an hour at 06:12 and put right, ") + where + how);
            rows.push_back({names.back().c_str(), zone, 6 * kHour + 720, {-kHour, kHour}, restart});
        }
        // The day begun by the first start at 07:00, the clock put back at noon and right in play.
        names.push_back(std::string("a start at 07:00, back 7 hours at noon and put right, ") + where);
        rows.push_back({names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, 7 * kHour}, false, true});
        names.push_back(std::string("a restart, then back 7 hours at noon and put right in play, ") + where);
        rows.push_back({names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, 7 * kHour}, false, false, true});
        // Back too little to pass the 06:00 that began the day, or further back while a reset is held, and put right.
        for (const bool restart : {false, true}) {
            const std::string how = restart ? ", after a restart" : ", in play";
            names.push_back(std::string("back an hour at noon and put right, ") + where + how);
            rows.push_back({names.back().c_str(), zone, 12 * kHour + 600, {-kHour, kHour}, false, false, restart});
            names.push_back(std::string("back 7 hours at noon, an hour more and put right, ") + where + how);
            rows.push_back(
                {names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, -kHour, 8 * kHour}, false, false, restart});
        }
        // The hold kept by the last run: back 7 hours at noon, a restart with the clock still back, then put right,
        // back again and right again in play.
        names.push_back(std::string("back 7 hours at noon, a restart, then right, back and right, ") + where);
        rows.push_back({names.back().c_str(),
                        zone,
                        12 * kHour + 600,
                        {-7 * kHour, 0, 7 * kHour, -7 * kHour, 7 * kHour},
                        false,
                        false,
                        false,
                        1});
        // Back while the game is closed, too little to pass the 06:00 that began the day, and put right in play.
        names.push_back(std::string("back an hour at noon over a restart and put right in play, ") + where);
        rows.push_back({names.back().c_str(), zone, 12 * kHour + 600, {-kHour, kHour}, false, false, false, 0});
        // Back an hour while the game is two hours in the background, so the clock reads later than at the last step.
        names.push_back(std::string("back an hour at noon in two hours away and put right in play, ") + where);
        rows.push_back(
            {names.back().c_str(), zone, 12 * kHour + 600, {-kHour, kHour}, false, false, false, {}, 2 * kHour});
        // Back two minutes in ten minutes away, which only the calendar's fall behind the reckoning tells: drift, not a
        // move, so that neither the chests nor the day's set is held, and both end by the clock.
        names.push_back(std::string("back two minutes at noon in ten minutes away and put right in play, ") + where);
        rows.push_back({names.back().c_str(), zone, 12 * kHour + 600, {-120, 120}, false, false, false, {}, 600});
        // After a restart, back seven hours at noon, right and back again, each move made in half a minute in the
        // background, and left back: the second move back holds the lock as the first does, with the day's set, where
        // the put-right read from the clock that stood still at the return held it a day from the move. At UTC and
        // west, so too with each move made in half a minute asleep, the clock left back over a restart; after a kill,
        // with the clock put right at the end.
        {
            names.push_back(std::string("a restart, then back seven hours at noon, right and back again, each in half "
                                        "a minute in the background, and left back, ") +
                            where);
            Together row{names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, 7 * kHour, -7 * kHour}};
            row.AwayWhile = 30;
            row.EachAway = true;
            row.RestartsFirst = true;
            row.LeftBack = true;
            rows.push_back(row);
            if (zone <= 0) {
                names.push_back(std::string("a restart, then back seven hours at noon, right and back again, each in "
                                            "half a minute asleep, and left back over a restart, ") +
                                where);
                Together asleep = row;
                asleep.Name = names.back().c_str();
                asleep.Asleep = true;
                asleep.Moves.push_back(0);
                asleep.RestartAt = 3;
                rows.push_back(asleep);
                names.push_back(std::string("a kill, then back seven hours at noon, right, back and right again, each "
                                            "in half a minute in the background, ") +
                                where);
                Together killed = row;
                killed.Name = names.back().c_str();
                killed.KilledFirst = true;
                killed.Moves.push_back(7 * kHour);
                killed.LeftBack = false;
                rows.push_back(killed);
            }
        }
        // Back two hours at 05:00 in two hours away, past which that 06:00 came: the clock reads it still to come as
        // the game returns, and the day's set and the chests wait for it together; put right in play, or left so.
        for (const bool putRight : {false, true}) {
            names.push_back(std::string("back two hours at 05:00 in two hours away") +
                            (putRight ? " and put right in play, " : " and left back, ") + where);
            Together row{names.back().c_str(), zone, 5 * kHour, {-2 * kHour}, false, false, false, {}, 2 * kHour};
            if (putRight) row.Moves.push_back(2 * kHour);
            row.LeftBack = !putRight;
            rows.push_back(row);
        }
        // The day begun by the first start at 07:00: back 7 hours at noon, to the day before, which no run began, and a
        // restart 50 s later with the clock still back, then right, back and right in play.
        names.push_back(std::string("a start at 07:00, back 7 hours at noon, a restart, then right, back and right, ") +
                        where);
        rows.push_back({names.back().c_str(),
                        zone,
                        12 * kHour + 600,
                        {-7 * kHour, 0, 7 * kHour, -7 * kHour, 7 * kHour},
                        false,
                        true,
                        false,
                        1,
                        0,
                        50});
        // The day begun by the first start at 07:00 and a restart: back 7 hours at noon over a restart on the same
        // boot, to the day before, which that start begins; its run lasts past its minute's save point, a power cut
        // ends it and the machine starts again 10 s later with the clock two minutes further back; then right, back
        // and right in play, each put-right leaving the clock those minutes behind.
        names.push_back(std::string("back 7 hours at noon over a restart, a power cut after its minute and two "
                                    "minutes more back, then right, back and right, ") +
                        where);
        Together cut{names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, 7 * kHour, -7 * kHour, 7 * kHour}};
        cut.StartsThatMorning = true;
        cut.RestartsFirst = true;
        cut.RestartAt = 0;
        cut.StartsAgain = Together::Again::AfterAPowerCut;
        cut.AgainAfter = 10;
        cut.AgainWhen = 65;
        cut.AgainMoves = -120;
        rows.push_back(cut);
        // Back 7 hours at noon, then forward an hour while the reset is held, the clock still back: in play, over a
        // restart, or after a reboot that the move back was made over; left so, or put right after.
        for (const bool putRight : {false, true}) {
            const std::string then = putRight ? " and put right" : " and left back";
            Together row{nullptr, zone, 12 * kHour + 600, {-7 * kHour, kHour}};
            if (putRight) row.Moves.push_back(6 * kHour);
            row.LeftBack = !putRight;
            names.push_back("back 7 hours at noon, forward an hour" + then + " in play, " + where);
            row.Name = names.back().c_str();
            rows.push_back(row);
            names.push_back("back 7 hours at noon, forward an hour over a restart" + then + ", " + where);
            row.Name = names.back().c_str();
            row.RestartAt = 1;
            rows.push_back(row);
            names.push_back("back 7 hours at noon while the machine is off, forward an hour" + then + ", " + where);
            row.Name = names.back().c_str();
            row.RestartAt = 0;
            row.RestartAfter = 600;
            row.Reboots = true;
            rows.push_back(row);
        }
        // The day begun by a return from the background at 15:20, then back 7 hours in play, which passes no 06:00:
        // left so, or put right.
        for (const bool putRight : {false, true}) {
            names.push_back(std::string("a return at 15:20 begins the day, back 7 hours") +
                            (putRight ? " and put right, " : " and left back, ") + where);
            Together row{names.back().c_str(), zone, 15 * kHour + 1200, {-7 * kHour}};
            if (putRight) row.Moves.push_back(7 * kHour);
            row.LeftBack = !putRight;
            row.BegunAtAReturn = true;
            rows.push_back(row);
        }
        // Back 7 hours at noon, right, back and right in play, with the restart after the first move coming after a
        // power cut before the next save point (the machine off for 10 s or 5 hours), or a quit and the machine off for
        // ten minutes.
        const auto machineOff = [&](const std::string& how, double down, bool powerCut,
                                    Together::Again again = Together::Again::No, double againAfter = 60) {
            names.push_back("back 7 hours at noon" + how + ", then right, back and right, " + where);
            Together row{names.back().c_str(), zone, 12 * kHour + 600, {-7 * kHour, 7 * kHour, -7 * kHour, 7 * kHour}};
            row.RestartAt = 0;
            row.RestartAfter = down;
            row.PowerCut = powerCut;
            row.Reboots = !powerCut;
            row.StartsAgain = again;
            row.AgainAfter = againAfter;
            rows.push_back(row);
            // Or put right while the game is closed, on the same boot.
            if (again != Together::Again::No || powerCut) return;
            names.push_back("back 7 hours at noon" + how + ", then right over a restart, " + where);
            row.Name = names.back().c_str();
            row.Moves = {-7 * kHour, 7 * kHour};
            row.NextOverARestart = true;
            rows.push_back(row);
        };
        machineOff(", a power cut of 10 s", 10, true);
        machineOff(", a power cut of 5 hours", 5 * kHour, true);
        machineOff(" while the machine is off", 600, false);
        // The same with a start again before the clock is put right: on the same boot, after a quit or a kill, or
        // after a power cut.
        machineOff(" while the machine is off, a restart", 600, false, Together::Again::AfterAQuit);
        machineOff(" while the machine is off, a kill", 600, false, Together::Again::AfterAKill);
        machineOff(" while the machine is off, a power cut", 600, false, Together::Again::AfterAPowerCut);
        // Or forty minutes later, so that the clock still back passes the 06:00 of the day begun meanwhile.
        machineOff(" while the machine is off, a restart 40 minutes later", 600, false, Together::Again::AfterAQuit,
                   2400);
        machineOff(" while the machine is off and again 40 minutes later", 600, false, Together::Again::AfterAReboot,
                   2400);
    }
    // Back past the 06:00 of a day that no run began, while the game is closed (to the Wednesday before it, or to the
    // Tuesday noon), on the same boot or with the machine off; left so, or put right over the next restart. The chests
    // wait for the held day's set as they do after a move in play.
    for (const double back : {55 * kHour, 3 * kDay}) {
        for (const bool reboots : {false, true}) {
            for (const bool putRight : {false, true}) {
                names.push_back(fmt::format("back {} hours at noon {}{}, at UTC", back / kHour,
                                            reboots ? "while the machine is off" : "over a restart",
                                            putRight ? " and put right over the next" : " and left back"));
                Together row{names.back().c_str(), 0, 12 * kHour + 600, {-back}, true};
                if (putRight) row.Moves.push_back(back);
                row.LeftBack = !putRight;
                row.RestartAfter = 600;
                row.Reboots = reboots;
                rows.push_back(row);
            }
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(InZones, ChestsWithTheSetsTest, ::testing::ValuesIn(TogetherRows()), RowName<Together>);

// How the last runs left the game's reckoning of the moment before a reset is held: as the time took it; with a last
// quit at the calendar's end, as a first start there leaves it, and the clock put right; or with a quit a year ahead,
// a reboot with the clock still so, and the clock put right in the run after it.
enum class Reckoned { AsTheTimeTookIt, AfterAQuitAtTheCalendarsEnd, AfterAQuitAheadAndAReboot };

class HeldResetTest : public ClockTest, public ::testing::WithParamInterface<std::tuple<Reckoned, bool>> {};

// The day's chests are spent at 06:05, the clock goes back seven hours, the game plays on for seven hours and starts
// again, and the clock stays back or is put right. The reset that the move held comes by the game's one reckoning of
// the moment, in the clock's waits as in the time away: a day after the move, or at the morning's 06:00 just before
// it, neither hours late nor hours early, and begins its day once; the next comes a day later. After a calendar's end
// or a year ahead, the Daily holds the set begun there to its length: a clock once ahead costs at most one period once
// it is put right, so the first new day comes within a day, then each next once, never more than a day apart. In
// every row the day's chests come with the Daily's set, as they follow its running day, but one: the move to 06:05 is a
// clock ahead of the game's reckoning, which gives that morning's chests before it came, and left back seven hours the
// calendar still reads that day at the held set's turn, as the reckoning does. For the player that day's chests are
// spent by either clock, so that turn brings the set without them, and the next brings both.
TEST_P(HeldResetTest, ComesADayAfterTheMoveOverARestart) {
    const auto [reckoned, putRight] = GetParam();
    if (reckoned == Reckoned::AfterAQuitAtTheCalendarsEnd) QuitAtTheCalendarsEndAndPutTheClockRight();
    Boot();
    if (reckoned == Reckoned::AfterAQuitAheadAndAReboot) {
        Host().Clock().MoveWallClock(kYear);
        StepSeconds(60);
        Quit();
        Relaunch(600, /*reboots=*/true);
        Boot();
        Host().Clock().MoveWallClock(-kYear);
    }
    StepSeconds(2);
    const DateTime now = DateTime::FromTicks(Host().Clock().UtcTicks());
    Host().Clock().MoveWallClock((now.Date().AddDays(1).AddHours(6).AddMinutes(5) - now).TotalSeconds());
    StepSeconds(2);
    const shop::LootBoxConfig free = FreeChest();
    const auto spend = [this, &free] {
        while (!Get<shop::LootBoxService>().GetSave(free)->IsLimitReached)
            Get<shop::LootBoxService>().OpenChestAndUpdateSave(free);
    };
    spend();
    Host().Clock().MoveWallClock(-7 * kHour);
    StepSeconds(2);
    // The time that truly passes, on the boot's clock, which goes on over the restart.
    const auto real = [this] { return Host().Clock().SinceBoot().Seconds; };
    const double moved = real();
    constexpr double kQuarter = kHour / 4;
    for (int quarter = 0; quarter < 7 * 4; ++quarter) {
        Host().Advance(kQuarter - 2);
        StepSeconds(2);
    }
    ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(free)->IsLimitReached) << "the reset was not held";
    Restart();
    if (putRight) Host().Clock().MoveWallClock(7 * kHour);
    int days = 0;
    Get<persistence::ITimeProvider>().OnDayChange.Add(this, [&days] { ++days; });
    std::vector<double> renewed;
    std::vector<int64_t> sets{Missions().Daily().Begun().Latest().value()};
    // The held set's turn in the day whose chests the move gave early, as both clocks read it.
    const bool givenEarly = reckoned == Reckoned::AsTheTimeTookIt && !putRight;
    while (renewed.size() < 2 && real() - moved < (givenEarly ? 4 : 3) * kDay) {
        Host().Advance(kQuarter - 2);
        StepSeconds(2);
        const int64_t set = Missions().Daily().Begun().Latest().value();
        const bool setBegun = set != sets.back();
        if (setBegun) sets.push_back(set);
        const bool chestsCame = !Get<shop::LootBoxService>().GetSave(free)->IsLimitReached;
        const bool paidEarly = givenEarly && sets.size() == 2 && setBegun;
        EXPECT_EQ(chestsCame, setBegun && !paidEarly)
            << "the day's chests apart from the day's set, " << real() - moved << " s after the move";
        if (chestsCame) {
            renewed.push_back(real() - moved);
            EXPECT_EQ(days, static_cast<int>(renewed.size()));
            spend();
        }
    }
    ASSERT_EQ(renewed.size(), 2);
    if (reckoned == Reckoned::AsTheTimeTookIt) {
        EXPECT_NEAR(renewed[0], givenEarly ? 2 * kDay : kDay, kQuarter + 10);
        EXPECT_NEAR(renewed[1] - renewed[0], kDay, kQuarter + 10);
    } else {
        EXPECT_LE(renewed[0], kDay + kQuarter + 10);
        EXPECT_LE(renewed[1] - renewed[0], kDay + kQuarter + 10);
    }
    // No named day begins twice.
    std::vector<int64_t> distinct = sets;
    std::ranges::sort(distinct);
    EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end());
}

std::string ReckonedName(Reckoned reckoned) {
    switch (reckoned) {
        case Reckoned::AsTheTimeTookIt: return "as_the_time_took_it";
        case Reckoned::AfterAQuitAtTheCalendarsEnd: return "after_a_quit_at_the_calendars_end";
        case Reckoned::AfterAQuitAheadAndAReboot: return "after_a_quit_ahead_and_a_reboot";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(AfterTheLastRuns, HeldResetTest,
                         ::testing::Combine(::testing::Values(Reckoned::AsTheTimeTookIt,
                                                              Reckoned::AfterAQuitAtTheCalendarsEnd,
                                                              Reckoned::AfterAQuitAheadAndAReboot),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Reckoned, bool>>& info) {
                             return ReckonedName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_then_put_right" : "_then_left_back");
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
        Move{"back a week then forward", {-7 * kDay, 7 * kDay}},
        Move{"back a day then forward over restarts", {-kDay, kDay}, 0, Move::OverARestart, 30},
        Move{"back a week then forward over restarts", {-7 * kDay, 7 * kDay}, 0, Move::OverARestart, 30},
        Move{"back 20 minutes then forward a day over restarts", {-1200, kDay}, 0, Move::OverARestart, 30},
        Move{"the zone 14 hours east over a restart", {0}, 14, Move::OverARestart},
        Move{"back a day over a reboot", {-kDay}, 0, Move::OverAReboot},
        Move{"forward a day over a reboot", {kDay}, 0, Move::OverAReboot},
        Move{"back a year for a session then forward over reboots", {-kYear, kYear}, 0, Move::OverAReboot, 30},
        // A clock once wrong: every absence after it is paid as the time that passed.
        Move{"a year ahead for a minute, then ten minutes in the background",
             {kYear, -kYear},
             0,
             Move::InPlay,
             60,
             600,
             Move::AwayInTheBackground},
        Move{"a year ahead for a minute, then a restart ten minutes later",
             {kYear, -kYear},
             0,
             Move::InPlay,
             60,
             600,
             Move::ThenRestarts},
        Move{"a year ahead for a minute, then a restart eight hours later",
             {kYear, -kYear},
             0,
             Move::InPlay,
             60,
             8 * kHour,
             Move::ThenRestarts},
        Move{"a year ahead for a minute, then a reboot ten minutes later",
             {kYear, -kYear},
             0,
             Move::InPlay,
             60,
             600,
             Move::ThenReboots},
        Move{"a year ahead for a minute, then a reboot two days later",
             {kYear, -kYear},
             0,
             Move::InPlay,
             60,
             2 * kDay,
             Move::ThenReboots},
        Move{"a year ahead over a restart and put right over another, then a restart ten minutes later",
             {kYear, -kYear},
             0,
             Move::OverARestart,
             60,
             600,
             Move::ThenRestarts},
        Move{"a year ahead over a reboot and put right over another, then a reboot ten minutes later",
             {kYear, -kYear},
             0,
             Move::OverAReboot,
             60,
             600,
             Move::ThenReboots},
        Move{"back a year for a session and forward over reboots, then a reboot ten minutes later",
             {-kYear, kYear},
             0,
             Move::OverAReboot,
             30,
             600,
             Move::ThenReboots}),
    RowName<Move>);

// After a quit, the clock put back a day while the machine is off for ten minutes, then in play put right, or first a
// year or two days ahead for a minute and back from there: once it reads right, every morning brings the chests with
// the day's set at its 06:00, where a reckoning taken a year or a day ahead parted them from it for good.
struct RightAfterAReboot : NamedRow {
    // The moves in play after the reboot, a minute apart; the last puts the clock right.
    std::vector<double> Moves;
    // A move ahead began the next day early, whose chests it gave: that morning brings its set and no chests.
    bool BeganADayAhead = false;
};

class RightAfterARebootTest : public ClockTest, public ::testing::WithParamInterface<RightAfterAReboot> {};

TEST_P(RightAfterARebootTest, EachMorningBringsTheChestsWithTheSetAtItsSix) {
    Boot();
    ClaimAll(Missions().Daily());
    Quit();
    Host().Clock().MoveWallClock(-kDay);
    RestartAfterReboot(600);
    StepSeconds(2);
    for (const double move : GetParam().Moves) {
        Host().Clock().MoveWallClock(move);
        StepSeconds(60);
    }
    EXPECT_EQ(Get<meta::IOfflineTimeManager>().ReadCalendar(), meta::IOfflineTimeManager::Calendar::AsReckoned);
    ClaimAll(Missions().Daily());
    for (int day = 1; day <= 4; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        Spend();
        const double six = ToTheNextSix(false);
        EXPECT_NEAR(Lock(), six, 20) << "the chests' lock";
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), six, 20) << "the day's set";
        PassOn(Lock() + 300, PassesBy::Play);
        const bool givenEarly = day == 1 && GetParam().BeganADayAhead;
        EXPECT_EQ(Locked(), givenEarly) << (givenEarly ? "the morning given early brought its chests again"
                                                       : "the morning brought no chests");
        EXPECT_FALSE(Missions().Daily().Group().RewardIsClaimed()) << "the morning brought no set";
        ClaimAll(Missions().Daily());
    }
}

INSTANTIATE_TEST_SUITE_P(
    PutRight, RightAfterARebootTest,
    ::testing::Values(RightAfterAReboot{"put right", {kDay}},
                      RightAfterAReboot{"a year ahead and back, then right", {kYear, -kYear, kDay}},
                      RightAfterAReboot{"two days ahead, then a day back", {2 * kDay, -kDay}, true}),
    RowName<RightAfterAReboot>);

// Data last quit at UTC, the game started in a zone east or west of it with the day's chests spent and its set
// claimed, and the clock put back seven hours, in play or over a quit or a kill, or put forward seven hours over a
// quit, or put back in play and right again, in play or over a quit or a kill, and then back again. The quit either
// comes the evening before, so that the start begins the day from the plan of the old zone's 06:00, or just after the
// old zone's 06:00, so that the day's set and the chests' reset under way end there. The chests' lock reads the Daily's
// end after each move, and each morning that brings a set brings the chests with it, once, also across a restart after
// it.
struct FromUtc : NamedRow {
    double ZoneHours;
    // Hours after Monday's noon at UTC at which the game last quit there, and how long until the start in the zone.
    double QuitAt;
    double Away;
    PassesBy MovedBy;
    // The machine starts again while the game is closed for the move.
    bool Reboots = false;
    // The move, in hours, and how the clock is put right after it, if it is.
    double Move = -7;
    std::optional<PassesBy> PutRightBy;
    // Put right, the clock is then put back as far again, in play or over a quit or a kill.
    std::optional<PassesBy> BackAgainBy;
};

class FromUtcTest : public ClockTest, public ::testing::WithParamInterface<FromUtc> {
protected:
    void SetZone() { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(GetParam().ZoneHours * 3600e7)); }
    double Day() { return Missions().Daily().ExpiredGroup().SecondsLeft(); }
    // That long after a quit or a kill, the clock moved by `clock` meanwhile.
    void Start(double after, bool kill = false, double clock = 0, bool reboots = false) {
        if (kill) {
            Get<persistence::ISaveService>().SaveAll(false);
            StepSeconds(1);
            KillAndRelaunch(after, reboots);
        } else {
            Relaunch(after, reboots);
        }
        Host().Clock().MoveWallClock(clock);
        SetZone();
        Boot();
        StepSeconds(2);
    }
};

TEST_P(FromUtcTest, TheLockReadsTheDailyAndEachMorningBringsTheChestsOnce) {
    const FromUtc& row = GetParam();
    Host().Clock().MoveWallClock(row.QuitAt * kHour);
    Boot();
    StepSeconds(2);
    ClaimAll(Missions().Daily());
    Spend();
    Quit();
    Start(row.Away * kHour);
    Spend();
    if (!Missions().Daily().Group().RewardIsClaimed()) ClaimAll(Missions().Daily());
    EXPECT_NEAR(Lock(), Day(), 20) << "before the move";
    if (row.MovedBy == PassesBy::Play) {
        Host().Clock().MoveWallClock(row.Move * kHour);
        StepSeconds(60);
    } else {
        Start(60, row.MovedBy == PassesBy::Kill, row.Move * kHour, row.Reboots);
    }
    EXPECT_NEAR(Lock(), Day(), 20) << "the move parted the chests' lock from the Daily";
    if (row.PutRightBy == PassesBy::Play) {
        Host().Clock().MoveWallClock(-row.Move * kHour);
        StepSeconds(60);
        EXPECT_NEAR(Lock(), Day(), 20) << "the clock put right parted the chests' lock from the Daily";
    } else if (row.PutRightBy) {
        Start(60, *row.PutRightBy == PassesBy::Kill, -row.Move * kHour);
        EXPECT_NEAR(Lock(), Day(), 20) << "the clock put right parted the chests' lock from the Daily";
    }
    if (row.BackAgainBy == PassesBy::Play) {
        Host().Clock().MoveWallClock(row.Move * kHour);
        StepSeconds(60);
        EXPECT_NEAR(Lock(), Day(), 20) << "the clock put back again parted the chests' lock from the Daily";
    } else if (row.BackAgainBy) {
        Start(60, *row.BackAgainBy == PassesBy::Kill, row.Move * kHour);
        EXPECT_NEAR(Lock(), Day(), 20) << "the clock put back again parted the chests' lock from the Daily";
    }

    std::vector<std::string> opened;
    std::vector<std::string> sets;
    bool restarted = false;
    const double moved = Host().Clock().SinceBoot().Seconds;
    while (Host().Clock().SinceBoot().Seconds - moved < 3 * kDay) {
        Host().Advance(kHour / 4 - 2);
        StepSeconds(2);
        SCOPED_TRACE(missions::MissionUtils::NowDateTime().ToString());
        const std::string now = missions::MissionUtils::NowDateTime().ToString();
        if (!Locked()) {
            opened.push_back(now);
            Spend();
        }
        if (!Missions().Daily().Group().RewardIsClaimed()) {
            sets.push_back(now);
            ClaimAll(Missions().Daily());
        }
        EXPECT_NEAR(Lock(), Day(), 20) << "the chests' lock and the Daily part";
        if (std::abs(Lock() - Day()) > 20) return;
        // The first morning's chests, spent, stay spent over a start on the same boot.
        if (!opened.empty() && !restarted) {
            restarted = true;
            Start(60, row.MovedBy == PassesBy::Kill);
            EXPECT_TRUE(Locked()) << "the morning's chests came again over a restart";
        }
    }
    const auto text = [](const std::vector<std::string>& moments) {
        std::string joined;
        for (const std::string& moment : moments) joined += moment + "; ";
        return joined;
    };
    EXPECT_EQ(text(opened), text(sets)) << "the chests and the day's sets came apart";
    EXPECT_GE(opened.size(), 2);
}

std::vector<FromUtc> FromUtcRows() {
    std::vector<FromUtc> rows;
    static std::deque<std::string> names;
    static const std::vector<std::pair<double, const char*>> zones = {{9, "9 hours east"}, {-12, "12 hours west"}};
    static const std::vector<std::tuple<double, double, const char*>> quits = {
        {8, 10.5 + 35.0 / 60, "quit the evening before"}, {18.5, 1.0 / 60, "quit past the old 06:00"}};
    for (const auto& [zone, where] : zones) {
        for (const auto& [at, away, quit] : quits) {
            for (const PassesBy by : {PassesBy::Play, PassesBy::Quit, PassesBy::Kill}) {
                std::ostringstream name;
                name << where << ", " << quit << ", back 7 hours ";
                PrintTo(by, &name);
                names.push_back(name.str());
                rows.push_back({names.back().c_str(), zone, at, away, by});
            }
            names.push_back(std::string(where) + ", " + quit + ", back 7 hours over a quit and a reboot");
            rows.push_back({names.back().c_str(), zone, at, away, PassesBy::Quit, true});
            names.push_back(std::string(where) + ", " + quit + ", forward 7 hours over a quit");
            rows.push_back({names.back().c_str(), zone, at, away, PassesBy::Quit, false, 7});
            for (const PassesBy by : {PassesBy::Play, PassesBy::Quit, PassesBy::Kill}) {
                std::ostringstream name;
                name << where << ", " << quit << ", back 7 hours in play, right ";
                PrintTo(by, &name);
                names.push_back(name.str());
                rows.push_back({names.back().c_str(), zone, at, away, PassesBy::Play, false, -7, by});
            }
            for (const PassesBy by : {PassesBy::Play, PassesBy::Quit, PassesBy::Kill}) {
                std::ostringstream name;
                name << where << ", " << quit << ", back 7 hours in play, right in play, back again ";
                PrintTo(by, &name);
                names.push_back(name.str());
                rows.push_back({names.back().c_str(), zone, at, away, PassesBy::Play, false, -7, PassesBy::Play, by});
            }
        }
    }
    // Back a day and an hour, past the 06:00 that began the day, right and back again, in play or each over a quit,
    // after a zone moved east by a few hours or by most of a day.
    static const std::vector<std::pair<double, const char*>> east = {{5, "5 hours east"}, {14, "14 hours east"}};
    for (const auto& [zone, where] : east) {
        for (const auto& [at, away, quit] : quits) {
            for (const PassesBy by : {PassesBy::Play, PassesBy::Quit}) {
                std::ostringstream name;
                name << where << ", " << quit << ", back 25 hours, right and back again ";
                PrintTo(by, &name);
                names.push_back(name.str());
                rows.push_back({names.back().c_str(), zone, at, away, by, false, -25, by, by});
            }
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ZonesEastAndWest, FromUtcTest, ::testing::ValuesIn(FromUtcRows()), RowName<FromUtc>);

// Monday's chests spent and the Daily claimed at 12:10, then the clock put back in play, by hours, days or years, to
// 00:18 of a day in 1969 or of year 1, or past the calendar's first moment, where it stands; then two days pass, with
// a quit or a kill on the same boot while the clock is back. The chests' lock reads the Daily's end throughout, and
// each morning that brings a set brings the chests with it, once: none come without a new set.
struct FarBack : NamedRow {
    // Where the move takes the clock: that far back, or, where `To` is set, to that moment at UTC.
    double Back = 0;
    std::optional<DateTime> To;
    // Past the calendar's first moment, by that many seconds.
    double PastTheFirst = 0;
    // A quit or a kill on the same boot, that long after the move, and a start a minute later.
    PassesBy Ends = PassesBy::Play;
    double EndsAfter = 3 * kHour;
};

class FarBackTest : public ClockTest, public ::testing::WithParamInterface<FarBack> {};

TEST_P(FarBackTest, TheLockReadsTheDailyAndEachSetBringsTheChestsOnce) {
    const FarBack& row = GetParam();
    BootAndSpendAt(12 * kHour + 600);
    ClaimAll(Missions().Daily());
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20) << "before the move";
    if (row.PastTheFirst > 0) {
        Host().Clock().SetUtcTicks(-static_cast<int64_t>(row.PastTheFirst * 1e7));
    } else if (row.To) {
        Host().Clock().SetUtcTicks(row.To->Ticks());
    } else {
        Host().Clock().MoveWallClock(-row.Back);
    }
    StepSeconds(2);
    const double moved = Host().Clock().SinceBoot().Seconds;
    // Hours after the move, to the quarter.
    const auto hours = [&] { return std::round((Host().Clock().SinceBoot().Seconds - moved) / kHour * 4) / 4; };
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
        << "the move parted the chests' lock from the Daily";
    EXPECT_TRUE(Locked()) << "the move gave the day's chests again";

    std::vector<double> opened;
    std::vector<double> sets;
    bool ended = false;
    bool parted = false;
    while (Host().Clock().SinceBoot().Seconds - moved < 2 * kDay + kHour) {
        Host().Advance(kHour / 4 - 2);
        StepSeconds(2);
        if (!ended && row.Ends != PassesBy::Play && Host().Clock().SinceBoot().Seconds - moved >= row.EndsAfter) {
            ended = true;
            PassOn(60, row.Ends);
            if (const auto popup = FindComponent<meta::WelcomeBackPopupView>()) popup->CloseButton->OnClick.Invoke();
            StepSeconds(1);
        }
        SCOPED_TRACE(std::to_string(hours()) + " h after the move, the clock at " +
                     missions::MissionUtils::NowDateTime().ToString());
        if (!Locked()) {
            opened.push_back(hours());
            Spend();
        }
        if (!Missions().Daily().Group().RewardIsClaimed()) {
            sets.push_back(hours());
            ClaimAll(Missions().Daily());
        }
        const double daily = Missions().Daily().ExpiredGroup().SecondsLeft();
        if (!parted && std::abs(Lock() - daily) > 20) {
            parted = true;
            ADD_FAILURE() << "the chests' lock reads " << Lock() << " s, the Daily " << daily << " s";
        }
    }
    const auto text = [](const std::vector<double>& moments) {
        std::ostringstream joined;
        for (const double moment : moments) joined << moment << " h; ";
        return joined.str();
    };
    EXPECT_EQ(text(opened), text(sets)) << "the chests and the day's sets came apart";
    EXPECT_EQ(sets.size(), 2u) << "two days passed: " << text(sets);
}

INSTANTIATE_TEST_SUITE_P(
    InPlay, FarBackTest,
    ::testing::Values(FarBack{"back 7 hours", 7 * kHour}, FarBack{"back 31 hours", 31 * kHour},
                      FarBack{"back 3 days", 3 * kDay}, FarBack{"back 40 days", 40 * kDay},
                      FarBack{"back 400 days", 400 * kDay},
                      FarBack{"back 31 hours, a quit", 31 * kHour, {}, 0, PassesBy::Quit},
                      FarBack{"back 3 days, a kill", 3 * kDay, {}, 0, PassesBy::Kill},
                      FarBack{"back 40 days, a quit", 40 * kDay, {}, 0, PassesBy::Quit},
                      FarBack{"back 400 days, a kill 30 hours in", 400 * kDay, {}, 0, PassesBy::Kill, 30 * kHour},
                      FarBack{"to 1969", 0, DateTime(1969, 12, 31, 0, 18, 0, DateTimeKind::Utc)},
                      FarBack{"to 1969, a quit", 0, DateTime(1969, 12, 31, 0, 18, 0, DateTimeKind::Utc), 0,
                              PassesBy::Quit},
                      FarBack{"to 1969, a kill 30 hours in", 0, DateTime(1969, 12, 31, 0, 18, 0, DateTimeKind::Utc), 0,
                              PassesBy::Kill, 30 * kHour},
                      FarBack{"to year 1", 0, DateTime(1, 1, 1, 0, 18, 0, DateTimeKind::Utc)},
                      FarBack{"past the calendar's first moment", 0, {}, 100 * kYear},
                      FarBack{"past the calendar's first moment, a kill", 0, {}, 100 * kYear, PassesBy::Kill}),
    RowName<FarBack>);
// With the day's chests spent at noon, the game comes back from the background or wakes after a sleep, and the clock
// moves a moment later, within the first second, while the clock of the return still waits for the network's answer
// and its first reading, as a clock set again by the network a moment after the machine wakes: the chests' lock reads
// the day's set's end, in that run and after a restart, and a morning that the return or the move brings brings its
// chests with its set.
struct MovedAsItReturns : NamedRow {
    double Away;
    bool Asleep;
    double Move;
    // The seconds of play between the return and the move; none is the very next frame.
    double Then = 0;
    // The absence ends that far past the next 06:00, rather than `Away` after noon.
    bool FromTheNextSix = false;
    // The return or the move begins the next day.
    bool NewDay = false;
    // That day's chests are then spent, so that the lock is the one planned after the move.
    bool SpendsTheNewDay = false;
    // The clock put back reads the moment of the last video of the day before, whose lock ended a day ago by the time
    // that passed: the new day's chests wait for none, as the clock's waits read the game's reckoning while the clock
    // is back, where that lock came back to its whole length.
    bool ReadsTheLastVideosLock = false;
    // The zone, in hours east, that the clock moves to at noon before the day's chests are spent: in play, or over a
    // restart a minute long.
    double Zone = 0;
    bool ZoneOverARestart = false;
    // The clock moves as the game leaves, rather than as it returns, so that the absence passes on the moved clock.
    bool MovedAsItLeft = false;
};

class MovedAsItReturnsTest : public ClockTest, public ::testing::WithParamInterface<MovedAsItReturns> {
protected:
    void SetZone() { Host().Clock().SetLocalOffsetTicks(static_cast<int64_t>(GetParam().Zone * 3600e7)); }
    // From a boot: the zone moved, the day's chests spent, the absence and the move, and the new day's chests spent
    // where the row spends them; the lock read beside the day's set each time. Returns the absence.
    double ReturnAndMove() {
        const MovedAsItReturns& row = GetParam();
        Boot();
        StepSeconds(2);
        if (row.ZoneOverARestart) {
            Relaunch(60);
            SetZone();
            Boot();
        } else {
            SetZone();
        }
        StepSeconds(2);
        Spend();
        const double away = row.FromTheNextSix ? ToSix(1) + row.Away : row.Away;
        if (row.MovedAsItLeft) {
            Leave();
            Host().Clock().MoveWallClock(row.Move);
            StayAway(away);
        } else if (row.Asleep) {
            Host().Advance(away);
        } else {
            StayAway(away);
        }
        StepFrames(1);
        StepSeconds(row.Then);
        if (!row.MovedAsItLeft) Host().Clock().MoveWallClock(row.Move);
        StepSeconds(3);
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
            << "the chests' lock and the day's set part";
        if (row.NewDay) {
            EXPECT_FALSE(Missions().Daily().Group().RewardIsClaimed()) << "the morning brought no set";
            EXPECT_FALSE(Locked()) << "the day's set came without its chests";
            const double cooldown = static_cast<double>(FreeChest().Cooldown);
            const auto videosLock = [this] {
                const int64_t now = Get<persistence::ITimeProvider>().WaitStamp();
                return std::max(static_cast<double>(Chests().GetSave(FreeChest())->CanUnlockTime - now), 0.0);
            };
            EXPECT_NEAR(videosLock(), 0, 20) << "the last video's lock";
            if (row.ReadsTheLastVideosLock) {
                StepSeconds(cooldown);
                EXPECT_EQ(videosLock(), 0) << "the last video's lock outlasts its length";
                EXPECT_FALSE(Locked());
            }
        }
        if (row.SpendsTheNewDay) {
            Spend();
            StepSeconds(1);
            EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
                << "the new day's chests spent, their lock and the day's set part";
        }
        return away;
    }
    // The next morning brings the chests with the day's next set, and not before it.
    void ExpectTheNextMorning() {
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        Host().Advance(Missions().Daily().ExpiredGroup().SecondsLeft() - 60);
        StepSeconds(2);
        EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "a day's set before its end";
        EXPECT_TRUE(Locked()) << "the chests before the day's next set";
        Host().Advance(120);
        StepSeconds(2);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at its end";
        EXPECT_FALSE(Locked()) << "the day's next set came without its chests";
        Spend();
        StepSeconds(1);
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
            << "the next morning's chests spent, their lock and the day's set part";
    }
};

TEST_P(MovedAsItReturnsTest, TheLockReadsTheDailysEnd) {
    const double away = ReturnAndMove();
    if (away >= 60) {
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(FindComponent<meta::WelcomeBackPopupView>()); }, 10));
        ExpectWelcomeFor(away);
    }
    Relaunch(600);
    SetZone();
    Boot();
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(FindComponent<meta::WelcomeBackPopupView>()); }, 10));
    ExpectWelcomeFor(600);
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
        << "after a restart, the chests' lock and the day's set part";
    if (GetParam().SpendsTheNewDay) ExpectTheNextMorning();
}

// So in the same run, the clock left back.
TEST_P(MovedAsItReturnsTest, TheNextMorningInPlayBringsTheChestsWithTheSet) {
    if (!GetParam().SpendsTheNewDay) GTEST_SKIP() << "the new day's chests are left";
    ReturnAndMove();
    ExpectTheNextMorning();
}

INSTANTIATE_TEST_SUITE_P(
    BackgroundAndSleep, MovedAsItReturnsTest,
    ::testing::Values(
        MovedAsItReturns{"half a minute in the background, back 7 hours", 30, false, -7 * kHour},
        MovedAsItReturns{"an hour in the background, back 7 hours", kHour, false, -7 * kHour},
        MovedAsItReturns{"half a minute asleep, back 7 hours", 30, true, -7 * kHour},
        MovedAsItReturns{"an hour asleep, back 7 hours", kHour, true, -7 * kHour},
        MovedAsItReturns{"an hour asleep, forward 7 hours", kHour, true, 7 * kHour},
        MovedAsItReturns{"half a minute in the background, a day forward", 30, false, kDay, 0, false, true},
        MovedAsItReturns{"asleep to 05:45, forward half an hour", -15 * 60, true, 1800, 0, true, true},
        MovedAsItReturns{"asleep to 06:30, back an hour half a second later", 1800, true, -kHour, 0.5, true, true},
        MovedAsItReturns{"in the background to 06:30, back an hour half a second later", 1800, false, -kHour, 0.5, true,
                         true},
        // A day and an hour away, past the next 06:00, whose chests are spent after the move.
        MovedAsItReturns{"a day and an hour asleep, back an hour, the new day's chests spent", kDay + kHour, true,
                         -kHour, 0, false, true, true},
        MovedAsItReturns{"a day and an hour in the background, back an hour, the new day's chests spent", kDay + kHour,
                         false, -kHour, 0, false, true, true},
        MovedAsItReturns{"a day and an hour asleep, back 7 hours, the new day's chests spent", kDay + kHour, true,
                         -7 * kHour, 0, false, true, true},
        MovedAsItReturns{"asleep to 07:00, back an hour, the new day's chests spent", kHour, true, -kHour, 0, true,
                         true, true},
        // The same, put back past the 06:00 that came while away, before the clock reads again.
        MovedAsItReturns{"a day and an hour asleep, back before the morning, the new day's chests spent", kDay + kHour,
                         true, -8.5 * kHour, 0, false, true, true},
        MovedAsItReturns{"a day and an hour in the background, back a day, the new day's chests spent", kDay + kHour,
                         false, -kDay - kHour, 0, false, true, true, true},
        MovedAsItReturns{"a day and an hour asleep, back 8 days, the new day's chests spent", kDay + kHour, true,
                         -8 * kDay, 0, false, true, true, true},
        // The same after a zone moved at noon, which makes the day after it shorter or longer: the chests' lock reads
        // the Daily's end at the next 06:00 of the new zone, not a day after the old zone's.
        MovedAsItReturns{"5 hours east, a day and an hour asleep, back an hour", kDay + kHour, true, -kHour, 0, false,
                         true, true, false, 5},
        MovedAsItReturns{"5 hours east, a day and an hour asleep, back an hour a few seconds later", kDay + kHour, true,
                         -kHour, 5, false, true, true, false, 5},
        MovedAsItReturns{"14 hours east, a day and an hour asleep, back 7 hours", kDay + kHour, true, -7 * kHour, 0,
                         false, true, true, false, 14},
        MovedAsItReturns{"5 hours west, a day and an hour in the background, back an hour", kDay + kHour, false, -kHour,
                         0, false, true, true, false, -5},
        MovedAsItReturns{"9 and a half hours west, a day and an hour asleep, back an hour", kDay + kHour, true, -kHour,
                         0, false, true, true, false, -9.5},
        MovedAsItReturns{"5 hours east over a restart, a day and an hour asleep, back an hour", kDay + kHour, true,
                         -kHour, 0, false, true, true, false, 5, true},
        MovedAsItReturns{"14 hours east over a restart, a day and an hour asleep, back an hour a few seconds later",
                         kDay + kHour, true, -kHour, 5, false, true, true, false, 14, true},
        MovedAsItReturns{"5 hours west over a restart, a day and an hour in the background, back 7 hours", kDay + kHour,
                         false, -7 * kHour, 0, false, true, true, false, -5, true},
        MovedAsItReturns{"9 and a half hours west over a restart, a day and an hour asleep, back an hour", kDay + kHour,
                         true, -kHour, 0, false, true, true, false, -9.5, true},
        // Two days and an hour asleep, so that two mornings came while away: the day's set begins at the later.
        MovedAsItReturns{"two days and an hour asleep, back 6 hours, the new day's chests spent", 2 * kDay + kHour,
                         true, -6 * kHour, 0, false, true, true},
        MovedAsItReturns{"two days and an hour asleep, back before the morning, the new day's chests spent",
                         2 * kDay + kHour, true, -8 * kHour, 0, false, true, true},
        MovedAsItReturns{"two days and an hour asleep, back 2 days, the new day's chests spent", 2 * kDay + kHour, true,
                         -2 * kDay, 0, false, true, true},
        // Put back as the game left, a day and an hour before it returns: the moved clock passes its own 06:00 too.
        MovedAsItReturns{"back 6 hours as it left, a day and an hour in the background, the new day's chests spent",
                         kDay + kHour, false, -6 * kHour, 0, false, true, true, false, 0, false, true},
        MovedAsItReturns{"back a day as it left, a day and an hour in the background, the new day's chests spent",
                         kDay + kHour, false, -kDay, 0, false, true, true, false, 0, false, true},
        // Put back so far that the moved clock reads the day before: the day's set ends where its hold runs out, a day
        // from its set-up, before the return or after it.
        MovedAsItReturns{"back a day as it left, twenty hours in the background", 20 * kHour, false, -kDay, 0, false,
                         false, false, false, 0, false, true},
        MovedAsItReturns{"back two days as it left, a day and an hour in the background, the new day's chests spent",
                         kDay + kHour, false, -2 * kDay, 0, false, true, true, true, 0, false, true},
        MovedAsItReturns{"forward 6 hours as it left, a day and an hour in the background, the new day's chests spent",
                         kDay + kHour, false, 6 * kHour, 0, false, true, true, false, 0, false, true}),
    RowName<MovedAsItReturns>);

// The same asleep a day and an hour twice, the clock put back at each wake and the new day's chests spent each time:
// the second move finds the calendar behind already, and the lock still reads the Daily's end.
class TwiceAsleepTest : public ClockTest, public ::testing::WithParamInterface<double> {};

TEST_P(TwiceAsleepTest, PutBackAtEachWakeTheLockReadsTheDailysEnd) {
    Boot();
    StepSeconds(2);
    Spend();
    for (int wake = 1; wake <= 2; ++wake) {
        SCOPED_TRACE(wake);
        Host().Advance(kDay + kHour);
        StepFrames(1);
        Host().Clock().MoveWallClock(GetParam());
        StepSeconds(3);
        EXPECT_FALSE(Locked()) << "the morning's chests did not come";
        Spend();
        StepSeconds(1);
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
            << "the new day's chests spent, their lock and the day's set part";
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(FindComponent<meta::WelcomeBackPopupView>()); }, 10));
        ExpectWelcomeFor(kDay + kHour);
    }
}

INSTANTIATE_TEST_SUITE_P(BackSixHoursOrPastTheMorning, TwiceAsleepTest, ::testing::Values(-6 * kHour, -8.5 * kHour));

// In play, the day's chests spent and its set claimed at noon: the clock moves in the second after the next 06:00,
// once the frame has come in which the day's set renews, before the chests' clock reads again, or a moment later. The
// morning brings its chests with its set, once: the lock reads the set's end, that 06:00 come again on the clock put
// back begins no day, in that run and after a restart.
struct MovedAsTheDayTurns : NamedRow {
    double Move;
    // The seconds of play between the frame in which the set renews and the move.
    double Then = 0;
};

class MovedAsTheDayTurnsTest : public ClockTest, public ::testing::WithParamInterface<MovedAsTheDayTurns> {
protected:
    // The lock beside the day's set's end, with the morning's chests and its set each given once by now.
    void ExpectOneMorning(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(Missions().Daily().Group().RewardIsClaimed()) << "a second set";
        EXPECT_TRUE(Locked()) << "a second free chest";
        EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 20)
            << "the chests' lock and the day's set part";
    }
};

TEST_P(MovedAsTheDayTurnsTest, TheMorningBringsItsChestsWithItsSetOnce) {
    const MovedAsTheDayTurns& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    ClaimAll(Missions().Daily());
    PassOn(ToSix(1) - 5, PassesBy::Play);
    ASSERT_TRUE(StepUntil([this] { return !Missions().Daily().Group().RewardIsClaimed(); }, 10));
    StepSeconds(row.Then);
    Host().Clock().MoveWallClock(row.Move);
    StepSeconds(3);
    EXPECT_TRUE(Spend()) << "the day's set came without its chests";
    ClaimAll(Missions().Daily());
    ExpectOneMorning("after the move");
    // On past that 06:00 on the clock moved, in play, and after a restart.
    PassOn(std::max(-row.Move, 0.0) + 600, PassesBy::Play);
    ExpectOneMorning("past the 06:00 again");
    Relaunch(600);
    Boot();
    StepSeconds(3);
    ExpectOneMorning("after a restart");
}

INSTANTIATE_TEST_SUITE_P(InPlay, MovedAsTheDayTurnsTest,
                         ::testing::Values(MovedAsTheDayTurns{"back an hour at once", -kHour},
                                           MovedAsTheDayTurns{"back an hour a third of a second later", -kHour, 0.34},
                                           MovedAsTheDayTurns{"back 7 hours two thirds of a second later", -7 * kHour,
                                                              0.67},
                                           MovedAsTheDayTurns{"back 7 hours at once", -7 * kHour},
                                           MovedAsTheDayTurns{"forward an hour at once", kHour}),
                         RowName<MovedAsTheDayTurns>);

// The clock put back by hours or a day and then right again, in play, over a quit while it is back, over a kill while
// it is back, or put right while the game is closed: every wait by the clock goes on by the time that truly passes,
// neither ending early nor stretched, read as the game shows it while the clock is back and once it is right, and the
// plain case, without a move, as before. The free chest's lock between two chests, an expedition of five minutes and
// the investor's pause between offers are waits by the clock; the hire catalogue counts down by the game's time. The
// day's lock, which a clock put back holds as the day's set is held (other tests show how), reads the next 06:00 again
// once the clock is right.
struct BackAndRight : NamedRow {
    double Back = 0;
    enum { InPlay, QuitWhileBack, KillWhileBack, RightWhileClosed } Way = InPlay;
};

class BackAndRightTest : public ClockTest, public ::testing::WithParamInterface<BackAndRight> {
protected:
    // Each wait as the game shows it, in seconds left, with whether it has ended where the game tells that apart, and
    // whether a clock put back holds it as the day's set.
    struct Wait {
        const char* Name;
        double Left;
        bool Ended;
        bool ByTheDay = false;
    };
    std::vector<Wait> Waits() {
        const persistence::ITimeProvider& clock = Get<persistence::ITimeProvider>();
        const double chest = static_cast<double>(Chests().GetSave(FreeChest())->SecondsLocked(clock));
        const expeditions::ExpeditionPtr run = Expedition();
        meta::VipInvestorService& investor = Investor();
        const double pause = static_cast<double>(investor.Record().CompleteTimestamp + 600 - clock.WaitStamp());
        return {
            {"the free chest's lock", std::max(0.0, chest), chest <= 0},
            {"an expedition", std::max(0.0, run->TimeLeft().TotalSeconds()),
             run->Status() != expeditions::EExpeditionStatusType::InProgress},
            {"the investor's pause", std::max(0.0, pause), investor.IsVipOfferActive()},
            {"the hire catalogue", static_cast<double>(Get<crew::IPurchaseCatalogueService>().TimeLeft), false},
            {"the day's lock", Lock(), false, true},
        };
    }
    // The true time, as the clock would read it unmoved.
    double TrueNow() { return static_cast<double>(Host().Clock().UtcTicks()) / 1e7 - _moved; }
    void Move(double seconds) {
        Host().Clock().MoveWallClock(seconds);
        _moved += seconds;
    }
    // Every wait is where the time that passed since `from` has taken it.
    void ExpectOnTime(const std::vector<Wait>& from, double since, const std::string& when, bool back = false) {
        SCOPED_TRACE(when);
        const std::vector<Wait> now = Waits();
        for (size_t k = 0; k < from.size(); ++k) {
            SCOPED_TRACE(now[k].Name);
            if (back && now[k].ByTheDay) continue;
            EXPECT_FALSE(now[k].Ended) << "ended early";
            EXPECT_NEAR(now[k].Left, from[k].Left - since, 10) << "ended early or stretched";
        }
    }

private:
    double _moved = 0;
};

TEST_P(BackAndRightTest, EveryWaitGoesOnByTheTimeThatPasses) {
    const BackAndRight& row = GetParam();
    Boot();
    StepSeconds(2);
    const shop::LootBoxConfig free = FreeChest();
    for (int i = 0; i < 2; ++i) Chests().OpenChestAndUpdateSave(free);
    const expeditions::ExpeditionPtr run = Expedition();
    ASSERT_TRUE(run->TryAssignCrew(Get<crew::CrewStation>().GetAllCrew().front(), -1));
    run->Start();
    Investor().FinishBonusOffer();
    StepSeconds(2);
    const std::vector<Wait> before = Waits();
    const double start = TrueNow();
    for (const Wait& wait : before) ASSERT_GT(wait.Left, 200) << wait.Name;

    StepSeconds(20);
    Move(-row.Back);
    StepSeconds(row.Way == BackAndRight::InPlay ? 30 : 5);
    if (row.Way == BackAndRight::KillWhileBack) {
        KillAndRelaunch(30);
    } else if (row.Way != BackAndRight::InPlay) {
        Quit();
        if (row.Way == BackAndRight::RightWhileClosed) Move(row.Back);
        Relaunch(30);
    }
    if (row.Way != BackAndRight::InPlay) Boot();
    StepSeconds(3);
    if (row.Way != BackAndRight::RightWhileClosed) {
        if (const auto popup = FindComponent<meta::WelcomeBackPopupView>()) popup->CloseButton->OnClick.Invoke();
        StepSeconds(1);
        ExpectOnTime(before, TrueNow() - start, "while the clock is back", true);
        Move(row.Back);
    }
    if (const auto popup = FindComponent<meta::WelcomeBackPopupView>()) popup->CloseButton->OnClick.Invoke();
    StepSeconds(3);
    ExpectOnTime(before, TrueNow() - start, "once the clock is right");
    StepSeconds(60);
    ExpectOnTime(before, TrueNow() - start, "a minute later");
}

INSTANTIATE_TEST_SUITE_P(
    ClockBackThenRight, BackAndRightTest,
    ::testing::Values(BackAndRight{"no move"}, BackAndRight{"back an hour in play", kHour},
                      BackAndRight{"back 7 hours in play", 7 * kHour}, BackAndRight{"back a day in play", kDay},
                      BackAndRight{"back an hour over a quit", kHour, BackAndRight::QuitWhileBack},
                      BackAndRight{"back 7 hours over a quit", 7 * kHour, BackAndRight::QuitWhileBack},
                      BackAndRight{"back a day over a quit", kDay, BackAndRight::QuitWhileBack},
                      BackAndRight{"back 7 hours over a kill", 7 * kHour, BackAndRight::KillWhileBack},
                      BackAndRight{"back a day over a kill", kDay, BackAndRight::KillWhileBack},
                      BackAndRight{"back 7 hours, put right while closed", 7 * kHour, BackAndRight::RightWhileClosed},
                      BackAndRight{"back a day, put right while closed", kDay, BackAndRight::RightWhileClosed}),
    RowName<BackAndRight>);

// A day ahead for a minute gives Tuesday's chests early and is put right; Tuesday's turn brings its set without them,
// and from then each set is named after the day after the clock's. At noon that Tuesday the clock is put ahead again
// for a minute, the chests of the day that it reads spent, and put right. Each of the four mornings after comes by
// the way of the row: its chests never come before its 06:00, come at it unless that day's were given early, and
// never come twice, over a restart too. Passed over with the game closed, Wednesday's set named Thursday was taken
// for one drawn ahead, as a later day given early followed it, and that morning brought no chests; and a day ahead,
// whose day's set ran already, closed while ahead, lost the hold of that set to Wednesday's 06:00, so that it ran to
// Thursday's and Wednesday brought neither its set nor its chests.
struct SecondEpisode : NamedRow {
    // Whether Tuesday's chests were given early first, so that Tuesday's turn was kept.
    bool KeptTurnFirst = true;
    // How far the second episode puts the clock ahead, in seconds.
    double Ahead = 0;
    // How each morning is reached and passed from 05:50, and whether a restart follows the put-right.
    PassesBy Mornings = PassesBy::Quit;
    bool RestartAfterThePutRight = false;
    // The game closed while the clock is ahead and started again, with the clock put right meanwhile, or still ahead
    // and put right in play: a day ahead reads Wednesday, whose set runs already, held to its 06:00 by the time.
    enum { InPlay, PutRightWhileClosed, RestartWhileAhead } Closed = InPlay;
    // The second episode at 05:55 on Tuesday, five minutes before the kept turn, rather than at noon after it: that
    // turn brings its set and no chests, as Tuesday's were given early.
    bool BeforeTheKeptTurn = false;
};

class SecondEpisodeTest : public ClockTest, public ::testing::WithParamInterface<SecondEpisode> {};

TEST_P(SecondEpisodeTest, EachMorningBringsItsChestsOnceAtItsSix) {
    const SecondEpisode& row = GetParam();
    if (row.KeptTurnFirst) {
        SpendTheNextMorningsChestsEarly();
        if (HasFailure()) return;
        if (!row.BeforeTheKeptTurn) {
            PassOn(ToSix(1) + 1800, PassesBy::Play);
            EXPECT_FALSE(Spend()) << "the chests given early came again at Tuesday's turn";
        }
    } else {
        Boot();
        StepSeconds(2);
        Spend();
        PassOn(ToSix(1) + 1800, PassesBy::Play);
        EXPECT_TRUE(Spend()) << "no chests on Tuesday";
    }
    PassOn(ToTheNext(row.BeforeTheKeptTurn ? 5 * kHour + 55 * 60 : 12 * kHour), PassesBy::Play);
    Host().Clock().MoveWallClock(row.Ahead);
    StepSeconds(60);
    if (row.Closed == SecondEpisode::RestartWhileAhead) PassOn(60, PassesBy::Quit);
    // The day that the clock reads, where it began ahead: its own morning brings no chests again.
    const std::optional<int64_t> givenEarly =
        Spend() ? std::optional(
                      persistence::PeriodsBegun::FromText(Host().Preferences().GetString("DaysBegun")).Latest().value())
                : std::nullopt;
    if (row.Closed == SecondEpisode::PutRightWhileClosed) {
        PassOn(60, PassesBy::Quit, [&] { Host().Clock().MoveWallClock(-row.Ahead); });
    } else {
        Host().Clock().MoveWallClock(-row.Ahead);
        StepSeconds(2);
    }
    if (row.RestartAfterThePutRight) PassOn(600, PassesBy::Quit);
    if (row.BeforeTheKeptTurn) {
        PassOn(ToTheNext(6 * kHour + 30 * 60), row.Mornings);
        EXPECT_FALSE(Spend()) << "the chests given early came again at Tuesday's turn";
    }
    for (int morning = 0; morning < 4; ++morning) {
        const DateTime day = missions::MissionUtils::NowDateTime().Date().AddDays(1);
        SCOPED_TRACE(day.ToString());
        PassOn(ToTheNext(5 * kHour + 50 * 60), row.Mornings);
        EXPECT_FALSE(Spend()) << "the chests came before 06:00";
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(ToTheNext(6 * kHour + 30 * 60), row.Mornings);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set that morning";
        const bool early = givenEarly && *givenEarly == day.AddHours(6).ToWallSeconds();
        EXPECT_EQ(Spend(), !early) << (early ? "the chests given early came again" : "no chests that morning");
        PassOn(600, PassesBy::Quit);
        EXPECT_FALSE(Spend()) << "the chests came twice that morning";
    }
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheKeptTurn, SecondEpisodeTest,
    ::testing::Values(
        Named("3 days ahead, the mornings over quits", SecondEpisode{.Ahead = 3 * kDay}),
        Named("3 days ahead, the mornings over kills", SecondEpisode{.Ahead = 3 * kDay, .Mornings = PassesBy::Kill}),
        Named("3 days ahead and a restart, the mornings over quits",
              SecondEpisode{.Ahead = 3 * kDay, .RestartAfterThePutRight = true}),
        Named("4 days ahead, the mornings over quits", SecondEpisode{.Ahead = 4 * kDay}),
        Named("3 days ahead, the mornings in play", SecondEpisode{.Ahead = 3 * kDay, .Mornings = PassesBy::Play}),
        Named("3 days ahead without the kept turn, the mornings over quits",
              SecondEpisode{.KeptTurnFirst = false, .Ahead = 3 * kDay}),
        Named("2 days ahead, the mornings over quits", SecondEpisode{.Ahead = 2 * kDay}),
        Named("a day ahead, the mornings over quits", SecondEpisode{.Ahead = kDay}),
        Named("a minute ahead, the mornings over quits", SecondEpisode{.Ahead = 60}),
        Named("a year ahead, the mornings over quits", SecondEpisode{.Ahead = kYear}),
        Named("a day ahead, put right while closed, the mornings in play",
              SecondEpisode{.Ahead = kDay, .Mornings = PassesBy::Play, .Closed = SecondEpisode::PutRightWhileClosed}),
        Named("a day ahead, put right while closed, the mornings over kills",
              SecondEpisode{.Ahead = kDay, .Mornings = PassesBy::Kill, .Closed = SecondEpisode::PutRightWhileClosed}),
        Named("a day ahead, a restart while ahead, the mornings in play",
              SecondEpisode{.Ahead = kDay, .Mornings = PassesBy::Play, .Closed = SecondEpisode::RestartWhileAhead}),
        Named("3 days ahead, put right while closed, the mornings over quits",
              SecondEpisode{.Ahead = 3 * kDay, .Closed = SecondEpisode::PutRightWhileClosed}),
        Named("a day ahead without the kept turn, put right while closed, the mornings in play",
              SecondEpisode{.KeptTurnFirst = false,
                            .Ahead = kDay,
                            .Mornings = PassesBy::Play,
                            .Closed = SecondEpisode::PutRightWhileClosed}),
        Named("2 days ahead at 05:55 before the kept turn, the mornings in play",
              SecondEpisode{.Ahead = 2 * kDay, .Mornings = PassesBy::Play, .BeforeTheKeptTurn = true}),
        Named("2 days ahead at 05:55 before the kept turn, the mornings over quits",
              SecondEpisode{.Ahead = 2 * kDay, .BeforeTheKeptTurn = true})),
    RowName<SecondEpisode>);

// The clock put days ahead at noon on Monday gives the day that it reads early; the game is then away with the clock
// still ahead, over the calendar's 06:00, whose day the return gives early too, and over Tuesday's 06:00 by the time,
// and the clock is put right. Every morning whose day begins brings its chests once, and a day given early stands for
// its own morning only: Tuesday's chests come as the clock is put right past its 06:00, or at it, and the mornings of
// the days given early bring none. Where the set under way, named after a day given early, stood for Tuesday, that
// morning brought none, in play and over a quit, a kill or a restart.
struct AwayAhead : NamedRow {
    double Ahead = 2 * kDay;
    double Away = 21 * kHour;
    // How the game is away with the clock ahead: `PassesBy::Play` stands for the machine asleep.
    PassesBy AwayBy = PassesBy::Background;
    // The clock put right while the game is closed, by a quit or a kill, rather than in play.
    std::optional<PassesBy> PutRightClosed;
    bool RestartAfterThePutRight = false;
    PassesBy Mornings = PassesBy::Quit;
};

class AwayAheadTest : public ClockTest, public ::testing::WithParamInterface<AwayAhead> {
protected:
    // The day that the local clock reads, named by its 06:00.
    static int64_t DayOfTheClock() {
        return persistence::DayStartOf(missions::MissionUtils::NowDateTime()).ToWallSeconds();
    }
};

TEST_P(AwayAheadTest, EachMorningBringsItsChestsOnceAndADayGivenEarlyNoneAgain) {
    const AwayAhead& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(row.Ahead));
    std::vector<int64_t> early;
    early.push_back(DayOfTheClock());
    if (row.AwayBy == PassesBy::Play) {
        Host().Advance(row.Away);
        StepSeconds(2);
    } else {
        PassOn(row.Away, row.AwayBy);
    }
    if (DayOfTheClock() != early.back()) {
        ASSERT_TRUE(Spend()) << "no chests on the next day ahead";
        early.push_back(DayOfTheClock());
    }
    if (row.PutRightClosed) {
        PassOn(60, *row.PutRightClosed, [&] { Host().Clock().MoveWallClock(-row.Ahead); });
    } else {
        Host().Clock().MoveWallClock(-row.Ahead);
        StepSeconds(2);
    }
    if (row.RestartAfterThePutRight) PassOn(600, PassesBy::Quit);
    const auto givenEarly = [&](int64_t day) { return std::ranges::find(early, day) != early.end(); };
    if (missions::MissionUtils::NowDateTime().TimeOfDay().TotalSeconds() >= 6 * kHour) {
        const int64_t today = DayOfTheClock();
        EXPECT_EQ(Spend(), !givenEarly(today))
            << (givenEarly(today) ? "the chests given early came again" : "no chests on the morning passed ahead");
        PassOn(600, PassesBy::Quit);
        EXPECT_FALSE(Spend()) << "the chests came twice that morning";
    }
    for (int morning = 0; morning < 4; ++morning) {
        PassOn(ToTheNext(5 * kHour + 50 * 60), row.Mornings);
        const int64_t day = DayOfTheClock() + static_cast<int64_t>(kDay);
        SCOPED_TRACE(DateTime::FromWallSeconds(day).ToString());
        EXPECT_FALSE(Spend()) << "the chests came before 06:00";
        PassOn(ToTheNext(6 * kHour + 30 * 60), row.Mornings);
        EXPECT_EQ(Spend(), !givenEarly(day))
            << (givenEarly(day) ? "the chests given early came again" : "no chests that morning");
        PassOn(600, PassesBy::Quit);
        EXPECT_FALSE(Spend()) << "the chests came twice that morning";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PutRightAfterTuesdaysSix, AwayAheadTest,
    ::testing::Values(
        Named("2 days ahead, 21 h in the background", AwayAhead{}),
        Named("2 days ahead, 21 h asleep", AwayAhead{.AwayBy = PassesBy::Play}),
        Named("2 days ahead, 21 h over a quit", AwayAhead{.AwayBy = PassesBy::Quit}),
        Named("2 days ahead, 21 h over a kill", AwayAhead{.AwayBy = PassesBy::Kill}),
        Named("2 days ahead, 21 h in the background, put right over a quit",
              AwayAhead{.PutRightClosed = PassesBy::Quit}),
        Named("2 days ahead, 21 h asleep, put right over a kill",
              AwayAhead{.AwayBy = PassesBy::Play, .PutRightClosed = PassesBy::Kill}),
        Named("2 days ahead, 21 h in the background, a restart after the put-right",
              AwayAhead{.RestartAfterThePutRight = true}),
        Named("2 days ahead, 21 h in the background, the mornings in play", AwayAhead{.Mornings = PassesBy::Play}),
        Named("2 days and 3 h ahead, 16 h in the background, put right before 06:00",
              AwayAhead{.Ahead = 2 * kDay + 3 * kHour, .Away = 16 * kHour}),
        Named("2 days ahead, 17 h in the background, put right before 06:00", AwayAhead{.Away = 17 * kHour}),
        Named("a day ahead, 21 h in the background", AwayAhead{.Ahead = kDay}),
        Named("3 days ahead, 21 h in the background", AwayAhead{.Ahead = 3 * kDay}),
        Named("3 days ahead, 21 h asleep, put right over a quit",
              AwayAhead{.Ahead = 3 * kDay, .AwayBy = PassesBy::Play, .PutRightClosed = PassesBy::Quit}),
        Named("a year ahead, 21 h in the background", AwayAhead{.Ahead = kYear})),
    RowName<AwayAhead>);

// The clock put some minutes ahead at noon, a restart while it is ahead, and the clock put right that day or after the
// next morning, which the clock still ahead brings at its own 06:00: the day's set and the chests' lock end at the
// next 06:00 as the clock reads it once right, and that morning brings both then, once. Where the start, or the turn
// with the clock ahead, held the set to its end by that clock, the morning after the put-right came early by the time
// that it was ahead. A clock an hour ahead is still ahead, and its sets keep their holds.
struct FastOverARestart : NamedRow {
    double Ahead = 0;
    bool PutRightAfterTheMorning = false;
    bool Restarts = true;
    PassesBy Mornings = PassesBy::Play;
};

class FastOverARestartTest : public ClockTest, public ::testing::WithParamInterface<FastOverARestart> {};

TEST_P(FastOverARestartTest, TheNextMorningComesAtItsSix) {
    const FastOverARestart& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    Host().Clock().MoveWallClock(row.Ahead);
    StepSeconds(5);
    if (row.Restarts) PassOn(600, PassesBy::Quit);
    if (row.PutRightAfterTheMorning) {
        PassOn(ToTheNext(6 * kHour + 30 * 60), row.Mornings);
        EXPECT_TRUE(Spend()) << "no chests on the morning with the clock ahead";
        PassOn(ToTheNext(10 * kHour), PassesBy::Play);
    }
    Host().Clock().MoveWallClock(-row.Ahead);
    StepSeconds(2);
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at 06:00";
        EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at 06:00";
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(ToTheNext(5 * kHour + 50 * 60), row.Mornings);
        EXPECT_FALSE(Spend()) << "the chests came before 06:00";
        EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "the day's set came before 06:00";
        PassOn(ToTheNext(6 * kHour + 30 * 60), row.Mornings);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set that morning";
        EXPECT_TRUE(Spend()) << "no chests that morning";
        PassOn(600, PassesBy::Quit);
        EXPECT_FALSE(Spend()) << "the chests came twice that morning";
    }
}

INSTANTIATE_TEST_SUITE_P(
    MinutesToAnHour, FastOverARestartTest,
    ::testing::Values(
        Named("10 minutes", FastOverARestart{.Ahead = 600}), Named("30 minutes", FastOverARestart{.Ahead = 1800}),
        Named("45 minutes", FastOverARestart{.Ahead = 2700}), Named("59 minutes", FastOverARestart{.Ahead = 3540}),
        Named("10 minutes, put right after the morning",
              FastOverARestart{.Ahead = 600, .PutRightAfterTheMorning = true}),
        Named("30 minutes, put right after the morning",
              FastOverARestart{.Ahead = 1800, .PutRightAfterTheMorning = true}),
        Named("45 minutes, put right after the morning",
              FastOverARestart{.Ahead = 2700, .PutRightAfterTheMorning = true}),
        Named("59 minutes, put right after the morning",
              FastOverARestart{.Ahead = 3540, .PutRightAfterTheMorning = true}),
        Named("45 minutes, the mornings over quits", FastOverARestart{.Ahead = 2700, .Mornings = PassesBy::Quit}),
        Named("45 minutes, put right after the morning, the mornings over quits",
              FastOverARestart{.Ahead = 2700, .PutRightAfterTheMorning = true, .Mornings = PassesBy::Quit}),
        Named("45 minutes in play, put right after the morning",
              FastOverARestart{.Ahead = 2700, .PutRightAfterTheMorning = true, .Restarts = false}),
        Named("5 minutes", FastOverARestart{.Ahead = 300}), Named("an hour", FastOverARestart{.Ahead = kHour})),
    RowName<FastOverARestart>);

// The clock days or a year ahead for a minute at noon, then a reboot whose calendar comes back ten minutes slow, put
// right 20 seconds into the start, or the clock put right first and then that reboot: the day's set and the chests'
// lock end at the next 06:00, and each morning brings its set and its chests there, those given early none. Where the
// start held the set drawn ahead to 06:00 by the slow calendar, the next two mornings came ten minutes late.
struct AheadThenSlowReboot : NamedRow {
    double Ahead = 2 * kDay;
    bool PutRightFirst = false;
};

class AheadThenSlowRebootTest : public ClockTest, public ::testing::WithParamInterface<AheadThenSlowReboot> {};

TEST_P(AheadThenSlowRebootTest, EachMorningComesAtItsSix) {
    const AheadThenSlowReboot& row = GetParam();
    constexpr double kSlow = 600;
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(row.Ahead));
    const int64_t early = persistence::DayStartOf(missions::MissionUtils::NowDateTime()).ToWallSeconds();
    if (row.PutRightFirst) {
        Host().Clock().MoveWallClock(-row.Ahead);
        StepSeconds(2);
    }
    Relaunch(600, /*reboots=*/true);
    Host().Clock().MoveWallClock(-(row.PutRightFirst ? 0 : row.Ahead) - kSlow);
    Boot();
    StepSeconds(20);
    Host().Clock().MoveWallClock(kSlow);
    StepSeconds(5);
    for (int morning = 0; morning < 3; ++morning) {
        const int64_t day =
            persistence::DayStartOf(missions::MissionUtils::NowDateTime()).ToWallSeconds() + static_cast<int64_t>(kDay);
        SCOPED_TRACE(DateTime::FromWallSeconds(day).ToString());
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at 06:00";
        EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at 06:00";
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(ToTheNext(5 * kHour + 59 * 60), PassesBy::Play);
        EXPECT_FALSE(Spend()) << "the chests came before 06:00";
        EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "the day's set came before 06:00";
        PassOn(ToTheNext(6 * kHour + 2 * 60), PassesBy::Play);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at 06:02";
        EXPECT_EQ(Spend(), day != early) << (day == early ? "the chests given early came again" : "no chests at 06:02");
        PassOn(ToTheNext(10 * kHour), PassesBy::Play);
    }
}

INSTANTIATE_TEST_SUITE_P(TenMinutesSlow, AheadThenSlowRebootTest,
                         ::testing::Values(Named("2 days ahead, the reboot slow", AheadThenSlowReboot{}),
                                           Named("a year ahead, the reboot slow", AheadThenSlowReboot{.Ahead = kYear}),
                                           Named("2 days ahead and put right, then the reboot slow",
                                                 AheadThenSlowReboot{.PutRightFirst = true})),
                         RowName<AheadThenSlowReboot>);

// Two days ahead for a minute at noon on Monday, put right, and the game away until a few minutes before Wednesday's
// 06:00, whose chests the clock ahead gave: the start brings Tuesday's, which the clock passed over, Wednesday's 06:00
// its set without chests and Thursday's both. Where the start's turn, in the five minutes before that 06:00, took
// Wednesday's morning for come by the minutes that a clock set by hand may stray, its own turn gave its chests again.
struct BeforeAMorningGivenEarly : NamedRow {
    double Before = 3 * 60;
    PassesBy Way = PassesBy::Quit;
};

class BeforeAMorningGivenEarlyTest : public ClockTest,
                                     public ::testing::WithParamInterface<BeforeAMorningGivenEarly> {};

TEST_P(BeforeAMorningGivenEarlyTest, ItsTurnBringsItsSetAndNoChests) {
    const BeforeAMorningGivenEarly& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(2 * kDay));
    Host().Clock().MoveWallClock(-2 * kDay);
    StepSeconds(2);
    PassOn(ToTheNextSix(false) + kDay - row.Before, row.Way);
    EXPECT_TRUE(Spend()) << "no chests for Tuesday, which the clock ahead passed over";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
        << "the day's set ends elsewhere than at 06:00";
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    PassOn(ToTheNext(6 * kHour + 2 * 60), PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set at Wednesday's 06:02";
    EXPECT_FALSE(Spend()) << "Wednesday's chests, given early, came again";
    EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at 06:00";
    PassOn(ToTheNext(6 * kHour + 2 * 60), PassesBy::Play);
    EXPECT_TRUE(Spend()) << "no chests at Thursday's 06:02";
}

INSTANTIATE_TEST_SUITE_P(
    TwoDaysAhead, BeforeAMorningGivenEarlyTest,
    ::testing::Values(Named("3 minutes before, over a quit", BeforeAMorningGivenEarly{}),
                      Named("3 minutes before, over a kill", BeforeAMorningGivenEarly{.Way = PassesBy::Kill}),
                      Named("3 minutes before, in the background",
                            BeforeAMorningGivenEarly{.Way = PassesBy::Background}),
                      Named("a minute before, over a quit", BeforeAMorningGivenEarly{.Before = 60}),
                      Named("10 minutes before, over a quit", BeforeAMorningGivenEarly{.Before = 10 * 60})),
    RowName<BeforeAMorningGivenEarly>);

// The clock days or a year ahead for a minute at noon, then a reboot ten minutes later whose calendar comes back ten
// minutes slow, to where the game's reckoning left it, and a time sync 20 seconds into the start: the sync tells the
// ten minutes that the machine was off, which the welcome back offers once, and a restart after the claim offers no
// more. Where only a calendar found behind the reckoning was taken to lag, the sync read as a clock put ahead and the
// ten minutes went unpaid. So it is without the minute ahead, where the reboot finds the calendar where it was at the
// leave: it has moved on by less than the machine has been up since, and lags as well, where the sync read as a clock
// moved in play and the ten minutes went unpaid.
struct SyncedAfterASlowReboot : NamedRow {
    double Ahead = 0;
    double Paid = 0;
};

class SyncedAfterASlowRebootTest : public ClockTest, public ::testing::WithParamInterface<SyncedAfterASlowReboot> {};

TEST_P(SyncedAfterASlowRebootTest, PaysTheTimeOffOnce) {
    const SyncedAfterASlowReboot& row = GetParam();
    constexpr double kSlow = 600;
    Boot();
    StepSeconds(2);
    Host().Clock().MoveWallClock(row.Ahead);
    StepSeconds(60);
    Relaunch(kSlow, /*reboots=*/true);
    Host().Clock().MoveWallClock(-row.Ahead - kSlow);
    Boot();
    StepSeconds(20);
    EXPECT_FALSE(FindComponent<meta::WelcomeBackPopupView>()) << "the reboot told the time off";
    Host().Clock().MoveWallClock(kSlow);
    StepSeconds(5);
    ExpectWelcomeFor(row.Paid);
    Restart(30);
    StepSeconds(3);
    EXPECT_FALSE(FindComponent<meta::WelcomeBackPopupView>()) << "offered again";
}

INSTANTIATE_TEST_SUITE_P(TenMinutesSlow, SyncedAfterASlowRebootTest,
                         ::testing::Values(Named("2 days ahead",
                                                 SyncedAfterASlowReboot{.Ahead = 2 * kDay, .Paid = 600}),
                                           Named("a year ahead", SyncedAfterASlowReboot{.Ahead = kYear, .Paid = 600}),
                                           Named("never ahead", SyncedAfterASlowReboot{.Paid = 600})),
                         RowName<SyncedAfterASlowReboot>);

// A clock a year ahead for more mornings than the days begun keep, each morning's chests spent as the calendar reads
// it, so that only days given early are left there, then put right at noon, in play or while the game is closed by a
// quit or a kill: the true day, which the clock ahead passed over, brings its chests at once, and each morning after it
// its own. Where no day begun in its turn was kept, the start took its first day for one begun in an earlier run and
// its chests never came.
class OnlyDaysGivenEarlyKeptTest : public ClockTest, public ::testing::WithParamInterface<PassesBy> {};

TEST_P(OnlyDaysGivenEarlyKeptTest, TheTrueDayBringsItsChests) {
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(kYear, 2));
    for (size_t morning = 0; morning < persistence::PeriodsBegun::kKept; ++morning) {
        PassOn(ToTheNext(7 * kHour), PassesBy::Background);
        ASSERT_TRUE(Spend()) << "no chests on morning " << morning << " ahead";
    }
    PassOn(ToTheNext(12 * kHour), PassesBy::Background);
    if (GetParam() == PassesBy::Play) {
        Host().Clock().MoveWallClock(-kYear);
        StepSeconds(2);
    } else {
        PassOn(60, GetParam(), [this] { Host().Clock().MoveWallClock(-kYear); });
    }
    EXPECT_TRUE(Spend()) << "no chests for the true day";
    for (int morning = 0; morning < 2; ++morning) {
        PassOn(ToTheNext(6 * kHour + 2 * 60), PassesBy::Play);
        EXPECT_TRUE(Spend()) << "no chests on morning " << morning << " after the put-right";
    }
}

INSTANTIATE_TEST_SUITE_P(AYearAhead, OnlyDaysGivenEarlyKeptTest,
                         ::testing::Values(PassesBy::Play, PassesBy::Quit, PassesBy::Kill),
                         [](const ::testing::TestParamInfo<PassesBy>& info) { return PlayQuitOrKill(info.param); });

// At noon the clock a day, two days, a week or a year ahead, where the day's set (and from a Sunday the week's) is
// drawn before its time and the chests of the day that the clock reads are spent; the game quit or killed while it is
// ahead, the clock put right while it is closed, before the next 06:00 or after it, and the game started at 07:00 the
// next day. That day begins once: the day's set ends at the next 06:00 and the week's at the next Monday's, over a
// restart too, and no second set follows; the chests of that day come at the start, unless the clock a day ahead gave
// them early, and each morning after brings its own, but the one whose chests were given early. Where the start took
// the hold that the record kept for the set while the clock was ahead, its length from its draw, the set ended at
// noon and a second one followed, and with the clock more than a day ahead that day's chests came only then.
struct DrawnAheadClosedOverTheMorning : NamedRow {
    int Days = 1;
    PassesBy ClosedBy = PassesBy::Quit;
    bool PutRightAfterThatMorning = false;
    // From a Sunday noon, where the week's set is drawn ahead too.
    bool OnASunday = false;
    // The clock then a day back for a minute, still ahead, which holds the set to its length from the move.
    bool BackADayFirst = false;
};

class DrawnAheadClosedOverTheMorningTest : public ClockTest,
                                           public ::testing::WithParamInterface<DrawnAheadClosedOverTheMorning> {};

TEST_P(DrawnAheadClosedOverTheMorningTest, ThatDayBeginsOnceAtTheStart) {
    const DrawnAheadClosedOverTheMorning& row = GetParam();
    Boot();
    StepSeconds(2);
    if (row.OnASunday) {
        Host().Advance(6 * kDay);
        StepSeconds(2);
    }
    Spend();
    Host().Clock().MoveWallClock(row.Days * kDay);
    StepSeconds(60);
    ASSERT_TRUE(Spend()) << "no chests in the day ahead";
    const int back = row.BackADayFirst ? 1 : 0;
    if (row.BackADayFirst) {
        Host().Clock().MoveWallClock(-kDay);
        StepSeconds(60);
        EXPECT_FALSE(Spend()) << "the chests of a morning skipped ahead came while the clock was still ahead";
    }
    // The clock ahead reads the time of day that it will read once right.
    const double toSeven = ToTheNext(7 * kHour);
    const double closedFor = row.PutRightAfterThatMorning ? ToTheNext(6 * kHour + 30 * 60) : 0;
    if (row.ClosedBy == PassesBy::Kill) {
        Get<persistence::ISaveService>().SaveAll(false);
        StepSeconds(1);
    } else {
        Quit();
    }
    Host().Advance(closedFor);
    Host().Clock().MoveWallClock(-(row.Days - back) * kDay);
    if (row.ClosedBy == PassesBy::Kill) {
        KillAndRelaunch(toSeven - closedFor);
        Boot();
    } else {
        Restart(toSeven - closedFor);
    }
    StepSeconds(2);
    EXPECT_EQ(Spend(), row.Days > 1) << (row.Days > 1 ? "no chests for the day at the start"
                                                      : "the chests given early came again at the start");
    const std::optional<int64_t> day = Missions().Daily().Begun().Latest();
    const std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at the start");
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at the next 06:00";
        EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), ToTheNextSix(true), 15)
            << "the week's set ends elsewhere than at the next Monday's 06:00";
        EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the next 06:00";
        if (!restarted) PassOn(kHour, PassesBy::Quit);
    }
    PassOn(ToTheNext(5 * kHour + 50 * 60), PassesBy::Play);
    EXPECT_EQ(Missions().Daily().Begun().Latest(), day) << "a second set for the day";
    EXPECT_EQ(Missions().Weekly().Begun().Latest(), week) << "a second set for the week";
    EXPECT_FALSE(Spend()) << "a second time the chests for the day";
    // The next morning is the one that the clock two days ahead gave early.
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        const bool givenEarly = morning == 0 && row.Days == 2;
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set that morning";
        EXPECT_EQ(Spend(), !givenEarly) << (givenEarly ? "the chests given early came again"
                                                       : "no chests that morning");
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at the next 06:00";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PutRightWhileClosed, DrawnAheadClosedOverTheMorningTest,
    ::testing::Values(
        Named("a day ahead, a quit", DrawnAheadClosedOverTheMorning{}),
        Named("a day ahead, a kill", DrawnAheadClosedOverTheMorning{.ClosedBy = PassesBy::Kill}),
        Named("a day ahead, a quit, put right after that morning",
              DrawnAheadClosedOverTheMorning{.PutRightAfterThatMorning = true}),
        Named("a day ahead, a kill, put right after that morning",
              DrawnAheadClosedOverTheMorning{.ClosedBy = PassesBy::Kill, .PutRightAfterThatMorning = true}),
        Named("2 days ahead, a quit", DrawnAheadClosedOverTheMorning{.Days = 2}),
        Named("2 days ahead, a kill", DrawnAheadClosedOverTheMorning{.Days = 2, .ClosedBy = PassesBy::Kill}),
        Named("2 days ahead, a quit, put right after that morning",
              DrawnAheadClosedOverTheMorning{.Days = 2, .PutRightAfterThatMorning = true}),
        Named("2 days ahead, a kill, put right after that morning",
              DrawnAheadClosedOverTheMorning{.Days = 2, .ClosedBy = PassesBy::Kill, .PutRightAfterThatMorning = true}),
        Named("a week ahead, a quit", DrawnAheadClosedOverTheMorning{.Days = 7}),
        Named("a week ahead, a kill", DrawnAheadClosedOverTheMorning{.Days = 7, .ClosedBy = PassesBy::Kill}),
        Named("a week ahead, a quit, put right after that morning",
              DrawnAheadClosedOverTheMorning{.Days = 7, .PutRightAfterThatMorning = true}),
        Named("a year ahead, a quit", DrawnAheadClosedOverTheMorning{.Days = 365}),
        Named("a year ahead, a kill, put right after that morning",
              DrawnAheadClosedOverTheMorning{
                  .Days = 365, .ClosedBy = PassesBy::Kill, .PutRightAfterThatMorning = true}),
        Named("a day ahead on a Sunday, a quit", DrawnAheadClosedOverTheMorning{.OnASunday = true}),
        Named("a day ahead on a Sunday, a kill, put right after that morning",
              DrawnAheadClosedOverTheMorning{
                  .ClosedBy = PassesBy::Kill, .PutRightAfterThatMorning = true, .OnASunday = true}),
        Named("a week ahead on a Sunday, a quit", DrawnAheadClosedOverTheMorning{.Days = 7, .OnASunday = true}),
        Named("a week ahead on a Sunday, a kill, put right after that morning",
              DrawnAheadClosedOverTheMorning{
                  .Days = 7, .ClosedBy = PassesBy::Kill, .PutRightAfterThatMorning = true, .OnASunday = true}),
        Named("2 days ahead then 1, a quit", DrawnAheadClosedOverTheMorning{.Days = 2, .BackADayFirst = true}),
        Named("2 days ahead then 1, a kill, put right after that morning",
              DrawnAheadClosedOverTheMorning{
                  .Days = 2, .ClosedBy = PassesBy::Kill, .PutRightAfterThatMorning = true, .BackADayFirst = true}),
        Named("a week ahead then 6 days, a quit", DrawnAheadClosedOverTheMorning{.Days = 7, .BackADayFirst = true})),
    RowName<DrawnAheadClosedOverTheMorning>);

// Two days ahead for a minute and put right, and at noon the next day, with that day's set begun in its turn, the zone
// five hours east in play: the morning given early turns at the old zone's 06:00, 11:00 local, where the set under way
// keeps its end, and brings its set without chests; that set stands for the day given early and ends at the local
// 06:00 after it, with the next day's chests, and so does each set after it. Held to its length from that turn, as a
// set that begins in a day whose turn has come, it ended at the old zone's 06:00, and so did every set after it.
TEST_F(ClockTest, ASetThatStandsForADayGivenEarlyEndsAtTheLocalSixAfterAZoneMovedEastTheDayBefore) {
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(2 * kDay));
    Host().Clock().MoveWallClock(-2 * kDay);
    StepSeconds(2);
    PassOn(ToTheNext(12 * kHour), PassesBy::Play);
    EXPECT_TRUE(Spend()) << "no chests the next day";
    SetZone(5);
    StepSeconds(2);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNext(11 * kHour), 15)
        << "the set under way left its end at the old zone's 06:00";
    PassOn(ToTheNext(11 * kHour) + 60, PassesBy::Play);
    EXPECT_FALSE(Spend()) << "the chests given early came again";
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at the local 06:00";
        EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the local 06:00";
        PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
        EXPECT_TRUE(Spend()) << "no chests that morning";
    }
}

// A day ahead for a minute at noon and put right, and the zone then five hours east, in play, over a quit or over a
// kill: the set drawn ahead, held to the next 06:00 as the put-right placed it, keeps that end, the old zone's 06:00,
// 11:00 local, and so does the set that stands for the day given early once that morning has come; each brings its
// set there and the chests of no day given early, and the set after ends at the local 06:00 with the next day's
// chests. Over a restart the set drawn ahead ended at the local 06:00 instead, five hours sooner than in play.
// (A set that keeps its end in a zone moved east brings the day that the local clock reads at that end, late, as every
// set does: the day after the one given early brings its chests there.)
struct EastAfterThePutRight : NamedRow {
    PassesBy MovedBy = PassesBy::Play;
    // Moved once that morning has come, at noon, under the set that stands for the day given early.
    bool ThatMorningFirst = false;
};

class EastAfterThePutRightTest : public ClockTest, public ::testing::WithParamInterface<EastAfterThePutRight> {};

TEST_P(EastAfterThePutRightTest, TheSetHeldToTheNextSixKeepsItsEnd) {
    const EastAfterThePutRight& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendTheNextMorningsChestsEarly());
    if (row.ThatMorningFirst) {
        PassOn(ToTheNext(12 * kHour), PassesBy::Play);
        EXPECT_FALSE(Spend()) << "the chests given early came again";
    }
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    if (row.MovedBy == PassesBy::Play) {
        SetZone(5);
        StepSeconds(2);
    } else {
        PassOn(60, row.MovedBy, [&] { SetZone(5); });
    }
    EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "the move brought a set";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNext(11 * kHour), 15)
        << "the set under way ends elsewhere than at the old zone's 06:00";
    EXPECT_NEAR(Lock(), ToTheNext(11 * kHour), 15) << "the chests' lock ends elsewhere than at the old zone's 06:00";
    PassOn(ToTheNext(11 * kHour) + 60, PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no set at the old zone's 06:00";
    // That of the day given early brings none; that of the day after brings its own.
    EXPECT_EQ(Spend(), row.ThatMorningFirst)
        << (row.ThatMorningFirst ? "no chests at the old zone's 06:00" : "the chests given early came again");
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
        << "the set after it ends elsewhere than at the local 06:00";
    PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
    EXPECT_TRUE(Spend()) << "no chests at the local 06:00";
}

INSTANTIATE_TEST_SUITE_P(
    FiveHoursEast, EastAfterThePutRightTest,
    ::testing::Values(
        Named("in play", EastAfterThePutRight{}), Named("over a quit", EastAfterThePutRight{.MovedBy = PassesBy::Quit}),
        Named("over a kill", EastAfterThePutRight{.MovedBy = PassesBy::Kill}),
        Named("that morning, in play", EastAfterThePutRight{.ThatMorningFirst = true}),
        Named("that morning, over a quit", EastAfterThePutRight{.MovedBy = PassesBy::Quit, .ThatMorningFirst = true}),
        Named("that morning, over a kill", EastAfterThePutRight{.MovedBy = PassesBy::Kill, .ThatMorningFirst = true})),
    RowName<EastAfterThePutRight>);

// At noon the clock a year or three days ahead for a few seconds and put right in play, where the set drawn ahead waits
// for the next 06:00, and the game away over two mornings, closed or in the background, to late that second day or
// before the third morning: the day that the clock reads begins as the game comes back, with its set to the next 06:00
// and its chests, and that morning brings the next set and its chests, but for a day given early. Where the start took
// the wait, which ran out two mornings before, for a hold that ran out late in the clock's day, it began the next day
// at once, with its chests, to the same time the day after, and that morning brought neither.
struct AwayOverTwoMornings : NamedRow {
    double Ahead = kYear;
    PassesBy AwayBy = PassesBy::Quit;
    // Back before the third morning, rather than at 22:00 the second day.
    bool BeforeTheThirdMorning = false;
};

class AwayOverTwoMorningsTest : public ClockTest, public ::testing::WithParamInterface<AwayOverTwoMornings> {};

TEST_P(AwayOverTwoMorningsTest, TheDayThatTheClockReadsBeginsOnReturn) {
    const AwayOverTwoMornings& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(row.Ahead, 5));
    // The morning that the clock three days ahead read.
    const int64_t givenEarly = persistence::DayStartOf(missions::MissionUtils::NowDateTime()).ToWallSeconds();
    Host().Clock().MoveWallClock(-row.Ahead);
    StepSeconds(2);
    PassOn(row.BeforeTheThirdMorning ? ToSix(3) - 2 * kHour : ToSix(2) + 16 * kHour, row.AwayBy);
    EXPECT_TRUE(Spend()) << "no chests for the day on the return";
    for (int morning = 0; morning < 2; ++morning) {
        SCOPED_TRACE(morning);
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at the next 06:00";
        EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the next 06:00";
        const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
        PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
        EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set that morning";
        const bool early = persistence::DayStartOf(missions::MissionUtils::NowDateTime()).ToWallSeconds() == givenEarly;
        EXPECT_EQ(Spend(), !early) << (early ? "the chests given early came again" : "no chests that morning");
    }
}

INSTANTIATE_TEST_SUITE_P(PutRightInPlay, AwayOverTwoMorningsTest,
                         ::testing::Values(Named("a year ahead, a quit", AwayOverTwoMornings{}),
                                           Named("a year ahead, a kill", AwayOverTwoMornings{.AwayBy = PassesBy::Kill}),
                                           Named("a year ahead, in the background",
                                                 AwayOverTwoMornings{.AwayBy = PassesBy::Background}),
                                           Named("a year ahead, a quit, back before the third morning",
                                                 AwayOverTwoMornings{.BeforeTheThirdMorning = true}),
                                           Named("3 days ahead, a quit", AwayOverTwoMornings{.Ahead = 3 * kDay})),
                         RowName<AwayOverTwoMornings>);

// Two days ahead for a minute at noon and put right, and the zone then five hours east, in play or over a quit: the set
// drawn ahead keeps the old zone's 06:00, 11:00 local, so the local 06:00 before it reads the day that the clock ahead
// passed over, in play, after a kill or in the background. The set runs on five hours past that morning, and the day
// comes with the set that follows, at that end: its chests wait for it, and come once, where the morning brought them
// five hours before the day's set, the lock reading the old zone's 06:00 meanwhile.
struct EastOverADayPassedOver : NamedRow {
    PassesBy MovedBy = PassesBy::Play;
    PassesBy MorningBy = PassesBy::Play;
};

class EastOverADayPassedOverTest : public ClockTest, public ::testing::WithParamInterface<EastOverADayPassedOver> {};

TEST_P(EastOverADayPassedOverTest, ItsChestsComeWithItsSet) {
    const EastOverADayPassedOver& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(2 * kDay));
    Host().Clock().MoveWallClock(-2 * kDay);
    StepSeconds(2);
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    const auto east = [&] { SetZone(5); };
    if (row.MovedBy == PassesBy::Play) {
        east();
        StepSeconds(2);
    } else {
        PassOn(60, row.MovedBy, east);
    }
    PassOn(ToTheNext(6 * kHour + 60), row.MorningBy, east);
    ASSERT_EQ(Missions().Daily().Begun().Latest(), set) << "the set drawn ahead ended at the local 06:00";
    EXPECT_FALSE(Spend()) << "the chests came before the day's set";
    EXPECT_NEAR(Lock(), ToTheNext(11 * kHour), 15) << "the chests' lock ends elsewhere than the set under way";
    PassOn(ToTheNext(11 * kHour) + 60, PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no set at the old zone's 06:00";
    EXPECT_TRUE(Spend()) << "no chests with the day's set";
    PassOn(600, PassesBy::Quit, east);
    EXPECT_FALSE(Spend()) << "the chests came twice that day";
}

INSTANTIATE_TEST_SUITE_P(
    TwoDaysAheadThenFiveHoursEast, EastOverADayPassedOverTest,
    ::testing::Values(Named("in play", EastOverADayPassedOver{}),
                      Named("moved over a quit", EastOverADayPassedOver{.MovedBy = PassesBy::Quit}),
                      Named("the morning over a kill", EastOverADayPassedOver{.MorningBy = PassesBy::Kill}),
                      Named("the morning in the background",
                            EastOverADayPassedOver{.MorningBy = PassesBy::Background})),
    RowName<EastOverADayPassedOver>);

// Two days ahead for a moment at 20:00 on Monday, whose chests the clock gives as Wednesday's, and put right; at 01:00
// the clock ahead again and the game away over the true 06:00, put right as it comes back at 07:10. Each morning's
// chests come once: where the clock a day ahead reads Wednesday again at that 06:00, the turn brings the set and no
// chests, Tuesday's come as the clock is put right, Wednesday's morning brings none and Thursday's and Friday's their
// own. Where the turn was taken for that of Wednesday's morning, the morning was no longer kept and the day begun at
// it counted as begun in its turn: Tuesday's chests never came, and Wednesday's came again. Its neighbours: without
// either move ahead, with a year or two days for either, put right before that 06:00, and each way the game is away.
struct AheadAgainOverTheMorning : NamedRow {
    // The move ahead at 20:00 on Monday, and the one at 01:00 on Tuesday; none where 0.
    double First = 2 * kDay;
    double Second = kDay;
    PassesBy AwayBy = PassesBy::Background;
    // The machine asleep with the game in view, rather than `AwayBy`.
    bool Asleep = false;
    // The time of day of the return, the clock put right five seconds later.
    double Back = 7 * kHour + 5 * 60;
    // Whether chests come as the clock moves ahead at 01:00, as the game comes back, as the clock is put right, and at
    // 06:02 each morning after it.
    std::vector<bool> Chests;
};

class AheadAgainOverTheMorningTest : public ClockTest,
                                     public ::testing::WithParamInterface<AheadAgainOverTheMorning> {};

TEST_P(AheadAgainOverTheMorningTest, EachMorningsChestsComeOnce) {
    const AheadAgainOverTheMorning& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendMondayEveningAhead(row.First));
    PassOn(ToTheNext(kHour), PassesBy::Background);
    Host().Clock().MoveWallClock(row.Second);
    StepSeconds(5);
    const std::vector<const char*>& moments = kMomentsOfAnEpisode;
    ASSERT_GT(row.Chests.size(), moments.size());
    EXPECT_EQ(Spend(), row.Chests[0]) << moments[0];
    AwayToTheReturn(ToTheNext(row.Back), row.AwayBy, row.Asleep, /*powerCut=*/false, {});
    EXPECT_EQ(Spend(), row.Chests[1]) << moments[1];
    Host().Clock().MoveWallClock(-row.Second);
    StepSeconds(5);
    EXPECT_EQ(Spend(), row.Chests[2]) << moments[2];
    ExpectTheMorningsAfter(row.Chests, moments.size());
}

INSTANTIATE_TEST_SUITE_P(
    AtOneInTheMorning, AheadAgainOverTheMorningTest,
    ::testing::Values(
        Named("two days then a day, in the background",
              AheadAgainOverTheMorning{.Chests = {false, false, true, false, true, true}}),
        Named("two days then a day, a quit",
              AheadAgainOverTheMorning{.AwayBy = PassesBy::Quit, .Chests = {false, false, true, false, true, true}}),
        Named("two days then a day, a kill",
              AheadAgainOverTheMorning{.AwayBy = PassesBy::Kill, .Chests = {false, false, true, false, true, true}}),
        Named("two days then a day, in play",
              AheadAgainOverTheMorning{.AwayBy = PassesBy::Play, .Chests = {false, false, true, false, true, true}}),
        Named("two days then a day, asleep",
              AheadAgainOverTheMorning{.Asleep = true, .Chests = {false, false, true, false, true, true}}),
        Named("two days then a day, put right before 06:00",
              AheadAgainOverTheMorning{.Back = 5 * kHour, .Chests = {false, false, false, true, false, true}}),
        Named("a day alone", AheadAgainOverTheMorning{.First = 0, .Chests = {true, true, false, false, true, true}}),
        Named("two days alone",
              AheadAgainOverTheMorning{.Second = 0, .Chests = {false, true, false, false, true, true}}),
        Named("two days then a year",
              AheadAgainOverTheMorning{.Second = kYear, .Chests = {true, true, true, false, true, true}}),
        Named("a year then a day",
              AheadAgainOverTheMorning{.First = kYear, .Chests = {false, true, true, false, true, true}}),
        Named("two days then two days",
              AheadAgainOverTheMorning{.Second = 2 * kDay, .Chests = {false, true, true, false, false, true}})),
    RowName<AheadAgainOverTheMorning>);
// Today's chests spent and the day's and the week's missions claimed, then the clock moved ahead many times a few
// seconds apart, each time a day further (two days the first time, so that tomorrow is passed over) or a week further,
// with the chests of each day that it reads spent, and put right in play, over a quit, over a kill or in the
// background: today and this week stay begun, in play and over a restart, so today's chests do not come again;
// tomorrow, passed over, brings its chests at its morning, and the day after, given early, its set without them. Where
// the days begun kept the last 32 whatever the moment, 32 moves or more pushed today out of them, and the put-right
// gave today's chests a second time, and the mornings given early that had fallen out gave theirs again.
struct ManyMovesAhead : NamedRow {
    int Moves = 32;
    bool Weeks = false;
    PassesBy PutRightBy = PassesBy::Play;
};

class ManyMovesAheadTest : public ClockTest, public ::testing::WithParamInterface<ManyMovesAhead> {};

TEST_P(ManyMovesAheadTest, TodayAndThisWeekStayBegun) {
    const ManyMovesAhead& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    ClaimAll(Missions().Daily());
    ClaimAll(Missions().Weekly());
    const std::optional<int64_t> today = Missions().Daily().Begun().Latest();
    const std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
    ASSERT_TRUE(today && week);
    double ahead = 0;
    for (int move = 0; move < row.Moves; ++move) {
        const double step = row.Weeks ? 7 * kDay : move == 0 ? 2 * kDay : kDay;
        Host().Clock().MoveWallClock(step);
        ahead += step;
        StepSeconds(3);
        ASSERT_TRUE(Spend()) << "no chests in the day " << ahead / kDay << " days ahead";
    }
    const auto right = [&] { Host().Clock().MoveWallClock(-ahead); };
    if (row.PutRightBy == PassesBy::Play) {
        right();
        StepSeconds(3);
    } else if (row.PutRightBy == PassesBy::Background) {
        StayAway(60, right);
        StepSeconds(3);
    } else {
        PassOn(60, row.PutRightBy, right);
    }
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at the put-right");
        EXPECT_FALSE(Spend()) << "today's chests came again";
        EXPECT_TRUE(Missions().Daily().Begun().Has(*today)) << "today pushed out of the days begun";
        EXPECT_TRUE(Missions().Weekly().Begun().Has(*week)) << "this week pushed out of the weeks begun";
        if (!restarted) PassOn(60, PassesBy::Quit);
    }
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no day's set the next morning";
    EXPECT_TRUE(Spend()) << "no chests the next morning, passed over ahead";
    PassOn(60, PassesBy::Quit);
    EXPECT_FALSE(Spend()) << "the next morning's chests came again";
    const std::optional<int64_t> next = Missions().Daily().Begun().Latest();
    PassOn(ToTheNext(6 * kHour + 30 * 60), PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), next) << "no day's set the morning after";
    EXPECT_EQ(Spend(), row.Weeks) << (row.Weeks ? "no chests the morning after, passed over ahead"
                                                : "the chests given early came again the morning after");
}

INSTANTIATE_TEST_SUITE_P(
    PutRight, ManyMovesAheadTest,
    ::testing::Values(
        Named("32 days, in play", ManyMovesAhead{}),
        Named("32 days, over a quit", ManyMovesAhead{.PutRightBy = PassesBy::Quit}),
        Named("32 days, over a kill", ManyMovesAhead{.PutRightBy = PassesBy::Kill}),
        Named("32 days, in the background", ManyMovesAhead{.PutRightBy = PassesBy::Background}),
        Named("33 days, in play", ManyMovesAhead{.Moves = 33}),
        Named("33 days, over a quit", ManyMovesAhead{.Moves = 33, .PutRightBy = PassesBy::Quit}),
        Named("33 days, over a kill", ManyMovesAhead{.Moves = 33, .PutRightBy = PassesBy::Kill}),
        Named("33 days, in the background", ManyMovesAhead{.Moves = 33, .PutRightBy = PassesBy::Background}),
        Named("100 days, in play", ManyMovesAhead{.Moves = 100}),
        Named("100 days, over a quit", ManyMovesAhead{.Moves = 100, .PutRightBy = PassesBy::Quit}),
        Named("100 days, over a kill", ManyMovesAhead{.Moves = 100, .PutRightBy = PassesBy::Kill}),
        Named("100 days, in the background", ManyMovesAhead{.Moves = 100, .PutRightBy = PassesBy::Background}),
        Named("33 weeks, in play", ManyMovesAhead{.Moves = 33, .Weeks = true}),
        Named("33 weeks, over a quit", ManyMovesAhead{.Moves = 33, .Weeks = true, .PutRightBy = PassesBy::Quit}),
        Named("33 weeks, over a kill", ManyMovesAhead{.Moves = 33, .Weeks = true, .PutRightBy = PassesBy::Kill}),
        Named("33 weeks, in the background",
              ManyMovesAhead{.Moves = 33, .Weeks = true, .PutRightBy = PassesBy::Background})),
    RowName<ManyMovesAhead>);

// At 03:00 the clock two or five hours fast, so that it passes the day's 06:00 early, where the day's set turns and
// is drawn before its time, and put right at 07:00, in play, in the background or over a quit: the day's set and the
// chests' lock end at the next 06:00, and that morning brings the next set and its chests there, not before. Where
// only a clock less than an hour fast was taken for one set by hand, the set held to its length from that early turn
// kept its hold after a put-right in play and ended two or five hours before the next 06:00, where over a quit it
// ended at 06:00.
struct HoursFastOverTheTurn : NamedRow {
    double Fast = 2 * kHour;
    PassesBy PutRightBy = PassesBy::Play;
};

class HoursFastOverTheTurnTest : public ClockTest, public ::testing::WithParamInterface<HoursFastOverTheTurn> {};

TEST_P(HoursFastOverTheTurnTest, TheNextMorningComesAtItsSix) {
    const HoursFastOverTheTurn& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    PassOn(ToTheNext(3 * kHour), PassesBy::Play);
    const std::optional<int64_t> yesterday = Missions().Daily().Begun().Latest();
    Host().Clock().MoveWallClock(row.Fast);
    StepSeconds(2);
    PassOn(ToTheNext(7 * kHour + row.Fast), PassesBy::Play);
    ASSERT_NE(Missions().Daily().Begun().Latest(), yesterday) << "no set at the clock's early 06:00";
    const auto right = [&] { Host().Clock().MoveWallClock(-row.Fast); };
    if (row.PutRightBy == PassesBy::Play) {
        right();
        StepSeconds(2);
    } else if (row.PutRightBy == PassesBy::Background) {
        StayAway(60, right);
        StepSeconds(2);
    } else {
        PassOn(60, row.PutRightBy, right);
    }
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
        << "the day's set ends elsewhere than at the next 06:00";
    EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the next 06:00";
    Spend();
    const std::optional<int64_t> set = Missions().Daily().Begun().Latest();
    PassOn(ToTheNext(5 * kHour + 50 * 60), PassesBy::Play);
    EXPECT_EQ(Missions().Daily().Begun().Latest(), set) << "the next set came before its 06:00";
    EXPECT_TRUE(Locked()) << "the next chests came before their 06:00";
    PassOn(20 * 60, PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), set) << "no set at the next 06:00";
    EXPECT_TRUE(Spend()) << "no chests at the next 06:00";
}

INSTANTIATE_TEST_SUITE_P(
    PutRightAtSeven, HoursFastOverTheTurnTest,
    ::testing::Values(
        Named("2 hours fast, in play", HoursFastOverTheTurn{}),
        Named("2 hours fast, in the background", HoursFastOverTheTurn{.PutRightBy = PassesBy::Background}),
        Named("2 hours fast, over a quit", HoursFastOverTheTurn{.PutRightBy = PassesBy::Quit}),
        Named("5 hours fast, in play", HoursFastOverTheTurn{.Fast = 5 * kHour}),
        Named("5 hours fast, in the background",
              HoursFastOverTheTurn{.Fast = 5 * kHour, .PutRightBy = PassesBy::Background}),
        Named("5 hours fast, over a quit", HoursFastOverTheTurn{.Fast = 5 * kHour, .PutRightBy = PassesBy::Quit})),
    RowName<HoursFastOverTheTurn>);

// At noon the clock a day, a week or a year ahead for five seconds, where the day's set is drawn before its time and
// the chests of the day that it reads are spent, and put right in play; at once or a second later the power goes (the
// next start on a boot of its own) or the game quits, and it starts the next day at 07:06 with the calendar right: the
// day's set ends at the next 06:00 and the week's at the next Monday's, with that day's chests at the start unless the
// clock a day ahead gave them early. Where the record written in the frame of the put-right kept the hold of the set's
// length from its draw, the set ran on to 12:00 that day and the chests came only then.
struct PutRightThenClosed : NamedRow {
    double Ahead = kDay;
    PassesBy ClosedBy = PassesBy::Kill;
    double After = 0;
};

class PutRightThenClosedTest : public ClockTest, public ::testing::WithParamInterface<PutRightThenClosed> {};

TEST_P(PutRightThenClosedTest, TheNextMorningsStartBringsItsDay) {
    const PutRightThenClosed& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(row.Ahead, 5));
    Host().Clock().MoveWallClock(-row.Ahead);
    StepFrames();
    if (row.After > 0) StepSeconds(row.After);
    const double toTheStart = ToTheNext(7 * kHour + 6 * 60);
    if (row.ClosedBy == PassesBy::Kill) {
        KillAndRelaunch(toTheStart, /*reboots=*/true);
    } else {
        Relaunch(toTheStart, /*reboots=*/true);
    }
    Boot();
    StepSeconds(2);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
        << "the day's set ends elsewhere than at the next 06:00";
    EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), ToTheNextSix(true), 15)
        << "the week's set ends elsewhere than at the next Monday's 06:00";
    EXPECT_EQ(Spend(), row.Ahead > kDay) << (row.Ahead > kDay ? "no chests for the day at the start"
                                                              : "the chests given early came again at the start");
    EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the next 06:00";
}

INSTANTIATE_TEST_SUITE_P(ThePowerGoesOrItQuits, PutRightThenClosedTest,
                         ::testing::Values(Named("a day ahead, the power at once", PutRightThenClosed{}),
                                           Named("a week ahead, the power at once",
                                                 PutRightThenClosed{.Ahead = 7 * kDay}),
                                           Named("a year ahead, the power at once", PutRightThenClosed{.Ahead = kYear}),
                                           Named("a week ahead, the power a second later",
                                                 PutRightThenClosed{.Ahead = 7 * kDay, .After = 1}),
                                           Named("a week ahead, a quit at once",
                                                 PutRightThenClosed{.Ahead = 7 * kDay, .ClosedBy = PassesBy::Quit})),
                         RowName<PutRightThenClosed>);

// A day ahead for a moment at 20:00 on Monday, whose chests the clock gives as Tuesday's, and put right; Tuesday's
// 06:00 brings its set without chests. At 01:00 on Wednesday the clock ahead again, a day, two or a week, the chests of
// the day that it reads spent, and the game away over the true 06:00: put right while it is away, or after it comes
// back, its chests spent again. Each morning's chests come once: Wednesday's as the clock is put right, where a clock
// that gave a later day early passed over it, and each morning after at its 06:00 but that of a day given early. Where
// the set that stood for Tuesday's morning, named after Wednesday, counted as Wednesday's chests given, Wednesday's
// never came. Its neighbours: without the first episode or the second, a year in place of either, put right before
// 06:00, in play, and each way the game is away.
struct AheadAfterAKeptMorning : NamedRow {
    // The move ahead at 20:00 on Monday, and the one at 01:00 on Wednesday; none where 0.
    double First = kDay;
    double Second = 2 * kDay;
    PassesBy AwayBy = PassesBy::Quit;
    // The machine asleep with the game in view, rather than `AwayBy`; or a power cut, whose start is on a boot of its
    // own.
    bool Asleep = false;
    bool PowerCut = false;
    // Whether the clock is put right after the game comes back, rather than while it is away.
    bool RightAfterTheReturn = false;
    // The time of day of the return.
    double Back = 7 * kHour + 5 * 60;
    // How fast the clock reads over Tuesday's turn, set so at 05:00 and right again at 06:57; none where 0.
    double FastAtTheTurn = 0;
    // Whether it is set so at 04:30 instead, and put right at `RightAt`, after the turn that it reads as the game comes
    // back from the background there.
    bool RightBeforeTheSix = false;
    double RightAt = 5 * kHour + 45 * 60;
    // The zone moved that many hours east, west where below nothing, just before the clock is put right.
    double Zone = 0;
    // Whether chests come as the clock moves ahead on Wednesday, as the game comes back, as the clock is put right,
    // and at 06:02 on each morning after it, Thursday's, Friday's and Saturday's.
    std::vector<bool> Chests;
};

class AheadAfterAKeptMorningTest : public ClockTest, public ::testing::WithParamInterface<AheadAfterAKeptMorning> {};

TEST_P(AheadAfterAKeptMorningTest, EachMorningsChestsComeOnce) {
    const AheadAfterAKeptMorning& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(SpendMondayEveningAhead(row.First));
    if (row.FastAtTheTurn > 0) {
        PassOn(ToTheNext(row.RightBeforeTheSix ? 4 * kHour + 30 * 60 : 5 * kHour), PassesBy::Play);
        Host().Clock().MoveWallClock(row.FastAtTheTurn);
        StepSeconds(5);
    }
    if (row.RightBeforeTheSix) {
        PassOn(row.RightAt - (4 * kHour + 30 * 60), PassesBy::Background);
        Host().Clock().MoveWallClock(-row.FastAtTheTurn);
        StepSeconds(5);
    }
    PassOn(ToTheNext(6 * kHour + 57 * 60), row.RightBeforeTheSix ? PassesBy::Background : PassesBy::Play);
    if (row.FastAtTheTurn > 0 && !row.RightBeforeTheSix) {
        PassOn(row.FastAtTheTurn, PassesBy::Play);
        Host().Clock().MoveWallClock(-row.FastAtTheTurn);
        StepSeconds(5);
    }
    ASSERT_EQ(Spend(), row.First != kDay) << "Tuesday's morning";
    PassOn(ToTheNext(kHour), PassesBy::Play);
    Host().Clock().MoveWallClock(row.Second);
    StepSeconds(5);
    const std::vector<const char*>& moments = kMomentsOfAnEpisode;
    ASSERT_GT(row.Chests.size(), moments.size());
    EXPECT_EQ(Spend(), row.Chests[0]) << moments[0];
    const auto right = [&] {
        if (row.Zone != 0) SetZone(row.Zone);
        Host().Clock().MoveWallClock(-row.Second);
    };
    AwayToTheReturn(ToTheNext(row.Back), row.AwayBy, row.Asleep, row.PowerCut,
                    row.RightAfterTheReturn ? std::function<void()>() : right);
    EXPECT_EQ(Spend(), row.Chests[1]) << moments[1];
    if (row.RightAfterTheReturn) {
        if (row.Zone != 0) {
            SetZone(row.Zone);
            StepSeconds(5);
        }
        Host().Clock().MoveWallClock(-row.Second);
        StepSeconds(5);
    }
    EXPECT_EQ(Spend(), row.Chests[2]) << moments[2];
    // A zone moved west reads the day before the set's, at 02:05 for five west: the set stands for its own day, to the
    // local 06:00 after it.
    const double toTheEnd = row.Zone < 0 ? ToSix(1) : ToTheNextSix(false);
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), toTheEnd, 15)
        << "the day's set ends elsewhere than at the local 06:00 after the put-right";
    EXPECT_NEAR(Lock(), toTheEnd, 15) << "the chests' lock ends elsewhere than at that 06:00";
    PassOn(60, PassesBy::Quit);
    EXPECT_FALSE(Spend()) << "the chests came again after a quit";
    ExpectTheMorningsAfter(row.Chests, moments.size());
}

// Tuesday's turn read that many seconds fast, the clock set so at 04:30, and put right in the background before the
// true 06:00, at `rightAt`: that 06:00 brings no chests again, as the morning stays to come while the game's reckoning
// has yet to reach it, and the second episode ahead gives none early, as the day that it reads was begun at that turn,
// without chests, for which its own morning brings them.
AheadAfterAKeptMorning PutRightBeforeTheSix(double fast, double rightAt = 5 * kHour + 45 * 60) {
    return AheadAfterAKeptMorning{.FastAtTheTurn = fast,
                                  .RightBeforeTheSix = true,
                                  .RightAt = rightAt,
                                  .Chests = {false, true, false, true, true, true}};
}

// Three days ahead on Monday evening, then a day at 01:00 on Wednesday, and the zone moved that many hours, east or
// west, just before the put-right after a return from the background, or while the game is closed for a quit: the set
// that stands for Wednesday ends at the local 06:00 after its day, Thursday's, in play as over the restart. A zone
// west is followed to its first local morning, Wednesday's.
AheadAfterAKeptMorning ZoneMovedBeforeThePutRight(double zone, bool afterTheBackground) {
    AheadAfterAKeptMorning row{
        .First = 3 * kDay, .Second = kDay, .Zone = zone, .Chests = {true, false, false, false, true, true}};
    if (afterTheBackground) {
        row.AwayBy = PassesBy::Background;
        row.RightAfterTheReturn = true;
    }
    if (zone < 0) row.Chests.resize(4);
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    AtOneOnWednesday, AheadAfterAKeptMorningTest,
    ::testing::Values(
        Named("two days, put right over a quit",
              AheadAfterAKeptMorning{.Chests = {true, true, false, false, true, true}}),
        Named("two days, put right over a kill",
              AheadAfterAKeptMorning{.AwayBy = PassesBy::Kill, .Chests = {true, true, false, false, true, true}}),
        Named("two days, put right over a power cut",
              AheadAfterAKeptMorning{.PowerCut = true, .Chests = {true, true, false, false, true, true}}),
        Named("two days, put right in the background",
              AheadAfterAKeptMorning{.AwayBy = PassesBy::Background, .Chests = {true, true, false, false, true, true}}),
        Named("two days, put right asleep",
              AheadAfterAKeptMorning{.Asleep = true, .Chests = {true, true, false, false, true, true}}),
        Named("two days, put right after a quit",
              AheadAfterAKeptMorning{.RightAfterTheReturn = true, .Chests = {true, true, true, false, false, true}}),
        Named("two days, put right after play",
              AheadAfterAKeptMorning{.AwayBy = PassesBy::Play,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, true, true, false, false, true}}),
        Named("a week, put right over a quit",
              AheadAfterAKeptMorning{.Second = 7 * kDay, .Chests = {true, true, false, true, true, true}}),
        Named("a day, put right after the background",
              AheadAfterAKeptMorning{.Second = kDay,
                                     .AwayBy = PassesBy::Background,
                                     .RightAfterTheReturn = true,
                                     .Chests = {false, true, true, false, true, true}}),
        Named("a day, put right after a quit",
              AheadAfterAKeptMorning{
                  .Second = kDay, .RightAfterTheReturn = true, .Chests = {false, true, true, false, true, true}}),
        Named("a day, put right after a kill",
              AheadAfterAKeptMorning{.Second = kDay,
                                     .AwayBy = PassesBy::Kill,
                                     .RightAfterTheReturn = true,
                                     .Chests = {false, true, true, false, true, true}}),
        Named("a day, put right after a sleep",
              AheadAfterAKeptMorning{.Second = kDay,
                                     .Asleep = true,
                                     .RightAfterTheReturn = true,
                                     .Chests = {false, true, true, false, true, true}}),
        Named("a day, put right after play", AheadAfterAKeptMorning{.Second = kDay,
                                                                    .AwayBy = PassesBy::Play,
                                                                    .RightAfterTheReturn = true,
                                                                    .Chests = {false, true, true, false, true, true}}),
        Named("a day, put right in the background",
              AheadAfterAKeptMorning{
                  .Second = kDay, .AwayBy = PassesBy::Background, .Chests = {false, true, false, true, true, true}}),
        Named("two days, put right before 06:00",
              AheadAfterAKeptMorning{.Back = 5 * kHour, .Chests = {true, false, false, true, false, true}}),
        Named("two days alone", AheadAfterAKeptMorning{.First = 0, .Chests = {true, true, false, false, true, true}}),
        Named("the first day alone",
              AheadAfterAKeptMorning{.Second = 0, .Chests = {false, true, false, true, true, true}}),
        Named("a year then two days",
              AheadAfterAKeptMorning{.First = kYear, .Chests = {true, true, false, false, true, true}}),
        Named("a day then a year",
              AheadAfterAKeptMorning{.Second = kYear, .Chests = {true, true, false, true, true, true}}),
        // Thursday given early, Wednesday's set drawn a day ahead and held a day from its draw, and its day begun by
        // the time the clock is put right: the set stands for that day to Thursday's 06:00, where it ended at 01:00.
        Named("three days then a day, put right after the background",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Background,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right after a quit",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right after a kill",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Kill,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right after a power cut",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .PowerCut = true,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right after a sleep",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .Asleep = true,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right after play",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Play,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right in the background",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Background,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right over a quit",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right over a kill",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Kill,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right over a power cut",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .PowerCut = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, put right asleep",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .Asleep = true,
                                     .Chests = {true, false, false, false, true, true}}),
        Named("three days then a day, a zone 14 east, put right after the background",
              ZoneMovedBeforeThePutRight(14, true)),
        Named("three days then a day, a zone 14 east, put right over a quit", ZoneMovedBeforeThePutRight(14, false)),
        Named("three days then a day, a zone 5 east, put right after the background",
              ZoneMovedBeforeThePutRight(5, true)),
        Named("three days then a day, a zone 5 east, put right over a quit", ZoneMovedBeforeThePutRight(5, false)),
        Named("three days then a day, a zone 5 west, put right after the background",
              ZoneMovedBeforeThePutRight(-5, true)),
        Named("three days then a day, a zone 5 west, put right over a quit", ZoneMovedBeforeThePutRight(-5, false)),
        Named("three days then a day, put right before 06:00 after the background",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Background,
                                     .RightAfterTheReturn = true,
                                     .Back = 5 * kHour,
                                     .Chests = {true, false, false, false, false, true}}),
        Named("three days then a day, put right before 06:00 over a quit",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kDay,
                                     .Back = 5 * kHour,
                                     .Chests = {true, false, false, false, false, true}}),
        Named("a day alone, put right after the background",
              AheadAfterAKeptMorning{.First = 0,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Background,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, true, false, false, true, true}}),
        Named("a day alone, put right after a quit",
              AheadAfterAKeptMorning{.First = 0,
                                     .Second = kDay,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, true, false, false, true, true}}),
        Named("a year then a day, put right after the background",
              AheadAfterAKeptMorning{.First = kYear,
                                     .Second = kDay,
                                     .AwayBy = PassesBy::Background,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, true, false, false, true, true}}),
        Named("three days then a year, put right after the background",
              AheadAfterAKeptMorning{.First = 3 * kDay,
                                     .Second = kYear,
                                     .AwayBy = PassesBy::Background,
                                     .RightAfterTheReturn = true,
                                     .Chests = {true, true, true, false, true, true}}),
        // A clock some minutes fast, as one set by hand, over Tuesday's turn, whose chests Monday's clock ahead gave:
        // the day begun there, named after Wednesday, is begun without its chests, not given early, so Wednesday's
        // come as the clock is put right after two days ahead.
        Named("two days, put right over a quit, Tuesday's turn ten minutes fast",
              AheadAfterAKeptMorning{.FastAtTheTurn = 10 * 60, .Chests = {true, true, false, false, true, true}}),
        Named("two days, put right over a quit, Tuesday's turn 59 minutes fast",
              AheadAfterAKeptMorning{.FastAtTheTurn = 59 * 60, .Chests = {true, true, false, false, true, true}}),
        Named("two days, put right after play, Tuesday's turn half an hour fast",
              AheadAfterAKeptMorning{.AwayBy = PassesBy::Play,
                                     .RightAfterTheReturn = true,
                                     .FastAtTheTurn = 30 * 60,
                                     .Chests = {true, true, true, false, false, true}}),
        // The same clock fast over Tuesday's turn and put right before the true 06:00, in the background.
        Named("two days, put right over a quit, Tuesday's turn twenty minutes fast, right before 06:00",
              PutRightBeforeTheSix(20 * 60)),
        Named("two days, put right over a quit, Tuesday's turn half an hour fast, right before 06:00",
              PutRightBeforeTheSix(30 * 60)),
        Named("two days, put right over a quit, Tuesday's turn 59 minutes fast, right before 06:00",
              PutRightBeforeTheSix(59 * 60)),
        // So it does where the game comes back, reads that turn and is put right two minutes before the true 06:00, a
        // clock six or ten minutes fast: the turn is read within the minutes that a clock set by hand strays, and is
        // still not that morning's.
        Named("two days, put right over a quit, Tuesday's turn six minutes fast, right at 05:58",
              PutRightBeforeTheSix(6 * 60, 5 * kHour + 58 * 60)),
        Named("two days, put right over a quit, Tuesday's turn ten minutes fast, right at 05:58",
              PutRightBeforeTheSix(10 * 60, 5 * kHour + 58 * 60)),
        Named("two days, put right over a quit, Tuesday's turn half an hour fast, right at 05:58",
              PutRightBeforeTheSix(30 * 60, 5 * kHour + 58 * 60))),
    RowName<AheadAfterAKeptMorning>);

// A day ahead at 20:00 on Monday, the chests of the day that it reads spent, and left so over two true mornings, in
// play with each morning's chests spent, or away, and put right at 07:05 on Wednesday, as the game comes back or while
// it is away: every true morning from Monday's to Saturday's brings its chests once, early or in its turn, the day
// that the clock passed over as the clock is put right.
struct AheadOverTwoMornings : NamedRow {
    PassesBy AwayBy = PassesBy::Play;
    bool Asleep = false;
    // Whether the clock is put right while the game is away, rather than as it comes back.
    bool RightWhileAway = false;
    // Whether chests come as the game comes back, as the clock is put right, and at 06:02 on Thursday, Friday and
    // Saturday.
    std::vector<bool> Chests;
};

class AheadOverTwoMorningsTest : public ClockTest, public ::testing::WithParamInterface<AheadOverTwoMornings> {};

TEST_P(AheadOverTwoMorningsTest, EachMorningBringsItsChestsOnce) {
    const AheadOverTwoMornings& row = GetParam();
    Boot();
    StepSeconds(2);
    PassOn(ToTheNext(20 * kHour), PassesBy::Play);
    int chests = Spend() ? 1 : 0;
    Host().Clock().MoveWallClock(kDay);
    StepSeconds(5);
    ASSERT_TRUE(Spend()) << "no chests in the day ahead";
    ++chests;
    const auto right = [&] { Host().Clock().MoveWallClock(-kDay); };
    if (row.AwayBy == PassesBy::Play && !row.Asleep) {
        for (int morning = 0; morning < 2; ++morning) {
            PassOn(ToTheNext(6 * kHour + 2 * 60), PassesBy::Play);
            EXPECT_TRUE(Spend()) << "no chests at the true morning " << morning;
            ++chests;
        }
        PassOn(ToTheNext(7 * kHour + 5 * 60), PassesBy::Play);
    } else {
        const double away = ToTheNext(7 * kHour + 5 * 60) + kDay;
        const std::function<void()> meanwhile = row.RightWhileAway ? std::function<void()>(right) : nullptr;
        if (row.Asleep) {
            Host().Advance(away);
            if (meanwhile) meanwhile();
            StepSeconds(2);
        } else if (row.AwayBy == PassesBy::Background) {
            StayAway(away - 2, meanwhile);
            StepSeconds(2);
        } else {
            PassOn(away, row.AwayBy, meanwhile);
        }
    }
    ASSERT_EQ(row.Chests.size(), 5u);
    const bool back = Spend();
    chests += back ? 1 : 0;
    EXPECT_EQ(back, row.Chests[0]) << "as the game came back";
    if (!row.RightWhileAway) {
        right();
        StepSeconds(5);
    }
    const bool putRight = Spend();
    chests += putRight ? 1 : 0;
    EXPECT_EQ(putRight, row.Chests[1]) << "as the clock was put right";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
        << "the day's set ends elsewhere than at the next 06:00 after the put-right";
    PassOn(60, PassesBy::Quit);
    EXPECT_FALSE(Spend()) << "the chests came again after a quit";
    chests += ExpectTheMorningsAfter(row.Chests, 2);
    EXPECT_EQ(chests, 6) << "the chests of six mornings, from Monday's to Saturday's";
}

INSTANTIATE_TEST_SUITE_P(
    ADayAheadOnMonday, AheadOverTwoMorningsTest,
    ::testing::Values(
        Named("in play", AheadOverTwoMornings{.Chests = {false, false, false, true, true}}),
        Named("over a quit", AheadOverTwoMornings{.AwayBy = PassesBy::Quit, .Chests = {true, true, false, true, true}}),
        Named("over a kill", AheadOverTwoMornings{.AwayBy = PassesBy::Kill, .Chests = {true, true, false, true, true}}),
        Named("in the background",
              AheadOverTwoMornings{.AwayBy = PassesBy::Background, .Chests = {true, true, false, true, true}}),
        Named("asleep", AheadOverTwoMornings{.Asleep = true, .Chests = {true, true, false, true, true}}),
        Named("put right over a quit",
              AheadOverTwoMornings{
                  .AwayBy = PassesBy::Quit, .RightWhileAway = true, .Chests = {true, false, true, true, true}}),
        Named("put right over a kill",
              AheadOverTwoMornings{
                  .AwayBy = PassesBy::Kill, .RightWhileAway = true, .Chests = {true, false, true, true, true}}),
        Named("put right in the background",
              AheadOverTwoMornings{
                  .AwayBy = PassesBy::Background, .RightWhileAway = true, .Chests = {true, false, true, true, true}}),
        Named("put right asleep",
              AheadOverTwoMornings{.Asleep = true, .RightWhileAway = true, .Chests = {true, false, true, true, true}})),
    RowName<AheadOverTwoMornings>);
// A clock moved ahead a day at a time more often than the days begun keep before today and a year of days ahead
// together, with each day's chests spent, and put right in play: the earliest begun ahead go, and today stays among
// the days begun of the chests and of the day's missions, at the put-right and after a restart; its chests do not come
// again, and this week stays begun. Where either list dropped the earliest whatever the moment, today went first.
TEST_F(ClockTest, MovesAheadPastAYearOfDaysForgetNotToday) {
    Boot();
    StepSeconds(2);
    Spend();
    const std::optional<int64_t> today = Missions().Daily().Begun().Latest();
    const std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
    ASSERT_TRUE(today && week);
    const auto moves = static_cast<double>(persistence::PeriodsBegun::kKept + persistence::PeriodsBegun::kKeptAhead);
    for (double move = 0; move < moves; ++move) {
        Host().Clock().MoveWallClock(kDay);
        StepSeconds(3);
        ASSERT_TRUE(Spend()) << "no chests in the day " << move + 1 << " days ahead";
    }
    Host().Clock().MoveWallClock(-moves * kDay);
    StepSeconds(3);
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "at the put-right");
        EXPECT_FALSE(Spend()) << "today's chests came again";
        EXPECT_TRUE(Missions().Daily().Begun().Has(*today)) << "today pushed out of the days begun";
        EXPECT_TRUE(persistence::PeriodsBegun::FromText(Host().Preferences().GetString("DaysBegun")).Has(*today))
            << "today pushed out of the days whose chests were given";
        EXPECT_TRUE(Missions().Weekly().Begun().Has(*week)) << "this week pushed out of the weeks begun";
        if (!restarted) PassOn(60, PassesBy::Quit);
    }
}

// A reboot ten minutes long the morning after the day's 06:00, whose calendar comes back slow (at the leave's
// reading), right or fast by ten minutes, after a clock two days ahead on the day before, put right at once or only
// just before the reboot, or without one; and a time sync twenty seconds into the run, or none. The day's set and the
// chests' lock end at the calendar's next 06:00, the week's at its Monday's, and that morning brings the next day's
// set, its chests unless the clock ahead gave them early; the welcome back offers the time off once, at the start, or
// at the sync where the calendar came back slow. Where the reboot came back slow, the reckoning took the sync for a
// clock put ahead, the ten minutes went unpaid, and a day's set held over the reboot ended ten minutes after that
// 06:00, and every set after it; where the clock was ahead until the morning, the next day's set came only a day later.
struct RebootAfterTheTurn : NamedRow {
    double Calendar = 0;
    enum { Never, PutRightAtOnce, PutRightAtTheReboot } Ahead = Never;
    bool Synced = false;
    // Synced while the game is in the background for ten minutes.
    bool InTheBackground = false;
};

class RebootAfterTheTurnTest : public ClockTest, public ::testing::WithParamInterface<RebootAfterTheTurn> {};

TEST_P(RebootAfterTheTurnTest, TheDayAndTheChestsEndAtTheCalendarsSix) {
    const RebootAfterTheTurn& row = GetParam();
    if (row.Ahead == RebootAfterTheTurn::Never) {
        Boot();
        StepSeconds(2);
        Spend();
    } else {
        ASSERT_NO_FATAL_FAILURE(SpendTheChestsAhead(2 * kDay));
        if (row.Ahead == RebootAfterTheTurn::PutRightAtOnce) Host().Clock().MoveWallClock(-2 * kDay);
        StepSeconds(2);
    }
    const double toSeven = ToTheNext(7 * kHour);
    PassOn(toSeven, PassesBy::Background);
    ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(toSeven));
    Spend();
    if (row.Ahead == RebootAfterTheTurn::PutRightAtTheReboot) {
        // The put-right brings the chests of the day that the time brought.
        Host().Clock().MoveWallClock(-2 * kDay);
        StepSeconds(2);
        EXPECT_TRUE(Spend()) << "the put-right brought no chests for the day";
    }
    constexpr double kOff = 600;
    Quit();
    Host().Clock().MoveWallClock(row.Calendar);
    Relaunch(kOff, /*reboots=*/true);
    Boot();
    StepSeconds(20);
    // The start offers what the calendar tells; a slow one tells the time off once it is put right.
    ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(std::max(kOff + row.Calendar, 0.0)));
    if (row.Synced && row.InTheBackground) {
        StayAway(600 - 2, [&] { Host().Clock().MoveWallClock(-row.Calendar); });
        StepSeconds(2);
        ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(600 - row.Calendar));
    } else if (row.Synced) {
        Host().Clock().MoveWallClock(-row.Calendar);
        StepSeconds(5);
        ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(-row.Calendar));
    }
    const auto expectTheEnds = [&](const char* at) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
            << "the day's set ends elsewhere than at the calendar's next 06:00";
        EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the next 06:00";
        EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), ToTheNextSix(true), 15)
            << "the week's set ends elsewhere than at the next Monday's 06:00";
    };
    expectTheEnds("after the reboot");
    const std::optional<int64_t> day = Missions().Daily().Begun().Latest();
    PassOn(ToTheNextSix(false) + 60, PassesBy::Play);
    EXPECT_NE(Missions().Daily().Begun().Latest(), day) << "the morning brought no set";
    EXPECT_EQ(Spend(), row.Ahead == RebootAfterTheTurn::Never)
        << (row.Ahead == RebootAfterTheTurn::Never ? "the morning brought no chests"
                                                   : "the chests given early came again");
    expectTheEnds("the next morning");
}

INSTANTIATE_TEST_SUITE_P(
    SlowRightOrFast, RebootAfterTheTurnTest,
    ::testing::Values(
        Named("slow", RebootAfterTheTurn{.Calendar = -600}),
        Named("slow, synced", RebootAfterTheTurn{.Calendar = -600, .Synced = true}),
        Named("right", RebootAfterTheTurn{}), Named("fast", RebootAfterTheTurn{.Calendar = 600}),
        Named("slow after a clock ahead",
              RebootAfterTheTurn{.Calendar = -600, .Ahead = RebootAfterTheTurn::PutRightAtOnce}),
        Named("slow, synced after a clock ahead",
              RebootAfterTheTurn{.Calendar = -600, .Ahead = RebootAfterTheTurn::PutRightAtOnce, .Synced = true}),
        Named("right after a clock ahead", RebootAfterTheTurn{.Ahead = RebootAfterTheTurn::PutRightAtOnce}),
        Named("fast after a clock ahead",
              RebootAfterTheTurn{.Calendar = 600, .Ahead = RebootAfterTheTurn::PutRightAtOnce}),
        Named("slow after a clock ahead until the morning",
              RebootAfterTheTurn{.Calendar = -600, .Ahead = RebootAfterTheTurn::PutRightAtTheReboot}),
        Named("slow, synced after a clock ahead until the morning",
              RebootAfterTheTurn{.Calendar = -600, .Ahead = RebootAfterTheTurn::PutRightAtTheReboot, .Synced = true}),
        Named("right after a clock ahead until the morning",
              RebootAfterTheTurn{.Ahead = RebootAfterTheTurn::PutRightAtTheReboot}),
        Named("fast after a clock ahead until the morning",
              RebootAfterTheTurn{.Calendar = 600, .Ahead = RebootAfterTheTurn::PutRightAtTheReboot}),
        Named("slow, synced in the background",
              RebootAfterTheTurn{.Calendar = -600, .Synced = true, .InTheBackground = true}),
        Named("slow, synced in the background after a clock ahead",
              RebootAfterTheTurn{.Calendar = -600,
                                 .Ahead = RebootAfterTheTurn::PutRightAtOnce,
                                 .Synced = true,
                                 .InTheBackground = true}),
        Named("slow, synced in the background after a clock ahead until the morning",
              RebootAfterTheTurn{.Calendar = -600,
                                 .Ahead = RebootAfterTheTurn::PutRightAtTheReboot,
                                 .Synced = true,
                                 .InTheBackground = true})),
    RowName<RebootAfterTheTurn>);

// A reboot, after a night off or ten minutes long the morning after the game saw the day's 06:00, whose calendar
// comes back right, half an hour or an hour fast; and a move back in play, ten seconds into the run, ten minutes or
// hours: by as far as it was fast, as a time sync steps it, in two steps of half of that, by more, or by hand where it
// came back right; then the calendar put right where it is not, in play or while the game is away, and the two
// mornings after, with a day ahead for a minute first or not. A sync and a hand move read the same, so whichever it
// was, the day's set, the chests' lock and the week's set end at the true 06:00 and Monday once the calendar is right,
// each morning brings its set and its chests once, a move back over the 06:00 that the reboot began the day at
// brings neither again, and the time off is paid once, at the start: a move within what the calendar may have been
// fast by is no time away, either way.
struct FastReboot : NamedRow {
    double Fast = 0;
    double Back = 0;
    int Steps = 1;
    double After = 10;
    bool AfterTheTurn = false;
    // The time of day of the reboot after the night off, on a Tuesday, a Monday or a Sunday.
    double At = 7 * kHour;
    bool OnMonday = false;
    bool OnSunday = false;
    // Play after the moves back, before the calendar is put right.
    double Wait = 0;
    // Put right in play, or while the game is away for ten minutes, on the same boot.
    PassesBy RightBy = PassesBy::Play;
    // Then a day ahead for a minute, where the next morning's chests are spent, and put right.
    bool DayAheadAfter = false;
    // Put right in play after a power cut: the run killed and the machine started again ten minutes later, with the
    // calendar still fast.
    bool PowerCut = false;
    // Whether the calendar fast reads the day after the true one at the reboot: that day is begun early, and the true
    // one's chests come as the calendar is put right, where that day's morning brings none.
    bool ReadsTheDayAfter = false;
};

class FastRebootTest : public ClockTest, public ::testing::WithParamInterface<FastReboot> {};

TEST_P(FastRebootTest, TheMorningsComeAtTheTrueSix) {
    const FastReboot& row = GetParam();
    Boot();
    StepSeconds(2);
    Spend();
    const double toEvening = row.AfterTheTurn ? ToTheNext(7 * kHour)
                             : row.OnMonday   ? ToTheNextSix(true) - 8 * kHour
                             : row.OnSunday   ? ToTheNextSix(true) - 32 * kHour
                                              : ToTheNext(22 * kHour);
    PassOn(toEvening, PassesBy::Background);
    ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(toEvening));
    EXPECT_EQ(Spend(), row.AfterTheTurn || row.OnMonday || row.OnSunday)
        << "the chests of the mornings that the game saw";
    const double off = row.AfterTheTurn ? 600 : ToTheNext(row.At);
    Quit();
    Host().Clock().MoveWallClock(row.Fast);
    Relaunch(off, /*reboots=*/true);
    Boot();
    StepSeconds(5);
    ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(off + row.Fast));
    EXPECT_EQ(Spend(), !row.AfterTheTurn) << "the chests of the day that the start reads";
    if (row.After > 600) {
        PassOn(row.After - 9, PassesBy::Background);
        ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(row.After - 9));
    } else {
        StepSeconds(row.After - 9);
    }
    for (int step = 0; step < row.Steps; ++step) {
        Host().Clock().MoveWallClock(-row.Back / row.Steps);
        StepSeconds(5);
    }
    if (row.Wait > 0) {
        const std::optional<int64_t> day = Missions().Daily().Begun().Latest();
        const std::optional<int64_t> week = Missions().Weekly().Begun().Latest();
        Host().Advance(row.Wait - 2);
        StepSeconds(2);
        ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(row.Wait));
        EXPECT_EQ(Missions().Daily().Begun().Latest(), day) << "the day begun at the reboot began again";
        EXPECT_EQ(Missions().Weekly().Begun().Latest(), week) << "the week begun at the reboot began again";
        EXPECT_FALSE(Spend()) << "the chests of the day begun at the reboot came again";
    }
    const auto right = [&] { Host().Clock().MoveWallClock(row.Back - row.Fast); };
    if (row.PowerCut) {
        Get<persistence::ISaveService>().SaveAll(false);
        StepSeconds(1);
        KillAndRelaunch(600, /*reboots=*/true);
        Boot();
        StepSeconds(2);
        ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(600));
        right();
        StepSeconds(5);
    } else if (row.RightBy == PassesBy::Background) {
        StayAway(600 - 2, right);
        StepSeconds(2);
    } else if (row.RightBy != PassesBy::Play) {
        PassOn(600, row.RightBy, right);
    } else if (row.Back != row.Fast) {
        right();
        StepSeconds(5);
    }
    if (row.RightBy != PassesBy::Play) {
        ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(600));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectWelcomeFor(0));
    EXPECT_EQ(Spend(), row.ReadsTheDayAfter) << (row.ReadsTheDayAfter ? "no chests of the true day as it was put right"
                                                                      : "the moves brought the chests again");
    if (row.DayAheadAfter) {
        Host().Clock().MoveWallClock(kDay);
        StepSeconds(60);
        EXPECT_TRUE(Spend()) << "no chests in the day ahead";
        Host().Clock().MoveWallClock(-kDay);
        StepSeconds(5);
    }
    // Put right before the true 06:00, the day that the reboot began early goes on to the 06:00 after it, whose
    // morning brings its set and chests; as does one whose morning its day after the true one began early.
    const bool beforeTheSix = missions::MissionUtils::NowDateTime().Hour() < 6;
    const double toTheEnd = beforeTheSix ? ToSix(1) : ToTheNextSix(false);
    const bool nextMorning = !row.DayAheadAfter && !beforeTheSix && !row.ReadsTheDayAfter;
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), toTheEnd, 15)
        << "the day's set ends elsewhere than at the true 06:00";
    EXPECT_NEAR(Lock(), toTheEnd, 15) << "the chests' lock ends elsewhere than at the true 06:00";
    // A week begun on Sunday by the calendar fast after a week begun already goes on to its own end, as a day begun
    // so after a day begun does: it turns on the Monday after.
    EXPECT_NEAR(Missions().Weekly().ExpiredGroup().SecondsLeft(), ToTheNextSix(true) + (row.OnSunday ? 7 * kDay : 0),
                15)
        << "the week's set ends elsewhere than at a true Monday's 06:00";
    ExpectTheMorningsAfter({nextMorning, true}, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SyncedOrByHand, FastRebootTest,
    ::testing::Values(
        Named("right", FastReboot{}), Named("right, half an hour back by hand", FastReboot{.Back = kHour / 2}),
        Named("right, an hour back by hand", FastReboot{.Back = kHour}),
        Named("right, an hour back by hand after ten minutes", FastReboot{.Back = kHour, .After = 600}),
        Named("half an hour fast, synced", FastReboot{.Fast = kHour / 2, .Back = kHour / 2}),
        Named("half an hour fast, synced after ten minutes",
              FastReboot{.Fast = kHour / 2, .Back = kHour / 2, .After = 600}),
        Named("half an hour fast, synced in two steps", FastReboot{.Fast = kHour / 2, .Back = kHour / 2, .Steps = 2}),
        Named("half an hour fast, an hour back", FastReboot{.Fast = kHour / 2, .Back = kHour}),
        Named("an hour fast, synced", FastReboot{.Fast = kHour, .Back = kHour}),
        Named("an hour fast, synced after ten minutes", FastReboot{.Fast = kHour, .Back = kHour, .After = 600}),
        Named("an hour fast, synced in two steps", FastReboot{.Fast = kHour, .Back = kHour, .Steps = 2}),
        Named("an hour fast, synced in two steps after ten minutes",
              FastReboot{.Fast = kHour, .Back = kHour, .Steps = 2, .After = 600}),
        Named("an hour fast, two hours back", FastReboot{.Fast = kHour, .Back = 2 * kHour}),
        Named("an hour fast, two hours back after ten minutes",
              FastReboot{.Fast = kHour, .Back = 2 * kHour, .After = 600}),
        Named("after the turn, right", FastReboot{.AfterTheTurn = true}),
        Named("after the turn, right, half an hour back by hand", FastReboot{.Back = kHour / 2, .AfterTheTurn = true}),
        Named("after the turn, right, an hour back by hand", FastReboot{.Back = kHour, .AfterTheTurn = true}),
        Named("after the turn, right, an hour back by hand after ten minutes",
              FastReboot{.Back = kHour, .After = 600, .AfterTheTurn = true}),
        Named("after the turn, half an hour fast, synced",
              FastReboot{.Fast = kHour / 2, .Back = kHour / 2, .AfterTheTurn = true}),
        Named("after the turn, half an hour fast, synced after ten minutes",
              FastReboot{.Fast = kHour / 2, .Back = kHour / 2, .After = 600, .AfterTheTurn = true}),
        Named("after the turn, half an hour fast, synced in two steps",
              FastReboot{.Fast = kHour / 2, .Back = kHour / 2, .Steps = 2, .AfterTheTurn = true}),
        Named("after the turn, half an hour fast, an hour back",
              FastReboot{.Fast = kHour / 2, .Back = kHour, .AfterTheTurn = true}),
        Named("after the turn, an hour fast, synced", FastReboot{.Fast = kHour, .Back = kHour, .AfterTheTurn = true}),
        Named("after the turn, an hour fast, synced after ten minutes",
              FastReboot{.Fast = kHour, .Back = kHour, .After = 600, .AfterTheTurn = true}),
        Named("after the turn, an hour fast, synced in two steps",
              FastReboot{.Fast = kHour, .Back = kHour, .Steps = 2, .AfterTheTurn = true}),
        Named("after the turn, an hour fast, synced in two steps after ten minutes",
              FastReboot{.Fast = kHour, .Back = kHour, .Steps = 2, .After = 600, .AfterTheTurn = true}),
        Named("after the turn, an hour fast, two hours back",
              FastReboot{.Fast = kHour, .Back = 2 * kHour, .AfterTheTurn = true}),
        Named("after the turn, an hour fast, two hours back after ten minutes",
              FastReboot{.Fast = kHour, .Back = 2 * kHour, .After = 600, .AfterTheTurn = true}),
        Named("an hour fast, a day back", FastReboot{.Fast = kHour, .Back = kDay}),
        Named("right, an hour back by hand hours after the boot", FastReboot{.Back = kHour, .After = 3 * kHour}),
        Named("right, an hour back by hand hours after the boot, then a day ahead",
              FastReboot{.Back = kHour, .After = 3 * kHour, .DayAheadAfter = true}),
        Named("right, an hour back by hand, then a day ahead", FastReboot{.Back = kHour, .DayAheadAfter = true}),
        Named("an hour fast, synced, then a day ahead",
              FastReboot{.Fast = kHour, .Back = kHour, .DayAheadAfter = true}),
        Named("right, an hour back by hand, put right over a quit",
              FastReboot{.Back = kHour, .RightBy = PassesBy::Quit}),
        Named("right, an hour back by hand, put right over a kill",
              FastReboot{.Back = kHour, .RightBy = PassesBy::Kill}),
        Named("right, an hour back by hand, put right in the background",
              FastReboot{.Back = kHour, .RightBy = PassesBy::Background}),
        Named("right, an hour back by hand, put right over a quit, then a day ahead",
              FastReboot{.Back = kHour, .RightBy = PassesBy::Quit, .DayAheadAfter = true}),
        Named("right, an hour back by hand, put right over a kill, then a day ahead",
              FastReboot{.Back = kHour, .RightBy = PassesBy::Kill, .DayAheadAfter = true}),
        Named("right, an hour back by hand, put right in the background, then a day ahead",
              FastReboot{.Back = kHour, .RightBy = PassesBy::Background, .DayAheadAfter = true}),
        Named("an hour fast, synced, then a quit", FastReboot{.Fast = kHour, .Back = kHour, .RightBy = PassesBy::Quit}),
        Named("an hour fast, two hours back, put right over a quit, then a day ahead",
              FastReboot{.Fast = kHour, .Back = 2 * kHour, .RightBy = PassesBy::Quit, .DayAheadAfter = true}),
        Named("right at 06:20, half an hour back by hand over the morning",
              FastReboot{.Back = kHour / 2, .At = 6 * kHour + 1200, .Wait = 1200}),
        Named("half an hour fast at 05:50, synced over the morning",
              FastReboot{.Fast = kHour / 2, .Back = kHour / 2, .At = 5 * kHour + 3000, .Wait = 1200}),
        Named("right at 06:20 on Monday, half an hour back by hand over the morning",
              FastReboot{.Back = kHour / 2, .At = 6 * kHour + 1200, .OnMonday = true, .Wait = 1200}),
        Named("half an hour fast at 05:50 on Monday, synced over the morning",
              FastReboot{
                  .Fast = kHour / 2, .Back = kHour / 2, .At = 5 * kHour + 3000, .OnMonday = true, .Wait = 1200})),
    RowName<FastReboot>);

// The same reboot with the calendar further fast, up to a day less a minute, synced in play, in the background, over
// a quit, a kill or a power cut, before the next 06:00 or after it.
INSTANTIATE_TEST_SUITE_P(
    HoursToADay, FastRebootTest,
    ::testing::Values(
        Named("ten minutes fast, synced", FastReboot{.Fast = 600, .Back = 600}),
        Named("ten minutes fast at 05:55, synced over the morning",
              FastReboot{.Fast = 600, .Back = 600, .At = 5 * kHour + 3300, .Wait = 1200}),
        Named("two hours fast, synced", FastReboot{.Fast = 2 * kHour, .Back = 2 * kHour}),
        Named("two hours fast, synced after ten minutes",
              FastReboot{.Fast = 2 * kHour, .Back = 2 * kHour, .After = 600}),
        Named("two hours fast, synced in the background",
              FastReboot{.Fast = 2 * kHour, .RightBy = PassesBy::Background}),
        Named("two hours fast, synced over a quit", FastReboot{.Fast = 2 * kHour, .RightBy = PassesBy::Quit}),
        Named("two hours fast, synced over a kill", FastReboot{.Fast = 2 * kHour, .RightBy = PassesBy::Kill}),
        Named("two hours fast, synced after a power cut", FastReboot{.Fast = 2 * kHour, .PowerCut = true}),
        Named("two hours fast at 05:00, synced over the morning",
              FastReboot{.Fast = 2 * kHour, .Back = 2 * kHour, .At = 5 * kHour, .Wait = 1.5 * kHour}),
        Named("two hours fast at 05:00, synced after the morning",
              FastReboot{.Fast = 2 * kHour, .Back = 2 * kHour, .After = 1.5 * kHour, .At = 5 * kHour}),
        Named("two hours fast at 05:00 on Monday, synced over the morning",
              FastReboot{.Fast = 2 * kHour, .Back = 2 * kHour, .At = 5 * kHour, .OnMonday = true, .Wait = 1.5 * kHour}),
        Named("twelve hours fast, synced", FastReboot{.Fast = 12 * kHour, .Back = 12 * kHour}),
        Named("twelve hours fast, synced over a quit", FastReboot{.Fast = 12 * kHour, .RightBy = PassesBy::Quit}),
        Named("twelve hours fast at 05:00, synced over the morning",
              FastReboot{.Fast = 12 * kHour, .Back = 12 * kHour, .At = 5 * kHour, .Wait = 1.5 * kHour}),
        Named("twelve hours fast at 05:00 on Monday, synced after the morning",
              FastReboot{
                  .Fast = 12 * kHour, .Back = 12 * kHour, .After = 1.5 * kHour, .At = 5 * kHour, .OnMonday = true}),
        Named("a day less a minute fast at 05:00, synced",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .At = 5 * kHour}),
        Named("a day less a minute fast at 05:00, synced over the morning",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .At = 5 * kHour, .Wait = 1.5 * kHour}),
        Named("a day less a minute fast at 05:00, synced in the background",
              FastReboot{.Fast = kDay - 60, .At = 5 * kHour, .RightBy = PassesBy::Background}),
        Named("a day less a minute fast at 05:00, synced over a kill",
              FastReboot{.Fast = kDay - 60, .At = 5 * kHour, .RightBy = PassesBy::Kill}),
        Named("a day less a minute fast at 05:00, synced after a power cut",
              FastReboot{.Fast = kDay - 60, .At = 5 * kHour, .PowerCut = true}),
        Named("a day less a minute fast at 05:00 on Monday, synced over the morning",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .At = 5 * kHour, .OnMonday = true, .Wait = 1.5 * kHour}),
        Named("a day less a minute fast, synced",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast, synced after ten minutes",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .After = 600, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast, synced in the background",
              FastReboot{.Fast = kDay - 60, .RightBy = PassesBy::Background, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast, synced over a quit",
              FastReboot{.Fast = kDay - 60, .RightBy = PassesBy::Quit, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast, synced over a kill",
              FastReboot{.Fast = kDay - 60, .RightBy = PassesBy::Kill, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast, synced after a power cut",
              FastReboot{.Fast = kDay - 60, .PowerCut = true, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast on Monday, synced",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .OnMonday = true, .ReadsTheDayAfter = true}),
        Named("a day less a minute fast on Sunday, synced",
              FastReboot{.Fast = kDay - 60, .Back = kDay - 60, .OnSunday = true, .ReadsTheDayAfter = true}),
        Named("twelve hours fast at 20:00, synced",
              FastReboot{.Fast = 12 * kHour, .Back = 12 * kHour, .At = 20 * kHour, .ReadsTheDayAfter = true}),
        Named("twelve hours fast at 20:00, synced over a quit",
              FastReboot{.Fast = 12 * kHour, .At = 20 * kHour, .RightBy = PassesBy::Quit, .ReadsTheDayAfter = true}),
        Named("twelve hours fast at 20:00 on Sunday, synced over a kill", FastReboot{.Fast = 12 * kHour,
                                                                                     .At = 20 * kHour,
                                                                                     .OnSunday = true,
                                                                                     .RightBy = PassesBy::Kill,
                                                                                     .ReadsTheDayAfter = true})),
    RowName<FastReboot>);

// At 22:00 on Monday the clock set half an hour, two hours or ten hours fast by hand in play, so that the day's set
// turns at the fast clock's 06:00 and is held to its end as that clock reads it; at 08:00 the chests spent and the
// clock half an hour fast nudged half a minute or two minutes back, still fast; then a power cut, a kill or a quit, and
// the game started with the calendar right at noon, at 05:45 the next morning or at 07:00 then: the day's set and the
// chests' lock end at the true 06:00, and each morning brings its set and its chests there, once. Where the record kept
// the hold without how fast the clock read as it was set, the start after half an hour fast held the set to the fast
// clock's end: the set and the lock ended half an hour before 06:00, and a start at 05:45 began the next set at once.
struct FastByHandThenEnded : NamedRow {
    double Fast = kHour / 2;
    enum { PowerCut, Kill, Quit } EndedBy = PowerCut;
    // The true time of day of the start, on Tuesday at noon or on Wednesday morning.
    double StartsAt = 12 * kHour;
    // How far the clock is nudged back at 08:00; none for a clock an hour or more fast, whose hold the record keeps
    // whatever its end.
    double Nudge = 30;
};

class FastByHand : public ClockTest {
protected:
    // The row played to the start after it; `edit` changes the day's record as the game ended leaves it, before that
    // start reads it.
    void EndAndStart(const FastByHandThenEnded& row, const std::function<void(Json&)>& edit = {}) {
        Boot();
        StepSeconds(2);
        Spend();
        PassOn(ToTheNext(22 * kHour), PassesBy::Play);
        Host().Clock().MoveWallClock(row.Fast);
        StepSeconds(5);
        // To 08:00 on Tuesday by the time, as the fast clock reads it.
        PassOn(ToTheNext(8 * kHour + row.Fast), PassesBy::Play);
        Spend();
        if (row.Nudge > 0) {
            Host().Clock().MoveWallClock(-row.Nudge);
            StepSeconds(5);
        }
        const double fast = row.Fast - row.Nudge;
        const double toTheStart = ToTheNext(row.StartsAt + fast);
        const auto right = [&] { Host().Clock().MoveWallClock(-fast); };
        std::string text;
        if (row.EndedBy == FastByHandThenEnded::Quit) {
            Quit();
            right();
            Relaunch(toTheStart);
        } else {
            Get<persistence::ISaveService>().SaveAll(false);
            StepSeconds(1);
            ASSERT_TRUE(!edit || Get<persistence::ISaveService>().TryReadJson(missions::kDailySaveKey, text, {}));
            KillAndRelaunch(toTheStart, /*reboots=*/row.EndedBy == FastByHandThenEnded::PowerCut);
            right();
        }
        if (edit) {
            Json file = Json::Parse(text);
            Json save = file["Save"];
            edit(save);
            file.Set("Save", save);
            Host().Files().Write(fmt::format("Saves/{}.data", missions::kDailySaveKey), file.ToText());
        }
        Boot();
        StepSeconds(2);
    }
};

class FastByHandThenEndedTest : public FastByHand, public ::testing::WithParamInterface<FastByHandThenEnded> {};

TEST_P(FastByHandThenEndedTest, TheSetEndsAtTheTrueSix) {
    const FastByHandThenEnded& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(EndAndStart(row));
    const bool onWednesday = row.StartsAt > 6 * kHour && row.StartsAt < 12 * kHour;
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false), 15)
        << "the day's set ends elsewhere than at the true 06:00";
    EXPECT_NEAR(Lock(), ToTheNextSix(false), 15) << "the chests' lock ends elsewhere than at the true 06:00";
    EXPECT_EQ(Spend(), onWednesday) << (onWednesday ? "no chests for Wednesday at the start"
                                                    : "Tuesday's chests came again at the start");
    ExpectTheMorningsAfter({true, true}, 0);
}

INSTANTIATE_TEST_SUITE_P(
    PowerCutKillOrQuit, FastByHandThenEndedTest,
    ::testing::Values(
        Named("half an hour, a power cut, noon", FastByHandThenEnded{}),
        Named("half an hour, a kill, noon", FastByHandThenEnded{.EndedBy = FastByHandThenEnded::Kill}),
        Named("half an hour, a quit, noon", FastByHandThenEnded{.EndedBy = FastByHandThenEnded::Quit}),
        Named("half an hour, nudged two minutes, a power cut, noon", FastByHandThenEnded{.Nudge = 120}),
        Named("half an hour, a power cut, 05:45", FastByHandThenEnded{.StartsAt = 5.75 * kHour}),
        Named("half an hour, a kill, 05:45",
              FastByHandThenEnded{.EndedBy = FastByHandThenEnded::Kill, .StartsAt = 5.75 * kHour}),
        Named("half an hour, a quit, 05:45",
              FastByHandThenEnded{.EndedBy = FastByHandThenEnded::Quit, .StartsAt = 5.75 * kHour}),
        Named("half an hour, a power cut, 07:00", FastByHandThenEnded{.StartsAt = 7 * kHour}),
        Named("half an hour, a quit, 07:00",
              FastByHandThenEnded{.EndedBy = FastByHandThenEnded::Quit, .StartsAt = 7 * kHour}),
        Named("two hours, a power cut, noon", FastByHandThenEnded{.Fast = 2 * kHour, .Nudge = 0}),
        Named("two hours, a kill, noon",
              FastByHandThenEnded{.Fast = 2 * kHour, .EndedBy = FastByHandThenEnded::Kill, .Nudge = 0}),
        Named("two hours, a quit, 05:45",
              FastByHandThenEnded{
                  .Fast = 2 * kHour, .EndedBy = FastByHandThenEnded::Quit, .StartsAt = 5.75 * kHour, .Nudge = 0}),
        Named("two hours, a power cut, 07:00",
              FastByHandThenEnded{.Fast = 2 * kHour, .StartsAt = 7 * kHour, .Nudge = 0}),
        Named("ten hours, a power cut, noon", FastByHandThenEnded{.Fast = 10 * kHour, .Nudge = 0}),
        Named("ten hours, a kill, 05:45",
              FastByHandThenEnded{
                  .Fast = 10 * kHour, .EndedBy = FastByHandThenEnded::Kill, .StartsAt = 5.75 * kHour, .Nudge = 0}),
        Named("ten hours, a quit, noon",
              FastByHandThenEnded{.Fast = 10 * kHour, .EndedBy = FastByHandThenEnded::Quit, .Nudge = 0}),
        Named("ten hours, a power cut, 07:00",
              FastByHandThenEnded{.Fast = 10 * kHour, .StartsAt = 7 * kHour, .Nudge = 0})),
    RowName<FastByHandThenEnded>);

// The record of that hold, killed at noon, without how fast the clock read as it was set, as a record that lacks it, or
// with a value that is no number or lies outside the calendar's span: that field alone is lost, with a warning that
// names the file where it was there, and the start holds the set as the record's hold tells, to the fast clock's end.
struct KeptLead : NamedRow {
    // None where the record lacks it.
    const char* Value = nullptr;
    const char* Warning = nullptr;
};

class KeptLeadTest : public FastByHand, public ::testing::WithParamInterface<KeptLead> {};

TEST_P(KeptLeadTest, CostsThatFieldAlone) {
    const KeptLead& row = GetParam();
    constexpr FastByHandThenEnded kKilled{.EndedBy = FastByHandThenEnded::Kill};
    ASSERT_NO_FATAL_FAILURE(EndAndStart(kKilled, [&](Json& save) {
        ASSERT_TRUE(save.Has("HeldFastBy") && save["HeldFastBy"].AsDouble() > 0) << save.ToText();
        if (row.Value) {
            save.Set("HeldFastBy", Json::Parse(row.Value));
        } else {
            save.Remove("HeldFastBy");
        }
    }));
    if (row.Warning) {
        EXPECT_TRUE(Logs.Claim(row.Warning)) << row.Warning;
    }
    EXPECT_FALSE(Logs.Contains("HeldFastBy")) << "warned of a field that it read";
    EXPECT_NEAR(Missions().Daily().ExpiredGroup().SecondsLeft(), ToTheNextSix(false) - kKilled.Fast, 15)
        << "the day's set ends elsewhere than at the record's hold";
    EXPECT_NEAR(Lock(), Missions().Daily().ExpiredGroup().SecondsLeft(), 15);
}

INSTANTIATE_TEST_SUITE_P(
    AbsentSpoiltOrOutOfRange, KeptLeadTest,
    ::testing::Values(
        Named("absent", KeptLead{}),
        Named("no number",
              KeptLead{.Value = R"("x")",
                       .Warning = "DailyMission.data: Save.HeldFastBy: expected a number, found a string; 0 is kept"}),
        Named("below nothing",
              KeptLead{.Value = "-1800",
                       .Warning = "DailyMission.data: Save.HeldFastBy: -1800 is outside 0 to 253402300799; 0 is kept"}),
        Named("past the calendar",
              KeptLead{
                  .Value = "1e300",
                  .Warning = "DailyMission.data: Save.HeldFastBy: 1E+300 is outside 0 to 253402300799; 0 is kept"})),
    RowName<KeptLead>);
}  // namespace
}  // namespace orbika::test
