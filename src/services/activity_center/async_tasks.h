#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "backend/backend_calls.h"
#include "services/activity_center/dto/notification_filters.h"

// The activity-center service's page task; runs on a pool worker with its argument's text.
namespace services::activity_center {

// One page of the group's types (their ordinals, in the group's order) under the read type.
backend::RpcResponse loadNotificationsPage(std::string_view cursor, std::int64_t limit,
                                           ActivityCenterGroup group,
                                           ActivityCenterReadType readType);

// "tevuext_activityCenterNotifications": {"activityNotifications", "error"}, or {"error"}.
void asyncActivityNotificationLoadTask(std::string_view argEncoded);

}  // namespace services::activity_center
