#pragma once

// Small readings and writings the service's parts and its task procedures share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "services/community/dto/community.h"

namespace services::community_tokens {

// Each element of a reply's "result" read as a token; anything but an array gives none.
std::vector<community::CommunityTokenDto> tokensOf(const core::json::JsonNode& result);
// [chainId, address], the parameters of the calls about one token.
core::json::JsonNode tokenParams(std::int64_t chainId, std::string_view address);
// [communityId].
core::json::JsonNode communityParams(std::string_view communityId);
// The answer's "error" when it is a non-empty text; empty otherwise.
std::string errorOf(const core::json::JsonNode& answer);
// The text forms compared without ASCII letter case.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace services::community_tokens
