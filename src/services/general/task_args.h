#pragma once

// Task arguments of the general service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::general {

struct AsyncStartMessengerTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncStartMessengerTaskArg>) {
  using core::json::field;
  using R = AsyncStartMessengerTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncStartMessengerTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncStartMessengerTaskArg)

struct AsyncImportLocalBackupFileTaskArg : core::tasks::QObjectTaskArg {
  std::string filePath;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncImportLocalBackupFileTaskArg>) {
  using core::json::field;
  using R = AsyncImportLocalBackupFileTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncImportLocalBackupFileTaskArg:ObjectType", field("filePath", &R::filePath));
}
MIRVOK_TASK_ARG_CODEC(AsyncImportLocalBackupFileTaskArg)

}  // namespace services::general
