/*
 * Sends two community-token requests to the backend, each with its arguments as a positional JSON
 * array. They differ in failure: the signature request turns an exception into returned text, the
 * notification request lets it reach the caller.
 */
#include "backend/community_tokens.h"

#include "backend/wallet.h"

namespace backend {

std::string createCommunityTokenDeploymentSignature(std::int64_t chainId, std::string_view address,
                                                    std::string_view communityId, JsonNode& out) {
  try {
    JsonNode params = JsonNode::array();
    params.push_back(chainId);
    params.push_back(std::string(address));
    params.push_back(std::string(communityId));
    // Both steps sit inside the try, so a failure in the call or in taking its result comes back
    // as text.
    return takeResult(callPrivateRPC("tevuext_createCommunityTokenDeploymentSignature", params),
                      out);
  } catch (const std::exception& error) {
    return failureText(error);
  }
}

RpcResponse registerReceivedCommunityTokenNotification(std::string_view communityId, bool isFirst,
                                                       std::string_view tokenData) {
  JsonNode params = JsonNode::array();
  params.push_back(std::string(communityId));
  params.push_back(isFirst);
  params.push_back(std::string(tokenData));
  return callPrivateRPC("tevuext_registerReceivedCommunityTokenNotification", params);
}

}  // namespace backend
