#pragma once

#include <memory>
#include <vector>

#include "modules/main/activity_center/io_interface.h"
#include "modules/shared/services.h"
#include "services/activity_center/service.h"

namespace modules::main::activity_center {

// The activity center's service; its notification handlers join it with the notification list.
class Controller {
 public:
  Controller(ModuleInterface& delegate, const shared::Services& services);

  // False without an activity-center service.
  bool hasUnseenActivityCenterNotifications() const;
  // The backend's counts of these types under the read type; none without the service.
  services::activity_center::NotificationCounts getUnreadActivityCenterNotificationsCount(
      const std::vector<services::chat::ActivityCenterNotificationType>& types,
      services::activity_center::ActivityCenterReadType readType) const;

 private:
  [[maybe_unused]] ModuleInterface& delegate_;
  std::shared_ptr<services::activity_center::Service> activityCenterService_;
};

}  // namespace modules::main::activity_center
