/*
 * Defines the argument types of the two currency tasks with their descriptions and codecs. Neither
 * adds a field to the base, but each has its own label and its own decode function, such as
 * decodeFetchAllCurrencyFormatsTaskArg, which the tasks call.
 */
#pragma once

// Task arguments of the currency service.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::currency {

struct FetchAllCurrencyFormatsTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<FetchAllCurrencyFormatsTaskArg>) {
  using core::json::field;
  using R = FetchAllCurrencyFormatsTaskArg;
  // No field is listed because the base record already carries all the task needs to answer.
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "FetchAllCurrencyFormatsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(FetchAllCurrencyFormatsTaskArg)

struct AsyncGetCachedCurrencyFormatsTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetCachedCurrencyFormatsTaskArg>) {
  using core::json::field;
  using R = AsyncGetCachedCurrencyFormatsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetCachedCurrencyFormatsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncGetCachedCurrencyFormatsTaskArg)

}  // namespace services::currency
