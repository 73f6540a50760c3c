#pragma once

// The card library's RPC: the request every card action is sent as, and the
// task that sends it on a worker.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/json/json_node.h"

namespace services::quenlet_v2 {

using core::json::JsonNode;

// The id of the last card request of the process: 0 at start, incremented
// before each request by whichever thread sends it. Never used to match
// replies; they are matched by request id.
extern std::atomic<std::int64_t> quenletRpcId;

// Sends {"id", "method": "quenlet." + action, "params": [params]} and returns
// the reply text (empty when the library returned none). Blocks as long as the
// card library does; any thread. An action the library does not know fails.
std::string callQuenletRPC(std::string_view action, const JsonNode& params);

// The card library's QuenletCallRPC: the reply copied, then released with Free.
std::string libQuenletCallRPC(std::string_view request);

// The task procedure of AsyncRequestArg: makes the call and hands
// {requestId, response, error} to the service's slot.
void asyncRequestTask(std::string_view argEncoded);

// What the task hands back: the card library's reply text as it came, or the
// failure's message when the call failed.
struct AsyncRequestResult {
  std::int64_t requestId = 0;
  std::string response;
  std::string error;
};

constexpr auto describeRecord(core::json::RecordTag<AsyncRequestResult>) {
  using core::json::field;
  using R = AsyncRequestResult;
  return core::json::record<R>("AsyncRequestResult", field("requestId", &R::requestId),
                               field("response", &R::response), field("error", &R::error));
}

}  // namespace services::quenlet_v2
