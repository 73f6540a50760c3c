#pragma once

// The transaction service's task procedures; each runs on a pool worker with its argument's
// text and touches nothing but the backend.

#include <cstdint>
#include <string_view>

#include "core/json/json_node.h"

namespace services::transaction {

// {"txHash", "result": the decoded data}; without "result" when the backend fails.
void fetchDecodedTxDataTask(std::string_view argEncoded);
// Asks the backend to evaluate one path of a route again; reports nothing back.
void reevaluateRouterPathTask(std::string_view argEncoded);

// The identity of one path of a route, as the fee and re-evaluation calls name it.
core::json::JsonNode pathIdentity(std::string_view uuid, std::string_view pathName,
                                  std::int64_t chainId, bool isApprovalTx,
                                  std::string_view communityId);

}  // namespace services::transaction
