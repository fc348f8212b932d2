#pragma once
// Local reminders: at every start the reminders scheduled before are cancelled and
// three are scheduled again, one, three and seven days from now, so they only fire
// when the player stays away. Where the system asks for a notification permission
// (API level 33 and above) it is asked once and the answer kept.
#include <map>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"
#include "services/notifications.h"

namespace shell {

class NotificationManager : public engine::Component {
  public:
    // The first one made; a later copy stays in its scene and does nothing.
    static NotificationManager* Instance() { return instance_.Get(); }
    static const services::NotificationChannel NotificationChannel;
    static constexpr const char* ChannelId = "LocalPush";

    std::map<int, std::string> NormalContent;
    bool CanPushNotification = false;
    std::string RequestPermissionKey = "RequestPermissionKey";

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine RequestNotificationPermission();
    void SetUpNotifications();
    void ScheduleReminder(int id, int days);

    std::shared_ptr<services::INotifications> notifications_;
    static inline engine::Ref<NotificationManager> instance_;
};

}  // namespace shell
