/*
 * Tests the mailbox from its config through the boot to what the player sees and what is saved.
 * The mailbox fixture writes a JSON config and sets a fake clock, boots, then reads the letters
 * back from the service; a reboot with a moved clock shows which state came from the save. The
 * attention popup is tested on a launched game instead, because there the question is whether the
 * boot waits for the popup. The last fixture feeds unreadable values to three features at once and
 * checks that the boot still ends with the saves in place.
 */
#include "meta/mailbox/mailbox.h"
#include "engine/controls/toggle.h"
#include "engine/data/format.h"
#include "engine/data/numbers.h"
#include "engine/resources/resources.h"
#include "meta/hard_reset/hard_reset.h"
#include "meta/settings/app_version.h"
#include "meta_test.h"
#include "persistence/api/time_provider.h"
#include "support/game_test.h"
#include "ui/api/window_signals.h"

namespace orbika::meta {
namespace {

class FakeClock : public Object, public persistence::ITimeProvider {
public:
    // Starts at noon on 5 March 2031. Time stands still until a test assigns a new value.
    DateTime Now{2031, 3, 5, 12, 0, 0, DateTimeKind::Local};
    // Leaves Now alone, so a time set before a boot is the time that boot sees.
    void Initialize() override {}
    // The midnight after Now: from noon on 5 March this is 00:00 on 6 March.
    int64_t NextDayStartStamp() const override { return Now.Date().AddDays(1).ToWallSeconds(); }
    int64_t CurrentTimeStamp() const override { return Now.ToWallSeconds(); }
    DateTime CurrentDateTime() const override { return Now; }
};

// Local midnight of the day as Unix seconds, the form in which the config gives its dates.
int64_t Unix(int year, int month, int day) {
    return DateTime(year, month, day, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds();
}

std::string Message(const std::string& id, int64_t date, std::optional<int64_t> end = std::nullopt) {
    // Doubled braces come out as single ones, so the body keeps a literal {0} in the JSON, while
    // the {0} in the id and title is filled in here. Without an end the field is written as a bare
    // null, not as a string.
    return Format(R"({{"Id": "{0}", "Type": "Info", "Localized": false, "Date": {1}, "EndDate": {2},
                     "Title": "Title {0}", "Body": "Ends {{0}}"}})",
                  id, date, end ? ToString(*end) : "null");
}

class MailBoxTest : public test::MetaTest {
public:
    MailBoxTest() {
        Install<MailBoxInstaller>();
        // Tests go on setting Now through this pointer after a Reboot, so the fake has to outlive
        // a restart.
        Clock = &Fake<FakeClock, persistence::ITimeProvider>();
    }
    // Call before booting. The items are raw JSON objects, and an empty list gives an empty array.
    void Configure(const std::vector<std::string>& messages, const std::vector<std::string>& attentions = {}) {
        const auto join = [](const std::vector<std::string>& list) {
            std::string text;
            // The comma goes in front of an item once there is text before it, so two items give
            // "a,b" with none trailing.
            for (const std::string& item : list) text += (text.empty() ? "" : ",") + item;
            return text;
        };
        Resources::Override("DefaultConfig/MailNotificationsConfig",
                            "{\"Messages\": [" + join(messages) + "], \"Attentions\": [" + join(attentions) + "]}");
    }
    // Looked up on each call, so that a call after a Reboot asks for the service as it is then.
    IMailBoxService& Mail() { return Get<IMailBoxService>(); }
    // Keeps the order of the letters, so comparing ids also checks how the service sorts them.
    std::vector<std::string> Ids(const std::vector<MailMessagePtr>& messages) {
        std::vector<std::string> ids;
        for (const auto& message : messages) ids.push_back(message->Id);
        return ids;
    }

    FakeClock* Clock;
};

TEST_F(MailBoxTest, StatusesFollowTheWindowOfEachMessageAndReadingSurvivesARestart) {
    // On 5 March "soon" has not begun and "gone" ended on 1 February, which leaves "live" and
    // "also".
    Configure({Message("soon", Unix(2031, 4, 1)), Message("gone", Unix(2031, 1, 1), Unix(2031, 2, 1)),
               Message("live", Unix(2031, 1, 1)), Message("also", Unix(2031, 2, 1), Unix(2031, 6, 1))});
    BootWithWindows();
    EXPECT_EQ(Ids(Mail().AllMessages()), (std::vector<std::string>{"live", "also"}));
    EXPECT_EQ(Mail().UnReadMessagesAmount(), 2);

    Mail().Read(Mail().AllMessages().front());
    // Forty days on is 14 April: past the start of "soon" on 1 April and still before the end of
    // "also" on 1 June.
    Clock->Now = Clock->Now.AddDays(40);
    Reboot();
    EXPECT_EQ(Ids(Mail().AllMessages()), (std::vector<std::string>{"soon", "live", "also"}));
    EXPECT_EQ(Ids(Mail().UnReadMessages()), (std::vector<std::string>{"soon", "also"}));
    // First seen before its date: the date shown is the first sight.
    EXPECT_EQ(Mail().AllMessages().front()->Date.Date(), DateTime(2031, 3, 5));
}

// The dates decide what is shown of a letter not yet read; one once read stays read, even after a start with the clock
// before its date.
TEST_F(MailBoxTest, ALetterOnceReadStaysReadWhenTheClockGoesBeforeItsDateAndBack) {
    Configure({Message("live", Unix(2031, 1, 1)), Message("other", Unix(2031, 1, 1))});
    BootWithWindows();
    Mail().Read(Mail().AllMessages().front());
    const struct {
        DateTime When;
        std::vector<std::string> All, Unread;
    } starts[] = {
        {DateTime(2030, 12, 1, 12, 0, 0, DateTimeKind::Local), {"live"}, {}},
        {Clock->Now, {"live", "other"}, {"other"}},
    };
    // The starts run in order on the same save, so the second also shows that the early start did
    // not lose the read mark.
    for (const auto& start : starts) {
        SCOPED_TRACE(start.When.ToString());
        Clock->Now = start.When;
        Reboot();
        EXPECT_EQ(Ids(Mail().AllMessages()), start.All);
        EXPECT_EQ(Ids(Mail().UnReadMessages()), start.Unread);
    }
}

TEST_F(MailBoxTest, ReadingWhileSavingIsHeldBackSavesTheMailAndLeavesTheGateShut) {
    Configure({Message("live", Unix(2031, 1, 1))});
    BootWithWindows();
    Saves.SetSaveState(false);
    // Removes what the boot may have written, so that finding the save afterwards proves that the
    // read wrote it.
    Saves.DeleteSave("MailBoxSave");
    Mail().Read(Mail().AllMessages().front());
    EXPECT_TRUE(Saves.Has("MailBoxSave"));
    EXPECT_FALSE(Saves.IsSaveAllowed());
}

class MailAttentionTest : public test::GameTest {
protected:
    // Restarts the game with the wall clock moved on. It returns before the boot is over: the
    // caller steps it, either waiting for the popup or calling Boot.
    void Start(double secondsLater) {
        Quit();
        Host().Clock().MoveWallClock(secondsLater);
        Launch();
        Resources::Override("DefaultConfig/MailNotificationsConfig",
                            "{\"Messages\": [], \"Attentions\": [" + Message("alert", Unix(2020, 1, 1)) + "]}");
    }
    MailMessageAttentionPopUp* Popup() {
        const Ref<MailMessageAttentionPopUp> popup = FindComponent<MailMessageAttentionPopUp>();
        // A popup that is in the scene but inactive counts as none, so null also means closed.
        return popup && popup->GetObject().IsActiveInHierarchy() ? popup.Get() : nullptr;
    }
    // Whether the popup held the boot, which goes on once it is closed.
    bool HeldAndClosed(bool dontShowAgain) {
        // Ends at whichever comes first. A boot that finishes without the popup gives false.
        if (!StepUntil([this] { return Popup() || app::IsBooted(); }) || !Popup()) return false;
        // Three seconds give a boot that does not wait the time to finish, which would show that
        // the popup was not holding it.
        StepSeconds(3);
        if (app::IsBooted()) return false;
        Popup()->GetObject().GetComponentInChildren<Toggle>()->SetIsOn(dontShowAgain);
        StepSeconds(1);
        Popup()->GetObject().FindDescendant("Confirm")->GetComponent<Button>()->OnClick.Invoke();
        return StepUntil(app::IsBooted, 30);
    }
};

TEST_F(MailAttentionTest, ClosedFromOutsideItStillLetsTheBootGoOn) {
    Boot();
    Start(0);
    // Asserted, since without an open popup the close signal below would prove nothing.
    ASSERT_TRUE(StepUntil([this] { return Popup() != nullptr; }));
    StepSeconds(1);
    // Closes the popup layer by signal, so the Confirm button is never pressed.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    EXPECT_TRUE(StepUntil(app::IsBooted, 30));
}

TEST_F(MailAttentionTest, UntickedItComesBackOnAnotherDayAndTickedNever) {
    Boot();
    constexpr double kDay = 86400;
    Start(0);
    EXPECT_TRUE(HeldAndClosed(false));
    // One hour after the popup was closed unticked, it must stay away.
    Start(3600);
    Boot();
    EXPECT_FALSE(Popup());
    // A month later, on the same day of the month, is another day.
    Start(31 * kDay);
    EXPECT_TRUE(HeldAndClosed(true));
    // The day has changed again, which brought the popup back when unticked, so here the tick
    // alone keeps it away.
    Start(kDay);
    Boot();
    EXPECT_FALSE(Popup());
}

}  // namespace
}  // namespace orbika::meta

namespace orbika::meta {
namespace {

class MalformedConfigTest : public test::MetaTest {
public:
    MalformedConfigTest() {
        Install<HardResetProjectInstaller, CheckAppVersionInstaller, MailBoxInstaller>();
        Fake<FakeClock, persistence::ITimeProvider>();
    }
};

TEST_F(MalformedConfigTest, ConfigsThatCannotBeReadNeitherStopTheBootNorWipeTheGame) {
    // Stands for the player's progress: a reset set off by a misread version would remove it.
    Saves.Save(7, "Progress");
    RemoteConfig.SetDefault("HardResetConfig", Json::Parse(R"({"Version": "soon", "BaseReward": "many"})"));
    RemoteConfig.SetDefault("GameWideInitialConfig", Json::Parse(R"({"ApplicationInfoConfig": {"Version": [1]}})"));
    RemoteConfig.SetDefault("MailNotificationsConfig", Json::Parse(R"({"Messages": [{"Id": "a", "Date": "May"}]})"));
    BootWithWindows();
    EXPECT_TRUE(Saves.Has("Progress"));
    EXPECT_FALSE(Get<IHardResetService>().WasReset());
    // The letter with the unreadable date is still counted rather than dropped.
    EXPECT_EQ(Get<IMailBoxService>().AllMessagesAmount(), 1);
}

}  // namespace
}  // namespace orbika::meta
