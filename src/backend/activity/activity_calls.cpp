/*
 * Sends the wallet activity requests as positional JSON arrays and reads the immediate replies.
 * The two filter calls turn an ActivityFilter into JSON and reduce the reply to an id or a yes or
 * no, letting no std::exception out. The id from the start call is what the update call takes as
 * its session. The two side list calls share one builder and hand the whole reply back, so their
 * caller has to look at its error member.
 */
#include "backend/activity/activity_calls.h"

#include <limits>

#include "core/logging/log.h"

namespace backend::activity {

namespace {

// Starting from array() makes an empty list go out as [], where a default JsonNode would be null.
JsonNode textArray(const std::vector<std::string>& texts) {
  JsonNode out = JsonNode::array();
  for (const auto& text : texts) out.push_back(text);
  return out;
}

JsonNode intArray(const std::vector<std::int64_t>& values) {
  JsonNode out = JsonNode::array();
  for (const auto value : values) out.push_back(value);
  return out;
}

// The reply with its error, not raised as `callPrivateRPC` would: the callers log it their way.
RpcResponse callKeepingError(std::string_view method, const JsonNode& params) {
  // A refusal stays in the reply's error member, so a caller has to test that before it relies on
  // result.
  return decodeRpcResponse(callPrivateRPCNoDecode(method, params));
}

// The parameters are positional, so the order of the pushes is part of the call: request 7 for
// chains 1 and 10 from offset 0 sends [7,[1,10],[...],0,2000].
RpcResponse sideListRequest(std::string_view method, std::int32_t requestId,
                            const std::vector<std::int64_t>& chainIds,
                            const std::vector<std::string>& addresses, std::int64_t offset) {
  JsonNode params = JsonNode::array();
  params.push_back(requestId);
  params.push_back(intArray(chainIds));
  params.push_back(textArray(addresses));
  params.push_back(offset);
  params.push_back(kSideListLimit);
  return callKeepingError(method, params);
}

}  // namespace

std::optional<std::int32_t> startActivityFilterSessionV2(const std::vector<std::string>& addresses,
                                                         const std::vector<std::int64_t>& chainIds,
                                                         const ActivityFilter& filter) {
  // The parameters are built inside the try as well, so a failure while making the JSON ends in
  // the same empty result as a failed call.
  try {
    JsonNode params = JsonNode::array();
    params.push_back(textArray(addresses));
    params.push_back(intArray(chainIds));
    params.push_back(activityFilterToJson(filter));
    params.push_back(kFirstPageSize);
    const RpcResponse reply = callKeepingError("wallet_startActivityFilterSessionV2", params);
    if (reply.error) {
      LOG_ERROR(core::logging::noTopic, "error starting a new session of activity fitlering", "err",
                rpcErrorToString(*reply.error));
      return std::nullopt;
    }
    const JsonNode& result = reply.result;
    // Unsigned values are compared before any cast to signed: 18446744073709551615 read as int64
    // would become -1 and pass the range test below.
    if (result.is_number_unsigned()) {
      const std::uint64_t id = result.get<std::uint64_t>();
      if (id > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
      return static_cast<std::int32_t>(id);
    }
    const std::int64_t id = result.is_number_integer() ? result.get<std::int64_t>() : 0;
    // Without both bounds the cast would wrap: -2147483649 would come out as 2147483647, a
    // different session.
    if (id < std::numeric_limits<std::int32_t>::min() ||
        id > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(id);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool updateActivityFilterForSession(std::int32_t sessionId, const ActivityFilter& filter) {
  try {
    JsonNode params = JsonNode::array();
    params.push_back(sessionId);
    params.push_back(activityFilterToJson(filter));
    const RpcResponse reply = callKeepingError("wallet_updateActivityFilterForSession", params);
    // Only the absence of an error counts as success; the reply's result isn't read.
    if (reply.error) {
      LOG_ERROR(core::logging::noTopic, "error updating fitler for session", "err",
                rpcErrorToString(*reply.error));
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

RpcResponse getRecipientsAsync(std::int32_t requestId, const std::vector<std::int64_t>& chainIds,
                               const std::vector<std::string>& addresses, std::int64_t offset) {
  return sideListRequest("wallet_getRecipientsAsync", requestId, chainIds, addresses, offset);
}

RpcResponse getActivityCollectiblesAsync(std::int32_t requestId,
                                         const std::vector<std::int64_t>& chainIds,
                                         const std::vector<std::string>& addresses,
                                         std::int64_t offset) {
  return sideListRequest("wallet_getActivityCollectiblesAsync", requestId, chainIds, addresses,
                         offset);
}

}  // namespace backend::activity
