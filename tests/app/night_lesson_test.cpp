#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crew/api/crew_cycle.h"
#include "framework/services/tutorial.h"
#include "meta/offline/welcome_back_popups.h"
#include "persistence/api/save_service.h"
#include "support/station_test.h"
#include "tutorial/api/tutorial_ids.h"
#include "ui/api/window_services.h"

namespace orbika::test {
namespace {

// The crew's day runs five minutes; from the start of its work the night is two hundred seconds away.
constexpr double kToTheNight = 200;
constexpr double kAway = 8 * 3600;

// A player past every lesson but the crew's needs, which the first night brings.
class NightLessonTest : public StationTest {
protected:
    void SetUp() override {
        Options.Cheats = true;
        LessonToTake = tutorial::kNeedsTutorialId;
        Boot();
        // A mining bay, so that the absence earns.
        const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
        ASSERT_TRUE(bay);
        FinishTimer(bay);
        Cheat("Crew", "Hire Crew By Id", {"49"});
        StepSeconds(2);
        Cash().SetAmount(0);
    }

    // An absence that long, whose catch-up of the crew's day makes the night begin a few seconds before the return.
    double AwayIntoTheNight() {
        Cheat("Crew", "Set Work Phase");
        StepSeconds(1);
        return kAway + kToTheNight + 4;
    }

    Ref<meta::WelcomeBackPopupView> Popup() { return FindComponent<meta::WelcomeBackPopupView>(); }
    bool IsPopupInSight() {
        const Ref<meta::WelcomeBackPopupView> popup = Popup();
        return popup && popup->IsWindowInitialized() && !Get<ui::IWindowsModel>().IsOutOfSight(popup->WindowLayer());
    }
    bool IsLessonRunning() {
        return Get<framework::ITutorialService>().CurrentTutorialId() == tutorial::kNeedsTutorialId;
    }
    bool IsLessonDone() { return Get<framework::ITutorialService>().IsTutorialDone(tutorial::kNeedsTutorialId); }

    // The welcome back is in sight with no lesson over it, offers about `away`, and pays it once on Collect; the
    // lesson waits for the count-up of the claim to be closed too.
    void ExpectCollectedOnce(double away) {
        ASSERT_TRUE(StepUntil([this] { return IsPopupInSight(); }, 10)) << "no welcome back in sight";
        EXPECT_FALSE(IsLessonRunning()) << "the lesson came over the welcome back";
        const double income = Popup()->Options()->Income;
        EXPECT_NEAR(Popup()->Options()->OfflineTime.TotalSeconds(), away, 30);
        EXPECT_GT(income, 0);
        const double before = Cash().Amount();
        Popup()->GetObject().FindDescendant("Collect")->GetComponent<Button>()->OnClick.Invoke();
        StepSeconds(2);
        EXPECT_NEAR(Cash().Amount() - before, income, 1);
        EXPECT_FALSE(Popup() && Popup()->GetObject().IsActiveInHierarchy()) << "paid twice";

        const Ref<meta::WelcomeBackRewardPopupView> countUp = FindComponent<meta::WelcomeBackRewardPopupView>();
        ASSERT_TRUE(countUp && countUp->IsWindowInitialized());
        StepSeconds(2);
        EXPECT_FALSE(IsLessonRunning()) << "the lesson came over the count-up";
        countUp->GetObject().FindDescendant("Continue")->GetComponent<Button>()->OnClick.Invoke();
        EXPECT_NEAR(Cash().Amount() - before, income, 1);
    }
    // The lesson shows once the welcome back is paid, and ends with no welcome back after it.
    void ExpectTheLessonAfter() {
        ASSERT_TRUE(StepUntil([this] { return IsLessonRunning(); }, 5)) << "the lesson never came";
        Get<framework::ITutorialService>().TryCompleteTutorial(tutorial::kNeedsTutorialId, true, true);
        StepSeconds(3);
        EXPECT_TRUE(IsLessonDone());
        EXPECT_FALSE(Popup() && Popup()->GetObject().IsActiveInHierarchy()) << "offered again after the lesson";
    }
    // A start a few seconds later, under the minimum of the welcome back: any that opens offers an absence again.
    void ExpectNothingOwed() {
        Restart(30);
        StepSeconds(3);
        EXPECT_FALSE(Popup() && Popup()->GetObject().IsActiveInHierarchy()) << "offered again";
    }
};

// A return whose catch-up begins the crew's first night offers its absence first: the needs lesson waits for the
// welcome back to be paid, and shows after it, where it began in the return's frame and the windows refused the
// welcome back that came a moment later, so that eight hours away were never paid.
TEST_F(NightLessonTest, AReturnIntoTheFirstNightOffersItsAbsenceBeforeTheLesson) {
    const double away = AwayIntoTheNight();
    StayAway(away);
    ExpectCollectedOnce(away);
    ExpectTheLessonAfter();
    ExpectNothingOwed();
}

// So does a start whose catch-up begins the first night, where the lesson came over the welcome back.
TEST_F(NightLessonTest, AStartIntoTheFirstNightOffersItsAbsenceBeforeTheLesson) {
    const double away = AwayIntoTheNight();
    Restart(away);
    ExpectCollectedOnce(away);
    ExpectTheLessonAfter();
    ExpectNothingOwed();
}

// An hour away while a lesson runs, in the background or with the machine asleep and the game in view, is offered
// once the lesson is over and paid once, as any absence is: with a second absence during the lesson in one offer, and
// over a quit or a kill during the lesson by the next start. The return found a lesson under way, settled the absence
// without an offer and wrote nothing owed, so the hour was never paid, and a kill paid what a quit lost.
struct AwayDuringALesson {
    bool Asleep;
    enum { TheLessonEnds, AnotherAbsence, Quit, Kill } Then;
};

class AwayDuringALessonTest : public NightLessonTest, public ::testing::WithParamInterface<AwayDuringALesson> {};

TEST_P(AwayDuringALessonTest, IsOfferedOnceTheLessonIsOver) {
    const auto [asleep, then] = GetParam();
    const double away = AwayIntoTheNight();
    StayAway(away);
    ExpectCollectedOnce(away);
    ASSERT_TRUE(StepUntil([this] { return IsLessonRunning(); }, 5)) << "the lesson never came";
    StepSeconds(2);

    constexpr double kHour = 3600;
    const auto beAway = [this, asleep](double seconds) {
        if (asleep) {
            Host().Advance(seconds);
        } else {
            StayAway(seconds);
        }
        StepSeconds(2);
    };
    beAway(kHour);
    ASSERT_TRUE(IsLessonRunning());
    EXPECT_FALSE(IsPopupInSight()) << "the welcome back came over the lesson";
    double owed = kHour;
    if (then == AwayDuringALesson::AnotherAbsence) {
        beAway(kHour / 2);
        owed += kHour / 2;
    }
    if (then == AwayDuringALesson::Quit || then == AwayDuringALesson::Kill) {
        // A crew's day later, so into the night again, where the lesson comes back after the welcome back.
        constexpr double kDay = 300;
        if (then == AwayDuringALesson::Quit) {
            Restart(kDay);
        } else {
            Kill(kDay);
        }
        ExpectCollectedOnce(owed + kDay);
        ExpectTheLessonAfter();
    } else {
        Get<framework::ITutorialService>().TryCompleteTutorial(tutorial::kNeedsTutorialId, true, true);
        StepSeconds(2);
        ExpectCollectedOnce(owed);
    }
    ExpectNothingOwed();
}

std::vector<AwayDuringALesson> EachWayAwayAndThen() {
    std::vector<AwayDuringALesson> rows;
    for (const bool asleep : {false, true}) {
        for (const auto then : {AwayDuringALesson::TheLessonEnds, AwayDuringALesson::AnotherAbsence,
                                AwayDuringALesson::Quit, AwayDuringALesson::Kill}) {
            rows.push_back({asleep, then});
        }
    }
    return rows;
}

std::string AwayAndThen(const ::testing::TestParamInfo<AwayDuringALesson>& info) {
    const char* thens[] = {"then_the_lesson_ends", "then_away_again", "then_a_quit", "then_a_kill"};
    return std::string(info.param.Asleep ? "asleep_" : "in_the_background_") + thens[info.param.Then];
}

INSTANTIATE_TEST_SUITE_P(InTheBackgroundOrAsleep, AwayDuringALessonTest, ::testing::ValuesIn(EachWayAwayAndThen()),
                         AwayAndThen);

enum class RunEnd { Quit, Kill };
enum class LeftOpen { WelcomeBack, Lesson };

struct Ending {
    RunEnd By;
    LeftOpen With;
};

class NightLessonEndingTest : public NightLessonTest, public ::testing::WithParamInterface<Ending> {};

// A run ended after such a return, with the welcome back open or with the lesson that followed it, by a quit as by a
// kill: the next start, a crew's day later and so into the night again, offers the absence once if it was not paid,
// and nothing of it if it was, then the lesson.
TEST_P(NightLessonEndingTest, TheAbsenceIsOfferedOnceAndTheLessonStillShows) {
    const auto [by, with] = GetParam();
    const double away = AwayIntoTheNight();
    StayAway(away);
    ASSERT_TRUE(StepUntil([this] { return IsPopupInSight(); }, 10));
    if (with == LeftOpen::Lesson) {
        ExpectCollectedOnce(away);
        ASSERT_TRUE(StepUntil([this] { return IsLessonRunning(); }, 5));
    }
    StepSeconds(2);

    constexpr double kDay = 300;
    if (by == RunEnd::Quit) {
        Restart(kDay);
    } else {
        Kill(kDay);
    }
    ExpectCollectedOnce((with == LeftOpen::WelcomeBack ? away : 0) + kDay);
    ExpectTheLessonAfter();
    ExpectNothingOwed();
}

INSTANTIATE_TEST_SUITE_P(EachEnding, NightLessonEndingTest,
                         ::testing::Values(Ending{RunEnd::Quit, LeftOpen::WelcomeBack},
                                           Ending{RunEnd::Kill, LeftOpen::WelcomeBack},
                                           Ending{RunEnd::Quit, LeftOpen::Lesson},
                                           Ending{RunEnd::Kill, LeftOpen::Lesson}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.By == RunEnd::Quit ? "quit" : "killed") + "_with_the_" +
                                    (info.param.With == LeftOpen::WelcomeBack ? "welcome_back" : "lesson") + "_open";
                         });

// The calendar put back seven hours as a lesson opens or while it is open: a leave a few seconds before the crew's
// first night, by a quit or to the background, and a start or a return half a minute later, too soon for a welcome
// back, whose catch-up begins the night and with it the needs lesson; or, with that lesson open, a return from the
// background or a move in play. The first frame after the move is owed as a save point, which the lesson, holding
// every save, refuses: it waits for the lesson's end, so that a kill or a power cut of five hours after it offers
// those five hours, once, where the save point was dropped and the start after a power cut, finding the calendar
// behind the record's, offered nothing.
enum class MovedBack { BeforeAStart, BeforeAReturn, InTheBackgroundDuringIt, InPlayDuringIt, InPlayWhileItHoldsSaves };

struct LessonAtTheSavePoint {
    MovedBack Move;
    bool PowerCut;
};

class NightLessonAtTheSavePointTest : public NightLessonTest,
                                      public ::testing::WithParamInterface<LessonAtTheSavePoint> {};

TEST_P(NightLessonAtTheSavePointTest, TheSavePointWaitsForTheLesson) {
    const auto [move, powerCut] = GetParam();
    AwayIntoTheNight();
    const auto back = [this] { Host().Clock().MoveWallClock(-7 * 3600.0); };
    const auto opens = [this] { return StepUntil([this] { return IsLessonRunning(); }, 5); };
    if (move == MovedBack::BeforeAStart || move == MovedBack::BeforeAReturn) {
        StepSeconds(kToTheNight - 20);
        if (move == MovedBack::BeforeAStart) {
            Quit();
            back();
            Restart(30);
        } else {
            StayAway(30, back);
        }
        ASSERT_TRUE(opens()) << "the lesson never came";
    } else {
        StepSeconds(kToTheNight);
        ASSERT_TRUE(opens()) << "the lesson never came";
        StepSeconds(2);
        // Every lesson but the main one lets saves through from its first step; one that held them, as the main one
        // does, lets them through again at its end.
        if (move == MovedBack::InPlayWhileItHoldsSaves) Get<persistence::ISaveService>().SetSaveState(false);
        if (move == MovedBack::InTheBackgroundDuringIt) {
            StayAway(30, back);
        } else {
            back();
        }
    }
    StepSeconds(5);
    EXPECT_FALSE(Popup()) << "half a minute away is offered";
    ExpectTheLessonAfter();
    constexpr double kAwayAfter = 5 * 3600;
    KillAndRelaunch(kAwayAfter, powerCut);
    Boot();
    ExpectCollectedOnce(kAwayAfter);
    ExpectNothingOwed();
}

std::string MovedBackThenEnded(const ::testing::TestParamInfo<LessonAtTheSavePoint>& info) {
    const char* names[] = {"before_a_start", "before_a_return", "in_the_background_during_it", "in_play_during_it",
                           "in_play_while_it_holds_saves"};
    return std::string(names[static_cast<int>(info.param.Move)]) + (info.param.PowerCut ? "_power_cut" : "_kill");
}

std::vector<LessonAtTheSavePoint> EachMoveThenKillOrPowerCut() {
    std::vector<LessonAtTheSavePoint> rows;
    for (const MovedBack move : {MovedBack::BeforeAStart, MovedBack::BeforeAReturn, MovedBack::InTheBackgroundDuringIt,
                                 MovedBack::InPlayDuringIt, MovedBack::InPlayWhileItHoldsSaves}) {
        for (const bool powerCut : {false, true}) rows.push_back({move, powerCut});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EachMoveThenKillOrPowerCut, NightLessonAtTheSavePointTest,
                         ::testing::ValuesIn(EachMoveThenKillOrPowerCut()), MovedBackThenEnded);

}  // namespace
}  // namespace orbika::test
