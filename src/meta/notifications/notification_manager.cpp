/*
 * Keeps reminders in a pending list while the game runs, hands them to the desktop's notification
 * center when focus is lost, and then saves what was handed over. Set-up registers the channels
 * first and afterwards reloads the saved records that are still to come. A new reminder with a
 * delivery time gets an id and perhaps a later hour, but the system sees it only at the next focus
 * loss. Entries leave the list when they are delivered, expired, canceled or too close to their
 * time. The console page reads that list and switches the night window in the injected config.
 */
#include "meta/notifications/notification_manager.h"

#include "engine/data/format.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "platform/services/services.h"

namespace orbika::meta {
namespace {

constexpr const char* kSaveKey = "Notifications";

platform::NotificationCenter& DesktopCenter() { return CurrentHost().Services().Notifications; }

// A notification without a delivery time reads as "none", so the log and the console page need no
// check of their own.
std::string DeliveryText(const framework::INotification& notification) {
    return notification.DeliveryTime ? notification.DeliveryTime->ToString() : "none";
}

// Any stable hash serves: this is FNV-1a.
int IdFromTime(DateTime now) {
    // The time is hashed as text down to the microsecond. The mask in the return clears the top
    // bit, so the id is never negative once cast to int.
    uint32_t hash = 2166136261u;
    for (const char c : now.ToString("yyMMddHHmmssffffff")) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash & 0x7FFFFFFF);
}

// Assigns the INotification part alone, so IsScheduled keeps its default of false in the copy,
// whatever the source's state was.
std::shared_ptr<DefaultGameNotification> Copy(const framework::INotification& source) {
    auto copy = std::make_shared<DefaultGameNotification>();
    static_cast<framework::INotification&>(*copy) = source;
    return copy;
}

}  // namespace

// The quoted names label the saved fields. IsScheduled is not among them, so whether a record was
// already handed over does not survive a save and load.
void DefaultGameNotification::Fields(Archive& a) {
    a("Id", Id);
    a("Title", Title);
    a("Body", Body);
    a("Subtitle", Subtitle);
    a("Data", Data);
    a("Group", Group);
    a("BadgeNumber", BadgeNumber);
    a("ShouldAutoCancel", ShouldAutoCancel);
    a("DeliveryTime", DeliveryTime);
    a("SmallIcon", SmallIcon);
    a("LargeIcon", LargeIcon);
}

NotificationConfigData::NotificationConfigData(const NotificationSettings& settings) {
    AndroidNotificationChannels = settings.Channels;
    // The setting counts ticks here, while UpdateNotificationsTime below is passed on as a plain
    // number and later waited for in seconds.
    MinimumNotificationTime = TimeSpan::FromTicks(settings.MinimumNotificationTime);
    UpdateNotificationsTime = settings.UpdateNotificationsTime;
    IsTimeParserEnabled = settings.IsTimeParserEnabled;
    StartTimeParser = TimeSpan(settings.StartHours, settings.StartMinutes, 0);
    EndTimeParser = TimeSpan(settings.EndHours, settings.EndMinutes, 0);
}

// The desktop platform

void DesktopNotificationsPlatform::OnInjected() {
    // The game's reminders may listen as well.
    auto previous = DesktopCenter().OnReceived;
    // The center has one handler slot, so the earlier handler is captured and called first;
    // without that, whoever registered before would stop hearing of notifications. The center can
    // hold this lambda after the platform object is gone, hence the check of self.
    DesktopCenter().OnReceived = [self = Ref<DesktopNotificationsPlatform>(this), previous](const auto& posted) {
        if (previous) previous(posted);
        if (!self) return;
        auto received = std::make_shared<DefaultGameNotification>();
        received->Id = posted.Id;
        received->Title = posted.Content.Title;
        received->Body = posted.Content.Text;
        received->Data = posted.Content.Data;
        self->NotificationReceived.Invoke(received);
    };
}

std::shared_ptr<framework::INotification> DesktopNotificationsPlatform::CreateNotification() {
    return std::make_shared<DefaultGameNotification>();
}

// Sends the notification under DefaultChannelId, which the manager fills in during its set-up. A
// missing delivery time goes out as zero ticks, and a present one is converted to UTC first.
void DesktopNotificationsPlatform::ScheduleNotification(framework::INotification& notification) {
    platform::Notification content{
        .Title = notification.Title,
        .Text = notification.Body,
        .FireUtcTicks = notification.DeliveryTime ? notification.DeliveryTime->ToUniversalTime().Ticks() : 0,
        .SmallIcon = notification.SmallIcon,
        .LargeIcon = notification.LargeIcon,
        .Group = notification.Group,
        .Data = notification.Data,
        .BadgeNumber = notification.BadgeNumber,
        .AutoCancel = notification.ShouldAutoCancel,
    };
    if (notification.Id) {
        DesktopCenter().SendWithId(std::move(content), DefaultChannelId, *notification.Id);
    } else {
        // The id chosen by the center is written back, so the caller can cancel or dismiss this
        // notification later.
        notification.Id = DesktopCenter().Send(std::move(content), DefaultChannelId);
    }
    // The flag keeps the manager from sending the record again at the next focus loss and admits
    // it to the save. Other INotification types have to report Scheduled() themselves.
    if (auto* record = dynamic_cast<DefaultGameNotification*>(&notification)) record->IsScheduled = true;
}

void DesktopNotificationsPlatform::CancelNotification(int id) { DesktopCenter().CancelScheduled(id); }
void DesktopNotificationsPlatform::DismissNotification(int id) { DesktopCenter().CancelDisplayed(id); }
void DesktopNotificationsPlatform::CancelAllScheduledNotifications() { DesktopCenter().CancelAllScheduled(); }
void DesktopNotificationsPlatform::DismissAllDisplayedNotifications() { DesktopCenter().CancelAllDisplayed(); }

// Gives the notification that the center reports as having launched the game, or null if there was
// none. DeliveryTime stays unset, so the console page prints "none" for it.
std::shared_ptr<framework::INotification> DesktopNotificationsPlatform::GetLastNotification() {
    const auto& opened = DesktopCenter().LaunchNotification();
    if (!opened) return nullptr;
    auto last = std::make_shared<DefaultGameNotification>();
    last->Id = opened->Id;
    last->Title = opened->Content.Title;
    last->Body = opened->Content.Text;
    return last;
}

// The manager

void NotificationManager::OnInjected() {
    const std::vector<framework::NotificationChannel>& channels = _config->AndroidNotificationChannels;
    for (const framework::NotificationChannel& channel : channels) {
        // The first configured channel becomes the default, unless one was set beforehand; later
        // channels find the field filled and leave it alone.
        if (auto* desktop = dynamic_cast<DesktopNotificationsPlatform*>(_platform.Get());
            desktop && desktop->DefaultChannelId.empty()) {
            desktop->DefaultChannelId = channel.Id;
        }
        platform::NotificationChannel registered{
            .Id = channel.Id,
            .Name = channel.Name,
            .Description = channel.Description,
            .Importance = static_cast<platform::NotificationImportance>(channel.Style),
            .BypassesDoNotDisturb = channel.HighPriority,
            .ShowsBadge = channel.ShowsBadge,
            .ShowsLights = channel.ShowLights,
            .Vibrates = channel.Vibrates,
            .Visibility = static_cast<platform::LockScreenVisibility>(channel.Privacy),
        };
        // An empty pattern leaves the optional unset instead of passing on a pattern of no steps.
        if (!channel.VibrationPattern.empty()) {
            registered.VibrationPattern.emplace(channel.VibrationPattern.begin(), channel.VibrationPattern.end());
        }
        DesktopCenter().RegisterChannel(std::move(registered));
    }
    _platform->NotificationReceived.Add(this, &NotificationManager::OnReceived);

    _pending.clear();
    _platform->OnForeground();
    const auto saved = _saves->Load<std::vector<DefaultGameNotification>>(kSaveKey);
    if (!saved || saved->empty()) {
        _log->LogWarning("Loaded notifications is null or empty");
    } else {
        const DateTime now = DateTime::Now();
        for (const DefaultGameNotification& record : *saved) {
            // Records whose time passed while the game was closed are dropped here without raising
            // NotificationExpired.
            if (record.DeliveryTime && *record.DeliveryTime > now) {
                auto restored = Copy(record);
                // Marked as not handed over, so the next focus loss sends it again. It keeps its
                // saved id, so the platform then takes the SendWithId path.
                restored->IsScheduled = false;
                _pending.push_back(restored);
            }
        }
    }
    _appEvents->OnApplicationFocusEvent.Add(this, &NotificationManager::OnFocus);
    StartRoutine(UpdateRoutine());
}

// Wakes after each period of real seconds to remove what has expired. An empty list costs one more
// frame of waiting before the next period starts.
Routine NotificationManager::UpdateRoutine() {
    for (;;) {
        co_await WaitRealSeconds(static_cast<float>(_config->UpdateNotificationsTime));
        if (!_pending.empty()) {
            RemoveExpired();
        } else {
            co_await NextFrame();
        }
    }
}

void NotificationManager::RemoveExpired() {
    const DateTime now = DateTime::Now();
    // Walks from the back, so that erasing an entry does not shift those still to be visited.
    for (auto i = std::ssize(_pending) - 1; i >= 0; --i) {
        // This copy of the pointer keeps the notification alive after the erase, because the
        // expiry event is raised with it once it has left the list.
        const auto notification = _pending[i];
        if (notification->DeliveryTime && *notification->DeliveryTime < now) {
            Trace("Notification is expired", *notification);
            _pending.erase(_pending.begin() + i);
            NotificationExpired.Invoke(notification);
        }
    }
}

void NotificationManager::ScheduleNotification(std::shared_ptr<framework::INotification> notification) {
    if (!notification) {
        _log->LogError("Can't schedule notification, because input notification is null");
        return;
    }
    if (!notification->DeliveryTime) {
        // Without a delivery time there is nothing to wait for, so it goes straight to the
        // platform. It never enters the pending list and so is neither saved nor listed on the
        // console page.
        _platform->ScheduleNotification(*notification);
        return;
    }
    if (!notification->Id) {
        // Two scheduled within one reading of the clock would share an id, and the second would replace the first.
        int id = IdFromTime(DateTime::Now());
        while (std::ranges::any_of(_pending, [id](const auto& n) { return n->Id == id; })) id = (id + 1) & 0x7FFFFFFF;
        // The id is settled now, not at sending time, because delivery and cancellation find the
        // pending entry by it.
        notification->Id = id;
    }
    const TimeSpan timeOfDay = notification->DeliveryTime->TimeOfDay();
    if (_config->IsTimeParserEnabled && timeOfDay >= _config->StartTimeParser && timeOfDay < _config->EndTimeParser) {
        // Adds what is left of the window. With a window from 00:00 to 06:00, a delivery at 02:30
        // gains 3:30 and moves to 06:00 on the same day. One at exactly 06:00 is outside the
        // window and stays as it is.
        const DateTime moved = *notification->DeliveryTime + (_config->EndTimeParser - timeOfDay);
        _log->LogDebug(Format("Night time parser is enabled, delivery time: {0} is changed to {1}",
                              notification->DeliveryTime->ToString(), moved.ToString()));
        notification->DeliveryTime = moved;
    }
    _pending.push_back(notification);
    Trace("Added notification", *notification);
}

// Gaining focus only sets the flag. Losing it runs a fixed order: drop what is due too soon,
// number the badges, send, clear the numbers, save. Sending must precede the save, because Save
// keeps only entries that report themselves as scheduled.
void NotificationManager::OnFocus(bool hasFocus) {
    _inForeground = hasFocus;
    if (hasFocus) return;

    OnApplicationLostFocus.Invoke();
    _platform->OnBackground();
    const DateTime now = DateTime::Now();
    for (auto i = std::ssize(_pending) - 1; i >= 0; --i) {
        const auto& notification = *_pending[i];
        // Applies to entries not yet handed over; one that the system already has stays listed
        // until it is delivered, canceled or expired. An entry already past its time gives a
        // negative difference and is dropped too.
        if (!notification.Scheduled() && notification.DeliveryTime &&
            *notification.DeliveryTime - now < _config->MinimumNotificationTime) {
            _pending.erase(_pending.begin() + i);
        }
    }

    // Automatic numbering runs only if no pending entry brings a badge number of its own; a single
    // nonzero number switches it off for the whole list.
    const bool numbers = std::ranges::all_of(_pending, [](const auto& n) { return n->BadgeNumber.value_or(0) == 0; });
    if (numbers) {
        // Badges should rise in order of delivery, with entries that lack a time placed last.
        // Fresh entries for 18:00, 09:00 and 12:00 get 3, 1 and 2.
        std::ranges::stable_sort(_pending, [](const auto& a, const auto& b) {
            if (!a->DeliveryTime || !b->DeliveryTime) return a->DeliveryTime.has_value() && !b->DeliveryTime;
            return *a->DeliveryTime < *b->DeliveryTime;
        });
        int badge = 1;
        for (const auto& notification : _pending) {
            // Entries already handed over take no number, so counting starts at 1 for the new
            // ones.
            if (!notification->Scheduled()) notification->BadgeNumber = badge++;
        }
    }
    for (auto i = std::ssize(_pending) - 1; i >= 0; --i) {
        if (!_pending[i]->Scheduled()) _platform->ScheduleNotification(*_pending[i]);
    }
    // The numbers are cleared once sent and before the save. Left in place, they would look like
    // badges set by the caller, and the next focus loss would skip the numbering, even after a
    // restart.
    if (numbers) {
        for (const auto& notification : _pending) notification->BadgeNumber.reset();
    }
    Save();
}

void NotificationManager::Save() {
    // Replaces the whole saved list. An empty list is written as well, so records that were
    // canceled or delivered do not come back at the next start.
    std::vector<DefaultGameNotification> records;
    for (const auto& notification : _pending) {
        if (notification->Scheduled()) records.push_back(*Copy(*notification));
    }
    // Saving may be switched off, as in a tutorial: this save passes the gate and leaves it as it was.
    const bool wasAllowed = _saves->IsSaveAllowed();
    if (!wasAllowed) _saves->SetSaveState(true);
    _saves->Save(records, kSaveKey);
    if (!wasAllowed) _saves->SetSaveState(false);
}

void NotificationManager::OnReceived(std::shared_ptr<framework::INotification> notification) {
    // While the game is in the background the entry is left in the list, and RemoveExpired takes
    // it out later as expired.
    if (!_inForeground) return;
    const auto found = std::ranges::find_if(_pending, [&](const auto& n) { return n->Id == notification->Id; });
    // An unknown id is ignored; notifications sent without a delivery time, for example, are not
    // in the list.
    if (found == _pending.end()) return;
    const auto delivered = *found;
    NotificationDelivered.Invoke(delivered);
    Trace("Received notification", *delivered);
    _pending.erase(found);
}

// The platform is told first, whether or not the id is pending, so a notification that went
// straight to it can be canceled too. The save is not touched until the next focus loss.
void NotificationManager::CancelNotification(int notificationId) {
    _platform->CancelNotification(notificationId);
    const auto found = std::ranges::find_if(_pending, [&](const auto& n) { return n->Id == notificationId; });
    if (found == _pending.end()) return;
    Trace("Canceled notification", **found);
    _pending.erase(found);
}

void NotificationManager::CancelAllNotifications() {
    _platform->CancelAllScheduledNotifications();
    _pending.clear();
}

void NotificationManager::Trace(std::string_view event, const framework::INotification& notification) {
    _log->LogDebug(Format("Local notification text. {0}.\nID: {1}\nTitle: {2}\nBody: {3}\nDelivery Time: {4}", event,
                          notification.Id ? ToString(*notification.Id) : "none", notification.Title, notification.Body,
                          DeliveryText(notification)));
}

// The console

void LocalNotificationCheats::Declare() {
    auto& preferences = CurrentHost().Preferences();
    // A choice stored from this page overrides the configured value. Without the key, the
    // installer's setting stands.
    if (preferences.HasKey(kTimeParserPreference)) {
        _config->IsTimeParserEnabled = preferences.GetInt(kTimeParserPreference) != 0;
    }

    auto parser = Group("notifications", "Time Parser");
    parser
        .Toggle("ui_toggle", "Enable Time Parser",
                [this] {
                    // Flips the value in the config, which the manager reads at each scheduling,
                    // so reminders already pending keep the time they have. The choice is stored
                    // for later runs as well.
                    _config->IsTimeParserEnabled = !_config->IsTimeParserEnabled;
                    _onTimeParserChanged.Invoke();
                    CurrentHost().Preferences().SetInt(kTimeParserPreference, _config->IsTimeParserEnabled ? 1 : 0);
                })
        .DependsOn("time_parser_get", "time_parser_listen");
    parser.DataGetter("time_parser_get", "", [this] { return _config->IsTimeParserEnabled; }).Hidden();
    parser.Listener("time_parser_listen", _onTimeParserChanged).Hidden();

    auto list = Group("notifications", "Notifications List");
    list.Message("notification_last_message", "", [this] {
        const auto last = _manager->GetLastNotification();
        if (!last) return cheats::CheatMessageData{};
        return cheats::CheatMessageData{cheats::CheatMessageTypes::Info,
                                        Format("Last Notification. ID: {0}, Title: {1}, Delivery Time: {2}",
                                               last->Id.value_or(0), last->Title, DeliveryText(*last))};
    });
    list.Message("notification_message", "", [] {
        return cheats::CheatMessageData{cheats::CheatMessageTypes::Info,
                                        "List of notifications will update every time you reopen a game"};
    });
    list.Enumerator("notification_enum", "",
                    [this] {
                        std::vector<std::string> ids;
                        // Ids are listed as text, with a missing id shown as 0; the getter below
                        // compares in the same form.
                        for (const auto& n : _manager->PendingNotifications())
                            ids.push_back(ToString(n->Id.value_or(0)));
                        return ids;
                    })
        .DependsOn("get_notification_info");
    list.DataGetter("get_notification_info", "",
                    [this](const std::string& id) {
                        for (const auto& n : _manager->PendingNotifications()) {
                            if (ToString(n->Id.value_or(0)) != id) continue;
                            return Format("ID: {0}, Title: {1}, Delivery Time: {2}", id, n->Title, DeliveryText(*n));
                        }
                        // The entry may have left the pending list since the ids were read; the
                        // text is then empty.
                        return std::string();
                    })
        .Takes({{"id"}})
        .Hidden()
        .Linked();
}

void NotificationInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<NotificationManager, framework::INotificationManager>(Scope::Shared);
    // The settings are turned into one shared config object here; later changes to the installer's
    // own copy would not reach it.
    injector.BindValue<framework::INotificationConfig>(std::make_shared<NotificationConfigData>(_settings),
                                                       Scope::Shared);
    injector.BindSingleton<DesktopNotificationsPlatform, INotificationsPlatform>(Scope::Shared);
}

std::vector<CommandType> NotificationInstaller::BootSequenceCommands() const {
    // Has the boot sequence inject the manager, whose set-up in OnInjected restores the saved list
    // and starts listening for focus changes.
    return CommandTypes<framework::InjectCommand<framework::INotificationManager>>();
}

void RegisterNotificationContent() { cheats::RegisterCheatClass<LocalNotificationCheats>(); }

}  // namespace orbika::meta
