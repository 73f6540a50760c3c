#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/rpc.h"

namespace backend {

// The signature that lets `address` deploy the community's token; error
// text, empty on success, the signature in `out`. Never raises, logs nothing.
std::string createCommunityTokenDeploymentSignature(std::int64_t chainId, std::string_view address,
                                                    std::string_view communityId, JsonNode& out);

// Raises RpcException.
RpcResponse registerReceivedCommunityTokenNotification(std::string_view communityId, bool isFirst,
                                                       std::string_view tokenData);

}  // namespace backend
