/*
 * Runs a set of configured reminders that are rescheduled each time the player leaves and
 * withdrawn on return. A boot command reads the allowed ids and the reminder texts and passes both
 * to the service, which builds, injects and connects one object for each permitted kind it can
 * create. From then on each kind reacts to focus and quit events itself, and all of them share the
 * service's queue of ids. Openings and deliveries are reported to analytics by matching the shown
 * title against the translated titles.
 */
#include "meta/notifications/notifications_service.h"

#include "engine/core/world.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "meta/notifications/notification_kinds.h"
#include "persistence/api/remote_config.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/analytics_service_provider.h"

namespace orbika::meta {
namespace {

constexpr const char* kTermPrefix = "Notifications/";

platform::NotificationCenter& Center() { return CurrentHost().Services().Notifications; }

class NotificationServiceInitializationCommand : public Command {
    void Execute() override {
        // The same key names both the cached remote value and the built-in one. The reminder texts
        // below come from the built-in config alone.
        const auto allowed = _remoteConfig->GetCachedOrBuiltIn<AllowedNotificationsConfig>(kAllowedNotificationsKey,
                                                                                           kAllowedNotificationsKey);
        const auto config = persistence::ReadBuiltInConfig<PushNotificationConfig>(NotificationConfig::kRoot);
        _service->Initialize(allowed, config);
    }

    static constexpr const char* kAllowedNotificationsKey = "AllowedNotificationsConfig";

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<NotificationsService> _service{this};
};

}  // namespace

void NotificationConfig::Fields(Archive& a) {
    a("AnalyticId", AnalyticId);
    a("Id", Id);
    a("Priority", Priority);
    a("Title", Title);
    a("Description", Description);
    a("Epic", Epic);
    a("Subtitle", Subtitle);
    a("ShowInForeground", ShowInForeground);
    a("SmallIcon", SmallIcon);
    a("LargeIcon", LargeIcon);
}

void PushNotificationConfig::Fields(Archive& a) {
    a("ChannelID", ChannelID);
    a("ChannelName", ChannelName);
    a("ChannelDescription", ChannelDescription);
    a("Notifications", Notifications);
}

// Cancels each id the queue knows and marks it as no longer scheduled. Identifiers stay as they
// are, so a kind reuses its id the next time it is scheduled.
void NotificationQueue::Clear() {
    for (auto state = States.rbegin(); state != States.rend(); ++state) {
        Center().Cancel(state->first);
        state->second = false;
    }
    Center().CancelAll();
}

// Kinds

PushNotification::PushNotification(std::string typeName, std::string channelId, NotificationConfig config)
    : _typeName(std::move(typeName)), _channelID(std::move(channelId)), _config(std::move(config)) {}

// Texts are resolved once, at injection, so the localization service must be able to answer by
// then.
void PushNotification::OnInjected() {
    _notificationTitleInitial = GetTranslation(kTermPrefix + _config.Title);
    _notificationTitle = _notificationTitleInitial;
    _notificationBody = GetTranslation(kTermPrefix + _config.Description);
}

void PushNotification::PostConstruct(NotificationQueue& queue) {
    // Only the address is kept, so the queue has to outlive the kind; the service passes its own
    // member.
    _queue = &queue;
    // Creates the entry without an id; the first send fills it in.
    _queue->Identifiers[_typeName] = std::nullopt;
    _appEvents->OnApplicationQuitEvent.Add(this, &PushNotification::OnQuit);
    _appEvents->OnApplicationFocusEvent.Add(this, &PushNotification::OnFocus);
}

void PushNotification::OnFocus(bool hasFocus) {
    if (hasFocus) {
        _queue->Clear();
    } else if (!_ads->IsAdvertisingActive() && Holds()) {
        // An advertisement can take the focus while the player is still in the game, so that case
        // schedules nothing.
        Schedule();
    }
}

// Does not ask about advertisements, since a quit means the player is leaving in any case.
void PushNotification::OnQuit() {
    if (Holds()) Schedule();
}

void PushNotification::ScheduleIn(TimeSpan fireIn) {
    platform::Notification notification{
        .Title = _notificationTitle,
        .Text = _notificationBody,
        .FireUtcTicks = (DateTime::Now() + fireIn).ToUniversalTime().Ticks(),
        .SmallIcon = _config.SmallIcon,
        .LargeIcon = _config.LargeIcon,
    };
    // A reference into the map, so the id received from the first send is stored at once. Later
    // sends go out under that same id instead of adding another one.
    std::optional<int>& id = _queue->Identifiers[_typeName];
    if (id) {
        Center().SendWithId(std::move(notification), _channelID, *id);
    } else {
        id = Center().Send(std::move(notification), _channelID);
    }
    _queue->States[*id] = true;
}

// A missing translation yields the key itself, such as "Notifications/" followed by the configured
// title, so the text is not blank.
std::string PushNotification::GetTranslation(const std::string& key) {
    std::string translation;
    return _localization->TryGetTranslation(key, translation) ? translation : key;
}

// The service

void NotificationsService::OnInjected() {
    // Other keepers of notifications may listen as well.
    auto previous = Center().OnReceived;
    Center().OnReceived = [self = Ref<NotificationsService>(this),
                           previous](const platform::PostedNotification& posted) {
        if (previous) previous(posted);
        if (self) self->OnReceived(posted);
    };
}

// The order matters: kinds are injected before PostConstruct, which already uses the injected app
// events. The launching notification is looked at before everything left over from the last run is
// canceled.
void NotificationsService::Initialize(const AllowedNotificationsConfig& allowed, const PushNotificationConfig& config) {
    _allowedNotificationsList = allowed.AllowedNotifications;
    _config = config;

    for (const NotificationConfig& kind : _config.Notifications) {
        // Skips kinds that are not allowed, and repeats of an id: the first entry wins.
        if (std::ranges::find(_allowedNotificationsList, kind.Id) == _allowedNotificationsList.end() ||
            _notificationConfigs.contains(kind.Id)) {
            continue;
        }
        _notificationConfigs.emplace(kind.Id, kind);
        // A kind for which no object is made still stays in the config map, so its title can be
        // recognized for analytics.
        if (auto instance = GetNotificationInstance(_config.ChannelID, kind)) _notificationsPool[kind.Id] = instance;
    }
    for (const auto& [id, kind] : _notificationsPool) {
        _injector->InjectInto(*kind);
        kind->PostConstruct(_queue);
    }

    Center().RegisterChannel({
        .Id = _config.ChannelID,
        .Name = _config.ChannelName,
        .Description = _config.ChannelDescription,
        .Importance = platform::NotificationImportance::High,
        .Visibility = platform::LockScreenVisibility::Private,
    });

    if (const auto& opened = Center().LaunchNotification()) {
        if (const NotificationConfig* kind = FindByTitle(opened->Content.Title)) {
            _analytics->OnNotificationOpen(ToString(opened->Id), kind->AnalyticId, kind->Priority, kind->Epic,
                                           kSendDelay);
        }
    }
    Center().CancelAll();
}

// Goes by the translated title, since a posted notification is not tied to its config id here.
// Kinds without a translation are passed over, and null means that no kind matches.
const NotificationConfig* NotificationsService::FindByTitle(const std::string& title) const {
    for (const auto& [id, kind] : _notificationConfigs) {
        std::string translation;
        if (_localization->TryGetTranslation(kTermPrefix + kind.Title, translation) && translation == title) {
            return &kind;
        }
    }
    return nullptr;
}

void NotificationsService::OnReceived(const platform::PostedNotification& posted) {
    const double now = Time::RealSinceStart();
    if (now <= _lastNotificationSend) return;
    // Holds the earliest time for the next report, not the time of the last one. If the delay were
    // 5, a report at 100 seconds would mute all others up to and including 105. The pause begins
    // even if the title matches no kind.
    _lastNotificationSend = now + kNotificationSendDelay;
    if (const NotificationConfig* kind = FindByTitle(posted.Content.Title)) {
        _analytics->OnNotificationSent(ToString(posted.Id), kind->AnalyticId, kind->Priority, kind->Epic, kSendDelay);
    }
}

void NotificationServiceInstaller::MapInjections(Injector& injector) {
    // Binds one shared object under both its class and its interface, so the boot command, which
    // asks for the class, initializes the same service that others use.
    injector.BindSingleton<NotificationsService, NotificationsService, INotificationsService>(Scope::Shared);
}

std::vector<CommandType> NotificationServiceInstaller::BootSequenceCommands() const {
    return CommandTypes<NotificationServiceInitializationCommand>();
}

}  // namespace orbika::meta
