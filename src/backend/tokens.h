#pragma once

// The tokens backend: one thin call per backend method the token service reads tokens, token
// lists and swap support through. Each returns an error text, empty on success, and writes the
// reply's result into the caller's value only then; none of them raises (a failure is a warning
// without topic, "err" its text). Lists are read straight into records in the one pass over the
// reply; a result that is not an array reads as one that is not (`isArray` false). Safe on any
// thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/rpc.h"
#include "core/json/array_result.h"
#include "core/json/records/tokens.h"
#include "core/json/records/wallet.h"

namespace backend {

using TokenArray = core::json::ArrayResult<core::json::records::TokenDto>;
using TokenListArray = core::json::ArrayResult<std::shared_ptr<core::json::records::TokenListDto>>;
using TextArray = core::json::ArrayResult<std::string>;

// [[key, ...]]: the keys travel as one array inside the params.
std::string getTokensByKeys(const std::vector<std::string>& keys, TokenArray& out);
std::string getTokensByChain(std::int64_t chainId, TokenArray& out);
std::string getAllTokens(TokenArray& out);
std::string getTokensOfInterestForActiveNetworksMode(TokenArray& out);
std::string getMandatoryTokenKeys(TextArray& out);
std::string getAllTokenLists(TokenListArray& out);
std::string getTokensForActiveNetworksMode(TokenArray& out);
// The result is a boolean when the backend answers as it should.
std::string isChainSupportedForSwapViaParaswap(std::int64_t chainId, JsonNode& out);

}  // namespace backend
