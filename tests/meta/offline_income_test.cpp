#include "meta/offline/offline_income.h"

#include <functional>
#include <limits>

#include "framework/services/localization.h"
#include "meta/offline/welcome_back_popups.h"
#include "meta/offline_time/offline_manager.h"
#include "meta_test.h"
#include "ui/api/window_services.h"
#include "ui/kit/buttons.h"

namespace orbika::meta {
namespace {

constexpr double kHour = 3600;

class OfflineIncomeTest : public test::MetaTest {
public:
    OfflineIncomeTest() {
        RegisterOfflineTimeContent();
        Install<OfflineSystemInstaller, OfflineIncomeManagerInstaller>();
        Income->OfflinePerPeriod = 600;
    }

    // A first launch, then a leave of that long with 600 saved as the rate.
    void ReturnAfter(double seconds) {
        BootWithWindows();
        LeaveAndRestartAfter(seconds);
    }
    // `asItStarts` runs once the boot has asked for the welcome back, before any frame.
    void LeaveAndRestartAfter(double seconds, double savedRate = 600, const std::function<void()>& asItStarts = {}) {
        TheWorld.SetFocus(true);
        TheWorld.SetFocus(false);
        Saves.Save(IncomeSaveData{savedRate}, "Income");
        Host.Advance(seconds);
        Reboot();
        ui::AddWindowLayers(Root());
        if (asItStarts) asItStarts();
        StepSeconds(1);
    }
    // A leave as a run ended with a welcome back open leaves it: `owed` seconds owed, of which it offered `offered` for
    // `sum`, with `savedRate` saved as the rate.
    void LeaveOwing(double owed, double offered, double sum, double savedRate = 600) {
        TheWorld.SetFocus(true);
        TheWorld.SetFocus(false);
        Saves.Save(IncomeSaveData{savedRate}, "Income");
        Json& saved = Saves.Saves["OfflineTime"];
        saved.Set("OwedSeconds", owed);
        saved.Set("OfferedSeconds", offered);
        saved.Set("OfferedIncome", sum);
    }
    // Leaves for that long, the first `inTheBackground` seconds of it in frames, and comes back, with no frame since.
    void LeaveAndComeBack(double seconds, double inTheBackground = 0.5) {
        TheWorld.SetFocus(false);
        StepSeconds(inTheBackground);
        Host.Advance(seconds - inTheBackground);
        TheWorld.SetFocus(true);
    }
    void LeaveFor(double seconds) {
        LeaveAndComeBack(seconds);
        StepSeconds(1);
    }

    WelcomeBackPopupView& Popup() { return Find<WelcomeBackPopupView>(); }
    const OfflineIncomeOptions& Shown() { return *Popup().Options(); }
    double Soft() { return Wallet->Soft().Amount(); }
    kit::ChunkyButton& Button(const char* name) {
        return *Popup().GetObject().FindDescendant(name)->GetComponent<kit::ChunkyButton>();
    }
};

TEST_F(OfflineIncomeTest, TheStartUpIncomeComesFromTheSavedRateAndTheCappedTime) {
    struct Case {
        double away;
        double income;
        bool aboveLimit;
    };
    BootWithWindows();
    for (const Case& c : {Case{2 * kHour, 72000, false}, Case{72 * kHour, 288000, true}}) {
        LeaveAndRestartAfter(c.away);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>()) << c.away;
        EXPECT_NEAR(Shown().Income, c.income, 1);
        EXPECT_EQ(Shown().AboveMaxTimeLimit, c.aboveLimit);
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), c.away, 1);
        Press(*Popup().CloseButton);
    }
}

// An offer owed, as a run ended with the welcome back open leaves it, is offered for the sum that it offered, though
// that passed what the cap pays; what else is owed and the time since are priced on their own, up to the cap, at the
// saved rate or, without one, at the live rate.
TEST_F(OfflineIncomeTest, AnOfferOwedIsOfferedForItsSumAndTheTimeSinceOnItsOwn) {
    constexpr double kOffered = 9 * kHour;
    constexpr double kSum = 400000;
    const struct {
        const char* What;
        double Owed, Away, SavedRate, Income;
    } rows[] = {
        {"the time since", kOffered, 600, 600, kSum + 6000},
        {"the time since at the live rate", kOffered, 600, 0, kSum + 6000},
        {"the time owed beside the offer and the time since", kOffered + kHour, 600, 600, kSum + 42000},
        {"the time since up to the cap", kOffered, 30000, 600, kSum + 288000},
    };
    BootWithWindows();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        LeaveOwing(row.Owed, kOffered, kSum, row.SavedRate);
        Host.Advance(row.Away);
        Reboot();
        ui::AddWindowLayers(Root());
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), row.Owed + row.Away, 1);
        EXPECT_NEAR(Shown().Income, row.Income, 1);
        Press(*Popup().CloseButton);
    }
}

// A published minimum above what is owed, or a cap below the minimum, bounds the absences to come, never an offer that
// the welcome back made already: it is offered under that config, and a save point writes it owed for the next start,
// where the start dropped it without a popup and wrote nothing owed, so that the game's own config back offered only
// the time since.
TEST_F(OfflineIncomeTest, APublishedMinimumOrCapTakesNoneOfAnOfferOwed) {
    constexpr double kOffered = 2 * kHour;
    constexpr double kSum = 400000;
    BootWithWindows();
    for (const char* published : {R"({"MinOfflineTime": 10800})", R"({"MaxOfflineTime": 30})"}) {
        SCOPED_TRACE(published);
        LeaveOwing(kOffered, kOffered, kSum);
        RemoteConfig.SetDefault("OfflineIncomeConfig", Json::Parse(published));
        Host.Advance(600);
        Reboot();
        ui::AddWindowLayers(Root());
        StepSeconds(1);
        EXPECT_TRUE(IsOpen<WelcomeBackPopupView>()) << "the offer owed was dropped";
        if (IsOpen<WelcomeBackPopupView>()) {
            EXPECT_GE(Shown().Income, kSum);
            EXPECT_LE(Shown().Income, kSum + 7000);
        }
        Saves.SaveAll(false);  // as a save point does
        EXPECT_GE(Saves.Saves.at("OfflineTime")["OfferedIncome"].AsDouble(), kSum)
            << "nothing is owed to the next start";
        // A kill after the save point leaves it to the next start, which offers it again, once. (Ending the context
        // with the popup in sight pays it, as a leave does: the saves and the wallet are put back as the kill left
        // them.)
        const auto killed = Saves.Saves;
        Reboot();
        Saves.Saves = killed;
        Wallet->Soft().SetAmount(0);
        Reboot();
        ui::AddWindowLayers(Root());
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>()) << "after a kill";
        EXPECT_GE(Shown().Income, kSum);
        Press(*Popup().CloseButton);
        EXPECT_GE(Soft(), kSum);
        EXPECT_LE(Soft(), kSum + 7000);
        // A fresh absence that the published config does not pay still pays nothing.
        const double paid = Soft();
        LeaveAndRestartAfter(600);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>()) << "a fresh absence";
        EXPECT_EQ(Soft(), paid);
        Wallet->Soft().SetAmount(0);
        RemoteConfig.SetDefault("OfflineIncomeConfig", Json());
    }
}

// An offer owed is written as offered from the start that offers it again on: a save point before its popup is asked
// for, and a kill, leave it owed as offered, where that save point wrote its time alone, priced anew by the next start
// under the cap (less than the sum offered) and judged by the minimum of the config in use.
TEST_F(OfflineIncomeTest, AnOfferOwedOnItsWayToItsPopupIsWrittenAsOffered) {
    constexpr double kOffered = 9 * kHour;
    constexpr double kSum = 400000;
    BootWithWindows();
    LeaveOwing(kOffered, kOffered, kSum);
    Host.Advance(600);
    Reboot();
    ui::AddWindowLayers(Root());
    ASSERT_FALSE(IsOpen<WelcomeBackPopupView>());
    Saves.SaveAll(false);  // as a save point does, before the popup is asked for
    // The offer owed, with the time since priced on its own as the start found it.
    const Json& written = Saves.Saves.at("OfflineTime");
    EXPECT_GE(written["OfferedIncome"].AsDouble(), kSum);
    EXPECT_LE(written["OfferedIncome"].AsDouble(), kSum + 7000);
    EXPECT_GE(written["OfferedSeconds"].AsDouble(), kOffered - 1);
    EXPECT_LE(written["OfferedSeconds"].AsDouble(), kOffered + 660);
    const auto killed = Saves.Saves;
    Reboot();
    Saves.Saves = killed;
    Wallet->Soft().SetAmount(0);
    RemoteConfig.SetDefault("OfflineIncomeConfig", Json::Parse(R"({"MinOfflineTime": 100000})"));
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>()) << "after a kill";
    const double offered = Shown().Income;
    EXPECT_GE(offered, kSum + 6000);
    EXPECT_LE(offered, kSum + 7000);
    Press(*Popup().CloseButton);
    EXPECT_NEAR(Soft(), offered, 1);
}

// What is owed is written within the range that it is read by: an owed time held to the most, as a crafted 1e300 is,
// is written at most so with the time since, where the sum was written past the most and warned of at every start
// after as a value outside its range.
TEST_F(OfflineIncomeTest, AnOwedTimeHeldToTheMostIsWrittenWithinItsRange) {
    constexpr double kMostOwed = 1e4 * 366 * 86400;
    BootWithWindows();
    TheWorld.SetFocus(true);
    TheWorld.SetFocus(false);
    Saves.Save(IncomeSaveData{600}, "Income");
    Saves.Saves["OfflineTime"].Set("OwedSeconds", 1e300);
    Host.Advance(600);
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_TRUE(Logs.Claim("1E+300 is outside 0 to 316224000000; it is held to 316224000000"));
    Saves.SaveAll(false);  // as a save point does, the welcome back waiting
    for (const char* field : {"OwedSeconds", "OfferedSeconds"}) {
        EXPECT_LE(Saves.Saves.at("OfflineTime")[field].AsDouble(), kMostOwed) << field;
    }
}

// A rate at the most that its record holds, over an absence, offers at most the largest double and writes it so,
// which the next start offers again, where the offer came to no number, was written as null and the next start warned
// of it and lost it.
TEST_F(OfflineIncomeTest, AnOfferAtTheMostRateIsWrittenAsANumber) {
    BootWithWindows();
    TheWorld.SetFocus(true);
    TheWorld.SetFocus(false);
    Saves.Save(IncomeSaveData{std::numeric_limits<double>::max()}, "Income");
    Host.Advance(600);
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    Saves.SaveAll(false);  // as a save point does, the welcome back waiting
    const Json offered = Saves.Saves.at("OfflineTime")["OfferedIncome"];
    ASSERT_TRUE(offered.IsNumber()) << offered.ToText();
    EXPECT_EQ(offered.AsDouble(), std::numeric_limits<double>::max());
    // A kill then: the next start offers it as it was written, without a word.
    const auto killed = Saves.Saves;
    Reboot();
    Saves.Saves = killed;
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_EQ(Shown().Income, std::numeric_limits<double>::max());
    EXPECT_FALSE(Logs.Contains("OfferedIncome"));
    Wallet->Soft().SetAmount(0);
    // Its video's multiple pays the most too, where it came to no number, which the wallet refuses whole.
    Press(Button("Video"));
    EXPECT_EQ(Soft(), std::numeric_limits<double>::max());
}

TEST_F(OfflineIncomeTest, AnAbsenceUnderTheMinimumOrAClockSetBackOpensNothing) {
    ReturnAfter(30);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
    TheWorld.SetFocus(false);
    Host.Clock().MoveWallClock(-5 * kHour);
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
}

TEST_F(OfflineIncomeTest, EveryWayOutPaysThePlainAmountExactlyOnce) {
    ReturnAfter(2 * kHour);
    Press(Button("Collect"));
    EXPECT_NEAR(Soft(), 72000, 1);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
    EXPECT_TRUE(IsOpen<WelcomeBackRewardPopupView>());
    TheWorld.SetFocus(false);
    TheWorld.SetPaused(true);
    TheWorld.Quit();
    EXPECT_NEAR(Soft(), 72000, 1);
    ASSERT_EQ(Economics->Earns.size(), 1u);
    EXPECT_EQ(Economics->Earns[0].Type, "skip");
}

// A late game's income past the largest unsigned count, and past a float's range, is paid whole, and reported as that
// count.
TEST_F(OfflineIncomeTest, AnIncomePastTheLargestCountIsPaidWholeAndReportedAsThatCount) {
    BootWithWindows();
    for (const double rate : {1e24, 1e40}) {
        const double before = Soft();
        LeaveAndRestartAfter(2 * kHour, rate);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
        Press(*Popup().CloseButton);
        EXPECT_NEAR(Soft() - before, 120 * rate, 1e-3 * rate);
        ASSERT_FALSE(Economics->Earns.empty());
        EXPECT_EQ(Economics->Earns.back().Soft, std::numeric_limits<uint64_t>::max());
    }
}

// The rate is written within the range that it is read by, and reads back as written without a word: one that is no
// number or below nothing as nothing, where an endless one was written as null and warned of as no number at the next
// start. One below nothing in the file, which the game does not write, is held to nothing.
TEST_F(OfflineIncomeTest, TheSavedRateIsWrittenWithinItsRangeAndReadsBackAsWritten) {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    const struct {
        double Rate;
        double Written;
    } cases[] = {{600, 600},    {1e308, 1e308}, {IncomeSaveData::kMostRate, IncomeSaveData::kMostRate},
                 {kEndless, 0}, {-kEndless, 0}, {std::nan(""), 0},
                 {-5, 0}};
    BootWithWindows();
    for (const auto& c : cases) {
        Income->OfflinePerPeriod = c.Rate;
        Saves.SaveAll(false);
        const Json& written = Saves.Saves.at("Income")["Value"];
        ASSERT_TRUE(written.IsNumber()) << c.Rate << ": " << written.ToText();
        EXPECT_EQ(written.AsDouble(), c.Written) << c.Rate;
        Income->OfflinePerPeriod = 600;
        Reboot();
        EXPECT_EQ(Get<OfflineIncomeManager>().OnlineIncomeOnStart, c.Written) << c.Rate;
        EXPECT_FALSE(std::ranges::any_of(Logs.Lines(), [](const test::LogCapture::Line& line) {
            return line.Type == LogType::Warning && line.Text.find("Value") != std::string::npos;
        })) << c.Rate;
    }
    Saves.Saves.Set("Income", Json::Parse(R"({"Value": -5})"));
    Reboot();
    EXPECT_EQ(Get<OfflineIncomeManager>().OnlineIncomeOnStart, 0);
    EXPECT_TRUE(Logs.Claim("Value: -5 is outside 0 to "));
}

// A kill writes nothing of its own, so the next start counts the time away from what was last written.
TEST_F(OfflineIncomeTest, AKillAfterAClaimOrASavePointDoesNotPayThatTimeAgain) {
    ReturnAfter(2 * kHour);
    Press(Button("Collect"));
    EXPECT_NEAR(Soft(), 72000, 1);
    Host.Advance(20);
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>()) << "the claimed absence is paid again";

    StepSeconds(30);
    Saves.SaveAll(false);  // as a save point does
    StepSeconds(30);
    Host.Advance(kHour);
    Saves.Save(IncomeSaveData{600}, "Income");
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), kHour + 30, 1);
}

TEST_F(OfflineIncomeTest, AReturnPaysTheLiveRateOnceHoweverOftenFocusComesBack) {
    BootWithWindows();
    LeaveFor(kHour);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_NEAR(Shown().Income, 36000, 1);
    Press(*Popup().CloseButton);
    EXPECT_NEAR(Soft(), 36000, 1);

    // A second gain of focus without a loss reports the same leave again.
    TheWorld.SetFocus(true);
    StepSeconds(1);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
    EXPECT_NEAR(Soft(), 36000, 1);
}

TEST_F(OfflineIncomeTest, LeavingWithThePopupOpenPaysItAndTheNextReturnIsPaidByAPopupOfItsOwn) {
    BootWithWindows();
    LeaveFor(kHour);
    // Focus goes and comes back before the first popup has finished closing.
    TheWorld.SetFocus(false);
    EXPECT_NEAR(Soft(), 36000, 1);
    Host.Advance(2 * kHour);
    TheWorld.SetFocus(true);
    StepSeconds(2);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_NEAR(Shown().Income, 72000, 1);
    Press(*Popup().CloseButton);
    EXPECT_NEAR(Soft(), 36000 + 72000, 1);
}

TEST_F(OfflineIncomeTest, AVideoMultipliesTheIncomeAndTheRewardCountsUpToIt) {
    ReturnAfter(2 * kHour);
    Press(Button("Video"));
    EXPECT_NEAR(Soft(), 144000, 1);
    auto& reward = Find<WelcomeBackRewardPopupView>();
    EXPECT_TRUE(IsOpen<WelcomeBackRewardPopupView>());
    const std::string amount = reward.GetObject().FindDescendant("Amount")->GetComponent<Text>()->GetText();
    EXPECT_EQ(amount, "x144k");
    EXPECT_EQ(Economics->Earns.at(0).Type, "RV");
}

TEST_F(OfflineIncomeTest, AVideoThatPaysFramesLaterPaysTheOpeningOfItsTapOnce) {
    Ads->PayLater();
    BootWithWindows();
    LeaveFor(2 * kHour);
    Press(Button("Video"));
    StepFrames(3);
    EXPECT_EQ(Soft(), 0);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    Ads->PayPending();
    StepSeconds(1);
    EXPECT_NEAR(Soft(), 144000, 1);
    EXPECT_TRUE(IsOpen<WelcomeBackRewardPopupView>());
    Press(
        *Find<WelcomeBackRewardPopupView>().GetObject().FindDescendant("Continue")->GetComponent<kit::ChunkyButton>());

    // A video still playing when its opening is left pays nothing more, even to the next opening of the popup.
    LeaveFor(kHour);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    Press(Button("Video"));
    Press(*Popup().CloseButton);
    EXPECT_NEAR(Soft(), 144000 + 36000, 1);
    LeaveFor(kHour);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    Ads->PayPending();
    StepSeconds(1);
    EXPECT_NEAR(Soft(), 144000 + 36000, 1);
    EXPECT_FALSE(Popup().IsClaimed());
    Press(*Popup().CloseButton);
    EXPECT_NEAR(Soft(), 144000 + 36000 * 2, 1);
    EXPECT_EQ(Economics->Earns.size(), 3u);
}

// A lesson that begins over the popup films its own guide into the one picture and switches it off as it ends.
TEST_F(OfflineIncomeTest, APopupThatALessonKeptOutOfSightShowsTheGuideAgainWhenItIsBack) {
    ReturnAfter(2 * kHour);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_TRUE(Guide->Shown);
    auto& lessons = Get<ui::IWindowsTutorialModel>();
    lessons.TutorialRunning(true);
    StepSeconds(1);
    Guide->RenderOff();
    lessons.TutorialRunning(false);
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    EXPECT_TRUE(Guide->Shown) << "an empty picture in the popup";

    // Once paid and gone, the popup asks for nothing after a later lesson.
    Press(Button("Collect"));
    Guide->RenderOff();
    lessons.TutorialRunning(true);
    lessons.TutorialRunning(false);
    StepSeconds(1);
    EXPECT_FALSE(Guide->Shown);
    EXPECT_NEAR(Soft(), 72000, 1);
}

TEST_F(OfflineIncomeTest, GemsAreAskedForFirstAndATooSmallPurseGetsAToast) {
    ReturnAfter(45 * 60);
    EXPECT_EQ(Button("Gems").Label()->GetText(), "2");
    int toasts = 0;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&] { ++toasts; });
    Press(Button("Gems"));
    EXPECT_EQ(toasts, 1);
    EXPECT_FALSE(IsOpen<WelcomeBackBoostEarningPopupView>());

    Wallet->Hard().SetAmount(10);
    Press(Button("Gems"));
    ASSERT_TRUE(IsOpen<WelcomeBackBoostEarningPopupView>());
    EXPECT_EQ(Soft(), 0);
    auto& confirm = Find<WelcomeBackBoostEarningPopupView>();
    Press(*confirm.GetObject().FindDescendant("Confirm")->GetComponent<kit::ChunkyButton>());
    EXPECT_EQ(Wallet->Hard().Amount(), 8);
    EXPECT_NEAR(Soft(), 27000 * 3, 1);
    EXPECT_EQ(Economics->Earns.at(0).HcStatus, 0);
}

// Two absences close together, the second leave within a frame or two of the first return, while its popup waits to
// open, while it is still opening, or once it is shown whole: one offer for both, or each in turn, paid once in total
// as the player chose. A leave with the popup in view pays it plain, as any; one before pays nothing of it, so the next
// return offers both. Each absence after them is offered again, on its own.
struct SecondLeave {
    double afterReturn;
    bool paysTheFirstPlain;  // the popup is in view by then
};
void PrintTo(const SecondLeave& leave, std::ostream* os) {
    *os << leave.afterReturn << " s, " << (leave.paysTheFirstPlain ? "in view" : "before");
}

class TwoAbsencesTest : public OfflineIncomeTest, public ::testing::WithParamInterface<SecondLeave> {
public:
    static constexpr double kPerSecond = 10;

    void Continue() {
        Press(*Find<WelcomeBackRewardPopupView>()
                   .GetObject()
                   .FindDescendant("Continue")
                   ->GetComponent<kit::ChunkyButton>());
    }
    // Each later absence has a popup of its own, which pays it once.
    void ExpectEachLaterAbsenceOfferedOnItsOwn() {
        for (int i = 0; i < 3; ++i) {
            const double before = Soft();
            LeaveFor(kHour);
            ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options()) << "absence " << i << " was swallowed";
            EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), kHour, 1) << i;
            Press(Button("Collect"));
            Continue();
            EXPECT_NEAR(Soft(), before + kHour * kPerSecond, 1) << i;
        }
    }
};

TEST_P(TwoAbsencesTest, AreOfferedOnceAndPaidAsChosen) {
    BootWithWindows();
    LeaveAndComeBack(kHour);
    StepSeconds(GetParam().afterReturn);
    TheWorld.SetFocus(false);
    const double paidAtTheLeave = Soft();
    EXPECT_NEAR(paidAtTheLeave, GetParam().paysTheFirstPlain ? kHour * kPerSecond : 0, 1);
    Host.Advance(kHour);
    TheWorld.SetFocus(true);
    StepSeconds(2);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options());
    const double offered = 2 * kHour - paidAtTheLeave / kPerSecond;
    EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), offered, 1);
    EXPECT_NEAR(Shown().Income, offered * kPerSecond, 1);

    Press(Button("Video"));
    const double paid = paidAtTheLeave + 2 * offered * kPerSecond;
    EXPECT_NEAR(Soft(), paid, 1);
    Continue();
    StepSeconds(2);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
    EXPECT_NEAR(Soft(), paid, 1);
    ExpectEachLaterAbsenceOfferedOnItsOwn();
}

// The popup is asked for 0.1 s after the return and takes half a second to open.
INSTANTIATE_TEST_SUITE_P(Gaps, TwoAbsencesTest,
                         ::testing::Values(SecondLeave{1.0 / 60, false}, SecondLeave{0.05, false},
                                           SecondLeave{0.1, false}, SecondLeave{0.15, false}, SecondLeave{0.3, false},
                                           SecondLeave{0.5, false}, SecondLeave{0.8, true}, SecondLeave{2.0, true}),
                         [](const ::testing::TestParamInfo<SecondLeave>& info) {
                             return "after_" + std::to_string(static_cast<int>(info.param.afterReturn * 1000)) + "ms";
                         });

// However an offer ends without a choice, the next absence is offered on its own: a popup that the windows refuse pays
// nothing (as one that a lesson keeps from opening), and one closed by the game, in sight or still being shown, pays
// plain.
TEST_F(TwoAbsencesTest, AnOfferThatEndsWithoutAChoiceLeavesTheNextAbsenceItsOwn) {
    struct Case {
        const char* name;
        double before;  // from the return
        bool refused;
    };
    BootWithWindows();
    auto& lessons = Get<ui::IWindowsTutorialModel>();
    for (const Case& c : {Case{"refused by a lesson", 1.0 / 60, true}, Case{"closed while shown", 0.12, false},
                          Case{"closed in sight", 1, false}}) {
        SCOPED_TRACE(c.name);
        const double before = Soft();
        LeaveAndComeBack(kHour);
        StepSeconds(c.before);
        if (c.refused) {
            lessons.WindowsBlocked(true);
        } else {
            Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        }
        StepSeconds(2);
        lessons.WindowsBlocked(false);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
        EXPECT_NEAR(Soft(), before + (c.refused ? 0 : kHour * kPerSecond), 1);
        ExpectEachLaterAbsenceOfferedOnItsOwn();
    }
}

// A lesson that keeps the popup out of sight, begun while it opens or once it is shown, holds its payment too: a leave
// meanwhile pays nothing of it, the next absence joins the offer, and once the lesson is over the player takes both
// once, as they choose.
TEST_F(TwoAbsencesTest, ALeaveWhileALessonKeepsThePopupOutOfSightPaysNothingOfIt) {
    BootWithWindows();
    auto& lessons = Get<ui::IWindowsTutorialModel>();
    for (const double lessonAfterTheReturn : {0.3, 2.0}) {
        SCOPED_TRACE(lessonAfterTheReturn);
        const double before = Soft();
        LeaveAndComeBack(kHour);
        StepSeconds(lessonAfterTheReturn);
        lessons.TutorialRunning(true);
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().IsWindowInitialized());
        LeaveAndComeBack(kHour);
        EXPECT_NEAR(Soft(), before, 1) << "paid out of sight";
        StepSeconds(1);
        lessons.TutorialRunning(false);
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options());
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), 2 * kHour, 1);
        Press(Button("Video"));
        Continue();
        StepSeconds(2);
        EXPECT_NEAR(Soft(), before + 2 * 2 * kHour * kPerSecond, 1);
    }
    ExpectEachLaterAbsenceOfferedOnItsOwn();
}

// An absence whose return comes while a lesson is under way waits for the lesson's end: an offer that the lesson holds
// out of sight, made before it began, takes it in, stays through the leave and pays both once after the lesson, where
// the hour of the return during the lesson was never paid. So does one whose lesson begins in the moment between the
// return and the popup's request, where the windows refused the popup and the hour was lost. A start while a lesson
// runs, or whose lesson begins before its popup is asked for, has no welcome back, and its absence is not paid later:
// not once the lesson is over, nor by the next start, which offers only its own time away.
TEST_F(TwoAbsencesTest, AnAbsenceThatEndsDuringALessonWaitsForItsEndButAStartsIsNeverPaid) {
    // As a lesson begins and ends: the windows it has not unlocked are refused meanwhile.
    auto lesson = [this](bool running) {
        Gate->InProgress = running;
        auto& windows = Get<ui::IWindowsTutorialModel>();
        windows.WindowsBlocked(running);
        windows.TutorialRunning(running);
    };
    BootWithWindows();
    {
        SCOPED_TRACE("a lesson that begins before a return's popup is asked for");
        const double before = Soft();
        LeaveAndComeBack(kHour);
        StepFrames(1);
        lesson(true);
        StepSeconds(1);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>()) << "the welcome back came over the lesson";
        LeaveAndComeBack(kHour / 2);
        StepSeconds(1);
        lesson(false);
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options()) << "the absence was lost";
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), 1.5 * kHour, 1);
        Press(Button("Collect"));
        Continue();
        StepSeconds(2);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
        EXPECT_NEAR(Soft(), before + 1.5 * kHour * kPerSecond, 1);
    }
    {
        SCOPED_TRACE("a lesson at a return, its welcome back out of sight");
        const double before = Soft();
        LeaveAndComeBack(kHour);
        StepSeconds(0.3);
        lesson(true);
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().IsWindowInitialized());
        LeaveAndComeBack(kHour);
        StepSeconds(1);
        EXPECT_NEAR(Soft(), before, 1) << "paid out of sight";
        lesson(false);
        StepSeconds(1);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options());
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), 2 * kHour, 1) << "the absence during the lesson was lost";
        Press(Button("Collect"));
        Continue();
        StepSeconds(2);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
        EXPECT_NEAR(Soft(), before + 2 * kHour * kPerSecond, 1);
    }
    for (const bool beginsAsItStarts : {false, true}) {
        SCOPED_TRACE(beginsAsItStarts ? "a lesson that begins before a start's popup is asked for"
                                      : "a lesson at the start");
        const double before = Soft();
        if (!beginsAsItStarts) lesson(true);
        LeaveAndRestartAfter(2 * kHour, 600, [&] {
            if (beginsAsItStarts) lesson(true);
        });
        StepSeconds(2);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
        lesson(false);
        StepSeconds(2);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
        LeaveAndRestartAfter(kHour);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options());
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), kHour, 1);
        Press(Button("Collect"));
        Continue();
        EXPECT_NEAR(Soft(), before + kHour * kPerSecond, 1);
        // Back in view, as after any start.
        TheWorld.SetFocus(true);
        StepSeconds(1);
    }
    ExpectEachLaterAbsenceOfferedOnItsOwn();
}

// Absences that come while a fire holds the popups that open unasked wait for its end as one offer.
TEST_F(TwoAbsencesTest, AbsencesHeldByAFireAreOfferedAsOneAtItsEnd) {
    BootWithWindows();
    auto& hold = Get<ui::IWindowsHoldModel>();
    hold.HoldUnasked(Root(), true);
    LeaveFor(kHour);
    LeaveFor(kHour);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
    hold.HoldUnasked(Root(), false);
    StepSeconds(2);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options());
    EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), 2 * kHour, 1);
    Press(Button("Video"));
    Continue();
    StepSeconds(2);
    EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
    EXPECT_NEAR(Soft(), 2 * 2 * kHour * kPerSecond, 1);
    ExpectEachLaterAbsenceOfferedOnItsOwn();
}

// An absence that comes while the welcome back of the one before waits behind another window that is being shown,
// or once it is open in the background, joins that offer: the popup shows both, and the player takes them once.
TEST_F(TwoAbsencesTest, AnAbsenceJoinsAnOfferThatWaitsOrIsOpenUnseen) {
    struct Case {
        const char* name;
        bool behindAnotherWindow;
        double inTheBackground;  // frames run there before the return
    };
    BootWithWindows();
    for (const Case& c :
         {Case{"waiting behind a window being shown", true, 0}, Case{"open in the background", false, 1.5}}) {
        SCOPED_TRACE(c.name);
        const double before = Soft();
        LeaveAndComeBack(kHour);
        if (c.behindAnotherWindow) {
            StepSeconds(0.08);
            Get<ui::OpenWindowSignal>().Open<WelcomeBackRewardPopupView>(
                {.WindowOptions = std::make_shared<WelcomeBackRewardOptions>(),
                 .QueueOptions = ui::QueueOptions::Force});
        }
        StepSeconds(0.05);
        LeaveAndComeBack(kHour, c.inTheBackground);
        StepSeconds(3);
        ASSERT_TRUE(IsOpen<WelcomeBackPopupView>() && Popup().Options());
        EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), 2 * kHour, 1);
        const std::string shown = Popup().GetObject().FindDescendant("OfflineTime")->GetComponent<Text>()->GetText();
        EXPECT_NE(shown.find(LongTimeText(TimeSpan::FromSeconds(2 * kHour), Get<framework::ILocalization>())),
                  std::string::npos)
            << shown;
        EXPECT_NEAR(Soft(), before, 1) << "the first absence was paid without a choice";
        Press(Button("Video"));
        Continue();
        StepSeconds(2);
        EXPECT_FALSE(IsOpen<WelcomeBackPopupView>());
        EXPECT_NEAR(Soft(), before + 2 * 2 * kHour * kPerSecond, 1);
        ExpectEachLaterAbsenceOfferedOnItsOwn();
    }
}

// The welcome back of the first absence, open in the background, claimed within a frame of the return from the next:
// a kill before that one is offered leaves it owed, and the next start offers it, with the time since, once.
TEST_F(TwoAbsencesTest, AClaimWhileTheNextAbsenceWaitsLeavesThatOneOwed) {
    BootWithWindows();
    LeaveAndComeBack(kHour);
    StepSeconds(0.05);
    LeaveAndComeBack(kHour, 1.5);
    StepSeconds(0.02);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>());
    Popup().CloseButton->OnClick.Invoke();  // no frame runs before the kill
    EXPECT_NEAR(Soft(), kHour * kPerSecond, 1);
    Host.Advance(30);
    Saves.Save(IncomeSaveData{600}, "Income");
    Reboot();
    ui::AddWindowLayers(Root());
    StepSeconds(1);
    ASSERT_TRUE(IsOpen<WelcomeBackPopupView>()) << "the second absence was lost";
    EXPECT_NEAR(Shown().OfflineTime.TotalSeconds(), kHour + 30, 1);
}

TEST(WelcomeBackTimeTextTest, LongAbsencesReadInDays) {
    class Texts : public Object, public framework::ILocalization {
        bool TryGetTranslation(std::string_view term, std::string& translation) override {
            translation = term == "Menus/welcome_time_hours" ? "h" : term == "Menus/welcome_time_days" ? "d" : "min";
            return true;
        }
        std::string GetTranslation(std::string_view term) override {
            std::string text;
            TryGetTranslation(term, text);
            return text;
        }
    } texts;
    EXPECT_EQ(LongTimeText(TimeSpan(23, 59, 0), texts), "23h 59min");
    EXPECT_EQ(LongTimeText(TimeSpan(1, 5, 30, 0), texts), "1d 5h");
    EXPECT_EQ(LongTimeText(TimeSpan::FromDays(30), texts), "30d 0h");
    EXPECT_EQ(LongTimeText(TimeSpan::FromDays(3652.5), texts), "3652d 12h");
    EXPECT_EQ(LongTimeText(TimeSpan(0, 45, 0), texts), "45min");
    EXPECT_EQ(ShortTimeText(TimeSpan(24, 0, 0), texts), "1d");
    EXPECT_EQ(ShortTimeText(TimeSpan(8, 0, 0), texts), "8h");
    EXPECT_EQ(ShortTimeText(TimeSpan(8, 15, 0), texts), "8h 15min");
    EXPECT_EQ(WelcomeBackPopupView::GetCost(0), 2);
    EXPECT_EQ(WelcomeBackPopupView::GetCost(1), 5);
}

}  // namespace
}  // namespace orbika::meta
