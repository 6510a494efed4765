#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/surroundings.h"

namespace orbika::platform {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// A kind of notification. Those of a channel without importance are delivered but not shown.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool BypassesDoNotDisturb = false;
    bool ShowsBadge = false;
    bool ShowsLights = false;
    bool Vibrates = false;
    std::optional<std::vector<std::int64_t>> VibrationPattern;
    LockScreenVisibility Visibility = LockScreenVisibility::Private;
};

struct Notification {
    std::string Title;
    std::string Text;
    // A time that has passed means at once.
    std::int64_t FireUtcTicks = 0;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string Group;
    std::string Data;
    std::optional<int> BadgeNumber;
    bool AutoCancel = false;
};

struct PostedNotification {
    int Id = 0;
    std::string Channel;
    Notification Content;
};

// Local notifications: a schedule kept in notifications.json and shown on the desktop while the process lives.
// One that falls due while no game runs is dropped.
class NotificationCenter {
public:
    explicit NotificationCenter(const Surroundings& around);

    void RegisterChannel(NotificationChannel channel);
    const std::map<std::string, NotificationChannel>& Channels() const { return _channels; }

    // Gives the id it has chosen.
    int Send(Notification notification, std::string channel);
    // Replaces a scheduled notification of that id.
    void SendWithId(Notification notification, std::string channel, int id);
    const std::map<int, PostedNotification>& Scheduled() const { return _scheduled; }

    void CancelScheduled(int id);
    void CancelDisplayed(int id);
    void Cancel(int id);
    void CancelAllScheduled();
    void CancelAllDisplayed();
    void CancelAll();

    // Raised for a notification that is delivered while the game is in the foreground.
    std::function<void(const PostedNotification&)> OnReceived;
    // The notification that the game was opened from. A desktop shows them only while the game already runs.
    const std::optional<PostedNotification>& LaunchNotification() const { return Script.OpenedFrom; }

    void ShowDue(bool inForeground);

    struct {
        std::optional<PostedNotification> OpenedFrom;
    } Script;

private:
    void Deliver(const PostedNotification& posted, bool inForeground);
    void Store();

    Surroundings _around;
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, PostedNotification> _scheduled;
    std::set<int> _displayed;
    int _lastId = 0;
};

}  // namespace orbika::platform
