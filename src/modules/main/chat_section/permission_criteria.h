#pragma once

// The token criteria of a permission QML saves, as JSON: each criterion's token key resolved to
// the contracts the backend expects.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/community/dto/token_criteria.h"
#include "services/token/token.h"

namespace services::token {
class Service;
}

namespace modules::main::chat_section {

struct PermissionCriteria {
  std::vector<services::community::TokenCriteriaDto> criteria;
  // The first key that names no token; the criteria read stop before it.
  std::optional<std::string> unexistingKey;
};

using TokensOfKey =
    std::function<std::vector<services::token::TokenItemPtr>(const std::string& key)>;

// Each element's "key" resolved through `tokensOf` (an ENS criterion needs none), its "amount"
// as the amount in wei. Raises core::ValueError for text that is no JSON array and for a
// chain-and-contract key whose chain part is no decimal integer.
PermissionCriteria readPermissionCriteria(std::string_view json, const TokensOfKey& tokensOf);

// The tokens a key names: a chain-and-contract key one token (made from the key itself when the
// service does not know it), a group key the group's tokens (none without a service).
std::vector<services::token::TokenItemPtr> tokensOfKey(services::token::Service* tokens,
                                                       const std::string& key);

// A community token key as the token service keys it: the decimal chain id written again
// without leading zeros, "-", the address; further parts dropped. Raises core::ValueError
// "unsupported community token format" for a key without "-".
std::string communityKeyToTokenKey(std::string_view key);

}  // namespace modules::main::chat_section
