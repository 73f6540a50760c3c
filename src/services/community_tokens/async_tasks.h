#pragma once

#include <string_view>

// The community tokens service's task procedures; each runs on a pool worker with its
// argument's text, touches nothing but the backend, and always finishes.
namespace services::community_tokens {

// {"response": the token list reply, "error": ""}, or {"error": message}.
void getAllCommunityTokensTask(std::string_view argEncoded);
// {"communityTokensResponse", "communityTokenJsonItems", "communityId", "error": ""}, or
// {"communityId", "error": message}.
void getCommunityTokensDetailsTaskArg(std::string_view argEncoded);
// {"chainId", "contractAddress", "communityId", "result": holders, "error": ""}, or the same
// with "result" "" and the failure's "error".
void fetchAssetOwnersTask(std::string_view argEncoded);
void fetchCollectibleOwnersTask(std::string_view argEncoded);
// {"chainId", "contractAddress", "address", "error": ""}, or {"chainId", "contractAddress",
// "error": message}.
void getOwnerTokenOwnerAddressTask(std::string_view argEncoded);

}  // namespace services::community_tokens
