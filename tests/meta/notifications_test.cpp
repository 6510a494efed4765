/*
 * Drives the reminder code through simulated focus changes and then reads what reached the host's
 * notification center. Losing focus is the step that hands reminders over, and regaining it
 * withdraws them, so the tests look at the scheduled posts only after a loss. Fixtures install the
 * code under test and any fakes first and call Boot last. Delivery times are compared with the
 * host clock, which moves only as a test steps or advances it between checks.
 */
#include "framework/services/localization.h"
#include "meta/notifications/notification_manager.h"
#include "meta/notifications/notifications_service.h"
#include "platform/services/services.h"
#include "sdk/api/analytics_service_provider.h"
#include "station/api/station_signals.h"
#include "support/context_test.h"
#include "support/fake_advertising.h"
#include "support/station_models_test.h"

namespace orbika::meta {
namespace {

// Turns each analytics call into one line of text, so a test can compare the whole history, order
// included, with a single vector. The two unnamed strings and the int are dropped and cannot be
// checked through it.
class FakePushAnalytics : public Object, public sdk::IPushNotificationAnalyticsServiceProvider {
public:
    void OnNotificationOpen(const std::string& notifyId, const std::string& id, const std::string&, const std::string&,
                            int) override {
        Reports.push_back("open " + notifyId + " " + id);
    }
    void OnNotificationSent(const std::string& notifyId, const std::string& id, const std::string&, const std::string&,
                            int) override {
        Reports.push_back("sent " + notifyId + " " + id);
    }
    std::vector<std::string> Reports;
};

class NotificationsTest : public test::ContextTest {
public:
    NotificationsTest() {
        Install<NotificationServiceInstaller>();
        Fake<test::FakeAdvertising, sdk::IAdvertisingService>();
        // Keeps the address of the fake that the context hands back; the fixture does not own it.
        Analytics = &Fake<FakePushAnalytics, sdk::IPushNotificationAnalyticsServiceProvider>();
        Boot();
    }

    platform::NotificationCenter& Center() { return Host.Services().Notifications; }
    // Hours from now to each pending reminder, by title.
    std::map<std::string, double> Pending() {
        // Keyed by title, so two posts with the same title would collapse into one entry and the
        // size counts distinct titles.
        std::map<std::string, double> pending;
        for (const auto& [id, posted] : Center().Scheduled()) {
            // The cast to double comes before the division, so part hours survive: 90 minutes
            // gives 1.5, where whole-number division would give 1.
            pending[posted.Content.Title] =
                static_cast<double>(posted.Content.FireUtcTicks - Host.Clock().UtcTicks()) / TimeSpan::kTicksPerHour;
        }
        return pending;
    }

    FakePushAnalytics* Analytics;
};

TEST_F(NotificationsTest, LeavingSchedulesTheBonusRemindersAndComingBackWithdrawsThem) {
    TheWorld.SetFocus(false);
    const auto pending = Pending();
    // An assertion rather than an expectation, because the at() calls below throw if a title is
    // absent.
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_NEAR(pending.at("Your cargo bay is filling up"), 2, 0.01);
    EXPECT_NEAR(pending.at("The station misses its commander"), 24, 0.01);
    EXPECT_NEAR(pending.at("Your crew is asking for you"), 48, 0.01);
    EXPECT_NEAR(pending.at("Orbit check: is anyone there?"), 168, 0.01);
    EXPECT_EQ(Center().Channels().at("orbika_reminders").Importance, platform::NotificationImportance::High);

    // The ids are copied out while the reminders are still scheduled; the return to focus empties
    // the center.
    const std::set<int> firstIds = [&] {
        std::set<int> ids;
        for (const auto& [id, posted] : Center().Scheduled()) ids.insert(id);
        return ids;
    }();
    TheWorld.SetFocus(true);
    EXPECT_TRUE(Center().Scheduled().empty());

    // Each kind keeps its id, so a second leave replaces rather than adds.
    TheWorld.SetFocus(false);
    std::set<int> ids;
    for (const auto& [id, posted] : Center().Scheduled()) ids.insert(id);
    EXPECT_EQ(ids, firstIds);
}

TEST_F(NotificationsTest, OnlyTheFirstOfQuickDeliveriesIsReported) {
    Center().Send({.Title = "The station misses its commander"}, "orbika_reminders");
    Center().Send({.Title = "Your crew is asking for you"}, "orbika_reminders");
    Center().ShowDue(true);
    StepFrames();
    Host.Advance(16);
    // This title belongs to none of the bonus reminders, and it is delivered 16 seconds after the
    // other two.
    Center().Send({.Title = "No such reminder"}, "orbika_reminders");
    Center().ShowDue(true);
    StepFrames();
    // Comparing the whole vector also proves that the second quick delivery, the unknown title and
    // any opening left no line.
    EXPECT_EQ(Analytics->Reports, std::vector<std::string>{"sent 1 day_bonus"});
    EXPECT_FALSE(Host.Shell().Notifications.empty());
}

}  // namespace
}  // namespace orbika::meta

namespace orbika::meta {
namespace {

class NotificationManagerTest : public test::ContextTest {
public:
    NotificationManagerTest() {
        Install<InstallManager>();
        Boot();
    }

    framework::INotificationManager& Manager() { return Get<framework::INotificationManager>(); }
    // The delivery time is set before scheduling because scheduling may move it. The caller gets
    // the same shared object back and can read the adjusted time from it; nullopt means no
    // delivery time.
    std::shared_ptr<framework::INotification> Add(std::optional<DateTime> delivery) {
        auto notification = Manager().CreateNotification();
        notification->DeliveryTime = delivery;
        Manager().ScheduleNotification(notification);
        return notification;
    }

private:
    class InstallManager : public NotificationInstaller {
    public:
        // The inner braces make one channel with default values, not an empty list.
        InstallManager() : NotificationInstaller({.Channels = {{}}}) {}
    };
};

TEST_F(NotificationManagerTest, TheNightWindowMovesADeliveryToItsEnd) {
    // Tomorrow's date keeps both times in the future whatever the hour of the run. 03:10 moves to
    // 06:00, while 06:00 itself stays, so the window's end lies outside it.
    const DateTime night = DateTime::Today().AddDays(1).AddHours(3).AddMinutes(10);
    const DateTime morning = DateTime::Today().AddDays(1).AddHours(6);
    EXPECT_EQ(*Add(night)->DeliveryTime, morning);
    EXPECT_EQ(*Add(morning)->DeliveryTime, morning);
}

TEST_F(NotificationManagerTest, LosingFocusNumbersBadgesByDeliveryHandsThemOverAndKeepsThemForTheNextLaunch) {
    const DateTime now = DateTime::Now();
    // The later one is added first, so badges numbered in order of adding would fail: the one due
    // in an hour must get 1 and the one due in two hours 2.
    const auto later = Add(now.AddHours(2));
    const auto sooner = Add(now.AddHours(1));
    const auto untimed = Add(std::nullopt);
    int lost = 0;
    Manager().OnApplicationLostFocus.Add(this, [&] { ++lost; });
    TheWorld.SetFocus(false);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(later->Scheduled() && sooner->Scheduled());
    // The number goes only into the posted content; the caller's notification keeps its badge
    // unset.
    EXPECT_FALSE(later->BadgeNumber);
    const auto& scheduled = Host.Services().Notifications.Scheduled();
    EXPECT_EQ(scheduled.at(*sooner->Id).Content.BadgeNumber, 1);
    EXPECT_EQ(scheduled.at(*later->Id).Content.BadgeNumber, 2);

    Reboot();
    // Three were added, but two are pending after the restart. Manager() looks the service up
    // again, so this reads the new context's manager.
    EXPECT_EQ(Manager().PendingNotifications().size(), 2u);
}

}  // namespace
}  // namespace orbika::meta

namespace orbika::meta {
namespace {

class ModuleRemindersTest : public test::StationModelsTest {
public:
    ModuleRemindersTest() {
        Install<NotificationServiceInstaller>();
        Fake<test::FakeAdvertising, sdk::IAdvertisingService>();
        Fake<FakePushAnalytics, sdk::IPushNotificationAnalyticsServiceProvider>();
        Boot();
    }
    // A vector keeps repeated titles, so its size counts posts.
    std::vector<std::string> PendingTitles() {
        std::vector<std::string> titles;
        for (const auto& [id, posted] : Host.Services().Notifications.Scheduled())
            titles.push_back(posted.Content.Title);
        return titles;
    }
    bool IsPending(const std::string& title) { return std::ranges::count(PendingTitles(), title) > 0; }
};

TEST_F(ModuleRemindersTest, AShortUpgradeIsRemindedAtItsEndAndAFinishedOneIsForgotten) {
    const auto command = AddModule(station::EModuleType::CommandModule, 1);
    ASSERT_TRUE(command->UpgradeToNextLevel(Wallet()));
    ASSERT_TRUE(command->IsInUnlockProcess());
    // The upgrade was started directly on the model, so the test dispatches the start signal
    // itself.
    Get<station::StationModuleUpgradeStartSignal>().Dispatch({command});
    TheWorld.SetFocus(false);

    // The first rank takes a minute: under half an hour, so the short reminder, at the timer's end.
    ASSERT_LE(command->TimeLeft(), 1800);
    auto& localization = Get<framework::ILocalization>();
    const std::string label = localization.GetLocale(command->ModuleName(), 1);
    // The long form names the level being reached, for example 2 when Level() is 1, and must not
    // appear for a short upgrade.
    EXPECT_FALSE(IsPending(label + " has reached level " + ToString(command->Level() + 1)));
    EXPECT_TRUE(IsPending(label + " is ready")) << ::testing::PrintToString(PendingTitles());
    for (const auto& [id, posted] : Host.Services().Notifications.Scheduled()) {
        // The loop checks nothing if no title matches; the expectation above it covers that case.
        if (posted.Content.Title == label + " is ready") {
            EXPECT_NEAR(
                static_cast<double>(posted.Content.FireUtcTicks - Host.Clock().UtcTicks()) / TimeSpan::kTicksPerSecond,
                command->TimeLeft(), 1);
        }
    }
    // With no hygiene module yet, the command module's rank opens a new one.
    EXPECT_TRUE(IsPending("A new module is ready to build: " + localization.GetTranslation(command->ModuleName())))
        << ::testing::PrintToString(PendingTitles());

    // Back in the game, the timer runs out: the next leave names the module no more.
    TheWorld.SetFocus(true);
    // Two seconds beyond the remaining time make sure the timer has ended before focus is lost
    // again.
    StepSeconds(command->TimeLeft() + 2);
    TheWorld.SetFocus(false);
    // Four is the number of bonus reminders that a leave schedules by itself, so no module
    // reminder is left among them.
    EXPECT_EQ(PendingTitles().size(), 4u) << ::testing::PrintToString(PendingTitles());
}

}  // namespace
}  // namespace orbika::meta
