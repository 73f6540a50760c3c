#pragma once

#include <memory>
#include <vector>

#include "backend/args.h"
#include "services/chat/dto/activity_center_notification.h"

namespace services::activity_center {

// The argument of "activityCenterNotificationsReceived".
struct ActivityCenterNotificationsArgs : backend::Args {
  std::vector<std::shared_ptr<chat::ActivityCenterNotificationDto>> activityCenterNotifications;
};

}  // namespace services::activity_center
