#pragma once
// Notification doubles: a service that records the schedule and every call, with a
// scripted permission answer and per-id statuses, and a platform bridge with a set
// API level.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/notifications.h"

namespace services::testing {

class FakeNotifications : public INotifications {
  public:
    struct Scheduled {
        int Id = 0;
        std::string Channel;
        LocalNotification Notification;
    };
    // The script: the permission answer once the request is no longer pending (it stays
    // pending for `PendingFrames` reads), and statuses forced per id.
    PermissionStatus PermissionAnswer = PermissionStatus::Allowed;
    int PendingFrames = 2;
    std::map<int, NotificationStatus> ForcedStatus;
    // What happened.
    int Initializations = 0, CancelAllCalls = 0, PermissionRequests = 0;
    std::vector<NotificationChannel> Channels;
    std::vector<std::string> Calls;  // "send 10001", "update 10002", "cancel all", ...
    std::map<int, Scheduled> Schedule;

    void Initialize() override {
        ++Initializations;
        Calls.push_back("initialize");
    }
    void RegisterChannel(const NotificationChannel& channel) override {
        Channels.push_back(channel);
        Calls.push_back("channel " + channel.Id);
    }
    void CancelAllScheduledNotifications() override {
        ++CancelAllCalls;
        Schedule.clear();
        Calls.push_back("cancel all");
    }
    NotificationStatus CheckScheduledNotificationStatus(int id) override {
        if (auto it = ForcedStatus.find(id); it != ForcedStatus.end()) return it->second;
        return Schedule.count(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
    }
    void SendNotificationWithExplicitID(const LocalNotification& n, const std::string& channelId,
                                        int id) override {
        Schedule[id] = {id, channelId, n};
        Calls.push_back("send " + std::to_string(id));
    }
    void UpdateScheduledNotification(int id, const LocalNotification& n,
                                     const std::string& channelId) override {
        Schedule[id] = {id, channelId, n};
        Calls.push_back("update " + std::to_string(id));
    }
    void RequestPermission() override {
        ++PermissionRequests;
        requested_ = true;
        reads_ = 0;
        Calls.push_back("request permission");
    }
    PermissionStatus PermissionRequestStatus() override {
        if (!requested_) return PermissionStatus::NotRequested;
        if (reads_++ < PendingFrames) return PermissionStatus::RequestPending;
        return PermissionAnswer;
    }

  private:
    bool requested_ = false;
    int reads_ = 0;
};

class FakePlatformBridge : public IPlatformBridge {
  public:
    std::optional<int> Level = 32;
    std::optional<int> ApiLevel() override { return Level; }
};

}  // namespace services::testing
