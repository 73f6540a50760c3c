#pragma once

// The activity center's module, as far as it stands: the unread count over the
// count of unread notifications per type, given by the activity-center service
// (a function here until that service exists).

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "modules/main/activity_center/io_interface.h"
#include "services/activity_center/notification_filters.h"
#include "services/chat/dto/activity_center_notification.h"

namespace modules::main::activity_center {

using services::chat::ActivityCenterNotificationType;

// Type -> number of notifications; empty when the backend call failed.
using NotificationCounts = std::map<ActivityCenterNotificationType, std::int64_t>;
using CountNotifications =
    std::function<NotificationCounts(const std::vector<ActivityCenterNotificationType>& types,
                                     services::activity_center::ActivityCenterReadType readType)>;

class Module : public AccessInterface {
 public:
  explicit Module(CountNotifications countNotifications)
      : countNotifications_(std::move(countNotifications)) {}

  std::int64_t unreadActivityCenterNotificationsCount() override;

 private:
  CountNotifications countNotifications_;
};

}  // namespace modules::main::activity_center
