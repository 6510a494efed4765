/*
 * Holds notifications in a schedule until they are due, then shows them through the shell. Sending
 * and cancelling change the schedule and store it whole; ShowDue takes out what is due, hands it
 * to Deliver and stores the rest. Displayed ids are kept in memory only, so the cancelling calls
 * close just what this run has shown.
 */
#include "platform/services/notifications.h"

#include "platform/clock.h"
#include "platform/json_file.h"
#include "platform/scheduler.h"
#include "platform/shell.h"

namespace orbika::platform {
namespace {

constexpr std::string_view kScheduleFile = "notifications.json";

// The names must match those read in NotificationFromJson. Icons, group, badge number and
// AutoCancel are not stored, so they have their default values after a restart.
JsonValue NotificationToJson(const PostedNotification& posted) {
    const Notification& content = posted.Content;
    return {{"id", posted.Id},      {"channel", posted.Channel},    {"title", content.Title},
            {"text", content.Text}, {"fire", content.FireUtcTicks}, {"data", content.Data}};
}

// Nothing where the id or the time is no whole number that fits: the game writes none such.
std::optional<PostedNotification> NotificationFromJson(const JsonValue& stored) {
    // A missing member or one of the wrong type throws here, and the constructor catches it.
    const auto text = [&](const char* name) { return stored.at(name).get<std::string>(); };
    const auto id = FittingNumber<int>(stored.at("id"));
    const auto fire = FittingNumber<std::int64_t>(stored.at("fire"));
    if (!id || !fire) return std::nullopt;
    PostedNotification posted{.Id = *id, .Channel = text("channel")};
    posted.Content.Title = text("title");
    posted.Content.Text = text("text");
    posted.Content.FireUtcTicks = *fire;
    posted.Content.Data = text("data");
    return posted;
}

}  // namespace

NotificationCenter::NotificationCenter(const Surroundings& around) : _around(around) {
    try {
        // Without a "scheduled" member the default is a null value, over which the loop does
        // nothing.
        for (const JsonValue& stored : ReadJsonObject(around.Files, kScheduleFile).value("scheduled", JsonValue())) {
            const auto posted = NotificationFromJson(stored);
            if (!posted) {
                Log::Warning("{}: a notification is ignored: its id or time is out of range", kScheduleFile);
            } else if (posted->Content.FireUtcTicks > around.Clock.UtcTicks()) {
                _scheduled[posted->Id] = *posted;
            }
        }
    } catch (const JsonValue::exception& error) {
        // The throw ends the loop, but the notifications read before the damaged one stay
        // scheduled.
        Log::Warning("{} is damaged: {}", kScheduleFile, error.what());
    }
}

void NotificationCenter::RegisterChannel(NotificationChannel channel) {
    const std::string id = channel.Id;
    _channels[id] = std::move(channel);
}

int NotificationCenter::Send(Notification notification, std::string channel) {
    // Counting restarts at 0 in each run while the schedule is loaded from the file, so taken ids
    // are passed over: with 1 and 2 loaded, the first Send gives 3.
    do {
        ++_lastId;
    } while (_scheduled.contains(_lastId) || _displayed.contains(_lastId));
    SendWithId(std::move(notification), std::move(channel), _lastId);
    return _lastId;
}

void NotificationCenter::SendWithId(Notification notification, std::string channel, int id) {
    _scheduled[id] = {id, std::move(channel), std::move(notification)};
    Store();
}

void NotificationCenter::CancelScheduled(int id) {
    if (_scheduled.erase(id) > 0) Store();
}

void NotificationCenter::CancelDisplayed(int id) {
    if (_displayed.erase(id) > 0) _around.Shell.CloseNotification(id);
}

void NotificationCenter::Cancel(int id) {
    CancelScheduled(id);
    CancelDisplayed(id);
}

void NotificationCenter::CancelAllScheduled() {
    if (_scheduled.empty()) return;
    _scheduled.clear();
    Store();
}

// Ends because CancelDisplayed erases the id it is given, so the set shrinks with each pass.
void NotificationCenter::CancelAllDisplayed() {
    while (!_displayed.empty()) CancelDisplayed(*_displayed.begin());
}

void NotificationCenter::CancelAll() {
    CancelAllScheduled();
    CancelAllDisplayed();
}

void NotificationCenter::ShowDue(bool inForeground) {
    if (_scheduled.empty()) return;
    const std::int64_t now = _around.Clock.UtcTicks();
    // A time equal to now is due. Deliver must not change the schedule, since it runs while
    // erase_if walks the map; that is one reason why OnReceived is posted and not called from
    // there. However many are delivered, the file is stored once.
    const auto delivered = std::erase_if(_scheduled, [&](const auto& entry) {
        if (entry.second.Content.FireUtcTicks > now) return false;
        Deliver(entry.second, inForeground);
        return true;
    });
    if (delivered > 0) Store();
}

void NotificationCenter::Deliver(const PostedNotification& posted, bool inForeground) {
    const auto channel = _channels.find(posted.Channel);
    // A channel that was not registered still shows its notifications; only a registered one with
    // importance None hides them. The handler below hears of both.
    if (channel == _channels.end() || channel->second.Importance != NotificationImportance::None) {
        _displayed.insert(posted.Id);
        _around.Shell.ShowNotification(posted.Id, posted.Content.Title, posted.Content.Text);
    }
    if (!inForeground) return;
    // The task takes a copy, because ShowDue erases the map's entry as soon as this method
    // returns.
    _around.Scheduler.Post([this, posted] {
        // Looked up when the task runs, and copied so that a handler may replace OnReceived while
        // it is running.
        if (const auto handler = OnReceived) handler(posted);
    });
}

// In the open group, in place of its earlier bytes of the file: the schedule lands once with the frame that changed
// it, however often it did, on the writer thread, and waits with the frame's saves on a disk that refuses them.
void NotificationCenter::Store() {
    // Starts as an array so that an empty schedule is stored as [] and not as null.
    JsonValue scheduled = JsonValue::array();
    for (const auto& [id, posted] : _scheduled) scheduled.push_back(NotificationToJson(posted));
    _around.Files.WriteBehind(kScheduleFile, JsonLine({{"scheduled", scheduled}}));
}

}  // namespace orbika::platform
