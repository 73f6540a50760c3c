/*
 * Declares the argument of the notification-loading task and, beside it, the table that pairs its
 * fields with JSON names. A field added to the struct needs an entry in describeRecord too, or the
 * table does not know it.
 */
#pragma once

// Task arguments of the activity-center service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"
#include "services/activity_center/dto/notification_filters.h"

namespace services::activity_center {

// The next page of notifications; the service asks for pages of 20.
struct AsyncActivityNotificationLoadTaskArg : core::tasks::QObjectTaskArg {
  std::string cursor;
  // Zero until the caller sets it: the page size is not a default of this record.
  std::int64_t limit = 0;
  ActivityCenterGroup group{};
  ActivityCenterReadType readType{};
};

constexpr auto describeRecord(core::json::RecordTag<AsyncActivityNotificationLoadTaskArg>) {
  using core::json::field;
  using R = AsyncActivityNotificationLoadTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncActivityNotificationLoadTaskArg:ObjectType", field("cursor", &R::cursor),
      field("limit", &R::limit), field("group", &R::group), field("readType", &R::readType));
}
MIRVOK_TASK_ARG_CODEC(AsyncActivityNotificationLoadTaskArg)

}  // namespace services::activity_center
