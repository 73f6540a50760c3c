#include "modules/main/activity_center/module.h"

namespace modules::main::activity_center {

std::int64_t Module::unreadActivityCenterNotificationsCount() {
  const auto types = services::chat::activityCenterNotificationTypesByGroup(
      services::activity_center::ActivityCenterGroup::All);
  const NotificationCounts counts =
      countNotifications_(types, services::activity_center::ActivityCenterReadType::Unread);
  std::int64_t total = 0;
  for (const auto type : types) {
    if (const auto found = counts.find(type); found != counts.end()) total += found->second;
  }
  return total;
}

}  // namespace modules::main::activity_center
