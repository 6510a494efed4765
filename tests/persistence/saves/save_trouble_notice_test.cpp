#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <future>

#include "balance/api/currencies.h"
#include "engine/canvas/ui_builder.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "framework/services/tutorial.h"
#include "persistence/persistence_test.h"
#include "persistence/saves/save_trouble_notice.h"
#include "platform/files.h"
#include "support/game_test.h"
#include "support/memory_save_service.h"
#include "support/system_calls.h"
#include "ui/api/toasts.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"
#include "ui/toasts/toast_views.h"
#include "ui/windows/window.h"

namespace orbika::persistence {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FailingSaves : public test::MemorySaveService {
public:
    std::error_code SaveTrouble() const override { return Trouble; }

    std::error_code Trouble;
};

class TermsAsTheyAre : public framework::NullLocalization {
    std::string GetTranslation(std::string_view term) override { return std::string(term); }
};

class Lessons : public framework::NullTutorialService {
public:
    bool IsRunning() const override { return IsLessonRunning; }

    bool IsLessonRunning = false;
};

class Windows : public ui::NullWindowsModel {
public:
    bool CoversToasts() const override { return IsToastCovered; }

    bool IsToastCovered = false;
};

class SaveTroubleNoticeTest : public PersistenceTest {
protected:
    void SetUp() override {
        Launch();
        Injections().Get<ui::ShowNotificationSignal>().AddListener(
            this, [this](const ui::ToastPtr& toast) { Toasts.push_back(toast->Message); });
        _screen = &SceneObject::Create("Screen");
        ui::AddToast(MakeScreenCanvas(*_screen));
        // For the toast to listen.
        StepFrames();
    }

    void AddInstallers(framework::InstallerContextView& root) override {
        root.AddInstaller<SaveTroubleNoticeInstaller>();
    }
    void BindStandIns(Injector& injector) override {
        injector.BindValue<ISaveService>(_saves);
        injector.BindValue<framework::ILocalization>(std::make_shared<TermsAsTheyAre>());
        injector.BindValue<framework::ITutorialService>(_lessons);
        injector.BindValue<ui::IWindowsModel>(_windows);
        injector.BindSignals<ui::ShowNotificationSignal, ui::HideNotificationSignal>();
    }

    void Fail(int error) { _saves->Trouble = std::error_code(error, std::system_category()); }
    void Land() { _saves->Trouble = {}; }
    void SetLesson(bool isRunning) { _lessons->IsLessonRunning = isRunning; }
    void SetCovered(bool isCovered) { _windows->IsToastCovered = isCovered; }

    // As the module window raises one.
    void Force(std::string message) {
        const auto toast = std::make_shared<ui::AlertNotificationOptions>(this, std::move(message));
        toast->Force = true;
        Injections().Get<ui::ShowNotificationSignal>().Dispatch(toast);
    }
    void Raise(std::string message) { Injections().Get<ui::ShowNotificationSignal>().Show(this, std::move(message)); }

    // Steps frame by frame, noting each toast that comes on screen.
    void Watch(double seconds) {
        for (double watched = 0; watched < seconds; watched += kFrame) {
            StepFrames();
            std::string shown;
            for (const Ref<Text>& text : _screen->GetComponentsInChildren<Text>()) shown += text->PlainText();
            if (!shown.empty() && shown != _lastShown) OnScreen.push_back(shown);
            _lastShown = shown;
        }
    }

    // What was raised, and what came on screen.
    std::vector<std::string> Toasts;
    std::vector<std::string> OnScreen;

private:
    SceneObject* _screen = nullptr;
    std::string _lastShown;
    std::shared_ptr<FailingSaves> _saves = std::make_shared<FailingSaves>();
    std::shared_ptr<Lessons> _lessons = std::make_shared<Lessons>();
    std::shared_ptr<Windows> _windows = std::make_shared<Windows>();
};

TEST(SaveTroubleTerms, TellTheDiskFullTheFolderReadOnlyOrInUseAFileUnreadAndTheRestPlainly) {
    const auto term = [](int error) { return SaveTroubleNotice::TermFor({error, std::system_category()}); };
    for (const int error : {ENOSPC, EDQUOT}) EXPECT_EQ(term(error), "Saves/disk_full") << error;
    for (const int error : {EROFS, EACCES, EPERM}) EXPECT_EQ(term(error), "Saves/read_only") << error;
    EXPECT_EQ(term(EWOULDBLOCK), "Saves/in_use");
    EXPECT_EQ(term(EOWNERDEAD), "Saves/start_again");
    EXPECT_EQ(term(ENOTRECOVERABLE), "Saves/replaced");
    for (const int error : {EFBIG, EIO, EISDIR}) EXPECT_EQ(term(error), "Saves/cannot_save") << error;
    EXPECT_EQ(SaveTroubleNotice::TermFor(std::make_error_code(std::future_errc::no_state)), "Saves/cannot_save");
    // A file that the game could not read, whatever the read's error.
    for (const int error : {EACCES, EIO}) {
        EXPECT_EQ(SaveTroubleNotice::TermFor({error, platform::UnreadableFileCategory()}), "Saves/unreadable") << error;
    }
    EXPECT_EQ(SaveTroubleNotice::TermFor({}), "");
}

// However long the saves fail, and whatever the reason turns into meanwhile, the player hears of it once, and once
// more when they land again.
TEST_F(SaveTroubleNoticeTest, AStreakOfFailuresIsToldOnceAndSoIsItsEnd) {
    StepSeconds(2);
    EXPECT_THAT(Toasts, IsEmpty());

    Fail(ENOSPC);
    StepSeconds(3);
    Fail(EFBIG);
    StepSeconds(3);
    EXPECT_THAT(Toasts, ElementsAre("Saves/disk_full"));

    Land();
    StepSeconds(3);
    Fail(EROFS);
    StepSeconds(1);
    EXPECT_THAT(Toasts, ElementsAre("Saves/disk_full", "Saves/saving_again", "Saves/read_only"));
}

// A streak that turns into a folder that another game holds is told again: nothing lands for the rest of the run.
TEST_F(SaveTroubleNoticeTest, AFolderThatAnotherGameHoldsIsToldWithinAStreakToo) {
    Fail(EROFS);
    StepSeconds(3);
    Fail(EWOULDBLOCK);
    StepSeconds(3);
    Fail(ENOSPC);
    StepSeconds(3);
    EXPECT_THAT(Toasts, ElementsAre("Saves/read_only", "Saves/in_use"));

    // One that waited behind a lesson is told as what it has become.
    Land();
    StepSeconds(3);
    SetLesson(true);
    Fail(ENOSPC);
    StepSeconds(1);
    Fail(EWOULDBLOCK);
    SetLesson(false);
    StepSeconds(3);
    EXPECT_THAT(Toasts, ElementsAre("Saves/read_only", "Saves/in_use", "Saves/saving_again", "Saves/in_use"));
}

// Once the game that holds the folder has ended, the player hears that this run cannot be saved and that the game
// must be started again, once, whatever the trouble had been told as.
TEST_F(SaveTroubleNoticeTest, AFolderWhoseOtherGameHasEndedIsToldToStartAgain) {
    Fail(EWOULDBLOCK);
    StepSeconds(3);
    Fail(EOWNERDEAD);
    StepSeconds(3);
    Fail(EOWNERDEAD);
    StepSeconds(3);
    EXPECT_THAT(Toasts, ElementsAre("Saves/in_use", "Saves/start_again"));
}

// A toast over a lesson would cover its words: the notice waits for its end, and a trouble that was over by then is
// not told at all.
TEST_F(SaveTroubleNoticeTest, ALessonHoldsTheNoticeBack) {
    SetLesson(true);
    Fail(ENOSPC);
    StepSeconds(2);
    Land();
    StepSeconds(2);
    SetLesson(false);
    StepSeconds(2);
    EXPECT_THAT(Toasts, IsEmpty());

    SetLesson(true);
    Fail(EROFS);
    StepSeconds(2);
    EXPECT_THAT(Toasts, IsEmpty());
    SetLesson(false);
    StepSeconds(1);
    EXPECT_THAT(Toasts, ElementsAre("Saves/read_only"));
}

// A window over the toasts, as the missions window at a claim, the shop at a chest or the welcome back, takes the
// player's eyes: the notice waits for it to close, one that it comes to cover is told again after it, and the
// all-clear follows only a notice that the player was shown, once a streak.
TEST_F(SaveTroubleNoticeTest, AWindowOverTheToastsHoldsTheNoticeUntilItCloses) {
    SetCovered(true);
    Fail(ENOSPC);
    Watch(4);
    EXPECT_THAT(OnScreen, IsEmpty());
    SetCovered(false);
    Watch(3);
    EXPECT_THAT(OnScreen, ElementsAre("Saves/disk_full"));

    // Told through: it holds for the rest of the streak, whatever opens meanwhile.
    OnScreen.clear();
    SetCovered(true);
    Watch(1);
    SetCovered(false);
    Watch(3);
    EXPECT_THAT(OnScreen, IsEmpty());

    // Saving works again under a window: the all-clear waits too. Its window opens as it shows, and it is told
    // again once that has closed, and no more.
    SetCovered(true);
    Land();
    Watch(2);
    SetCovered(false);
    Watch(0.5);
    SetCovered(true);
    Watch(2);
    SetCovered(false);
    Watch(4);
    EXPECT_THAT(OnScreen, ElementsAre("Saves/saving_again", "Saves/saving_again"));

    // Saves fail and land again while a window stays open: the player heard nothing of that trouble, and hears
    // nothing of its end.
    OnScreen.clear();
    SetCovered(true);
    Fail(EROFS);
    Watch(2);
    Land();
    Watch(2);
    SetCovered(false);
    Watch(4);
    EXPECT_THAT(OnScreen, IsEmpty());
    EXPECT_THAT(Toasts, ElementsAre("Saves/disk_full", "Saves/saving_again", "Saves/saving_again"));
}

// A forced toast, as an upgrade or a purchase raises, cuts off the toast on screen and drops those that wait: a notice
// counts as told only once it has been on screen for its whole time, so it comes back after the forced toast, and
// only once.
TEST_F(SaveTroubleNoticeTest, ANoticeThatAForcedToastCutsOffOrDropsIsShownAgainAfterIt) {
    Fail(ENOSPC);
    Watch(1);
    Force("upgraded");
    Watch(6);
    Force("bought");
    Watch(3);
    EXPECT_THAT(OnScreen, ElementsAre("Saves/disk_full", "upgraded", "Saves/disk_full", "bought"));

    OnScreen.clear();
    Land();
    Watch(1.5);
    Force("upgraded");
    Watch(6);
    EXPECT_THAT(OnScreen, ElementsAre("Saves/saving_again", "upgraded", "Saves/saving_again"));

    OnScreen.clear();
    Raise("collected");
    Fail(EROFS);
    Watch(1);
    Force("upgraded");
    Watch(6);
    EXPECT_THAT(OnScreen, ElementsAre("collected", "upgraded", "Saves/read_only"));
}

// A notice that waits, behind another toast or again after a forced one, is withdrawn when the saves land meanwhile:
// the player never reads that progress can't be saved once it is saved, and hears that saving works again only after
// a glimpse of the trouble.
struct StaleCase {
    const char* Name;
    bool IsBehindAToast;
    bool IsForcedAway;
    std::vector<std::string> OnScreen;
};

class StaleNoticeTest : public SaveTroubleNoticeTest, public testing::WithParamInterface<StaleCase> {};

TEST_P(StaleNoticeTest, ANoticeWhoseTroubleEndsWhileItWaitsIsNotShown) {
    if (GetParam().IsBehindAToast) Raise("collected");
    Fail(ENOSPC);
    Watch(1);
    if (GetParam().IsForcedAway) Force("upgraded");
    Watch(0.5);
    Land();
    Watch(6);
    EXPECT_THAT(OnScreen, testing::ElementsAreArray(GetParam().OnScreen));
}

// Once told, the trouble stays marked for as long as it lasts, and the mark tells it again on the spot; it goes when
// the saves land again, which is told once. A trouble that the player has not been shown yet is not marked.
TEST_F(SaveTroubleNoticeTest, TheMarkStandsWhileTheTroubleLastsAndTellsItAgain) {
    SaveTroubleNotice& notice = Injections().Get<SaveTroubleNotice>();
    std::vector<bool> marks;
    notice.OnMarkChanged.Add(this, [&](bool isMarked) { marks.push_back(isMarked); });

    SetLesson(true);
    Fail(EWOULDBLOCK);
    Watch(2);
    EXPECT_FALSE(notice.IsMarked());
    SetLesson(false);
    Watch(1);
    EXPECT_TRUE(notice.IsMarked());
    Watch(5);
    EXPECT_TRUE(notice.IsMarked());
    EXPECT_THAT(OnScreen, ElementsAre("Saves/in_use"));

    // Asked while its toast is still to come, or on screen, it adds nothing.
    notice.TellAgain();
    notice.TellAgain();
    Watch(1);
    notice.TellAgain();
    Watch(5);
    EXPECT_THAT(OnScreen, ElementsAre("Saves/in_use", "Saves/in_use"));
    EXPECT_TRUE(notice.IsMarked());

    Land();
    Watch(4);
    EXPECT_FALSE(notice.IsMarked());
    notice.TellAgain();
    Watch(4);
    EXPECT_THAT(OnScreen, ElementsAre("Saves/in_use", "Saves/in_use", "Saves/saving_again"));
    EXPECT_THAT(marks, ElementsAre(true, false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleNoticeTest,
    testing::Values(StaleCase{"BehindAToast", true, false, {"collected"}},
                    StaleCase{"DroppedWhileItWaited", true, true, {"collected", "upgraded"}},
                    StaleCase{"CutOff", false, true, {"Saves/disk_full", "upgraded", "Saves/saving_again"}}),
    [](const auto& info) { return std::string(info.param.Name); });

class SaveTroubleInPlayTest : public test::GameTest {
protected:
    // The game's files land through calls that refuse the wallet's temporary twin while `refusedWrite.On` is set.
    void RefuseTheWalletsTwinWhenTold() {
        test::refusedWrite.On = false;
        test::refusedWrite.PathEnd = "/Saves/soft.data.unfinished";
        LandThrough(test::RefusingAWrite());
    }
    void TearDown() override { test::refusedWrite.On = false; }
};

// The real saves over files that cannot take the wallet, as a full disk would not: however many frames fail, the
// player is told once; the frames' records wait, and once the wallet can be written they land with the newest amount,
// and the player is told so.
TEST_F(SaveTroubleInPlayTest, ThePlayerHearsOnceThatSavesFailAndOnceThatTheyLandAgain) {
    RefuseTheWalletsTwinWhenTold();
    Boot();
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });
    // The wallet's temporary twin is refused once the boot's saves have landed: the writer may still be landing them.
    Host().Files().WaitForWrites();
    test::refusedWrite.On = true;
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    for (int change = 0; change < 5; ++change) {
        soft.SetAmount(soft.Amount() + 10);
        StepAndLand();
        StepSeconds(1);
    }
    EXPECT_THAT(toasts, ElementsAre("Progress can't be saved right now."));

    // The HUD marks it meanwhile, and a tap on the mark tells it again.
    const Ref<SaveTroubleMarkView> mark = FindComponent<SaveTroubleMarkView>();
    ASSERT_TRUE(mark);
    StepSeconds(3);
    PressOn(mark->GetObject());
    Lift();
    StepSeconds(0.5);
    EXPECT_THAT(toasts, ElementsAre("Progress can't be saved right now.", "Progress can't be saved right now."));
    StepSeconds(3);

    Host().Files().WaitForWrites();
    test::refusedWrite.On = false;
    soft.SetAmount(soft.Amount() + 10);
    const double newest = soft.Amount();
    StepAndLand();
    EXPECT_TRUE(StepUntil([&] { return toasts.size() == 3; }, 20));
    EXPECT_THAT(toasts, ElementsAre("Progress can't be saved right now.", "Progress can't be saved right now.",
                                    "Progress is being saved again."));
    StepSeconds(1);
    Layout::Flush();
    EXPECT_FALSE(FindTapPoint(mark->GetObject()));

    Kill();
    EXPECT_EQ(Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(), newest);
}

// Saves that fail under a popup are told once it has closed; the toast window and the mission banner cover nothing.
TEST_F(SaveTroubleInPlayTest, SavesThatFailUnderAPopupAreToldOnceItHasClosed) {
    RefuseTheWalletsTwinWhenTold();
    Boot();
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->ID != this) toasts.push_back(toast->Message);
    });
    const TypeId settings = ui::FindWindowType("SettingsPopup");
    ASSERT_TRUE(settings);
    Get<ui::OpenWindowSignal>().Dispatch(
        std::make_shared<ui::OpenWindowRequest>(ui::OpenWindowRequest{.Type = settings}));
    StepSeconds(1);
    ASSERT_TRUE(Get<ui::IWindowsModel>().CoversToasts());
    Host().Files().WaitForWrites();
    test::refusedWrite.On = true;
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    soft.SetAmount(soft.Amount() + 10);
    StepAndLand();
    ASSERT_TRUE(Host().Files().WriteTrouble());
    StepSeconds(3);
    EXPECT_THAT(toasts, IsEmpty());

    // A window that takes the place of the one closing, as the shop comes back after a chest's rewards, covers them
    // from its first frame on, while it is still being shown.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    Get<ui::OpenWindowSignal>().Dispatch(std::make_shared<ui::OpenWindowRequest>(
        ui::OpenWindowRequest{.Type = settings, .QueueOptions = ui::QueueOptions::Queued}));
    StepSeconds(2);
    ASSERT_TRUE(Get<ui::IWindowsModel>().IsWindowOpened(settings));
    EXPECT_THAT(toasts, IsEmpty());

    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    EXPECT_TRUE(StepUntil([&] { return !toasts.empty(); }, 2));
    EXPECT_THAT(toasts, ElementsAre("Progress can't be saved right now."));

    Get<ui::OpenWindowSignal>().Dispatch(std::make_shared<ui::OpenWindowRequest>(
        ui::OpenWindowRequest{.Type = TypeId::Of<ui::NotificationWindowView>(),
                              .WindowOptions = std::make_shared<ui::AlertNotificationOptions>(this, "collected")}));
    StepSeconds(0.5);
    EXPECT_TRUE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<ui::NotificationWindowView>()));
    EXPECT_FALSE(Get<ui::IWindowsModel>().CoversToasts());
    Host().Files().WaitForWrites();
    test::refusedWrite.On = false;
}

}  // namespace
}  // namespace orbika::persistence
