#pragma once
// Local notifications: channels, notifications scheduled by id, their status, and the
// runtime permission some systems ask for. Calls are on the main thread.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

using NotificationClock = std::chrono::system_clock;

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;  // 3: default
    bool CanShowBadge = true;
    bool EnableVibration = true;
    bool EnableLights = false;
    bool CanBypassDnd = false;
    enum class LockScreen { Public, Private, Secret } LockScreenVisibility = LockScreen::Private;
    std::vector<long long> VibrationPattern;  // empty: none
    std::string Group;                        // empty: none
};

struct LocalNotification {
    std::string Title;
    std::string Text;
    NotificationClock::time_point FireTime;
};

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };
const char* NotificationStatusName(NotificationStatus s);

enum class PermissionStatus {
    NotRequested,
    Allowed,
    Denied,
    DeniedDontAskAgain,
    RequestPending,
    NotificationsBlockedForApp,
};
const char* PermissionStatusName(PermissionStatus s);

class INotifications {
  public:
    virtual ~INotifications() = default;
    virtual void Initialize() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    // Unknown: nothing is scheduled under that id.
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    virtual void SendNotificationWithExplicitID(const LocalNotification& notification,
                                                const std::string& channelId, int id) = 0;
    virtual void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                             const std::string& channelId) = 0;
    // Asks the player once; PermissionRequestStatus reads RequestPending until answered.
    virtual void RequestPermission() = 0;
    virtual PermissionStatus PermissionRequestStatus() = 0;

    static std::shared_ptr<INotifications> MakeLocal();
};

// The desktop stand-in: the schedule is kept in <data folder>/services/notifications.json
// (a notification whose time has passed counts as delivered until it is cancelled);
// a desktop asks no permission, so a request is allowed.
class LocalNotifications : public INotifications {
  public:
    void Initialize() override {}
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllScheduledNotifications() override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void SendNotificationWithExplicitID(const LocalNotification& notification,
                                        const std::string& channelId, int id) override;
    void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                     const std::string& channelId) override;
    void RequestPermission() override { permission_ = PermissionStatus::Allowed; }
    PermissionStatus PermissionRequestStatus() override { return permission_; }

    // One scheduled notification as kept on disk.
    struct Entry {
        int Id = 0;
        std::string Channel, Title, Text;
        int64_t FireTime = 0;  // Unix seconds
    };
    static std::vector<Entry> Schedule();
    // The schedule kept in `text` (a file's contents): entries that cannot be read are
    // dropped alone, with a warning naming `where`.
    static std::vector<Entry> ParseSchedule(std::string_view text, const std::string& where);
    static std::string FilePath();

  private:
    static void Keep(const std::vector<Entry>& schedule);
    std::vector<NotificationChannel> channels_;
    PermissionStatus permission_ = PermissionStatus::NotRequested;
};

// The system's API level through the platform bridge; nullopt where it cannot be read
// (a desktop has none).
class IPlatformBridge {
  public:
    virtual ~IPlatformBridge() = default;
    virtual std::optional<int> ApiLevel() = 0;
    static std::shared_ptr<IPlatformBridge> MakeLocal();
};

class LocalPlatformBridge : public IPlatformBridge {
  public:
    std::optional<int> ApiLevel() override { return std::nullopt; }
};

}  // namespace services
