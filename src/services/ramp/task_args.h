/*
 * Defines what a link request carries from the UI thread to its worker. The record is encoded to
 * text when the task starts and decoded in the task function, so a field must appear in both the
 * struct and its description to survive the trip.
 */
#pragma once

// Task arguments of the crypto on-ramp service.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::ramp {

struct GetCryptoRampUrlTaskArg : core::tasks::QObjectTaskArg {
  std::string uuid;
  std::string providerID;
  // Kept as raw JSON; the task function interprets it and accepts its absence.
  std::optional<core::json::JsonNode> parameters;
};

constexpr auto describeRecord(core::json::RecordTag<GetCryptoRampUrlTaskArg>) {
  using core::json::field;
  using R = GetCryptoRampUrlTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "GetCryptoRampUrlTaskArg:ObjectType", field("uuid", &R::uuid),
      field("providerID", &R::providerID),
      field("parameters", &R::parameters, core::tasks::readJsonValueField));
}
MIRVOK_TASK_ARG_CODEC(GetCryptoRampUrlTaskArg)

}  // namespace services::ramp
