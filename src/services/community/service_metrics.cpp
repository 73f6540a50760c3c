// Activity metrics of a community over time intervals, fetched on the pool; the latest result
// per community is kept.
#include <exception>
#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/json/string_enum.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/community/admin_events.h"
#include "services/community/async_tasks.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;

namespace {

// Null, text and fractions give 0: 7 stays 7, while "7" and 7.5 become 0.
std::int64_t integerOr0(const JsonNode* value) {
  return value != nullptr && value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

// Every member optional: what is missing or of another kind takes its default.
CommunityMetricsDto readMetrics(const JsonNode* result) {
  // Starts from the defaults and overwrites only what can be read, so it returns a usable value
  // even for a null result.
  CommunityMetricsDto metrics;
  if (result == nullptr || !result->is_object()) return metrics;
  if (const JsonNode* id = member(*result, "communityId"); id != nullptr && id->is_string())
    metrics.communityId = id->get<std::string>();
  if (const JsonNode* type = member(*result, "type");
      type != nullptr && type->is_number_integer()) {
    const auto value = type->get<std::int64_t>();
    // Checked before the cast so that no value outside 0 to 3 becomes an enum value; a 4 leaves
    // the default type in place.
    if (value >= 0 && value <= 3) metrics.metricsType = static_cast<CommunityMetricsType>(value);
  }
  const JsonNode* intervals = member(*result, "intervals");
  if (intervals == nullptr || !intervals->is_array()) return metrics;
  for (const JsonNode& element : *intervals) {
    // Created before the element is examined, so an entry that isn't an object still adds a
    // default interval and the positions keep matching the reply. Timestamps work the same way:
    // [5, "x", 9] is read as 5, 0, 9.
    MetricsIntervalDto interval;
    if (element.is_object()) {
      interval.startTimestamp = integerOr0(member(element, "startTimestamp"));
      interval.endTimestamp = integerOr0(member(element, "endTimestamp"));
      interval.count = integerOr0(member(element, "count"));
      if (const JsonNode* stamps = member(element, "timestamps");
          stamps != nullptr && stamps->is_array())
        for (const JsonNode& stamp : *stamps) interval.timestamps.push_back(integerOr0(&stamp));
    }
    metrics.intervals.push_back(std::move(interval));
  }
  return metrics;
}

}  // namespace

void asyncCollectCommunityMetricsTask(std::string_view argEncoded) {
  const auto arg = decodeAsyncCollectCommunityMetricsTaskArg(argEncoded);
  if (!arg) return;
  // The type is sent as a number, while the task's own result carries it as text under
  // "metricsType". Intervals that were not set go out as null.
  const JsonNode request = {{"communityId", arg->communityId},
                            {"type", static_cast<int>(arg->metricsType)},
                            {"intervals", arg->intervals.value_or(JsonNode())}};
  finishCommunityCall(
      *arg,
      {{"communityId", arg->communityId}, {"metricsType", core::json::enumText(arg->metricsType)}},
      "collectCommunityMetrics", JsonNode::array({request}));
}

// Queues the collection; the numbers reach the cache and the listeners through
// asyncCommunityMetricsLoaded. Without a pool the metrics kept so far stay as they are.
void Service::collectCommunityMetrics(std::string_view communityId,
                                      CommunityMetricsType metricsType, const JsonNode& intervals) {
  if (!threadpool_) return;
  auto arg = dispatch::taskArgFor<AsyncCollectCommunityMetricsTaskArg>(
      *this, &asyncCollectCommunityMetricsTask, "asyncCommunityMetricsLoaded");
  arg.communityId = std::string(communityId);
  arg.metricsType = metricsType;
  arg.intervals = intervals;
  core::tasks::start(*threadpool_, std::move(arg));
}

// Stores the new metrics before announcing them, since the event names only the community and the
// type. A reported error is logged and leaves the earlier metrics in place.
void Service::asyncCommunityMetricsLoaded(const std::string& rpcResponse) {
  backend::guardedLog(topics::communityService, "Error collecting community metrics", [&] {
    const JsonNode parsed = backend::readJsonValue(rpcResponse);
    if (const JsonNode* error = member(parsed, "error"); error != nullptr && !error->is_null()) {
      const std::string text = core::json::textOf(*error);
      if (!text.empty()) {
        LOG_ERROR(topics::communityService, "Error collecting community metrics", "msg", text);
        return;
      }
    }
    // Taken from the field the task added, not from the result, so the entry is filed under the
    // requested community even if the result has no id.
    const std::string communityId = core::json::optText(parsed, "communityId");
    const JsonNode* response = member(parsed, "response");
    // A missing or misshapen response yields default metrics, which are stored and announced like
    // real ones.
    CommunityMetricsDto metrics = readMetrics(
        response != nullptr && response->is_object() ? member(*response, "result") : nullptr);
    // Read before the move below. It is the type found in the result, or the default, not the
    // "metricsType" the task sent along.
    const CommunityMetricsType type = metrics.metricsType;
    // One entry per community, whatever the type: a result for a second type replaces the first.
    communityMetrics_[communityId] = std::move(metrics);
    auto args = std::make_shared<CommunityMetricsArgs>();
    args->communityId = communityId;
    args->metricsType = type;
    backend::emit(*events_, communityMetricsUpdated, args);
  });
}

}  // namespace services::community
