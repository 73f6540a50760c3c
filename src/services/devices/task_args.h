/*
 * Describes the arguments that the devices service hands to its worker tasks, so that they can be
 * encoded for the pool and decoded by the worker. Each record adds its own fields to the shared
 * base, which carries the task, the receiving object and the slot to answer.
 */
#pragma once

// Task arguments of the devices service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::devices {

// One record for both local-pairing tasks (importing key stores, bootstrapping).
struct AsyncInputConnectionStringArg : core::tasks::QObjectTaskArg {
  std::string connectionString;
  // Holds the pairing configuration as a JSON value, with its own field reader, so one record
  // serves configurations of different shapes.
  std::optional<core::json::JsonNode> configJSON;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncInputConnectionStringArg>) {
  using core::json::field;
  using R = AsyncInputConnectionStringArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncInputConnectionStringArg:ObjectType", field("connectionString", &R::connectionString),
      field("configJSON", &R::configJSON, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(AsyncInputConnectionStringArg)

struct AsyncLoadDevicesTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncLoadDevicesTaskArg>) {
  using core::json::field;
  using R = AsyncLoadDevicesTaskArg;
  // No fields of its own: the listing needs nothing beyond the base.
  return core::json::record<R, core::tasks::QObjectTaskArg>("AsyncLoadDevicesTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncLoadDevicesTaskArg)

}  // namespace services::devices
