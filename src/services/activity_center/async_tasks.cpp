/*
 * Fetches one page of notifications from the backend and hands the outcome back as a task result.
 * The request is built by a function that works on its arguments alone, so the worker task and the
 * service's immediate load send the same query. The task decodes its text, runs the request under
 * a guard that turns a failure into an error result, and finishes with whichever result it has.
 */
#include "services/activity_center/async_tasks.h"

#include <memory>

#include "backend/guarded.h"
#include "core/tasks/finish.h"
#include "services/activity_center/task_args.h"
#include "services/chat/dto/activity_center_notification.h"

namespace services::activity_center {

using core::json::JsonNode;

backend::RpcResponse loadNotificationsPage(std::string_view cursor, std::int64_t limit,
                                           ActivityCenterGroup group,
                                           ActivityCenterReadType readType) {
  auto request = std::make_shared<backend::ActivityCenterNotificationsRequest>();
  request->cursor = std::string(cursor);
  request->limit = limit;
  for (const auto type : chat::activityCenterNotificationTypesByGroup(group))
    request->activityTypes.push_back(static_cast<std::int64_t>(type));
  request->readType = static_cast<std::int64_t>(readType);
  return backend::getActivityCenterNotifications(request);
}

void asyncActivityNotificationLoadTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncActivityNotificationLoadTaskArg(argEncoded);
  // Without a decoded argument there is nothing to call finish with, so the task ends here with no
  // result.
  if (!arg) return;
  JsonNode result;
  backend::guarded(
      [&] {
        // The filters travel back with the page because the service may have changed them
        // meanwhile and compares them before taking it. Group All with read type All comes back as
        // 0 and 3.
        const auto reply =
            loadNotificationsPage(arg->cursor, arg->limit, arg->group, arg->readType);
        // A returned reply holds no error: the call raises for one.
        result = {{"activityNotifications", reply.result},
                  {"group", static_cast<std::int64_t>(arg->group)},
                  {"readType", static_cast<std::int64_t>(arg->readType)},
                  {"error", nullptr}};
      },
      [&](const std::string& message) {
        // Replaces the whole object, so a failed load carries neither page nor filters.
        result = {{"error", message}};
      });
  core::tasks::finish(*arg, result);
}

}  // namespace services::activity_center
