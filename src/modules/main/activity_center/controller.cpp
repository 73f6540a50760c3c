#include "modules/main/activity_center/controller.h"

#include <utility>

#include "services/activity_center/service.h"

namespace modules::main::activity_center {

Controller::Controller(ModuleInterface& delegate, const shared::Services& services)
    : delegate_(delegate), activityCenterService_(services.activityCenterService) {}

bool Controller::hasUnseenActivityCenterNotifications() const {
  return activityCenterService_ && activityCenterService_->hasUnseenActivityCenterNotifications();
}

services::activity_center::NotificationCounts Controller::getUnreadActivityCenterNotificationsCount(
    const std::vector<services::chat::ActivityCenterNotificationType>& types,
    services::activity_center::ActivityCenterReadType readType) const {
  if (!activityCenterService_) return {};
  return activityCenterService_->getUnreadActivityCenterNotificationsCount(types, readType);
}

}  // namespace modules::main::activity_center
