#pragma once

// Task arguments of the smart-card service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::quenlet_v2 {

// `params` may hold a PIN or PUK: the text of this record never reaches a log.
struct AsyncRequestArg : core::tasks::QObjectTaskArg {
  std::int64_t requestId = 0;
  std::string action;
  std::optional<core::json::JsonNode> params;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncRequestArg>) {
  using core::json::field;
  using R = AsyncRequestArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncRequestArg:ObjectType", field("requestId", &R::requestId), field("action", &R::action),
      field("params", &R::params, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(AsyncRequestArg)

}  // namespace services::quenlet_v2
