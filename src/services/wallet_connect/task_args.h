/*
 * These records carry a request's inputs from the service to the task on the pool, on top of what
 * the QObjectTaskArg base holds. Each struct is paired with a describeRecord that names its type
 * and lists its fields for the JSON form, and with a codec macro for that same type.
 */
#pragma once

// Task arguments of the WalletConnect service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::wallet_connect {

struct AsyncSuggestedFeesArgs : core::tasks::QObjectTaskArg {
  std::string topic;
  std::int64_t chainId = 0;
};

// A member added to the struct must be listed here as well, or the record's description will not
// know of it. The field names are part of the JSON form.
constexpr auto describeRecord(core::json::RecordTag<AsyncSuggestedFeesArgs>) {
  using core::json::field;
  using R = AsyncSuggestedFeesArgs;
  return core::json::record<R, core::tasks::QObjectTaskArg>("AsyncSuggestedFeesArgs:ObjectType",
                                                            field("topic", &R::topic),
                                                            field("chainId", &R::chainId));
}
MIRVOK_TASK_ARG_CODEC(AsyncSuggestedFeesArgs)

struct AsyncGetEstimatedTimeArgs : core::tasks::QObjectTaskArg {
  std::string topic;
  std::int64_t chainId = 0;
  std::string maxFeePerGasHex;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetEstimatedTimeArgs>) {
  using core::json::field;
  using R = AsyncGetEstimatedTimeArgs;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetEstimatedTimeArgs:ObjectType", field("topic", &R::topic),
      field("chainId", &R::chainId), field("maxFeePerGasHex", &R::maxFeePerGasHex));
}
MIRVOK_TASK_ARG_CODEC(AsyncGetEstimatedTimeArgs)

struct AsyncEstimateGasArgs : core::tasks::QObjectTaskArg {
  std::string topic;
  std::int64_t chainId = 0;
  // Starts out unset, so an argument that was never given a transaction differs from one holding a
  // JSON null.
  std::optional<core::json::JsonNode> txJson;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncEstimateGasArgs>) {
  using core::json::field;
  using R = AsyncEstimateGasArgs;
  // txJson is described with a reader of its own because it holds a whole JSON value, not a plain
  // text or number.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncEstimateGasArgs:ObjectType", field("topic", &R::topic), field("chainId", &R::chainId),
      field("txJson", &R::txJson, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(AsyncEstimateGasArgs)

}  // namespace services::wallet_connect
