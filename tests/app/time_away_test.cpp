#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>

#include "app/content.h"
#include "balance/api/income_service.h"
#include "crew/api/purchase_catalogue.h"
#include "engine/controls/button.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/app/game_context.h"
#include "framework/services/tutorial.h"
#include "meta/api/offline_time_manager.h"
#include "meta/mailbox/mailbox.h"
#include "meta/offline/offline_income.h"
#include "meta/offline/welcome_back_popups.h"
#include "persistence/api/save_service.h"
#include "platform/folders.h"
#include "support/named_row.h"
#include "support/power_cuts.h"
#include "support/station_test.h"
#include "support/system_calls.h"
#include "tutorial/api/tutorial_ids.h"
#include "ui/api/window_services.h"

namespace orbika::test {
namespace {

// The hire catalogue's countdown goes down by every second that passes, in play and away alike, so what it has left
// tells whether an absence was taken off once.
class TimeAwayTest : public StationTest {
protected:
    static constexpr double kSlack = 5;

    double SinceBoot() { return Host().Clock().SinceBoot().Seconds; }
    double CatalogueLeft() { return Get<crew::IPurchaseCatalogueService>().TimeLeft; }
    Ref<meta::WelcomeBackPopupView> Popup() { return FindComponent<meta::WelcomeBackPopupView>(); }

    // Collects the welcome back that is open, and tells the absence that it showed; it pays what it showed, once.
    double Collect() {
        const Ref<meta::WelcomeBackPopupView> popup = Popup();
        if (!popup) {
            ADD_FAILURE() << "no welcome back is open";
            return 0;
        }
        const double away = popup->Options()->OfflineTime.TotalSeconds();
        const double income = popup->Options()->Income;
        const double before = Cash().Amount();
        popup->CloseButton->OnClick.Invoke();
        StepSeconds(2);
        EXPECT_NEAR(Cash().Amount() - before, income, 1);
        EXPECT_FALSE(Popup()) << "paid twice";
        return away;
    }

    // The machine sleeps, or the process is stopped, while the next frame is under way: as it ends, or as it begins,
    // so that all of its work, the clock's step among it, reads the moment after. What the host or that work does as
    // it wakes, as a calendar put right meanwhile, comes right after.
    void SleepWithinTheNextFrame(double seconds, bool asItBegins = false, std::function<void()> asItWakes = {}) {
        auto pending = std::make_shared<bool>(true);
        const auto sleep = [this, pending, seconds, asItWakes] {
            if (!std::exchange(*pending, false)) return;
            Host().Advance(seconds);
            if (asItWakes) asItWakes();
        };
        if (asItBegins) {
            World::Current().On(Phase::Input).Add(this, sleep);
        } else {
            World::Current().OnFrameEnd.Add(this, sleep);
        }
    }

    // The machine sleeps, or the process is stopped, in the frame of the next start, before it reads the time away:
    // as the template that reads it is made.
    void SleepAsTheNextStartReadsItsTimeAway(double seconds) {
        constexpr const char* kReader = "Offline Manager";
        auto pending = std::make_shared<bool>(true);
        const Template manager = Resources::LoadTemplate(kReader);
        Resources::RegisterTemplate(kReader, [this, pending, seconds, manager](SceneObject& root) {
            if (std::exchange(*pending, false)) Host().Advance(seconds);
            manager.Build(root);
        });
    }

    // Launches again that long after a quit, and plays into the boot while it waits for the network.
    void RelaunchWaitingForTheNetwork(double away) {
        Relaunch(away);
        Host().Network().ScriptedDelaySeconds = 20;
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(FindComponent<framework::GameRoot>()); }));
        StepSeconds(5);
        ASSERT_FALSE(app::IsBooted());
    }

    // A message that holds the start until it is closed, before any catch-up has taken the time away.
    void PublishAnAttention() {
        Resources::Override("DefaultConfig/MailNotificationsConfig",
                            R"({"Messages": [], "Attentions": [{"Id": "orbit", "Type": "Attention", "Localized": false,
                                "Date": 1767225600, "Title": "A new orbit", "Body": "Soon."}]})");
    }
    bool IsHeldByTheAttention() {
        const Ref<meta::MailMessageAttentionPopUp> popup = FindComponent<meta::MailMessageAttentionPopUp>();
        return popup && popup->GetObject().IsActiveInHierarchy() && !app::IsBooted();
    }

    // A start after a few seconds under the minimum of the welcome back: any that opens offers an absence again.
    void ExpectNothingOwed() {
        Restart(30);
        StepSeconds(3);
        EXPECT_FALSE(Popup()) << "offered again";
    }

    // Ends the boot of a start whose absence began at `from`, with the hire catalogue at `left`: its welcome back
    // opens within `wait` seconds and offers at least `away` and no more than the time since, pays it once, and every
    // catch-up took that time off once. Without `left`, as after an absence longer than the catalogue's deal, the
    // catalogue is not looked at.
    void ExpectOfferedOnce(double from, std::optional<double> left, double away, double wait) {
        Boot();
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, wait));
        // A kill before a save point counts what it played as away too, as the catch-ups do.
        const double passed = SinceBoot() - from;
        const double offered = Collect();
        EXPECT_GE(offered, away);
        EXPECT_LE(offered, passed);
        if (left) {
            EXPECT_NEAR(CatalogueLeft(), *left - passed - 2, kSlack) << "an absence was taken off twice, or not at all";
        }
        ExpectNothingOwed();
    }

    // A welcome back opens within a few seconds and offers about `away`, the catch-ups took the time since `from` off
    // the catalogue's `left` once, and no later start offers it again.
    void ExpectAboutOfferedOnce(double from, double left, double away) {
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
        EXPECT_NEAR(Collect(), away, 15);
        EXPECT_NEAR(CatalogueLeft(), left - (SinceBoot() - from), kSlack);
        ExpectNothingOwed();
    }
};

// How a run ends: a power cut also starts the machine again.
enum class End { Quit, Kill, PowerCut };

struct Moment {
    const char* Name;
    End By;
    enum { BeforeTheBootEnds, WhileItLoads, WhileAMessageHoldsIt, WithTheWelcomeBackOpen, AfterASavePoint } When;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.Name << (moment.By == End::Quit ? ", quit" : ", killed");
}

// A start after an absence, ended at a moment of its own.
class EndedStartTest : public TimeAwayTest {
protected:
    static constexpr double kAway = 300;
    static constexpr double kSince = 60;

    // Starts again after an absence and plays up to the moment, where the start is then ended (EndAt).
    void StartUntil(const Moment& moment, double away = kAway) {
        Relaunch(away);
        switch (moment.When) {
            case Moment::BeforeTheBootEnds:
                StepSeconds(0.5);
                ASSERT_FALSE(FindComponent<framework::GameRoot>()) << "the game's scene has begun";
                break;
            case Moment::WhileItLoads:
                ASSERT_TRUE(StepUntil([] { return static_cast<bool>(FindComponent<framework::GameRoot>()); }));
                StepFrames(2);
                ASSERT_FALSE(app::IsBooted());
                break;
            case Moment::WhileAMessageHoldsIt:
                PublishAnAttention();
                ASSERT_TRUE(StepUntil([this] { return IsHeldByTheAttention(); }));
                StepSeconds(5);
                ASSERT_TRUE(IsHeldByTheAttention());
                break;
            case Moment::WithTheWelcomeBackOpen:
            case Moment::AfterASavePoint:
                Boot();
                ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 20));
                StepSeconds(10);
                if (moment.When == Moment::AfterASavePoint) {
                    Get<persistence::ISaveService>().SaveAll(false);
                    StepSeconds(1);
                }
                break;
        }
    }
    // Ends the start by the moment's quit or kill, and launches the next one a while later. `between` runs once the
    // quit has landed, or before the kill, which keeps the folder as it stands then: the game runs no frame meanwhile.
    void EndAt(const Moment& moment, const std::function<void()>& between = {}) {
        if (moment.By == End::Quit) Quit();
        if (between) between();
        if (moment.By == End::Quit) {
            Relaunch(kSince);
        } else {
            KillAndRelaunch(kSince);
        }
    }
};

class StartEndsTest : public EndedStartTest, public ::testing::WithParamInterface<Moment> {};

// A start ended at any moment before its welcome back is collected, by a quit as by a kill: the next start offers the
// absence that it was offered, or was to be offered, with the time since, and pays it once; every catch-up takes that
// time off once.
TEST_P(StartEndsTest, AnAbsenceNotCollectedIsOfferedOnceByTheNextStart) {
    const Moment& moment = GetParam();
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();

    StartUntil(moment);
    EndAt(moment);
    ExpectOfferedOnce(from, left, kAway + kSince, 5);
}

INSTANTIATE_TEST_SUITE_P(
    EachMomentOfAStart, StartEndsTest,
    ::testing::Values(Moment{"before the boot ends", End::Quit, Moment::BeforeTheBootEnds},
                      Moment{"before the boot ends", End::Kill, Moment::BeforeTheBootEnds},
                      Moment{"while it loads", End::Quit, Moment::WhileItLoads},
                      Moment{"while it loads", End::Kill, Moment::WhileItLoads},
                      Moment{"while a message holds it", End::Quit, Moment::WhileAMessageHoldsIt},
                      Moment{"while a message holds it", End::Kill, Moment::WhileAMessageHoldsIt},
                      Moment{"with the welcome back open", End::Quit, Moment::WithTheWelcomeBackOpen},
                      Moment{"with the welcome back open", End::Kill, Moment::WithTheWelcomeBackOpen},
                      Moment{"after a save point", End::Quit, Moment::AfterASavePoint},
                      Moment{"after a save point", End::Kill, Moment::AfterASavePoint}),
    [](const ::testing::TestParamInfo<Moment>& info) {
        std::string name = std::string(info.param.Name) + (info.param.By == End::Quit ? "_quit" : "_killed");
        std::ranges::replace(name, ' ', '_');
        return name;
    });

// A record that a start cannot read, as one that the game has no right to open: that start lands nothing, from its
// launch on, whichever moment it ends at, so the next start that can read the record offers the absence once, and
// finds every catch-up as before that start. The absence is long enough for the boot to save what its catch-ups
// changed at once (the generators, the hire catalogue), where those landed before the boot read the record.
class UnreadAtAStartTest : public EndedStartTest,
                           public ::testing::WithParamInterface<std::tuple<const char*, Moment>> {
protected:
    static constexpr double kLongAway = 3 * 3600;

    void SetUp() override {
        test::RefuseNoRead();
        LandThrough(RefusingARead());
    }
    void TearDown() override { test::RefuseNoRead(); }
};

TEST_P(UnreadAtAStartTest, AnAbsenceIsOfferedOnceAfterAStartThatCouldNotReadARecord) {
    const auto& [record, moment] = GetParam();
    Boot();
    const double from = SinceBoot();
    Quit();
    const std::map<std::string, std::string> before = FilesOf(Host().DataFolder());
    ASSERT_TRUE(before.contains(record));

    test::RefuseARead(Host().DataFolder() + "/" + record, EACCES);
    StartUntil(moment, kLongAway);
    EndAt(moment, [&] {
        refusedRead.Error = 0;
        Host().Files().WaitForWrites();
        EXPECT_THAT(ChangedSince(before, Host().DataFolder()), ::testing::IsEmpty());
    });
    ExpectOfferedOnce(from, std::nullopt, kLongAway + kSince, 5);
}

INSTANTIATE_TEST_SUITE_P(
    EachMomentOfAStart, UnreadAtAStartTest,
    ::testing::Combine(
        ::testing::Values("Saves/ChapterMissions.data", "Saves/soft.data", "Saves/power-module-0.data",
                          "Saves/CrewTime.data"),
        ::testing::Values(Moment{"before the boot ends", End::Quit, Moment::BeforeTheBootEnds},
                          Moment{"before the boot ends", End::Kill, Moment::BeforeTheBootEnds},
                          Moment{"while it loads", End::Quit, Moment::WhileItLoads},
                          Moment{"while it loads", End::Kill, Moment::WhileItLoads},
                          Moment{"with the welcome back open", End::Quit, Moment::WithTheWelcomeBackOpen},
                          Moment{"with the welcome back open", End::Kill, Moment::WithTheWelcomeBackOpen})),
    [](const auto& info) {
        const Moment& moment = std::get<Moment>(info.param);
        std::string name = std::filesystem::path(std::get<const char*>(info.param)).stem().string() + "_" +
                           moment.Name + (moment.By == End::Quit ? "_quit" : "_killed");
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The saves kept on another disk, as a player who moves the folder and leaves a link at its name: a record there that
// the start cannot read holds what the boot saves before it reads it, as it does where the folder stands at its
// name, so the next start that can read it offers the absence once and finds the catch-ups as before, where the
// boot's catch-ups of the three hours landed beside the unread clock of the crew and were taken again.
class UnreadBehindALinkTest : public EndedStartTest {
protected:
    void SetUp() override {
        test::RefuseNoRead();
        LandThrough(RefusingARead());
    }
    void TearDown() override { test::RefuseNoRead(); }
};

TEST_F(UnreadBehindALinkTest, AnAbsenceIsOfferedOnceAfterAStartThatCouldNotReadARecordInALinkedFolder) {
    namespace fs = std::filesystem;
    Boot();
    const double from = SinceBoot();
    Quit();
    const std::string root = Host().DataFolder();
    const platform::TemporaryFolder elsewhere;
    const std::string saves = elsewhere.Path() + "/Saves";
    fs::rename(root + "/Saves", saves);
    fs::create_directory_symlink(saves, root + "/Saves");
    const std::map<std::string, std::string> before = FilesOf(saves);
    ASSERT_TRUE(before.contains("CrewTime.data"));

    test::RefuseARead(root + "/Saves/CrewTime.data", EACCES);
    const Moment moment{"with the welcome back open", End::Quit, Moment::WithTheWelcomeBackOpen};
    StartUntil(moment, 3 * 3600);
    EndAt(moment, [&] {
        refusedRead.Error = 0;
        Host().Files().WaitForWrites();
        EXPECT_THAT(ChangedSince(before, saves), ::testing::IsEmpty());
    });
    ExpectOfferedOnce(from, std::nullopt, 3 * 3600 + kSince, 5);
}

// A leave and a return while a message holds the start, before any catch-up has taken the time away, add the time
// hidden to the start's absence: the welcome back and every catch-up take both, once.
TEST_F(TimeAwayTest, ALeaveWhileAMessageHoldsTheStartAddsToItsAbsence) {
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    Relaunch(300);
    PublishAnAttention();
    ASSERT_TRUE(StepUntil([this] { return IsHeldByTheAttention(); }));
    StepSeconds(3);
    StayAway(120);
    StepSeconds(1);
    ASSERT_TRUE(IsHeldByTheAttention());
    FindComponent<meta::MailMessageAttentionPopUp>()
        ->GetObject()
        .FindDescendant("Confirm")
        ->GetComponent<Button>()
        ->OnClick.Invoke();
    ExpectOfferedOnce(from, left, 420, 5);
}

// A leave and a return while the start waits for the network, after the catch-ups have taken the time away and before
// the welcome back has offered it: the welcome back offers both, once.
TEST_F(TimeAwayTest, ALeaveWhileTheStartWaitsForTheNetworkAddsToItsAbsence) {
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    RelaunchWaitingForTheNetwork(300);
    StayAway(120);
    Host().Network().ScriptedDelaySeconds = 0;
    ExpectOfferedOnce(from, left, 420, 20);
}

// A leave while the loader still covers the start's welcome back, open behind it and unseen, pays nothing of it: the
// return adds the time hidden to what it offers, once.
TEST_F(TimeAwayTest, ALeaveWhileTheLoaderCoversTheWelcomeBackAddsToItsAbsence) {
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    Relaunch(300);
    ASSERT_TRUE(StepUntil([this] { return Popup() && Popup()->IsWindowInitialized(); }, 20));
    ASSERT_FALSE(app::IsBooted()) << "the loader has gone";
    StayAway(120);
    ExpectOfferedOnce(from, left, 420, 5);
}

// Two absences close together, the second leave before the welcome back of the first has opened or while it is still
// opening, unseen: it offers both in one, which waits to be claimed as one, so that a quit or a kill, before or after a
// save point, leaves both owed and the next start offers them, with the time since, once. Each absence after that has
// a welcome back of its own, and every catch-up takes each absence off once.
class TwoAbsencesTest : public TimeAwayTest, public ::testing::WithParamInterface<std::tuple<End, bool, bool>> {};

TEST_P(TwoAbsencesTest, InOneOfferAreOwedTogether) {
    const auto [end, afterASavePoint, whileItOpens] = GetParam();
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    StayAway(120);
    // Before the popup is asked for, or while it opens.
    StepFrames(whileItOpens ? 18 : 3);
    StayAway(120);
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
    StepSeconds(2);
    EXPECT_NEAR(Popup()->Options()->OfflineTime.TotalSeconds(), 240, 1);
    if (afterASavePoint) {
        Get<persistence::ISaveService>().SaveAll(false);
        StepSeconds(1);
    }
    if (end == End::Quit) {
        Relaunch(60);
    } else {
        KillAndRelaunch(60);
    }
    Boot();
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
    const double passed = SinceBoot() - from;
    const double offered = Collect();
    EXPECT_GE(offered, 300);
    EXPECT_LE(offered, passed);
    for (int i = 0; i < 2; ++i) {
        StayAway(120);
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5)) << "absence " << i << " was swallowed";
        EXPECT_NEAR(Collect(), 120, 1);
    }
    EXPECT_NEAR(CatalogueLeft(), left - (SinceBoot() - from), kSlack)
        << "an absence was taken off twice, or not at all";
    ExpectNothingOwed();
}

INSTANTIATE_TEST_SUITE_P(QuitOrKill, TwoAbsencesTest,
                         ::testing::Combine(::testing::Values(End::Quit, End::Kill), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<End, bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) == End::Quit ? "quit" : "killed") +
                                    (std::get<1>(info.param) ? "_after_a_save_point" : "") +
                                    (std::get<2>(info.param) ? "_left_while_it_opens" : "");
                         });

// A welcome back that an absence joins prices each absence up to the cap of paid time on its own, so that it may offer
// more than the cap pays: nine hours away, capped to eight, and an hour more while the loader still covers it. A run
// ended with that offer open, by a quit, a kill or a power cut at any moment of the landing of the save point that
// writes it, leaves it owed as it was offered: the next start offers the same sum with the time since, priced on its
// own, where it priced the whole again under the cap and offered less. So does the start after that, ended again,
// and the sum is paid once.
class JoinedOfferTest : public TimeAwayTest, public ::testing::WithParamInterface<End> {
protected:
    static constexpr double kHour = 3600;
    static constexpr double kSince = 600;
    // Of the ways in which a power cut may leave the landing, no more than this many are tried.
    static constexpr std::uint64_t kMostChoices = 24;
    static constexpr size_t kMostTried = 8;

    void SetUp() override { LandThrough(PowerCuts::CallsWhenRecorded(), /*waitsForDisk=*/true); }

    struct Offered {
        double Seconds = 0;
        double Income = 0;
    };
    Offered OfferOpen() {
        const auto options = Popup()->Options();
        return {options->OfflineTime.TotalSeconds(), options->Income};
    }
    // What a second away pays at a start: the rate saved as the last run left.
    double StartRate() {
        return Get<meta::OfflineIncomeManager>().OnlineIncomeOnStart /
               Get<balance::IIncomeService>().WithdrawalPeriod();
    }

    // Ends the run with a save point, which writes the offer open, and the time since: by a quit, by a kill, or by a
    // power cut that leaves one of the states of the folder that `cut` tells, given its landing was recorded.
    void EndTheRun(End end, const PowerCuts::Tree* cut = nullptr) {
        if (end == End::Quit) {
            Relaunch(kSince);
        } else if (end == End::Kill) {
            KillAndRelaunch(kSince);
        } else if (cut) {
            Quit();
            PowerCuts::Materialise(*cut, Host().DataFolder());
            Relaunch(kSince, /*reboots=*/true);
        } else {
            KillAndRelaunch(kSince, /*reboots=*/true);
        }
    }
    void SavePoint() {
        Get<persistence::ISaveService>().SaveAll(false);
        Host().Files().WaitForWrites();
    }

    // The start offers what was offered before the run ended, and the time since priced on its own, no more.
    Offered ExpectOfferedAsBefore(const Offered& before) {
        Boot();
        if (!StepUntil([this] { return static_cast<bool>(Popup()); }, 5)) {
            ADD_FAILURE() << "the offer was lost";
            return {};
        }
        const Offered now = OfferOpen();
        const double since = now.Seconds - before.Seconds;
        EXPECT_GE(since, kSince);
        EXPECT_LE(since, kSince + 30) << "time offered again";
        EXPECT_NEAR(now.Income, before.Income + StartRate() * since, 1);
        return now;
    }
};

TEST_P(JoinedOfferTest, IsOfferedTheSameOverTheEndOfARun) {
    const End end = GetParam();
    Boot();
    // A station that earns while away.
    const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(bay);
    FinishTimer(bay);
    StepSeconds(2);
    ASSERT_GT(Get<meta::OfflineIncomeManager>().CurrentOfflineRate(), 0);
    Relaunch(9 * kHour);
    ASSERT_TRUE(StepUntil([this] { return Popup() && Popup()->IsWindowInitialized(); }, 20));
    ASSERT_FALSE(app::IsBooted()) << "the loader has gone";
    const double capped = StartRate() * Get<meta::OfflineIncomeManager>().MaxOfflineTime();
    StayAway(kHour);
    ASSERT_TRUE(StepUntil(app::IsBooted, 20));
    StepSeconds(2);
    const Offered joined = OfferOpen();
    ASSERT_NEAR(joined.Seconds, 10 * kHour, 10);
    ASSERT_GT(joined.Income, capped * 1.1) << "the hour joined pays nothing";

    // Each way that a power cut may leave the save point's landing, from the folder before it to the folder after.
    Host().Files().WaitForWrites();
    std::vector<PowerCuts::Tree> cuts(1);
    const int64_t cutAt = Host().Clock().UtcTicks();
    if (end == End::PowerCut) {
        // Each start from one costs a second: the folder as before and as after, and a few spread between them, in
        // the order of the calls that may leave them, are tried.
        const PowerCuts::Tree before = PowerCuts::Read(Host().DataFolder());
        PowerCuts::States states;
        {
            GamePowerCuts recording(*this);
            SavePoint();
            states = recording.Cuts(kMostChoices);
        }
        const PowerCuts::Tree after = PowerCuts::Read(Host().DataFolder());
        constexpr const char* kRecord = "Saves/OfflineTime.data";
        ASSERT_NE(before.at(kRecord), after.at(kRecord)) << "the landing wrote no record of the leave";
        std::vector<size_t> order(states.Trees.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, {}, [&](size_t i) { return states.LastMoments[i]; });
        cuts = {before};
        for (size_t i = 1; i + 1 < kMostTried; ++i) {
            cuts.push_back(states.Trees[order[i * (order.size() - 1) / (kMostTried - 1)]]);
        }
        cuts.push_back(after);
        EXPECT_THAT(states.Trees, ::testing::Contains(after));
    } else {
        SavePoint();
    }
    for (size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "the state " << i << " of " << cuts.size() << " that a cut leaves");
        Host().Clock().SetUtcTicks(cutAt);
        EndTheRun(end, end == End::PowerCut ? &cuts[i] : nullptr);
        Offered offered = ExpectOfferedAsBefore(joined);
        StepSeconds(2);
        SavePoint();
        EndTheRun(end);
        offered = ExpectOfferedAsBefore(offered);
        EXPECT_NEAR(Collect(), offered.Seconds, 1);
        ExpectNothingOwed();
    }
}

INSTANTIATE_TEST_SUITE_P(EachEnd, JoinedOfferTest, ::testing::Values(End::Quit, End::Kill, End::PowerCut),
                         [](const ::testing::TestParamInfo<End>& info) {
                             return info.param == End::Quit ? "quit" : info.param == End::Kill ? "killed" : "power_cut";
                         });

// An absence offered, at a return or at a start, and the run ended a few seconds later, before any save point after
// the popup told what it offers, leaves the offer owed as it was made: the next start offers it with the time since
// priced on its own, where a kill or a power cut priced all of it anew under the cap. So the hour that joined nine
// hours asleep, in the background a moment after the wake, was lost, and so were the ten minutes since ten hours asleep
// or closed.
class OfferBeforeASavePointTest : public JoinedOfferTest {
protected:
    void OfferAndEnd(double asleep, double thenAway, bool closed = false) {
        Boot();
        const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
        ASSERT_TRUE(bay);
        FinishTimer(bay);
        StepSeconds(2);
        // What a second away pays, from ten minutes away.
        StayAway(kSince);
        ASSERT_TRUE(StepUntil([this] { return Popup() && Popup()->IsWindowInitialized(); }, 5));
        const double capped = OfferOpen().Income / kSince * Get<meta::OfflineIncomeManager>().MaxOfflineTime();
        Collect();
        ASSERT_GT(capped, 0);
        if (closed) {
            Restart(asleep);
        } else {
            Host().Advance(asleep);
            StepFrames(3);
        }
        if (thenAway > 0) StayAway(thenAway);
        ASSERT_TRUE(StepUntil([this] { return Popup() && Popup()->IsWindowInitialized(); }, 5));
        StepSeconds(2);
        const Offered offer = OfferOpen();
        ASSERT_NEAR(offer.Seconds, asleep + thenAway, closed ? 20 : 10);
        if (thenAway > 0) {
            ASSERT_GT(offer.Income, capped * 1.1) << "the hour joined pays nothing";
        }

        EndTheRun(GetParam());
        Offered offered = ExpectOfferedAsBefore(offer);
        // The next start's offer, with the time since joined, is owed as offered over the next end too, and once.
        StepSeconds(2);
        EndTheRun(GetParam());
        offered = ExpectOfferedAsBefore(offered);
        EXPECT_NEAR(Collect(), offered.Seconds, 1);
        ExpectNothingOwed();
    }
};

TEST_P(OfferBeforeASavePointTest, JoinedIsOwedAsOfferedWhenTheRunEndsBeforeTheNextSavePoint) {
    OfferAndEnd(9 * kHour, kHour);
}

TEST_P(OfferBeforeASavePointTest, PastTheCapIsOwedAsOfferedWhenTheRunEndsBeforeTheNextSavePoint) {
    OfferAndEnd(10 * kHour, 0);
}

TEST_P(OfferBeforeASavePointTest, PastTheCapAtAStartIsOwedAsOfferedWhenTheRunEndsBeforeTheNextSavePoint) {
    OfferAndEnd(10 * kHour, 0, /*closed=*/true);
}

INSTANTIATE_TEST_SUITE_P(EachEnd, OfferBeforeASavePointTest, ::testing::Values(End::Quit, End::Kill, End::PowerCut),
                         [](const ::testing::TestParamInfo<End>& info) {
                             return info.param == End::Quit ? "quit" : info.param == End::Kill ? "killed" : "power_cut";
                         });

// A quit in the background, as a window closed while hidden, ends no absence: the next start counts from the leave.
TEST_F(TimeAwayTest, AQuitInTheBackgroundKeepsTheTimeSinceTheLeave) {
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    Leave();
    Host().Advance(300);
    Restart(60);
    ExpectAboutOfferedOnce(from, left, 360);
}

// A frame after the boot's clock moved on by more than a few seconds, as after the machine slept or the process was
// stopped with the game in view, between two frames or in the middle of one, is a leave and a return: the gap is
// offered once, as an absence in the background, and every catch-up takes it off once. The calendar moved alone in play
// is no time away, and neither is a short stall.
TEST_F(TimeAwayTest, AMachineAsleepWithTheGameInViewIsAwayAndTheCalendarAloneIsNot) {
    constexpr double kHour = 3600;
    const struct {
        const char* What;
        std::function<void()> Happens;
        double Away;
    } rows[] = {
        {"asleep for ten minutes", [this] { Host().Advance(600); }, 600},
        {"asleep for eight hours", [this] { Host().Advance(8 * kHour); }, 8 * kHour},
        {"stopped for two minutes within a frame", [this] { SleepWithinTheNextFrame(120); }, 120},
        {"stopped for two minutes as a frame begins", [this] { SleepWithinTheNextFrame(120, true); }, 120},
        {"held for three seconds", [this] { Host().Advance(3); }, 0},
        {"the calendar eight hours ahead", [this] { Host().Clock().MoveWallClock(8 * kHour); }, 0},
        {"the calendar eight hours back", [this] { Host().Clock().MoveWallClock(-8 * kHour); }, 0},
        {"ten minutes in the background", [this] { StayAway(600); }, 600},
    };
    Boot();
    int leaves = 0;
    World::Current().OnFocus.Add(this, [&leaves](bool hasFocus) { leaves += hasFocus ? 0 : 1; });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        leaves = 0;
        const double left = CatalogueLeft();
        const double from = SinceBoot();
        row.Happens();
        StepSeconds(2);
        EXPECT_EQ(leaves, row.Away > 0 ? 1 : 0);
        if (row.Away > 0) {
            EXPECT_NEAR(Collect(), row.Away, kSlack);
        } else {
            EXPECT_FALSE(Popup());
        }
        // The countdown runs out and begins again meanwhile after a long sleep.
        if (row.Away < 900) {
            EXPECT_NEAR(CatalogueLeft(), left - (SinceBoot() - from), kSlack);
        }
    }
}

// The leave of a sleep is written as of the last frame before it: a kill soon after waking, before any save point,
// finds the sleep owed at the next start, which offers it with the time since, once.
TEST_F(TimeAwayTest, AKillSoonAfterASleepFindsItOwed) {
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    Host().Advance(300);
    StepSeconds(2);
    ASSERT_TRUE(Popup());
    Kill(60);
    ExpectAboutOfferedOnce(from, left, 360);
}

// A sleep within a frame whose work reads the moment after it, as the clock's step does, or within the frame of a start
// before it reads the time away, is away once and leaves the game's reckoning of the moment with the calendar: a quit,
// a reboot and a start an hour later offer the hour, where a reckoning ahead by the sleep would take the calendar for
// one put back that far and offer the hour less the sleep.
TEST_F(TimeAwayTest, ASleepWithinAFrameLeavesTheReckoningAsTheCalendarReadsIt) {
    constexpr double kHour = 3600;
    const struct {
        const char* What;
        bool AsAStartReadsIt;
        double Asleep;
        double Offered;
    } rows[] = {
        {"as a start reads its time away, 300 s after a quit", true, 240, 300 + 240},
        {"as a frame begins", false, kHour / 2, kHour / 2},
    };
    Boot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        const double left = CatalogueLeft();
        const double from = SinceBoot();
        if (row.AsAStartReadsIt) {
            Relaunch(300);
            SleepAsTheNextStartReadsItsTimeAway(row.Asleep);
            Boot();
        } else {
            SleepWithinTheNextFrame(row.Asleep, true);
            StepSeconds(2);
        }
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
        // A start's offer takes in the seconds that it loads.
        EXPECT_NEAR(Collect(), row.Offered, row.AsAStartReadsIt ? 15 : kSlack);
        StepSeconds(3);
        EXPECT_FALSE(Popup()) << "the sleep was offered again";
        if (row.Offered < 900) {
            EXPECT_NEAR(CatalogueLeft(), left - (SinceBoot() - from), kSlack) << "the sleep was taken off twice";
        }
        EXPECT_EQ(Get<meta::IOfflineTimeManager>().ReadCalendar(), meta::IOfflineTimeManager::Calendar::AsReckoned);
        Quit();
        RestartAfterReboot(kHour);
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
        EXPECT_NEAR(Collect(), kHour, 15);
    }
}

// The welcome back collected, at a start or at a return, then a kill before the next save point: the next start offers
// only the time since, and what every catch-up took off for the absence stays taken, once.
TEST_F(TimeAwayTest, ACollectThenAKillKeepsWhatTheCatchUpsTook) {
    for (const bool atAStart : {true, false}) {
        SCOPED_TRACE(atAStart ? "at a start" : "at a return");
        Boot();
        const double left = CatalogueLeft();
        const double from = SinceBoot();
        if (atAStart) {
            Restart(200);
        } else {
            StayAway(200);
        }
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
        EXPECT_NEAR(Collect(), 200, 15);
        Kill(90);
        ExpectAboutOfferedOnce(from, left, 90);
    }
}

// A save point, or the welcome back collected, in the frame that a sleep came within, after the sleep, writes the leave
// as of that frame's start, as the next frame leaves: a kill before that frame finds the sleep owed, and the next start
// offers it with the time since, once; played on, the return offers it, once.
struct WrittenAfterASleep : NamedRow {
    bool Collects;
    bool Killed;
};

class WrittenAfterASleepTest : public TimeAwayTest, public ::testing::WithParamInterface<WrittenAfterASleep> {};

TEST_P(WrittenAfterASleepTest, KeepsTheSleepAway) {
    const WrittenAfterASleep& row = GetParam();
    constexpr double kAsleep = 300;
    Boot();
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    if (row.Collects) {
        StayAway(120);
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
        StepSeconds(1);
    }
    SleepWithinTheNextFrame(kAsleep, true, [this, collects = row.Collects] {
        if (collects) {
            Popup()->CloseButton->OnClick.Invoke();
        } else {
            Get<persistence::ISaveService>().SaveAll(false);
        }
    });
    StepFrames();
    if (row.Killed) {
        Kill(60);
    } else {
        // The welcome back collected closes before the one of the sleep opens.
        StepSeconds(2);
    }
    ExpectAboutOfferedOnce(from, left, kAsleep + (row.Killed ? 60 : 0));
}

INSTANTIATE_TEST_SUITE_P(SavePointOrCollect, WrittenAfterASleepTest,
                         ::testing::Values(WrittenAfterASleep{"a_save_point_then_a_kill", false, true},
                                           WrittenAfterASleep{"the_welcome_back_collected_then_a_kill", true, true},
                                           WrittenAfterASleep{"a_save_point_played_on", false, false},
                                           WrittenAfterASleep{"the_welcome_back_collected_played_on", true, false}),
                         RowName<WrittenAfterASleep>);

// A run that reckons on the calendar's last day, whose calendar is put right while the machine sleeps within a frame,
// before the work of that frame that reads the moment: the sleep is offered once and taken off once, and the reckoning
// goes by the calendar put right, so that the absences after it, on the same boot and over a reboot, are offered whole.
TEST_F(TimeAwayTest, ASleepWhileTheCalendarIsPutRightFromItsLastDayIsAwayOnce) {
    constexpr double kAsleep = 600;
    const int64_t right = Host().Clock().UtcTicks();
    const double since = Host().Clock().Monotonic();
    Host().Clock().SetUtcTicks(DateTime(9999, 12, 31, 12, 0, 0).Ticks());
    Boot();
    StepSeconds(2);
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    SleepWithinTheNextFrame(kAsleep, true, [this, right, since] {
        // To the moment that has truly come, and read so by the frame's work, as the clock's step does.
        const double passed = Host().Clock().Monotonic() - since;
        Host().Clock().SetUtcTicks(right + std::llround(passed * TimeSpan::kTicksPerSecond));
        Get<meta::IOfflineTimeManager>().ReckonedNow();
    });
    StepSeconds(2);
    EXPECT_NEAR(Collect(), kAsleep, kSlack);
    EXPECT_NEAR(CatalogueLeft(), left - (SinceBoot() - from), kSlack) << "the sleep was taken off twice, or not at all";
    StepSeconds(3);
    EXPECT_FALSE(Popup()) << "the sleep was offered again";
    EXPECT_EQ(Get<meta::IOfflineTimeManager>().ReadCalendar(), meta::IOfflineTimeManager::Calendar::AsReckoned);
    StayAway(600);
    StepSeconds(2);
    EXPECT_NEAR(Collect(), 600, kSlack);
    Quit();
    RestartAfterReboot(600);
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5));
    EXPECT_NEAR(Collect(), 600, 15);
}

// A sleep ended before the frame that wakes from it: the window closed, the process ended or the window hidden as the
// machine wakes. The leave is as of the last frame, so the sleep is time away, offered once by the next start or the
// return. The quit pays nothing, so the welcome back that was open before the sleep is offered with it.
TEST_F(TimeAwayTest, ASleepEndedBeforeItsWakingFrameIsAway) {
    const struct {
        const char* What;
        bool Hidden;
        double Offered;
    } rows[] = {
        {"the game quits as it wakes, its welcome back open", false, 120 + 120 + 60},
        {"the window is hidden as it wakes", true, 120 + 60},
    };
    Boot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        Restart(row.Hidden ? 30 : 120);
        StepSeconds(3);
        ASSERT_EQ(static_cast<bool>(Popup()), !row.Hidden);
        const double left = CatalogueLeft();
        const double from = SinceBoot();
        Host().Advance(120);
        if (row.Hidden) {
            StayAway(60);
            StepSeconds(2);
        } else {
            Restart(60);
        }
        ExpectAboutOfferedOnce(from, left, row.Offered);
    }
}

// A reboot that finds the calendar put back, as a machine off for hours whose clock starts a day behind, cannot tell
// how long it was off. Once the calendar is put right, in play or while the game is closed on the same boot, the first
// reading that tells that time off offers it as an absence: once, every catch-up takes it off once, and a start after
// its claim, over a restart or a power cut, offers it no more.
class LaggingRebootTest : public TimeAwayTest {
protected:
    // The seconds that truly passed, whatever the calendar was moved by.
    double Truly() { return static_cast<double>(Host().Clock().UtcTicks()) / 1e7 - _moved; }
    void MoveTheCalendar(double seconds) {
        Host().Clock().MoveWallClock(seconds);
        _moved += seconds;
    }
    // The calendar put back that far, then the machine off for that long and the game played for a minute after it
    // starts again, which tells no time away. Put back in the background, the quit there leaves the leave where it was.
    void LagOverAReboot(double back, double off, bool inTheBackground = false) {
        Left = Truly();
        if (inTheBackground) {
            Leave();
            Host().Advance(kHidden);
            MoveTheCalendar(-back);
            Quit();
        } else {
            Quit();
            MoveTheCalendar(-back);
        }
        Relaunch(off, /*reboots=*/true);
        Boot();
        StepSeconds(kPlayed);
        EXPECT_FALSE(Popup()) << "the reboot told the time off";
    }
    // Waits for the welcome back, and tells the seconds since the leave before the lag.
    double UntilOffered() {
        EXPECT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5)) << "the time off is not offered";
        return Truly() - Left;
    }
    static constexpr double kHidden = 60;
    static constexpr double kPlayed = 60;
    double Left = 0;

private:
    double _moved = 0;
};

struct Untold : NamedRow {
    double Back;
    double Off;
    bool InTheBackground = false;
    bool RightWhileClosed = false;
    bool ThenAPowerCut = false;
};

class UntoldTimeOffTest : public LaggingRebootTest, public ::testing::WithParamInterface<Untold> {};

TEST_P(UntoldTimeOffTest, IsOfferedOnceWhenTheCalendarTellsIt) {
    constexpr double kClosed = 120;
    const Untold& row = GetParam();
    Boot();
    const double left = CatalogueLeft();
    const double from = Truly();
    LagOverAReboot(row.Back, row.Off, row.InTheBackground);
    if (row.RightWhileClosed) {
        Quit();
        MoveTheCalendar(row.Back);
        Restart(kClosed);
    } else {
        MoveTheCalendar(row.Back);
    }
    // All of the time since the leave is away but the minute played, and what the starts took to read it.
    const double passed = UntilOffered();
    const double offered = Collect();
    EXPECT_GE(offered, row.Off + (row.InTheBackground ? kHidden : 0) + (row.RightWhileClosed ? kClosed : 0));
    EXPECT_LE(offered, passed - kPlayed);
    // The catalogue's deal runs out and begins again after a longer absence.
    if (Truly() - from < left - kSlack) {
        EXPECT_NEAR(CatalogueLeft(), left - (Truly() - from), kSlack)
            << "the time off was taken off twice, or not at all";
    }
    if (row.ThenAPowerCut) {
        KillAndRelaunch(30, /*reboots=*/true);
        Boot();
    } else {
        Restart(30);
    }
    StepSeconds(3);
    EXPECT_FALSE(Popup()) << "offered again";
}

INSTANTIATE_TEST_SUITE_P(PutRight, UntoldTimeOffTest,
                         ::testing::Values(Untold{"a day back ten minutes off put right in play", 24 * 3600.0, 600},
                                           Untold{"seven hours back ten minutes off put right in play then a power cut",
                                                  7 * 3600.0, 600, false, false, true},
                                           Untold{"a day back eight hours off put right in play then a power cut",
                                                  24 * 3600.0, 8 * 3600.0, false, false, true},
                                           Untold{"a day back ten minutes off put right while closed", 24 * 3600.0, 600,
                                                  false, true},
                                           Untold{"seven hours back in the background five hours off put right in play",
                                                  7 * 3600.0, 5 * 3600.0, true}),
                         RowName<Untold>);

// Its welcome back left unclaimed by a quit, a kill or a power cut: the next start offers it with the time since, once.
class UntoldTimeOffEndedTest : public LaggingRebootTest, public ::testing::WithParamInterface<int> {};

TEST_P(UntoldTimeOffEndedTest, OwesItOnce) {
    enum { Quits, IsKilled, PowerCut };
    constexpr double kOff = 600;
    Boot();
    const double left = CatalogueLeft();
    const double from = Truly();
    LagOverAReboot(24 * 3600, kOff);
    MoveTheCalendar(24 * 3600);
    const double putRight = Truly();
    UntilOffered();
    StepSeconds(5);
    if (GetParam() == Quits) {
        Relaunch(60);
    } else {
        KillAndRelaunch(60, /*reboots=*/GetParam() == PowerCut);
    }
    const double launched = Truly();
    Boot();
    // A kill before a save point counts what it played as away too, as the catch-ups do.
    const double passed = UntilOffered();
    const double offered = Collect();
    EXPECT_GE(offered, kOff + launched - putRight);
    EXPECT_LE(offered, passed);
    EXPECT_NEAR(CatalogueLeft(), left - (Truly() - from), kSlack) << "the time off was taken off twice, or not at all";
    ExpectNothingOwed();
}

INSTANTIATE_TEST_SUITE_P(QuitKillOrPowerCut, UntoldTimeOffEndedTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "quit" : info.param == 1 ? "killed" : "power_cut");
                         });

// An absence that a return found paying, on its way to its welcome back when the run ended (a save point in the moment
// before the popup is asked for, then a kill), was earned under the config of that run: a published minimum above it
// takes none of it, where the next start offered nothing and the hour was gone. That start offers it with the time
// since, and however it ends, by a quit or a kill with the popup open or by a sleep with it in view, which pays it
// plain, it is paid once; a fresh absence under that minimum still pays nothing.
struct EarnedEnd : NamedRow {
    enum { Quits, IsKilled, Sleeps } By;
};

class EarnedUnderItsRunTest : public TimeAwayTest, public ::testing::WithParamInterface<EarnedEnd> {
protected:
    static constexpr double kAway = 3600;
    static constexpr const char* kAboveIt = R"({"MinOfflineTime": 7200})";
};

TEST_P(EarnedUnderItsRunTest, IsPaidOnceUnderAPublishedMinimumAboveIt) {
    Boot();
    StayAway(kAway);
    StepFrames(2);
    Get<persistence::ISaveService>().SaveAll(false);
    StepFrames(1);
    ASSERT_FALSE(Popup()) << "the welcome back was asked for already";
    Publish("OfflineIncomeConfig", Json::Parse(kAboveIt));
    KillAndRelaunch(60);
    Boot();
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5)) << "the hour earned was taken";
    StepSeconds(2);
    EXPECT_GE(Popup()->Options()->OfflineTime.TotalSeconds(), kAway + 60);
    EXPECT_LE(Popup()->Options()->OfflineTime.TotalSeconds(), kAway + 90);
    switch (GetParam().By) {
        case EarnedEnd::Quits:
        case EarnedEnd::IsKilled:
            if (GetParam().By == EarnedEnd::Quits) {
                Relaunch(60);
            } else {
                Get<persistence::ISaveService>().SaveAll(false);
                StepSeconds(1);
                KillAndRelaunch(60);
            }
            Boot();
            ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5)) << "the offer was lost";
            EXPECT_GE(Collect(), kAway + 120);
            break;
        case EarnedEnd::Sleeps: {
            const double income = Popup()->Options()->Income;
            const double before = Cash().Amount();
            Host().Advance(600);
            StepSeconds(2);
            EXPECT_FALSE(Popup()) << "a sleep under the minimum was offered";
            EXPECT_NEAR(Cash().Amount() - before, income, 1);
            break;
        }
    }
    ExpectNothingOwed();
    Restart(600);
    StepSeconds(3);
    EXPECT_FALSE(Popup()) << "a fresh absence under the minimum was offered";
}

INSTANTIATE_TEST_SUITE_P(EachEnd, EarnedUnderItsRunTest,
                         ::testing::Values(EarnedEnd{"quit", EarnedEnd::Quits},
                                           EarnedEnd{"killed", EarnedEnd::IsKilled},
                                           EarnedEnd{"asleep", EarnedEnd::Sleeps}),
                         RowName<EarnedEnd>);

// What no start has found paying yet stays bound by the minimum in use: the start's absence that a leave writes as owed
// while the start waits for the network, killed there, is judged with the time since at the next start, and pays
// nothing under a minimum above them.
TEST_F(TimeAwayTest, AnAbsenceOwedThatNoStartJudgedPaysNothingUnderAMinimumAboveIt) {
    Boot();
    Publish("OfflineIncomeConfig", Json::Parse(R"({"MinOfflineTime": 7200})"));
    RelaunchWaitingForTheNetwork(300);
    StayAway(120);
    StepFrames(1);
    KillAndRelaunch(60);
    Boot();
    StepSeconds(3);
    EXPECT_FALSE(Popup()) << "an absence under the minimum was offered";
    ExpectNothingOwed();
}

// The welcome back shows beside its offer the cap that priced it. An offer made under a published cap of a minute and
// owed over a quit reads that minute, and that the cap held the absence back, once the built-in cap of hours is back,
// where it read the built-in's hours beside a minute's pay and said nothing of the cap; the next absence reads the cap
// in use. The other way round, an offer of two hours owed under the built-in reads its hours under a cap of a minute.
TEST_F(TimeAwayTest, TheWelcomeBackShowsTheCapThatPricedItsOffer) {
    using meta::PaidCap;
    constexpr double kHour = 3600;
    const auto shown = [this] {
        const auto options = Popup()->Options();
        return PaidCap{options->OfflineTimeLimit, options->AboveMaxTimeLimit};
    };
    const auto expectShown = [&](const PaidCap& cap, const char* when) {
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(Popup()); }, 5)) << when;
        StepSeconds(2);
        EXPECT_EQ(shown().Time, cap.Time) << when;
        EXPECT_EQ(shown().Held, cap.Held) << when;
    };
    const PaidCap minute{TimeSpan::FromSeconds(60), true};
    Boot();
    const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(bay);
    FinishTimer(bay);
    StepSeconds(2);
    const TimeSpan builtIn = TimeSpan::FromSeconds(Get<meta::OfflineIncomeManager>().MaxOfflineTime());
    ASSERT_GT(builtIn, TimeSpan::FromSeconds(4 * kHour));

    Publish("OfflineIncomeConfig", Json::Parse(R"({"MaxOfflineTime": 60})"));
    Restart(5);
    Relaunch(4 * kHour);
    Boot();
    expectShown(minute, "offered under the minute");
    Publish("OfflineIncomeConfig", Json::Object());
    Relaunch(120);
    Boot();
    expectShown(minute, "owed under the built-in");
    Collect();
    Restart(2 * kHour);
    expectShown({builtIn, false}, "the next absence");

    // Owed under the built-in, then a cap of a minute: the two hours owed were paid whole, and the minutes since held.
    Publish("OfflineIncomeConfig", Json::Parse(R"({"MaxOfflineTime": 60})"));
    Relaunch(120);
    Boot();
    expectShown(minute, "owed under the minute, the time since held");
    Collect();
}

// A return, from the background or a sleep, whose lesson begins in the moment before its welcome back is asked for, a
// tenth of a second after it, as power running low then begins its lesson at once: the absence waits for the lesson's
// end and is offered once after it, joined by a second absence during the lesson, and a quit or a kill during the
// lesson leaves it owed to the next start; every catch-up takes it off once. A lesson that begins as the popup opens
// holds it out of sight, and so it is too. The windows refused the popup that the lesson's first moments kept from
// being asked for, and the hour was lost.
struct LessonAfterAReturn : NamedRow {
    bool Asleep;
    double LessonAfter;  // seconds after the return
    enum { TheLessonEnds, AwayAgain, Quit, Kill } Then;
};

class LessonAfterAReturnTest : public TimeAwayTest, public ::testing::WithParamInterface<LessonAfterAReturn> {
protected:
    void SetUp() override {
        Options.Cheats = true;
        // Every lesson behind the player but the one that low power begins.
        LessonToTake = tutorial::kPowerSupplyId;
        Boot();
        Cheat("Resources", "Power:");
    }

    bool IsLessonRunning() {
        return Get<framework::ITutorialService>().CurrentTutorialId() == tutorial::kPowerSupplyId;
    }
    bool IsPopupInSight() {
        const Ref<meta::WelcomeBackPopupView> popup = Popup();
        return popup && popup->IsWindowInitialized() && !Get<ui::IWindowsModel>().IsOutOfSight(popup->WindowLayer());
    }
    // Away that long and back, to the frame of the return.
    void BeAway(double seconds, bool asleep) {
        if (asleep) {
            Host().Advance(seconds);
            StepFrames();
        } else {
            StayAway(seconds);
        }
    }
};

TEST_P(LessonAfterAReturnTest, TheAbsenceIsOfferedOnceAfterTheLesson) {
    const LessonAfterAReturn& row = GetParam();
    // Shorter than the hire catalogue's deal, which runs out and begins again after a longer one.
    constexpr double kAway = 300;
    const double left = CatalogueLeft();
    const double from = SinceBoot();
    BeAway(kAway, row.Asleep);
    StepSeconds(row.LessonAfter);
    Cheat("Resources", "Set to 0");
    ASSERT_TRUE(IsLessonRunning()) << "low power began no lesson";
    StepSeconds(2);
    EXPECT_FALSE(IsPopupInSight()) << "the welcome back came over the lesson";
    // Power back, so that no lesson runs as the next start's welcome back would open.
    Cheat("Resources", "Set to Max");

    double away = kAway;
    if (row.Then == LessonAfterAReturn::AwayAgain) {
        BeAway(kAway / 2, row.Asleep);
        StepSeconds(2);
        ASSERT_TRUE(IsLessonRunning());
        EXPECT_FALSE(IsPopupInSight()) << "the welcome back came over the lesson";
        away += kAway / 2;
    }
    constexpr double kSince = 60;
    if (row.Then == LessonAfterAReturn::Quit) {
        Restart(kSince);
    } else if (row.Then == LessonAfterAReturn::Kill) {
        Kill(kSince);
    } else {
        Get<framework::ITutorialService>().TryCompleteTutorial(tutorial::kPowerSupplyId, true, true);
    }
    const bool ended = row.Then == LessonAfterAReturn::Quit || row.Then == LessonAfterAReturn::Kill;
    ASSERT_TRUE(StepUntil([this] { return IsPopupInSight(); }, 5)) << "the absence was lost";
    ExpectAboutOfferedOnce(from, left, away + (ended ? kSince : 0));
}

INSTANTIATE_TEST_SUITE_P(
    InTheMomentOrAsItOpens, LessonAfterAReturnTest,
    ::testing::Values(
        LessonAfterAReturn{"in_the_background_a_frame_after_then_the_lesson_ends", false, 1.0 / 60,
                           LessonAfterAReturn::TheLessonEnds},
        LessonAfterAReturn{"in_the_background_a_frame_after_then_away_again", false, 1.0 / 60,
                           LessonAfterAReturn::AwayAgain},
        LessonAfterAReturn{"in_the_background_a_frame_after_then_a_quit", false, 1.0 / 60, LessonAfterAReturn::Quit},
        LessonAfterAReturn{"in_the_background_a_frame_after_then_a_kill", false, 1.0 / 60, LessonAfterAReturn::Kill},
        LessonAfterAReturn{"asleep_a_frame_after_then_the_lesson_ends", true, 1.0 / 60,
                           LessonAfterAReturn::TheLessonEnds},
        LessonAfterAReturn{"asleep_a_frame_after_then_asleep_again", true, 1.0 / 60, LessonAfterAReturn::AwayAgain},
        LessonAfterAReturn{"asleep_a_frame_after_then_a_quit", true, 1.0 / 60, LessonAfterAReturn::Quit},
        LessonAfterAReturn{"asleep_a_frame_after_then_a_kill", true, 1.0 / 60, LessonAfterAReturn::Kill},
        LessonAfterAReturn{"in_the_background_as_the_popup_opens_then_the_lesson_ends", false, 0.3,
                           LessonAfterAReturn::TheLessonEnds},
        LessonAfterAReturn{"in_the_background_as_the_popup_opens_then_a_quit", false, 0.3, LessonAfterAReturn::Quit}),
    RowName<LessonAfterAReturn>);

// Ten hours asleep, the lesson that low power begins a frame after the wake, and ten hours more away during it: the
// welcome back after the lesson offers both, each up to the cap on its own, and so does the next start after a quit or
// a kill during the lesson, where it priced the twenty hours anew under the cap and eight hours' earnings were lost.
class LessonPastTheCapTest : public LessonAfterAReturnTest {};

TEST_P(LessonPastTheCapTest, EachAbsenceIsPaidUpToTheCapOnItsOwn) {
    const LessonAfterAReturn& row = GetParam();
    constexpr double kLong = 10 * 3600;
    constexpr double kShort = 600;
    const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(bay);
    FinishTimer(bay);
    StepSeconds(2);
    // What a second away pays.
    BeAway(kShort, row.Asleep);
    ASSERT_TRUE(StepUntil([this] { return IsPopupInSight(); }, 5));
    const double rate = Popup()->Options()->Income / kShort;
    Collect();
    ASSERT_GT(rate, 0);

    BeAway(kLong, row.Asleep);
    StepSeconds(row.LessonAfter);
    Cheat("Resources", "Set to 0");
    ASSERT_TRUE(IsLessonRunning()) << "low power began no lesson";
    Cheat("Resources", "Set to Max");
    BeAway(kLong, row.Asleep);
    StepSeconds(2);
    ASSERT_TRUE(IsLessonRunning());
    EXPECT_FALSE(IsPopupInSight()) << "the welcome back came over the lesson";
    double since = 0;
    if (row.Then == LessonAfterAReturn::Quit) {
        Restart(kShort);
        since = kShort;
    } else if (row.Then == LessonAfterAReturn::Kill) {
        Kill(kShort);
        since = kShort;
    } else {
        Get<framework::ITutorialService>().TryCompleteTutorial(tutorial::kPowerSupplyId, true, true);
    }
    ASSERT_TRUE(StepUntil([this] { return IsPopupInSight(); }, 5)) << "the absences were lost";
    const double cap = Get<meta::OfflineIncomeManager>().MaxOfflineTime();
    EXPECT_NEAR(Popup()->Options()->OfflineTime.TotalSeconds(), 2 * kLong + since, 30);
    EXPECT_NEAR(Popup()->Options()->Income, rate * (2 * cap + since), rate * 30) << "not each up to the cap";
    // Paid once: nothing of either absence is owed after the claim.
    EXPECT_NEAR(Collect(), 2 * kLong + since, 30);
    ExpectNothingOwed();
}

INSTANTIATE_TEST_SUITE_P(
    TwoAbsences, LessonPastTheCapTest,
    ::testing::Values(LessonAfterAReturn{"asleep_then_the_lesson_ends", true, 1.0 / 60,
                                         LessonAfterAReturn::TheLessonEnds},
                      LessonAfterAReturn{"asleep_then_a_quit", true, 1.0 / 60, LessonAfterAReturn::Quit},
                      LessonAfterAReturn{"asleep_then_a_kill", true, 1.0 / 60, LessonAfterAReturn::Kill},
                      LessonAfterAReturn{"in_the_background_then_a_quit", false, 1.0 / 60, LessonAfterAReturn::Quit}),
    RowName<LessonAfterAReturn>);

}  // namespace
}  // namespace orbika::test
