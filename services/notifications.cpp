/*
 * Keeps reminders as a JSON list in one file, which is the whole schedule: nothing here holds a
 * copy between calls or puts a reminder on screen. Sending reads the list, replaces the entry with
 * that id and writes everything back; cancelling writes an empty list. A status is worked out from
 * the stored fire time and the clock. Channels are different, as they live in memory and are not
 * written to the file.
 */
#include "services/notifications.h"

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "services/json_lines.h"

namespace services {

const char* NotificationStatusName(NotificationStatus s) {
    // There is no default case, so a compiler can warn when a new enumerator is not handled. A
    // number outside the enumeration falls through to the return at the end.
    switch (s) {
        case NotificationStatus::Unavailable:
            return "Unavailable";
        case NotificationStatus::Unknown:
            return "Unknown";
        case NotificationStatus::Scheduled:
            return "Scheduled";
        case NotificationStatus::Delivered:
            return "Delivered";
    }
    return "Unknown";
}

const char* PermissionStatusName(PermissionStatus s) {
    switch (s) {
        case PermissionStatus::NotRequested:
            return "NotRequested";
        case PermissionStatus::Allowed:
            return "Allowed";
        case PermissionStatus::Denied:
            return "Denied";
        case PermissionStatus::DeniedDontAskAgain:
            return "DeniedDontAskAgain";
        case PermissionStatus::RequestPending:
            return "RequestPending";
        case PermissionStatus::NotificationsBlockedForApp:
            return "NotificationsBlockedForApp";
    }
    // Reached just for a number outside the enumeration, which reads as not requested yet.
    return "NotRequested";
}

std::shared_ptr<INotifications> INotifications::MakeLocal() {
    return std::make_shared<LocalNotifications>();
}

std::shared_ptr<IPlatformBridge> IPlatformBridge::MakeLocal() {
    return std::make_shared<LocalPlatformBridge>();
}

std::string LocalNotifications::FilePath() {
    return ServiceFilePath("notifications.json");
}

std::vector<LocalNotifications::Entry> LocalNotifications::Schedule() {
    std::string text;
    // A file that cannot be read, as before the first reminder, is an empty schedule and gives no
    // warning here.
    if (!engine::Files::Read(FilePath(), text)) return {};
    return ParseSchedule(text, FilePath());
}

std::vector<LocalNotifications::Entry> LocalNotifications::ParseSchedule(std::string_view text,
                                                                         const std::string& where) {
    std::vector<Entry> out;
    std::string error;
    auto j = engine::JsonUtil::TryParse(text, &error);
    // Two cases end here: text that does not parse, reported with the parser's error, and valid
    // JSON of another kind, such as {}, reported as "not a list".
    if (!j || !j->is_array()) {
        engine::Debug::LogWarning(where + ": not a list of notifications (" +
                                  (j ? std::string("not a list") : error) + "); starting empty");
        return out;
    }
    for (const auto& e : *j) {
        if (!e.is_object()) continue;
        // An id or fire time that is there but does not fit costs that entry alone.
        auto id = engine::JsonUtil::Member<int>(e, "id", where);
        auto fireTime = engine::JsonUtil::Member<int64_t>(e, "fireTime", where);
        // Absent and unusable are told apart: an entry without an id is kept with id 0, while one
        // whose id is there but did not convert is skipped. The same goes for the fire time.
        if ((!id && e.contains("id")) || (!fireTime && e.contains("fireTime"))) continue;
        Entry n;
        n.Id = id.value_or(0);
        n.Channel = engine::JsonUtil::Get<std::string>(e, "channel", "");
        n.Title = engine::JsonUtil::Get<std::string>(e, "title", "");
        n.Text = engine::JsonUtil::Get<std::string>(e, "text", "");
        n.FireTime = fireTime.value_or(0);
        out.push_back(std::move(n));
    }
    return out;
}

// Replaces the whole file, so callers must pass the full schedule. The member names have to match
// those ParseSchedule reads.
void LocalNotifications::Keep(const std::vector<Entry>& schedule) {
    engine::Json list = engine::Json::array();
    for (const Entry& n : schedule)
        list.push_back({{"id", n.Id},
                        {"channel", n.Channel},
                        {"title", n.Title},
                        {"text", n.Text},
                        {"fireTime", n.FireTime}});
    // An empty name yields the services folder itself, which has to exist before the file is
    // written.
    engine::Files::MakeDirs(ServiceFilePath(""));
    if (!engine::JsonUtil::WriteFileAtomic(FilePath(), list, 2))
        engine::Debug::LogWarning("The reminder schedule could not be kept in " + FilePath());
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again overwrites its channel in place, so the list holds one channel per
    // id.
    for (auto& c : channels_)
        if (c.Id == channel.Id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

void LocalNotifications::CancelAllScheduledNotifications() {
    Keep({});
}

NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) {
    int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                      NotificationClock::now().time_since_epoch())
                      .count();
    for (const Entry& n : Schedule())
        if (n.Id == id)
            return n.FireTime > now ? NotificationStatus::Scheduled : NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

namespace {
LocalNotifications::Entry MakeEntry(int id, const LocalNotification& n,
                                    const std::string& channelId) {
    LocalNotifications::Entry e;
    e.Id = id;
    e.Channel = channelId;
    e.Title = n.Title;
    e.Text = n.Text;
    // Fractions of a second are cut off: 10.9 seconds after the epoch is stored as 10.
    e.FireTime =
        std::chrono::duration_cast<std::chrono::seconds>(n.FireTime.time_since_epoch()).count();
    return e;
}
}  // namespace

void LocalNotifications::SendNotificationWithExplicitID(const LocalNotification& notification,
                                                        const std::string& channelId, int id) {
    std::vector<Entry> schedule = Schedule();
    // Removing the old entry first keeps ids unique, which the status check relies on when it
    // stops at the first match. Calls that change the schedule must not overlap, as each one
    // writes back the list it read.
    std::erase_if(schedule, [id](const Entry& e) { return e.Id == id; });
    schedule.push_back(MakeEntry(id, notification, channelId));
    Keep(schedule);
}

void LocalNotifications::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                     const std::string& channelId) {
    // An update is a send under the same id, so an id that is not scheduled yet is added and not
    // refused.
    SendNotificationWithExplicitID(notification, channelId, id);
}

}  // namespace services
