/*
 * Claims the single instance, then reaches SetUpNotifications either directly or through a
 * coroutine that settles the permission first. Set-up runs in a fixed order: initialise the
 * service, register the channel, clear old reminders, fill in the texts, and then schedule,
 * because ScheduleReminder looks up its text by id and sends on that channel.
 */
#include "shell/notification_manager.h"

#include "engine/application.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "services/service.h"
#include "shell/date_time_text.h"

namespace shell {

using services::NotificationStatus;
using services::PermissionStatus;

const services::NotificationChannel NotificationManager::NotificationChannel = [] {
    services::NotificationChannel c;
    c.Id = ChannelId;
    c.Name = "Default Channel";
    c.Description = "Generic notifications";
    c.Importance = 3;
    c.CanShowBadge = true;
    c.EnableVibration = true;
    c.EnableLights = false;
    c.CanBypassDnd = false;
    c.LockScreenVisibility = services::NotificationChannel::LockScreen::Private;
    return c;
}();

void NotificationManager::Awake() {
    if (instance_) return;
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    notifications_ = services::Service<services::INotifications>::Get();
    // A system that cannot tell its level counts as an old one: no permission to ask.
    int apiLevel = services::Service<services::IPlatformBridge>::Get()->ApiLevel().value_or(10);
    // Level 33 is Android 13, the first where posting notifications needs a permission granted at
    // run time.
    if (apiLevel > 32)
        StartCoroutine(RequestNotificationPermission());
    else
        SetUpNotifications();
}

void NotificationManager::OnDestroy() {
    // A later copy being destroyed must not clear the pointer to the first one.
    if (instance_.Get() == this) instance_ = nullptr;
}

engine::Routine NotificationManager::RequestNotificationPermission() {
    // 0 means no final answer yet, 1 allowed, 2 denied for good. A stored 1 goes straight to
    // set-up and a stored 2 ends here, both without a new request.
    int stored = engine::Settings::GetInt(RequestPermissionKey, 0);
    if (stored == 1) {
        SetUpNotifications();
        co_return;
    }
    if (stored == 2) co_return;
    co_await engine::NextFrame();
    notifications_->RequestPermission();
    // The answer comes from a system dialog, so the status is polled once a frame while the game
    // keeps running.
    while (notifications_->PermissionRequestStatus() == PermissionStatus::RequestPending)
        co_await engine::NextFrame();
    switch (notifications_->PermissionRequestStatus()) {
        case PermissionStatus::Allowed:
            SetUpNotifications();
            engine::Settings::SetInt(RequestPermissionKey, 1);
            break;
        case PermissionStatus::DeniedDontAskAgain:
            engine::Settings::SetInt(RequestPermissionKey, 2);
            break;
        default:
            break;  // asked again at the next start
    }
}

void NotificationManager::SetUpNotifications() {
    notifications_->Initialize();
    notifications_->RegisterChannel(NotificationChannel);
    notifications_->CancelAllScheduledNotifications();
    // The ids must match those scheduled below: looking up a missing one with [] would add an
    // empty text and send that.
    NormalContent = {
        {10001, "Yesterday, you beat bot several times, let's make new goals!"},
        {10002, "Great mind-challenging are waiting for you \U0001F970"},
        {10003, "We just update more game, let's explore \u2764"},
    };
    // Stays false for a later copy and wherever permission was not given, since neither gets this
    // far.
    CanPushNotification = true;
    ScheduleReminder(10001, 1);
    ScheduleReminder(10002, 3);
    ScheduleReminder(10003, 7);
}

void NotificationManager::ScheduleReminder(int id, int days) {
    services::LocalNotification n;
    n.Title = engine::Application::ProductName();
    n.Text = NormalContent[id];
    // Counted in spans of 24 hours from this start, not in calendar days: 3 gives 72 hours.
    n.FireTime = services::NotificationClock::now() + std::chrono::hours(24 * days);
    std::string when = DateTimeText(n.FireTime);
    // The fixed id ties a reminder to its earlier self, so one that is still scheduled is updated
    // instead of sent twice.
    NotificationStatus status = notifications_->CheckScheduledNotificationStatus(id);
    switch (status) {
        case NotificationStatus::Unknown:
            notifications_->SendNotificationWithExplicitID(n, ChannelId, id);
            engine::Debug::LogWarning(
                engine::Format("[Notify] SendWithExplicitID {0}: {1} {2}", id, n.Text, when));
            break;
        case NotificationStatus::Scheduled:
            notifications_->UpdateScheduledNotification(id, n, ChannelId);
            engine::Debug::LogWarning(
                engine::Format("[Notify] UpdateScheduled {0}: {1} {2}", id, n.Text, when));
            break;
        default:
            // Still in the tray, or the system cannot tell: nothing is scheduled this run.
            engine::Debug::LogWarning(engine::Format("[Notify] Status of {0}: {1}", id,
                                                     services::NotificationStatusName(status)));
            break;
    }
}

}  // namespace shell
