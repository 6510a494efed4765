#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/date_time.h"
#include "framework/services/null_object.h"

namespace orbika::framework {

// The numbers of both enums are handed to the system: a channel's importance, and its visibility when locked.
enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

// A kind of notification as the system's settings list it.
struct NotificationChannel {
    std::string Id = "default_id";
    std::string Name = "Default Channel";
    std::string Description = "Generic notifications";
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::vector<int> VibrationPattern;
};

// One local notification, filled in and then scheduled.
class INotification {
public:
    virtual ~INotification() = default;

    // Whether it has been handed to the system.
    virtual bool Scheduled() const = 0;

    // The manager assigns one when it is absent.
    std::optional<int> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    // Handed back when the notification opens the game.
    std::string Data;
    std::string Group;
    std::optional<int> BadgeNumber;
    bool ShouldAutoCancel = false;
    // Local time; absent means at once.
    std::optional<DateTime> DeliveryTime;
    std::string SmallIcon;
    std::string LargeIcon;
};

// The channels and the timing of notifications.
class INotificationConfig {
public:
    virtual ~INotificationConfig() = default;

    // The first is the default channel.
    std::vector<NotificationChannel> AndroidNotificationChannels;
    // What is due sooner than this when the game loses focus is dropped.
    TimeSpan MinimumNotificationTime;
    // Real seconds between two checks of the pending notifications.
    int UpdateNotificationsTime = 0;

    // The night window: a delivery from its start up to its end, as times of day, moves to its end.
    bool IsTimeParserEnabled = false;
    TimeSpan StartTimeParser;
    TimeSpan EndTimeParser;
};

// Creates, schedules and withdraws local notifications.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;

    // Scheduled here and not delivered yet.
    virtual std::vector<std::shared_ptr<INotification>> PendingNotifications() const = 0;
    virtual std::shared_ptr<INotification> CreateNotification() = 0;
    virtual void ScheduleNotification(std::shared_ptr<INotification> notification) = 0;

    // Cancelling is for what is still to come, dismissing for what is on display.
    virtual void CancelNotification(int notificationId) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void DismissNotification(int notificationId) = 0;
    virtual void DismissAllNotifications() = 0;

    // The last one that the system reported to the game.
    virtual std::shared_ptr<INotification> GetLastNotification() = 0;

    Event<std::shared_ptr<INotification>> NotificationDelivered;
    Event<std::shared_ptr<INotification>> NotificationExpired;
    // Raised before the pending notifications are handed to the system.
    Event<> OnApplicationLostFocus;
};

class NullNotification : public NullObject, public INotification {
public:
    NullNotification() {
        Id = 0;
        BadgeNumber = 0;
        DeliveryTime = DateTime::Now();
    }

    bool Scheduled() const override { return false; }
};

class NullNotificationConfig : public NullObject, public INotificationConfig {};

class NullNotificationManager : public NullObject, public INotificationManager {
public:
    std::vector<std::shared_ptr<INotification>> PendingNotifications() const override { return {}; }
    std::shared_ptr<INotification> CreateNotification() override {
        PrintDebugWarning();
        return std::make_shared<NullNotification>();
    }
    void ScheduleNotification(std::shared_ptr<INotification>) override { PrintDebugWarning(); }
    void CancelNotification(int) override { PrintDebugWarning(); }
    void CancelAllNotifications() override { PrintDebugWarning(); }
    void DismissNotification(int) override { PrintDebugWarning(); }
    void DismissAllNotifications() override { PrintDebugWarning(); }
    std::shared_ptr<INotification> GetLastNotification() override { return CreateNotification(); }
};

}  // namespace orbika::framework
