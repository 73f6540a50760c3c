#pragma once

// The activity service's requests. Every answer comes later as a "wallet" signal whose request id
// is the session or request id the call carried.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/activity/activity_filter.h"
#include "backend/rpc.h"

namespace backend::activity {

// The first page's size and the side lists' page limit.
inline constexpr std::int64_t kFirstPageSize = 10;
inline constexpr std::int64_t kSideListLimit = 2000;

// The new session's id; none when the backend refused (logged) or the call failed (not logged).
std::optional<std::int32_t> startActivityFilterSessionV2(const std::vector<std::string>& addresses,
                                                         const std::vector<std::int64_t>& chainIds,
                                                         const ActivityFilter& filter);
// Whether the backend took the filter; a refusal is logged, a failed call is not.
bool updateActivityFilterForSession(std::int32_t sessionId, const ActivityFilter& filter);
// The replies unchanged; a failed call raises.
RpcResponse getRecipientsAsync(std::int32_t requestId, const std::vector<std::int64_t>& chainIds,
                               const std::vector<std::string>& addresses, std::int64_t offset);
RpcResponse getActivityCollectiblesAsync(std::int32_t requestId,
                                         const std::vector<std::int64_t>& chainIds,
                                         const std::vector<std::string>& addresses,
                                         std::int64_t offset);

}  // namespace backend::activity
