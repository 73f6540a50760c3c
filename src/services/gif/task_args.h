#pragma once

// Task arguments of the GIF service. The API key travels in the text; it is never logged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_codec.h"

namespace services::gif {

struct AsyncGetRecentGifsTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetRecentGifsTaskArg>) {
  using core::json::field;
  using R = AsyncGetRecentGifsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>("AsyncGetRecentGifsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncGetRecentGifsTaskArg)

struct AsyncGetFavoriteGifsTaskArg : core::tasks::QObjectTaskArg {};

constexpr auto describeRecord(core::json::RecordTag<AsyncGetFavoriteGifsTaskArg>) {
  using core::json::field;
  using R = AsyncGetFavoriteGifsTaskArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncGetFavoriteGifsTaskArg:ObjectType");
}
MIRVOK_TASK_ARG_CODEC(AsyncGetFavoriteGifsTaskArg)

struct AsyncTenorQueryArg : core::tasks::QObjectTaskArg {
  bool apiKeySet = false;
  std::string apiKey;
  std::string query;
  std::string event;
  std::string errorEvent;
  // The service's number of this query, so that an answer older than the last one posted is
  // told apart.
  std::int64_t queryId = 0;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncTenorQueryArg>) {
  using core::json::field;
  using R = AsyncTenorQueryArg;
  return core::json::record<R, core::tasks::QObjectTaskArg>(
      "AsyncTenorQueryArg:ObjectType", field("apiKeySet", &R::apiKeySet),
      field("apiKey", &R::apiKey), field("query", &R::query), field("event", &R::event),
      field("errorEvent", &R::errorEvent), field("queryId", &R::queryId));
}
MIRVOK_TASK_ARG_CODEC(AsyncTenorQueryArg)

}  // namespace services::gif
