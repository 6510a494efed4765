/*
 * Splits the work between a manager that decides when and what to send and a platform interface
 * that talks to the system. The manager gets its platform, config, save service and focus events
 * by injection, so the installer's bindings choose the implementations. Notifications are shared
 * records: the caller, the pending list and the events can refer to the same object, and the
 * platform writes the id and scheduled state back into it.
 */
#pragma once

#include "cheats/api/cheat_set.h"
#include "engine/records/archive.h"
#include "engine/routines/routine.h"
#include "framework/boot/installer.h"
#include "framework/services/notifications.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
class ILogService;
}  // namespace orbika::framework
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::platform {
struct PostedNotification;
}

// A general keeper of local notifications: a pending list that goes to the system when the game loses focus, with
// badges, a night window and a save of what is still to come.
namespace orbika::meta {

// A plain notification record, as the save holds it.
class DefaultGameNotification : public framework::INotification {
public:
    bool Scheduled() const override { return IsScheduled; }
    // Set by the desktop platform after sending. While it is false, the record counts as new at
    // the next focus loss.
    bool IsScheduled = false;

    void Fields(Archive& a);
};

// The tuning of the manager. Its minimum time counts ticks of 100 ns.
struct NotificationSettings {
    std::vector<framework::NotificationChannel> Channels;
    // 60 ticks are 6 microseconds, so with the default little more than reminders already due are
    // dropped at focus loss.
    int MinimumNotificationTime = 60;
    // Seconds of real time between two sweeps for expired entries.
    int UpdateNotificationsTime = 60;
    bool IsTimeParserEnabled = true;
    // Together with the end below, a window in the time of day: the start belongs to it and the
    // end does not.
    int StartHours = 0, StartMinutes = 0;
    int EndHours = 6, EndMinutes = 0;
};

class NotificationConfigData : public Object, public framework::INotificationConfig {
public:
    explicit NotificationConfigData(const NotificationSettings& settings = {});
};

// The system side: the desktop's schedule.
class INotificationsPlatform {
public:
    virtual ~INotificationsPlatform() = default;

    // Implementations raise this with a record that carries the id, since the manager matches
    // deliveries by id alone.
    Event<std::shared_ptr<framework::INotification>> NotificationReceived;
    virtual std::shared_ptr<framework::INotification> CreateNotification() = 0;
    // Takes a mutable reference because the implementation may fill in the id and mark the record
    // as scheduled.
    virtual void ScheduleNotification(framework::INotification& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void DismissNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual std::shared_ptr<framework::INotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

class DesktopNotificationsPlatform : public Object, public INotificationsPlatform {
public:
    // Empty until the manager's set-up copies in the first configured channel's id; everything
    // this class sends uses it.
    std::string DefaultChannelId;

    std::shared_ptr<framework::INotification> CreateNotification() override;
    void ScheduleNotification(framework::INotification& notification) override;
    void CancelNotification(int id) override;
    void DismissNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    std::shared_ptr<framework::INotification> GetLastNotification() override;
    void OnForeground() override {}
    void OnBackground() override {}

private:
    void OnInjected() override;
};

class NotificationManager : public Object, public framework::INotificationManager {
public:
    // The caller gets its own copy of the list, yet the pointers lead to the live records, so
    // changing one changes what will be sent.
    std::vector<std::shared_ptr<framework::INotification>> PendingNotifications() const override { return _pending; }
    std::shared_ptr<framework::INotification> CreateNotification() override { return _platform->CreateNotification(); }
    void ScheduleNotification(std::shared_ptr<framework::INotification> notification) override;
    void CancelNotification(int notificationId) override;
    void CancelAllNotifications() override;
    // Dismissing concerns what is already on display; pending entries stay and can still be sent.
    void DismissNotification(int notificationId) override { _platform->DismissNotification(notificationId); }
    void DismissAllNotifications() override { _platform->DismissAllDisplayedNotifications(); }
    std::shared_ptr<framework::INotification> GetLastNotification() override {
        return _platform->GetLastNotification();
    }

private:
    void OnInjected() override;
    void OnFocus(bool hasFocus);
    void OnReceived(std::shared_ptr<framework::INotification> notification);
    void RemoveExpired();
    void Trace(std::string_view event, const framework::INotification& notification);
    void Save();
    Routine UpdateRoutine();

    Inject<framework::ILogService> _log{this};
    Inject<framework::INotificationConfig> _config{this};
    Inject<INotificationsPlatform> _platform{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};

    // Entries are added with a delivery time set. The order is that of adding or loading until a
    // focus loss sorts it by time.
    std::vector<std::shared_ptr<framework::INotification>> _pending;
    // Starts as true, so deliveries count as seen in the foreground before the first focus event
    // arrives.
    bool _inForeground = true;
};

// The console's page of the notification manager.
class LocalNotificationCheats : public cheats::CheatSet {
public:
    static constexpr const char* kTimeParserPreference = "TimeParserEnabled";
    static cheats::CheatClass Class() { return {.Name = "Notifications", .SortingOrder = 350}; }

private:
    void Declare() override;

    Inject<framework::INotificationManager> _manager{this};
    Inject<framework::INotificationConfig> _config{this};
    // Raised after each toggle so that the page's listener can react to the new value.
    Event<> _onTimeParserChanged;
};

class NotificationInstaller : public framework::Installer {
public:
    explicit NotificationInstaller(NotificationSettings settings = {}) : _settings(std::move(settings)) {}

private:
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;

    // Kept until MapInjections builds the config from it.
    NotificationSettings _settings;
};

void RegisterNotificationContent();

}  // namespace orbika::meta
