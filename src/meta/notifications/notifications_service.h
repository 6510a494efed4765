#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/date_time.h"
#include "engine/records/archive.h"
#include "framework/boot/installer.h"

namespace orbika::framework {
class IAppEventsProvider;
class ILocalization;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::platform {
struct PostedNotification;
}
namespace orbika::sdk {
class IAdvertisingService;
class IPushNotificationAnalyticsServiceProvider;
}  // namespace orbika::sdk

namespace orbika::meta {

// One kind of reminder, as the "Notifications" resource describes it.
struct NotificationConfig {
    static constexpr const char* kRoot = "Notifications";

    std::string AnalyticId;
    std::string Id;
    std::string Priority;
    // Terms under "Notifications/".
    std::string Title;
    std::string Description;
    std::string Epic;
    std::string Subtitle;
    bool ShowInForeground = false;
    std::string SmallIcon;
    std::string LargeIcon;

    void Fields(Archive& a);
};

struct PushNotificationConfig {
    std::string ChannelID;
    std::string ChannelName;
    std::string ChannelDescription;
    std::vector<NotificationConfig> Notifications;

    void Fields(Archive& a);
};

// The kinds that may be created.
struct AllowedNotificationsConfig {
    std::vector<std::string> AllowedNotifications;

    void Fields(Archive& a) { a("AllowedNotifications", AllowedNotifications); }
};

// Whether the player was asked for, and gave, leave to be notified.
struct NotificationSaveData {
    std::string NotificationId;
    bool IsAuthorizationRequested = false;
    bool IsNotificationsAllowed = false;

    void Fields(Archive& a) {
        a("NotificationId", NotificationId);
        a("IsAuthorizationRequested", IsAuthorizationRequested);
        a("IsNotificationsAllowed", IsNotificationsAllowed);
    }
};

class INotificationsService {
public:
    virtual ~INotificationsService() = default;

    virtual const PushNotificationConfig& Config() const = 0;
};

// What every kind shares: the platform id of each kind's notification, and which ids have been sent.
struct NotificationQueue {
    std::map<std::string, std::optional<int>> Identifiers;
    std::map<int, bool> States;

    // Withdraws everything that is pending or shown.
    void Clear();
};

// A kind of reminder. It decides whether it should be pending while the player is away, and when it fires; at each
// loss of focus and at quit it schedules itself if so.
class PushNotification : public Object {
public:
    PushNotification(std::string typeName, std::string channelId, NotificationConfig config);

    const std::string& NotificationId() const { return _config.Id; }
    const NotificationConfig& Config() const { return _config; }
    const std::string& Title() const { return _notificationTitle; }

    virtual void Schedule() = 0;
    // The kind's own set-up comes first, then this.
    void PostConstruct(NotificationQueue& queue);

    std::function<bool()> IsSuitsConditionsToScheduleFunc;

protected:
    // Fires after `fireIn` from now, by the device's clock.
    void ScheduleIn(TimeSpan fireIn);
    std::string GetTranslation(const std::string& key);
    void SetTitle(std::string title) { _notificationTitle = std::move(title); }
    const std::string& TitleTemplate() const { return _notificationTitleInitial; }

    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<sdk::IAdvertisingService> _ads{this};

    // Kinds that override this call it first.
    void OnInjected() override;

private:
    void OnFocus(bool hasFocus);
    void OnQuit();
    bool Holds() const { return IsSuitsConditionsToScheduleFunc && IsSuitsConditionsToScheduleFunc(); }

    std::string _typeName;
    std::string _channelID;
    NotificationConfig _config;
    std::string _notificationTitleInitial;
    std::string _notificationTitle;
    std::string _notificationBody;
    NotificationQueue* _queue = nullptr;
};

// Makes the kind that a config id names, or nothing.
std::shared_ptr<PushNotification> GetNotificationInstance(const std::string& channelId,
                                                          const NotificationConfig& config);

// Reminds the player to come back: the kinds schedule while the game is in the background, and everything is
// withdrawn when it returns.
class NotificationsService : public Object, public INotificationsService {
public:
    static constexpr double kNotificationSendDelay = 15;
    static constexpr int kSendDelay = 500;

    const PushNotificationConfig& Config() const override { return _config; }
    void Initialize(const AllowedNotificationsConfig& allowed, const PushNotificationConfig& config);

    // The kinds that were created, by id.
    const std::map<std::string, std::shared_ptr<PushNotification>>& Pool() const { return _notificationsPool; }

private:
    void OnInjected() override;
    void OnReceived(const platform::PostedNotification& notification);
    const NotificationConfig* FindByTitle(const std::string& title) const;

    Inject<framework::ILoggerService> _logger{this};
    Inject<sdk::IPushNotificationAnalyticsServiceProvider> _analytics{this};
    Inject<Injector> _injector{this};
    Inject<framework::ILocalization> _localization{this};

    PushNotificationConfig _config;
    std::vector<std::string> _allowedNotificationsList;
    std::map<std::string, NotificationConfig> _notificationConfigs;
    std::map<std::string, std::shared_ptr<PushNotification>> _notificationsPool;
    NotificationQueue _queue;
    double _lastNotificationSend = 0;
};

class NotificationServiceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::meta
