#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <future>

#include "balance/api/currencies.h"
#include "framework/services/localization.h"
#include "framework/services/tutorial.h"
#include "persistence/persistence_test.h"
#include "persistence/saves/save_trouble_notice.h"
#include "support/game_test.h"
#include "support/memory_save_service.h"
#include "ui/api/toasts.h"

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

class SaveTroubleNoticeTest : public PersistenceTest {
protected:
    void SetUp() override {
        Launch();
        Injections().Get<ui::ShowNotificationSignal>().AddListener(
            this, [this](const ui::ToastPtr& toast) { Toasts.push_back(toast->Message); });
    }

    void AddInstallers(framework::InstallerContextView& root) override {
        root.AddInstaller<SaveTroubleNoticeInstaller>();
    }
    void BindStandIns(Injector& injector) override {
        injector.BindValue<ISaveService>(_saves);
        injector.BindValue<framework::ILocalization>(std::make_shared<TermsAsTheyAre>());
        injector.BindValue<framework::ITutorialService>(_lessons);
        injector.BindSignals<ui::ShowNotificationSignal>();
    }

    void Fail(int error) { _saves->Trouble = std::error_code(error, std::system_category()); }
    void Land() { _saves->Trouble = {}; }
    void SetLesson(bool isRunning) { _lessons->IsLessonRunning = isRunning; }

    std::vector<std::string> Toasts;

private:
    std::shared_ptr<FailingSaves> _saves = std::make_shared<FailingSaves>();
    std::shared_ptr<Lessons> _lessons = std::make_shared<Lessons>();
};

TEST(SaveTroubleTerms, TellTheDiskFullTheFolderReadOnlyAndTheRestPlainly) {
    const auto term = [](int error) { return SaveTroubleNotice::TermFor({error, std::system_category()}); };
    for (const int error : {ENOSPC, EDQUOT}) EXPECT_EQ(term(error), "Saves/disk_full") << error;
    for (const int error : {EROFS, EACCES, EPERM}) EXPECT_EQ(term(error), "Saves/read_only") << error;
    for (const int error : {EFBIG, EIO, EISDIR}) EXPECT_EQ(term(error), "Saves/cannot_save") << error;
    EXPECT_EQ(SaveTroubleNotice::TermFor(std::make_error_code(std::future_errc::no_state)), "Saves/cannot_save");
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

class SaveTroubleInPlayTest : public test::GameTest {};

// The real saves over files that cannot take the wallet, as a full disk would not: however many frames fail, the
// player is told once; the frames' records wait, and once the wallet can be written they land with the newest amount,
// and the player is told so.
TEST_F(SaveTroubleInPlayTest, ThePlayerHearsOnceThatSavesFailAndOnceThatTheyLandAgain) {
    Boot();
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });
    // Where the wallet's temporary twin goes.
    const std::string blocker = Host().DataFolder() + "/Saves/soft.data.unfinished";
    std::filesystem::create_directory(blocker);
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    for (int change = 0; change < 5; ++change) {
        soft.SetAmount(soft.Amount() + 10);
        StepSeconds(1);
    }
    EXPECT_THAT(toasts, ElementsAre("Progress can't be saved right now."));

    std::filesystem::remove(blocker);
    soft.SetAmount(soft.Amount() + 10);
    const double newest = soft.Amount();
    EXPECT_TRUE(StepUntil([&] { return toasts.size() == 2; }, 20));
    EXPECT_THAT(toasts, ElementsAre("Progress can't be saved right now.", "Progress is being saved again."));

    Kill();
    EXPECT_EQ(Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(), newest);
}

}  // namespace
}  // namespace orbika::persistence
