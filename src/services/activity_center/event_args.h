/*
 * Binds the service's event names to the record types that travel with them. Each event is a
 * compile-time constant whose template arguments are the name and, where there is a payload, its
 * record; the two without one are emitted with a plain backend::Args. The service makes a shared
 * record, fills it and passes it to backend::emit together with the constant.
 */
#pragma once

// The activity-center service's events and their argument records.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "services/chat/dto/activity_center_notification.h"

namespace services::activity_center {

// "activityCenterNotificationsLoaded" and "activityCenterNotificationsReceived".
struct ActivityCenterNotificationsArgs : backend::Args {
  // Incoming notifications are passed on as the same shared objects, not copies, so a handler that
  // changes one changes it for every other holder.
  std::vector<std::shared_ptr<chat::ActivityCenterNotificationDto>> activityCenterNotifications;
};

// Marking as read or unread puts a single id in the list; a deletion puts in all the ids it was
// asked to delete.
struct ActivityCenterNotificationIdsArgs : backend::Args {
  std::vector<std::string> notificationIds;
};

struct ActivityCenterNotificationIdArgs : backend::Args {
  std::string notificationId;
};

struct ActivityCenterNotificationHasUnseenArgs : backend::Args {
  // Filled as the opposite of the backend's hasSeen flag, so true means something still waits to
  // be seen.
  bool hasUnseen = false;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"activityCenterNotificationsLoaded",
                                ActivityCenterNotificationsArgs>
    activityCenterNotificationsLoaded;
inline constexpr backend::Event<"activityCenterNotificationsReceived",
                                ActivityCenterNotificationsArgs>
    activityCenterNotificationsReceived;
inline constexpr backend::Event<"activityCenterNotificationsRemoved",
                                ActivityCenterNotificationIdsArgs>
    activityCenterNotificationsRemoved;
// Carries no numbers: a listener that shows counts has to ask the service for them. It follows
// each batch of incoming notifications and each successful action except marking as seen.
inline constexpr backend::Event<"activityCenterNotificationsCountMayChanged">
    activityCenterNotificationsCountMayChanged;
inline constexpr backend::Event<"activityCenterNotificationsHasUnseenUpdated",
                                ActivityCenterNotificationHasUnseenArgs>
    activityCenterNotificationsHasUnseenUpdated;
inline constexpr backend::Event<"activityCenterMarkAllNotificationsAsRead">
    activityCenterMarkAllNotificationsAsRead;
inline constexpr backend::Event<"activityCenterMarkNotificationsAsRead",
                                ActivityCenterNotificationIdsArgs>
    activityCenterMarkNotificationsAsRead;
inline constexpr backend::Event<"activityCenterMarkNotificationsAsUnread",
                                ActivityCenterNotificationIdsArgs>
    activityCenterMarkNotificationsAsUnread;
inline constexpr backend::Event<"activityCenterNotificationsAccepted",
                                ActivityCenterNotificationIdArgs>
    activityCenterNotificationsAccepted;
inline constexpr backend::Event<"activityCenterNotificationsDismissed",
                                ActivityCenterNotificationIdArgs>
    activityCenterNotificationsDismissed;

}  // namespace services::activity_center
