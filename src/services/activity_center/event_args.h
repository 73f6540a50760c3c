#pragma once

// The activity-center service's events and their argument records.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "services/chat/dto/activity_center_notification.h"

namespace services::activity_center {

inline constexpr std::string_view kActivityCenterNotificationsLoaded =
    "activityCenterNotificationsLoaded";
inline constexpr std::string_view kActivityCenterNotificationsReceived =
    "activityCenterNotificationsReceived";
inline constexpr std::string_view kActivityCenterNotificationsRemoved =
    "activityCenterNotificationsRemoved";
inline constexpr std::string_view kActivityCenterNotificationsCountMayChanged =
    "activityCenterNotificationsCountMayChanged";
inline constexpr std::string_view kActivityCenterNotificationsHasUnseenUpdated =
    "activityCenterNotificationsHasUnseenUpdated";
inline constexpr std::string_view kActivityCenterMarkAllNotificationsAsRead =
    "activityCenterMarkAllNotificationsAsRead";
inline constexpr std::string_view kActivityCenterMarkNotificationsAsRead =
    "activityCenterMarkNotificationsAsRead";
inline constexpr std::string_view kActivityCenterMarkNotificationsAsUnread =
    "activityCenterMarkNotificationsAsUnread";
inline constexpr std::string_view kActivityCenterNotificationsAccepted =
    "activityCenterNotificationsAccepted";
inline constexpr std::string_view kActivityCenterNotificationsDismissed =
    "activityCenterNotificationsDismissed";

// "activityCenterNotificationsLoaded" and "activityCenterNotificationsReceived".
struct ActivityCenterNotificationsArgs : backend::Args {
  std::vector<std::shared_ptr<chat::ActivityCenterNotificationDto>> activityCenterNotifications;
};

struct ActivityCenterNotificationIdsArgs : backend::Args {
  std::vector<std::string> notificationIds;
};

struct ActivityCenterNotificationIdArgs : backend::Args {
  std::string notificationId;
};

struct ActivityCenterNotificationHasUnseenArgs : backend::Args {
  bool hasUnseen = false;
};

}  // namespace services::activity_center
