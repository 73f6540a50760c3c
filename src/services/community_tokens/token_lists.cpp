/*
 * Builds the positional parameter arrays for backend calls, reads tokens and error texts out of
 * replies, and compares addresses. The functions keep no state.
 */
#include "services/community_tokens/token_lists.h"

#include <algorithm>

#include "core/json/reading.h"

namespace services::community_tokens {

using core::json::JsonNode;

std::vector<community::CommunityTokenDto> tokensOf(const JsonNode& result) {
  std::vector<community::CommunityTokenDto> tokens;
  if (result.is_array())
    for (const JsonNode& element : result)
      tokens.push_back(community::toCommunityTokenDto(element));
  return tokens;
}

// The order is part of the call, because the array has no keys: the chain comes first, then the
// address.
JsonNode tokenParams(std::int64_t chainId, std::string_view address) {
  JsonNode params = JsonNode::array();
  params.push_back(chainId);
  params.push_back(std::string(address));
  return params;
}

JsonNode communityParams(std::string_view communityId) {
  JsonNode params = JsonNode::array();
  params.push_back(std::string(communityId));
  return params;
}

std::string errorOf(const JsonNode& answer) {
  const JsonNode* error = core::json::member(answer, "error");
  return error != nullptr && error->is_string() ? error->get<std::string>() : std::string();
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Adding 32 turns A (65) into a (97); digits and non-ASCII bytes stay as they are.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  // Passing both end iterators makes texts of different length unequal instead of reading past the
  // shorter one. 0xAb equals 0xaB, but not 0xAb1.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace services::community_tokens
